// INPUT_STRING and CHK_VALU on the headless host: the dialog's size and place, its texts, the
// typing limits, every way out, and the value check's numbers, bounds and messages.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/library_state.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace filedeck {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;
using namespace filedeck::testing;

// The disabled-text colour expected once the input dialog has gone.
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF RED = RGB(255, 0, 0);

// One call of INPUT_STRING on the program thread; `text` holds the default and the result.
struct InputCall {
    // Set the fields above result before calling start; result and returned are filled in by the
    // program thread.
    std::string defaultText;
    std::int16_t maxLength = 60;
    LONG width = 400;
    LONG top = 100;
    std::string result;
    // Tells a call that came back with an empty text from one that is still waiting, as result is
    // empty in both cases.
    bool returned = false;

    // The lambda keeps a pointer to this object, so the object must live until the program has
    // finished. A failed assertion here ends only this helper, not the calling test.
    void start(Scenario& s) {
        ASSERT_TRUE(s.start([this] {
            std::array<char, 200> text{};
            // The added 1 copies the terminating zero. The buffer limits a default to 199
            // characters.
            std::memcpy(text.data(), defaultText.c_str(), defaultText.size() + 1);
            INPUT_STRING("Find [Web Sites]", "(will find each match in order/not case sensitive)",
                         "Enter Name(*=ALL): ", text.data(), maxLength, width, top);
            // Copied only after INPUT_STRING has returned, because the buffer belongs to the
            // lambda and vanishes with it.
            result = text.data();
            returned = true;
            return 0;
        })) << s.startError();
    }
};

// Looks the dialog up by class and caption, so the caption must match the one passed in
// InputCall::start. Gives null when no such window is open.
HWND inputDialog() {
    return FindWindow(DIALOG_CLASS, "Find [Web Sites]");
}

// In screen coordinates, so positions of controls are compared by taking differences.
RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST(InputString, ShowsHeadingRedPromptAndDefaultWithThreeBeeps) {
    Scenario s;
    InputCall call;
    call.defaultText = "web";
    call.start(s);
    HWND dialog = inputDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, 1000)),
              "(will find each match in order/not case sensitive)");
    HWND prompt = GetDlgItem(dialog, 1001);
    // The prompt passed in already ends with one blank and the dialog adds another. That makes 19
    // + 1 = 20 characters, the 20 used for the label's width below.
    EXPECT_EQ(s.windowText(prompt), "Enter Name(*=ALL):  ");
    // Being disabled is what gives the prompt the disabled-text colour, red while the dialog is
    // open.
    EXPECT_FALSE(IsWindowEnabled(prompt));
    // The label is 8 pixels per character of the prompt and its blank; the field follows it.
    const RECT label = windowRect(prompt);
    EXPECT_EQ(label.right - label.left, 8 * 20);
    HWND field = GetDlgItem(dialog, 1002);
    EXPECT_EQ(windowRect(field).left - label.left, 8 * 20);
    EXPECT_EQ(s.windowText(field), "web");
    // Typing can start at once, without a click into the field.
    EXPECT_EQ(GetFocus(), field);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RED);
    EXPECT_EQ(s.traceMatching("tone ").size(), 3u);
    EXPECT_NE(GetDlgItem(dialog, IDOK), nullptr);
    EXPECT_NE(GetDlgItem(dialog, IDCANCEL), nullptr);
    // The prompt is drawn in the disabled-text colour: red.
    EXPECT_TRUE(anyTraceLine(s, {"text", "Enter Name(*=ALL):", "color #FF0000"}));
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, "web");
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
    EXPECT_EQ(dialogWindow(INPUT_DIALOG), nullptr);
}

// A width asked for and the width the dialog is expected to take.
struct WidthCase {
    const char* name;
    LONG width;
    int expectedWidth;
};

void PrintTo(const WidthCase& c, std::ostream* os) {
    *os << c.name;
}

// Widths are held between 200 and 1020, which is 4 pixels less than the 1024 pixel screen.
const WidthCase widthCases[] = {
    {"RaisedTo200", 100, 200},
    {"AsGiven", 410, 410},
    {"LoweredBelowTheScreen", 5000, 1020},
};

class InputWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(InputWidth, CentresTheDialogOnTheScreen) {
    const WidthCase& c = GetParam();
    Scenario s;
    InputCall call;
    call.width = c.width;
    call.top = 77;
    call.start(s);
    HWND dialog = inputDialog();
    ASSERT_NE(dialog, nullptr);
    const RECT r = windowRect(dialog);
    EXPECT_EQ(r.right - r.left, c.expectedWidth);
    // The height stays the same for every width in the table.
    EXPECT_EQ(r.bottom - r.top, 144);
    // For example, 410 gives (1024 - 410) / 2 = 307, and 5000, lowered to 1020, gives 2.
    EXPECT_EQ(r.left, (1024 - c.expectedWidth) / 2);
    EXPECT_EQ(r.top, 77);
    // The buttons sit either side of the middle.
    POINT ok{0, 0};
    // Turning the corner (0, 0) of both client areas into screen coordinates and subtracting gives
    // the button's place inside the dialog, free of the dialog's own position and frame.
    ClientToScreen(GetDlgItem(dialog, IDOK), &ok);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // A dialog 410 wide has OK at 205 - 84 = 121; at the smallest width, 200, it sits at 16.
    EXPECT_EQ(ok.x - origin.x, c.expectedWidth / 2 - 84);
    s.key(VK_ESCAPE);
    EXPECT_TRUE(call.returned);
}

INSTANTIATE_TEST_SUITE_P(Widths, InputWidth, ::testing::ValuesIn(widthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputString, TypingStopsWhenTheFieldIsFullBelowTheLimit) {
    Scenario s;
    InputCall call;
    call.width = 200; // leaves a field of 20 pixels beside the prompt's 160
    call.start(s);
    // 40 characters stay below the default limit of 60, so only the narrow field can stop the
    // typing.
    s.type(std::string(40, 'w'));
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_FALSE(call.result.empty());
    // The exact count depends on the width of a character, so the test asks only for 1 to 9 of
    // them.
    EXPECT_LT(call.result.size(), 10u);
    EXPECT_EQ(call.result, std::string(call.result.size(), 'w'));
}

TEST(InputString, TypingStopsAtTheMaximumLength) {
    Scenario s;
    InputCall call;
    call.maxLength = 3;
    call.start(s);
    s.type("abcdef");
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, "abc");
}

TEST(InputString, ADefaultLongerThanTheLimitIsShownAndReturnedWhole) {
    Scenario s;
    InputCall call;
    call.maxLength = 2;
    // Five characters against a limit of two: the limit holds back typing but does not shorten the
    // default.
    call.defaultText = "12345";
    call.start(s);
    EXPECT_EQ(s.windowText(GetDlgItem(inputDialog(), 1002)), "12345");
    s.type("6"); // the field already holds more than the limit
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, "12345");
}

TEST(InputString, WritesNoFurtherThanTheRoomItStates) {
    Scenario s;
    std::array<char, 8> buffer{};
    // The '#' marks show which bytes were written. The zero in front makes the default an empty
    // text.
    buffer.fill('#');
    buffer[0] = 0;
    ASSERT_TRUE(s.start([&] {
        INPUT_STRING("Room", "", "Name", buffer.data(), 3, 300, 100);
        return 0;
    })) << s.startError();
    // Pasted text is held to the limit as typing is.
    s.setClipboard("abcdefgh");
    s.ctrl('V');
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_STREQ(buffer.data(), "abc");
    // Three characters and the terminating zero fill buffer[0] to buffer[3], so this is the first
    // byte that must stay untouched.
    EXPECT_EQ(buffer[4], '#');
}

struct InputWayOut {
    const char* name;
    void (*act)(Scenario&, HWND dialog);
    // True where the field's text is handed back, false where the caller gets an empty string.
    bool keepsText;
};

void PrintTo(const InputWayOut& w, std::ostream* os) {
    *os << w.name;
}

// The right click at (20, 700) falls outside the dialog, which starts at x 312 and ends at y 244,
// so it leaves the dialog without having to hit it.
const InputWayOut inputWaysOut[] = {
    {"OkButton", [](Scenario& s, HWND d) { clickOn(s, GetDlgItem(d, IDOK)); }, true},
    {"Enter", [](Scenario& s, HWND) { s.key(VK_RETURN); }, true},
    {"AltO", [](Scenario& s, HWND) { s.alt('O'); }, true},
    {"CancelButton", [](Scenario& s, HWND d) { clickOn(s, GetDlgItem(d, IDCANCEL)); }, false},
    {"Esc", [](Scenario& s, HWND) { s.key(VK_ESCAPE); }, false},
    {"AltC", [](Scenario& s, HWND) { s.alt('C'); }, false},
    {"AltF4", [](Scenario& s, HWND) { s.alt(VK_F4); }, false},
    {"RightButton", [](Scenario& s, HWND) { s.rightClick(20, 700); }, false},
};

class InputExit : public ::testing::TestWithParam<InputWayOut> {};

TEST_P(InputExit, ReturnsTheFieldAsItStandsOrNothing) {
    const InputWayOut& way = GetParam();
    Scenario s;
    InputCall call;
    call.start(s);
    HWND dialog = inputDialog();
    ASSERT_NE(dialog, nullptr);
    // Blanks in front, between and behind show that the text comes back untrimmed.
    s.type("  two words ");
    way.act(s, dialog);
    s.runFor(1000);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, way.keepsText ? "  two words " : "");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

INSTANTIATE_TEST_SUITE_P(Ways, InputExit, ::testing::ValuesIn(inputWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

// The bounds are inclusive. A result of -1 means the number was accepted and 0 that it was
// refused, in which case message names the box expected.
struct ValueCase {
    const char* name;
    const char* text;
    LONG minimum;
    LONG maximum;
    LONG result;
    const char* message; // the box shown, or nullptr
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kNotNumeric = "Input Error, NOT numeric!";
constexpr const char* kOutOfRange = "Out of Range ...";

// Tight bounds show the value read: it passes only when it is exactly that number.
const ValueCase valueCases[] = {
    {"TextAfterTheNumber", "12abc", 12, 12, -1, nullptr},
    {"LeadingBlanks", "  7", 7, 7, -1, nullptr},
    {"Letters", "abc", 1, 20, 0, kNotNumeric},
    {"FractionTruncated", "3.9", 3, 3, -1, nullptr},
    {"NegativeFractionTruncatedToZero", "-0.5", 0, 0, -1, nullptr},
    {"DollarHex", "$10", 16, 16, -1, nullptr},
    {"AmpersandHex", "&H1F", 31, 31, -1, nullptr},
    {"PercentBinary", "%101", 5, 5, -1, nullptr},
    {"AmpersandOctal", "&O17", 15, 15, -1, nullptr},
    {"Exponent", "1e2", 100, 100, -1, nullptr},
    {"BelowTheMinimum", "0", 1, 5, 0, kOutOfRange},
    {"AtTheMaximum", "5", 1, 5, -1, nullptr},
    {"AboveTheMaximum", "6", 1, 5, 0, kOutOfRange},
    {"BeyondThirtyTwoBits", "4294967297", -2147483647 - 1, 2147483647, 0, kOutOfRange},
    {"Empty", "", 1, 5, 0, kNotNumeric},
};

class ValueCheck : public ::testing::TestWithParam<ValueCase> {};

// Equal bounds pin the value down: "$10" passes only as 16. "4294967297" is 2^32 + 1, which would
// wrap to 1 in 32 bits and pass the widest bounds, so its refusal shows that the range is checked
// before the value is narrowed.
TEST_P(ValueCheck, ReadsTheNumberAndChecksTheBounds) {
    const ValueCase& c = GetParam();
    Scenario s;
    // Starts as neither -1 nor 0, so a result that was never assigned cannot pass for an answer.
    LONG result = 1;
    ASSERT_TRUE(s.start([&] {
        result = CHK_VALU(c.minimum, c.maximum, c.text);
        return 0;
    })) << s.startError();
    // Only a refused text leaves a message box waiting; an accepted one has already let the
    // program end.
    if (!s.ended()) {
        s.key(VK_RETURN);
    }
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(result, c.result);
    // Expected in every case, also when no box was shown.
    EXPECT_EQ(libraryState().currentTitle, "Value Check");
    const auto boxes = s.traceMatching("msgbox");
    // An accepted number must be silent: no box and no beep.
    if (c.message == nullptr) {
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(s.traceMatching("beep 0").empty());
        return;
    }
    // Needs to be an assertion that stops the test, because boxes[0] is read in the next check.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", c.message, "Value Check", "style 64"})) << boxes[0];
    EXPECT_EQ(s.traceMatching("beep 0").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Texts, ValueCheck, ::testing::ValuesIn(valueCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace filedeck
