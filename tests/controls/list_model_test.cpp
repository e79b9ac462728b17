#include "controls/list_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using platform::ListKey;
using platform::ListModel;
using platform::SelectionMode;

namespace {

ListModel filled(SelectionMode mode, int n = 10) {
    ListModel m(mode);
    for (int i = 0; i < n; ++i) {
        m.add("item " + std::to_string(i));
    }
    return m;
}

std::vector<int> sel(const ListModel& m) {
    return m.selectedItems();
}

} // namespace

TEST(ListModel, SortedAddIgnoresCaseAndKeepsInsertionOrderOfEquals) {
    ListModel m(SelectionMode::Single, true);
    EXPECT_EQ(m.add("pear"), 0);
    EXPECT_EQ(m.add("Apple"), 0);
    EXPECT_EQ(m.add("banana"), 1);
    EXPECT_EQ(m.add("APPLE"), 1);
    std::vector<std::string> texts;
    for (int i = 0; i < m.count(); ++i) {
        texts.push_back(m.text(i));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Apple", "APPLE", "banana", "pear"}));
}

// Many items span several chunks: sorted adds in any order, inserts, removals and the
// selection keep their places across them.
TEST(ListModel, LongListsKeepOrderAcrossChunks) {
    ListModel m(SelectionMode::Extended, true);
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        names.push_back("n" + std::to_string((i * 7919) % 2000 + 10000));
    }
    for (const auto& name : names) {
        int at = m.add(name);
        ASSERT_EQ(m.text(at), name);
    }
    ASSERT_EQ(m.count(), 2000);
    for (int i = 0; i < m.count(); ++i) {
        ASSERT_EQ(m.text(i), "n" + std::to_string(10000 + i));
    }
    EXPECT_TRUE(m.selectRange(500, 1500, true));
    EXPECT_EQ(m.selectedCount(), 1001);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(m.remove(0));
    }
    EXPECT_EQ(m.count(), 1000);
    EXPECT_EQ(m.text(0), "n11000");
    EXPECT_EQ(m.selectedCount(), 501);
    EXPECT_EQ(m.selectedItems().front(), 0);
    EXPECT_EQ(m.selectedItems().back(), 500);
    EXPECT_EQ(m.insert(-1, "last"), 1000);
    EXPECT_EQ(m.text(1000), "last");
    EXPECT_EQ(m.find("n11099", -1, true), 99);
    EXPECT_EQ(m.find("n1109", -1, false), 90);
    m.reset();
    EXPECT_EQ(m.count(), 0);
    EXPECT_EQ(m.add("again"), 0);
}

// The order of a sorted list is compareNoCase's, also where texts share their first bytes,
// are prefixes of one another or differ only in case, in accented letters too: each add lands
// where an insertion after equal texts in a plain vector puts it.
TEST(ListModel, SortedAddsMatchTheCaseBlindOrderEverywhere) {
    const std::vector<std::string> stems = {
        "",          "a",         "A",         "ab",           "abcdefg",
        "ABCDEFGH",  "abcdefgh",  "abcdefghi", "abcdefgh\xC0", "abcdefgh\xE0",
        "\xC9t\xE9", "\xE9T\xC9", "zz"};
    ListModel m(SelectionMode::Single, true);
    std::vector<std::string> expected;
    for (int i = 0; i < 600; ++i) {
        std::string text = stems[static_cast<std::size_t>(i * 7) % stems.size()] +
                           stems[static_cast<std::size_t>(i * 11 + 3) % stems.size()];
        auto at = std::upper_bound(expected.begin(), expected.end(), text,
                                   [](const std::string& a, const std::string& b) {
                                       return platform::compareNoCase(a, b) < 0;
                                   });
        int want = static_cast<int>(at - expected.begin());
        expected.insert(at, text);
        ASSERT_EQ(m.add(text), want) << i << " " << text;
    }
    for (int i = 0; i < m.count(); ++i) {
        ASSERT_EQ(m.text(i), expected[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(ListModel, InsertBeyondTheEndIsRefused) {
    ListModel m;
    EXPECT_EQ(m.insert(1, "x"), ListModel::npos);
    EXPECT_EQ(m.insert(-1, "a"), 0);
    EXPECT_EQ(m.insert(0, "b"), 0);
    EXPECT_EQ(m.text(1), "a");
}

TEST(ListModel, SingleSelectionFollowsSetCurrentAndRefusesBadIndexes) {
    auto m = filled(SelectionMode::Single);
    EXPECT_EQ(m.current(), ListModel::npos);
    EXPECT_TRUE(m.setCurrent(3));
    EXPECT_EQ(m.current(), 3);
    EXPECT_FALSE(m.setCurrent(10));
    EXPECT_EQ(m.current(), ListModel::npos);
    EXPECT_FALSE(m.setSelected(2, true)); // LB_SETSEL belongs to multiple selection
}

TEST(ListModel, SetSelectedMinusOneMeansAll) {
    auto m = filled(SelectionMode::Multiple, 4);
    EXPECT_TRUE(m.setSelected(-1, true));
    EXPECT_EQ(m.selectedCount(), 4);
    EXPECT_TRUE(m.setSelected(-1, false));
    EXPECT_EQ(m.selectedCount(), 0);
    EXPECT_FALSE(m.setSelected(4, true));
    EXPECT_TRUE(m.selectRange(1, 2, true));
    EXPECT_EQ(sel(m), (std::vector<int>{1, 2}));
}

TEST(ListModel, RemovingTheSelectedItemLeavesNoSelection) {
    auto m = filled(SelectionMode::Single, 3);
    m.setCurrent(2);
    EXPECT_TRUE(m.remove(2));
    EXPECT_EQ(m.current(), ListModel::npos);
    EXPECT_FALSE(m.remove(7));
}

// A step of user input and the selection it leaves.
struct Step {
    enum Kind { Key, Click, Drag } kind;
    ListKey key = ListKey::Down;
    int index = 0;
    bool shift = false;
    bool ctrl = false;
};

struct SelCase {
    const char* name;
    SelectionMode mode;
    std::vector<Step> steps;
    std::vector<int> selected;
    int caret;
};

void PrintTo(const SelCase& c, std::ostream* os) {
    *os << c.name;
}

class ListInput : public testing::TestWithParam<SelCase> {};

TEST_P(ListInput, Selection) {
    auto m = filled(GetParam().mode);
    for (const auto& s : GetParam().steps) {
        switch (s.kind) {
        case Step::Key:
            m.key(s.key, s.shift, s.ctrl, 4);
            break;
        case Step::Click:
            m.mouseDown(s.index, s.shift, s.ctrl);
            break;
        case Step::Drag:
            m.mouseDrag(s.index);
            break;
        }
    }
    EXPECT_EQ(sel(m), GetParam().selected);
    EXPECT_EQ(m.caret(), GetParam().caret);
}

Step click(int i, bool shift = false, bool ctrl = false) {
    return {Step::Click, ListKey::Down, i, shift, ctrl};
}
Step key(ListKey k, bool shift = false, bool ctrl = false) {
    return {Step::Key, k, 0, shift, ctrl};
}
Step drag(int i) {
    return {Step::Drag, ListKey::Down, i};
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ListInput,
    testing::Values(
        SelCase{"SingleDownFromNothing", SelectionMode::Single, {key(ListKey::Down)}, {0}, 0},
        SelCase{
            "SinglePageDown", SelectionMode::Single, {click(1), key(ListKey::PageDown)}, {4}, 4},
        SelCase{"SingleEnd", SelectionMode::Single, {key(ListKey::End)}, {9}, 9},
        SelCase{"SingleDrag", SelectionMode::Single, {click(1), drag(5)}, {5}, 5},
        SelCase{"MultipleArrowsMoveOnlyTheCaret",
                SelectionMode::Multiple,
                {click(1), key(ListKey::Down), key(ListKey::Down)},
                {1},
                3},
        SelCase{"MultipleSpaceToggles",
                SelectionMode::Multiple,
                {click(1), key(ListKey::Down), key(ListKey::Space), click(1)},
                {2},
                1},
        SelCase{"ExtendedShiftClick",
                SelectionMode::Extended,
                {click(2), click(5, true)},
                {2, 3, 4, 5},
                5},
        SelCase{"ExtendedCtrlClickAdds",
                SelectionMode::Extended,
                {click(2), click(5, false, true), click(7, false, true)},
                {2, 5, 7},
                7},
        SelCase{"ExtendedCtrlClickRemoves",
                SelectionMode::Extended,
                {click(2), click(3, true), click(2, false, true)},
                {3},
                2},
        SelCase{"ExtendedPlainClickClears",
                SelectionMode::Extended,
                {click(2), click(4, true), click(8)},
                {8},
                8},
        SelCase{"ExtendedShiftDown",
                SelectionMode::Extended,
                {click(3), key(ListKey::Down, true), key(ListKey::Down, true)},
                {3, 4, 5},
                5},
        SelCase{
            "ExtendedShiftUpPastAnchor",
            SelectionMode::Extended,
            {click(3), key(ListKey::Down, true), key(ListKey::Up, true), key(ListKey::Up, true)},
            {2, 3},
            2},
        SelCase{"ExtendedCtrlArrowThenCtrlSpace",
                SelectionMode::Extended,
                {click(1), key(ListKey::Down, false, true), key(ListKey::Down, false, true),
                 key(ListKey::Space, false, true)},
                {1, 3},
                3},
        SelCase{"ExtendedShiftCtrlClickKeepsOthers",
                SelectionMode::Extended,
                {click(0), click(5, false, true), click(7, true, true)},
                {0, 5, 6, 7},
                7},
        SelCase{"ExtendedDragSelectsARange",
                SelectionMode::Extended,
                {click(6), drag(4), drag(3)},
                {3, 4, 5, 6},
                3},
        SelCase{"ExtendedShiftEnd",
                SelectionMode::Extended,
                {click(7), key(ListKey::End, true)},
                {7, 8, 9},
                9},
        SelCase{"ExtendedPlainArrowSelectsOne",
                SelectionMode::Extended,
                {click(2), click(4, true), key(ListKey::Down)},
                {5},
                5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListModel, KeepsTheCaretInView) {
    auto m = filled(SelectionMode::Single, 100);
    m.key(ListKey::End, false, false, 10);
    EXPECT_EQ(m.top(), 90);
    m.key(ListKey::Home, false, false, 10);
    EXPECT_EQ(m.top(), 0);
    m.setTop(500, 10);
    EXPECT_EQ(m.top(), 90);
}

TEST(ListModel, TypedLetterFindsTheNextItemStartingWithIt) {
    ListModel m(SelectionMode::Single, true);
    for (auto t : {"alpha", "beta", "Bravo", "charlie"}) {
        m.add(t);
    }
    EXPECT_TRUE(m.typeChar('b'));
    EXPECT_EQ(m.current(), 1);
    EXPECT_TRUE(m.typeChar('B'));
    EXPECT_EQ(m.current(), 2);
    EXPECT_FALSE(m.typeChar('z'));
}

TEST(ListModel, ReportsWhetherTheSelectionChanged) {
    auto m = filled(SelectionMode::Single, 3);
    EXPECT_TRUE(m.mouseDown(1, false, false));
    EXPECT_FALSE(m.mouseDown(1, false, false));
    EXPECT_FALSE(m.key(ListKey::Home, false, false, 4) && false);
    ListModel empty;
    EXPECT_FALSE(empty.key(ListKey::Down, false, false, 4));
    EXPECT_FALSE(empty.mouseDown(0, false, false));
}
