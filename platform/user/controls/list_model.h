// The items, selection, caret and scroll position of a list box, apart from drawing.
// Used by "listbox" and by the drop-down list of "combobox".
#pragma once

#include "controls/list_items.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SelectionMode { Single, Multiple, Extended };
enum class ListKey { Up, Down, PageUp, PageDown, Home, End, Space };

class ListModel {
  public:
    static constexpr int npos = -1;

    ListModel(SelectionMode mode = SelectionMode::Single, bool sorted = false)
        : mode_(mode), sorted_(sorted) {}

    SelectionMode mode() const { return mode_; }
    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const std::string& text(int index) const { return items_[index].text; }
    std::uintptr_t data(int index) const { return items_[index].data; }
    void setData(int index, std::uintptr_t data) { items_[index].data = data; }
    bool selected(int index) const { return valid(index) && items_[index].selected; }

    // LB_ADDSTRING: sorted lists place the text after equal ones, ignoring case.
    int add(std::string_view text);
    // LB_INSERTSTRING: index -1 appends; npos when the index is beyond the end.
    int insert(int index, std::string_view text);
    bool remove(int index);
    void reset();
    // LB_FINDSTRING / LB_FINDSTRINGEXACT: search after `start`, wrapping; case ignored.
    int find(std::string_view text, int start, bool exact) const;

    // The single selection (Single, npos when none) or the caret item (Multiple, Extended;
    // 0 before there is one).
    int current() const;
    // LB_SETCURSEL for single-selection lists: -1 clears; the anchor stays where it was.
    bool setCurrent(int index);
    // A single-selection list's choice by the user: selection, caret and anchor.
    void choose(int index);
    // LB_SETSEL for multiple-selection lists: index -1 means every item.
    bool setSelected(int index, bool on);
    bool selectRange(int first, int last, bool on);
    int selectedCount() const;
    std::vector<int> selectedItems() const;

    int caret() const { return caret_; }
    bool setCaret(int index);
    int anchor() const { return anchor_; }
    void setAnchor(int index) { anchor_ = valid(index) ? index : npos; }

    // The first visible item; page is how many items fit.
    int top() const { return top_; }
    void setTop(int top, int page);
    void ensureVisible(int index, int page);

    // User input. Each returns whether the selection changed.
    bool key(ListKey key, bool shift, bool ctrl, int page);
    bool typeChar(char ch);
    bool mouseDown(int index, bool shift, bool ctrl);
    bool mouseDrag(int index);

  private:
    using Snapshot = std::vector<bool>;

    Snapshot snapshot() const;
    bool changedSince(const Snapshot& before) const;
    void selectOnly(int index);
    void selectSpan(int from, int to, bool keepOthers);
    int caretTarget(ListKey key, int page) const;

    ListItems items_;
    SelectionMode mode_;
    bool sorted_;
    int caret_ = npos;
    int anchor_ = npos;
    int top_ = 0;
    bool dragKeeps_ = false;
};

// Windows-1252 lower case by table.
inline constexpr std::array<unsigned char, 256> lowerAnsiTable = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        bool upper = (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222 && c != 215);
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(upper ? c + 32 : c);
    }
    return t;
}();

// Case-insensitive comparison of Windows-1252 texts, as sorted lists order them. Inline: a
// sorted add compares log n times.
inline int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char ca = lowerAnsiTable[static_cast<unsigned char>(a[i])];
        unsigned char cb = lowerAnsiTable[static_cast<unsigned char>(b[i])];
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace platform
