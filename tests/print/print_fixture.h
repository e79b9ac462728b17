// Printing tests on a private CUPS daemon with the default destination "Desk".
#pragma once

#include "cups_daemon.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace printing {

class PrivateCups : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!cups.running())
            GTEST_SKIP() << "no private CUPS daemon here: " << cups.reason();
        if (auto missing = desktop::pdfToolsMissing())
            GTEST_SKIP() << *missing;
        setenv("CUPS_SERVER", cups.socket().c_str(), 1);
        unsetenv("PRINTER");
        unsetenv("LPDEST");
        ASSERT_TRUE(cups.addPrinter("Desk"));
        ASSERT_TRUE(cups.setDefault("Desk"));
    }

    desktop::CupsDaemon cups;
};

} // namespace printing
