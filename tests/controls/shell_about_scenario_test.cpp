// ShellAbout on the headless host: caption, icon, texts and the OK button that ends it.
#include "form_program.h"

#include <gtest/gtest.h>

using platform::HostEventType;
using platform::Scenario;

namespace {

// ShellAbout returns only once its box is closed, so exit code 7 tells a test that the call came
// back. The lambda keeps the pointer and not the characters, so the text has to outlive the
// program, as the literals passed here do.
std::function<int()> about(const char* app) {
    return [app] {
        ShellAbout(nullptr, app, "Other text\r\nand more", LoadIcon(nullptr, IDI_QUESTION));
        return 7;
    };
}

// Only the part before "#" goes into the caption, and a text without "#" goes in whole, so each
// app text here has to begin with "Vellory" for the box to be found.
HWND aboutBox() {
    return FindWindow("#32770", "About Vellory");
}

// Follows the order of the child list, which the tests index: 0 is the icon with no text, 1 the
// first line, 2 the other text, 3 the button.
std::vector<std::string> texts(HWND box) {
    std::vector<std::string> out;
    for (HWND w = GetWindow(box, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
        out.push_back(form::textOf(w));
    }
    return out;
}

TEST(ShellAboutScenario, CaptionPartFirstLineOtherTextAndOk) {
    Scenario s;
    ASSERT_TRUE(s.start(about("Vellory#Vellory v3.0 for Windows")));
    HWND box = aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(texts(box), (std::vector<std::string>{"", "Vellory v3.0 for Windows",
                                                    "Other text\r\nand more", "OK"}));
    // The icon's blue question mark is drawn.
    EXPECT_GT(form::countColor(s, GetWindow(box, GW_CHILD), 0x0000FF), 10);
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), 7);
}

TEST(ShellAboutScenario, WithoutHashTheWholeTextIsBoth) {
    Scenario s;
    ASSERT_TRUE(s.start(about("Vellory")));
    ASSERT_NE(aboutBox(), nullptr);
    EXPECT_EQ(texts(aboutBox())[1], "Vellory");
    s.key(VK_ESCAPE);
    EXPECT_TRUE(s.ended());
}

TEST(ShellAboutScenario, OnlyAReleaseOverOkEndsIt) {
    Scenario s;
    ASSERT_TRUE(s.start(about("Vellory#Vellory")));
    HWND ok = GetDlgItem(aboutBox(), IDOK);
    RECT r;
    GetWindowRect(ok, &r);
    POINT c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    form::mouse(s, HostEventType::MouseMove, c.x, c.y);
    form::mouse(s, HostEventType::ButtonDown, c.x, c.y);
    s.runUntilIdle();
    // The button is still held when the pointer goes 200 pixels to the right, so the release below
    // falls outside OK.
    form::mouse(s, HostEventType::MouseMove, c.x + 200, c.y);
    s.runUntilIdle();
    form::mouse(s, HostEventType::ButtonUp, c.x + 200, c.y);
    s.runUntilIdle();
    EXPECT_FALSE(s.ended());
    s.click(c.x, c.y);
    EXPECT_TRUE(s.ended());
}

} // namespace
