// Start-up shows the About box before it offers the default files; the tests close it first.
#pragma once

#include "platform/scenario.h"
#include "win/windows.h"

inline void closeAboutBox(platform::Scenario& s) {
    if (FindWindow(nullptr, "About Vellory v3.0 [a WWW collection]") != nullptr)
        s.key(VK_RETURN);
}
