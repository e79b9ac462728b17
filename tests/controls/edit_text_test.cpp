#include "controls/edit_text.h"

#include <gtest/gtest.h>

using platform::EditText;

namespace {

EditText field(std::string_view text, int caret) {
    EditText e;
    e.setText(text);
    e.moveTo(caret, false);
    return e;
}

} // namespace

TEST(EditText, TypingStopsAtTheLimitButSetTextDoesNot) {
    EditText e;
    e.setLimit(5);
    EXPECT_TRUE(e.replaceSelection("abc", {}));
    bool truncated = false;
    EXPECT_TRUE(e.replaceSelection("defg", {}, &truncated));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(e.text(), "abcde");
    EXPECT_FALSE(e.replaceSelection("x", {}));
    EXPECT_EQ(e.text(), "abcde");

    e.setText("a text longer than five");
    EXPECT_EQ(e.text(), "a text longer than five");
    EXPECT_EQ(e.caret(), 0);
}

TEST(EditText, ReplacingASelectionAtTheLimitIsAllowed) {
    EditText e;
    e.setLimit(3);
    e.replaceSelection("abc", {});
    e.setSelection(1, 2);
    EXPECT_TRUE(e.replaceSelection("X", {}));
    EXPECT_EQ(e.text(), "aXc");
}

TEST(EditText, WithoutScrollingTypingStopsWhenTheFieldIsFull) {
    EditText e;
    auto fits = [](std::string_view t) { return t.size() * 7 <= 35; }; // 5 glyphs of 7 px
    for (char c : std::string("abcdefgh")) {
        e.replaceSelection(std::string_view(&c, 1), fits);
    }
    EXPECT_EQ(e.text(), "abcde");
    bool truncated = false;
    e.setSelection(0, 0);
    EXPECT_FALSE(e.replaceSelection("zz", fits, &truncated));
    EXPECT_TRUE(truncated);
}

TEST(EditText, PasteTakesTheFirstLineOnly) {
    EditText e;
    e.replaceSelection("one\r\ntwo", {});
    EXPECT_EQ(e.text(), "one");
}

struct MoveCase {
    const char* name;
    void (*act)(EditText&);
    int caret;
    int anchor;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

class EditMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(EditMoves, CaretAndAnchor) {
    auto e = field("hello world", 5);
    GetParam().act(e);
    EXPECT_EQ(e.caret(), GetParam().caret);
    EXPECT_EQ(e.anchor(), GetParam().anchor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditMoves,
    testing::Values(MoveCase{"Left", [](EditText& e) { e.left(false, false); }, 4, 4},
                    MoveCase{"ShiftLeftTwice",
                             [](EditText& e) {
                                 e.left(true, false);
                                 e.left(true, false);
                             },
                             3, 5},
                    MoveCase{"ShiftHome", [](EditText& e) { e.home(true); }, 0, 5},
                    MoveCase{"ShiftEnd", [](EditText& e) { e.end(true); }, 11, 5},
                    MoveCase{"ShiftEndThenLeftCollapsesToStart",
                             [](EditText& e) {
                                 e.end(true);
                                 e.left(false, false);
                             },
                             5, 5},
                    MoveCase{"CtrlRight", [](EditText& e) { e.right(false, true); }, 6, 6},
                    MoveCase{"CtrlLeftFromEnd",
                             [](EditText& e) {
                                 e.end(false);
                                 e.left(false, true);
                             },
                             6, 6},
                    MoveCase{"RightStopsAtEnd",
                             [](EditText& e) {
                                 e.end(false);
                                 e.right(false, false);
                             },
                             11, 11},
                    MoveCase{"SetSelAll", [](EditText& e) { e.setSelection(0, -1); }, 11, 0},
                    MoveCase{"SetSelNone",
                             [](EditText& e) {
                                 e.setSelection(0, -1);
                                 e.setSelection(-1, 0);
                             },
                             11, 11}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditText, BackspaceAndDeleteWorkOnTheSelectionFirst) {
    auto e = field("hello", 5);
    EXPECT_TRUE(e.backspace());
    EXPECT_EQ(e.text(), "hell");
    e.setSelection(1, 3);
    EXPECT_TRUE(e.deleteForward());
    EXPECT_EQ(e.text(), "hl");
    EXPECT_EQ(e.caret(), 1);
    e.moveTo(0, false);
    EXPECT_FALSE(e.backspace());
    e.end(false);
    EXPECT_FALSE(e.deleteForward());
}

TEST(EditText, SelectedTextIsTheSpanBetweenAnchorAndCaret) {
    auto e = field("hello world", 11);
    e.left(true, true);
    EXPECT_EQ(e.selectedText(), "world");
}

TEST(EditText, HugeInputIsCutToTheLimit) {
    EditText e;
    std::string huge(1 << 20, 'x');
    EXPECT_TRUE(e.replaceSelection(huge, {}));
    EXPECT_EQ(e.text().size(), EditText::defaultLimit);
}
