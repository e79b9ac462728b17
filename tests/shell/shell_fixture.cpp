#include "shell_fixture.h"

#include "shell/main_loop.h"
#include "shell/startup.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <cstdlib>

namespace vellory::testing {

platform::ScenarioSetup withDing(platform::ScenarioSetup setup) {
    setup.files.push_back(VELLORY_DING_WAV);
    return setup;
}

void putWebItems(int n) {
    IndexStore& store = indexStore();
    std::vector<IndexEntry> items;
    for (int i = 1; i <= n; ++i) {
        IndexEntry entry;
        entry.setField(Field::Name, "Site " + std::to_string(i));
        entry.setField(Field::Address, "http://site" + std::to_string(i) + ".example/");
        items.push_back(entry);
    }
    store.replaceAll(items, false, IndexKind::WebSites);
}

ShellTest::ShellTest(platform::ScenarioSetup setup) : scenario(std::move(setup)) {
    // The DOS box needs a terminal to name; the headless host only records it.
    setenv("TERMINAL", "/bin/true", 1);
}

void ShellTest::start(std::function<void()> act) {
    ASSERT_TRUE(scenario.start([act = std::move(act)]() -> int {
        runStartUpSteps(GetModuleHandle(nullptr));
        if (act) {
            act();
        }
        runMainLoop();
    })) << scenario.startError();
    ASSERT_NE(window(kAboutCaption), nullptr);
    scenario.key(VK_RETURN);
    ASSERT_EQ(window(kAboutCaption), nullptr);
    ASSERT_FALSE(scenario.ended());
    scenario.clearTrace();
}

void ShellTest::command(CommandId id) {
    PostMessage(shellState().mainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
    scenario.runUntilIdle();
}

void ShellTest::character(int code) {
    PostMessage(shellState().mainWindow, WM_CHAR, static_cast<WPARAM>(code), 0);
    scenario.runUntilIdle();
}

void ShellTest::pickDrive(HWND driveBox, int index) {
    RECT face{};
    GetWindowRect(driveBox, &face);
    scenario.click((face.left + face.right) / 2, (face.top + face.bottom) / 2);
    int h = static_cast<int>(SendMessage(driveBox, CB_GETITEMHEIGHT, 0, 0));
    h = h > 0 ? h : 16;
    scenario.click(face.left + 10, face.bottom + 1 + index * h + h / 2);
}

POINT ShellTest::listLinePoint(HWND list, int index, int dx) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + dx, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

HWND ShellTest::popup() const {
    return FindWindow("#32768", nullptr);
}

HWND ShellTest::window(const char* caption) const {
    return FindWindow(nullptr, caption);
}

std::vector<std::string> ShellTest::lines(const std::string& text) const {
    return scenario.traceMatching(text);
}

} // namespace vellory::testing
