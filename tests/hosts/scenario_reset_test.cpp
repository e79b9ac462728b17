// Test binaries run many scenarios in one process: each must start as a fresh program run
// would, whatever the scenario before it left behind.
#include "platform/scenario.h"
#include "platform/trace.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <gtest/gtest.h>

namespace {

TEST(ScenarioAfterScenario, StartsWithNoTraceLinesAndNoKeyHeldDown) {
    {
        platform::Scenario first;
        ASSERT_TRUE(first.start([] {
            HWND window = CreateWindow("Button", "Focus", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40,
                                       nullptr, nullptr, nullptr, nullptr);
            SetFocus(window);
            MessageBeep(0);
            MSG msg{};
            while (!PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
            }
            return 0;
        })) << first.startError();
        first.keyDown(VK_CANCEL, platform::ModCtrl); // and never released
        ASSERT_TRUE(first.ended());
        ASSERT_FALSE(first.trace().empty());
    }
    platform::Scenario second;
    short cancel = 0;
    ASSERT_TRUE(second.start([&] {
        cancel = GetAsyncKeyState(VK_CANCEL);
        return 0;
    })) << second.startError();
    ASSERT_TRUE(second.ended());
    EXPECT_TRUE(second.trace().empty());
    EXPECT_EQ(cancel, 0);
}

} // namespace
