// What the viewer, clipboard and print scenarios share: the value check's refusals, the ding.
#pragma once

#include "items_fixture.h"

#include "win/windows.h"

#include <string>

namespace vellory::testing {

class ViewsTest : public ItemsTest {
  protected:
    using ItemsTest::ItemsTest;

    // The refusal the open "Value Check" box shows ("Out of Range ...", "Input Error, NOT
    // numeric!"), which is then closed; empty when no such box is open.
    std::string valueCheckRefusal() {
        HWND box = FindWindow("#32770", "Value Check");
        if (box == nullptr) {
            return "";
        }
        std::string said;
        for (const char* text : {"Out of Range ...", "Input Error, NOT numeric!"}) {
            if (scenario.findChildByText(box, text) != nullptr) {
                said = text;
            }
        }
        scenario.key(VK_RETURN);
        return said;
    }
    int dings() const { return static_cast<int>(lines("ding played to its end").size()); }
};

} // namespace vellory::testing
