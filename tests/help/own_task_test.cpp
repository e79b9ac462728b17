// The help viewer is a program of its own in Windows: the caller's loop never sees its
// messages, so typing and clicking in it cannot act as the caller's commands.
#include "platform/scenario.h"
#include "win/windows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

std::vector<MSG>& seen() {
    static std::vector<MSG> list;
    return list;
}

int callerProgram() {
    WinHelp(nullptr, "SAMPLE.HLP", HELP_CONTENTS, 0);
    MSG msg{};
    for (;;) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            continue;
        seen().push_back(msg);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

TEST(HelpOwnTask, TheCallersLoopNeverSeesTheViewersMessages) {
    platform::Scenario s;
    std::ofstream(s.folder() / "SAMPLE.HLP", std::ios::binary)
        << "#title Sample\r\n#topic main Sample Contents\r\nWelcome.\r\n";
    ASSERT_TRUE(s.start(callerProgram)) << s.startError();
    HWND viewer = s.findWindow("MS_WINHELP", nullptr);
    ASSERT_NE(viewer, nullptr);
    RECT r;
    GetWindowRect(viewer, &r);
    s.rightClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    s.type("\tq");
    s.runFor(200);
    ASSERT_TRUE(IsWindow(viewer));
    for (const MSG& m : seen()) {
        EXPECT_FALSE(m.hwnd == viewer || IsChild(viewer, m.hwnd))
            << "message " << m.message << " reached the caller";
    }
}

} // namespace
