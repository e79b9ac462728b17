/*
 * Keeps the state of a list box: the items, which of them are selected, the caret, the anchor that
 * spans are measured from, and the first visible row. Keyboard and mouse handlers turn input into
 * a target index, then change selection, caret and anchor according to mode_. They take a snapshot
 * of the selection flags first and return whether those flags differ afterwards, so a move of the
 * caret alone returns false. Inserting and removing items shift caret_ and anchor_ to stay with
 * their items.
 */
#include "controls/list_model.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           compareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

} // namespace

int ListModel::add(std::string_view text) {
    if (!sorted_) {
        return insert(-1, text);
    }
    // An equal text goes after those already there: adding "b" to a, b, c gives index 2. The
    // search relies on the items being in this order already.
    auto at = items_.upperBound(text, [](std::string_view t, const ListItem& item) {
        return compareNoCase(t, item.text) < 0;
    });
    return insert(static_cast<int>(at), text);
}

// A negative index appends, and an index equal to count() is also accepted as the end.
int ListModel::insert(int index, std::string_view text) {
    if (index < 0) {
        index = count();
    }
    if (index > count()) {
        return npos;
    }
    items_.insert(static_cast<std::size_t>(index), ListItem{std::string(text), 0, false});
    // Positions at or after the new item move down with it.
    for (int* pos : {&caret_, &anchor_}) {
        if (*pos >= index) {
            ++*pos;
        }
    }
    // A list that selects several items has its caret on the first one from the start.
    if (mode_ != SelectionMode::Single && caret_ == npos) {
        caret_ = 0;
    }
    return index;
}

bool ListModel::remove(int index) {
    if (!valid(index)) {
        return false;
    }
    items_.erase(static_cast<std::size_t>(index));
    // The item is already gone, so valid() and count() speak of the shortened list. A position on
    // the removed item passes to the one that took its place, or to the new last item: removing
    // index 2 of 3 leaves 1.
    for (int* pos : {&caret_, &anchor_}) {
        if (*pos > index) {
            --*pos;
        } else if (*pos == index) {
            *pos = valid(index) ? index : count() - 1;
        }
    }
    // Keeps top_ on an existing row, or at 0 once the list is empty.
    top_ = std::clamp(top_, 0, std::max(0, count() - 1));
    return true;
}

void ListModel::reset() {
    items_.clear();
    caret_ = anchor_ = npos;
    top_ = 0;
}

int ListModel::find(std::string_view text, int start, bool exact) const {
    int n = count();
    if (n == 0) {
        return npos;
    }
    // The search begins after start and wraps, so start itself is tested last: with 5 items and
    // start 3 the order is 4, 0, 1, 2, 3. An invalid start begins at 0.
    int from = valid(start) ? start + 1 : 0;
    for (int k = 0; k < n; ++k) {
        int i = (from + k) % n;
        const auto& t = items_[i].text;
        if (exact ? compareNoCase(t, text) == 0 : startsWithNoCase(t, text)) {
            return i;
        }
    }
    return npos;
}

// Outside single selection this is the caret, selected or not, and 0 when there is none. In single
// selection the caret's item must also be selected.
int ListModel::current() const {
    if (mode_ != SelectionMode::Single) {
        return valid(caret_) ? caret_ : 0;
    }
    return valid(caret_) && items_[caret_].selected ? caret_ : npos;
}

// An index that matches no item clears the whole selection; setCurrent uses that.
void ListModel::selectOnly(int index) {
    int i = 0;
    items_.forEach([&i, index](ListItem& item) { item.selected = i++ == index; });
}

// Both ends are included and may come in either order. With keepOthers items are only added, so a
// span that shrinks leaves its earlier items selected.
void ListModel::selectSpan(int from, int to, bool keepOthers) {
    if (!valid(from)) {
        from = valid(to) ? to : 0;
    }
    int lo = std::min(from, to), hi = std::max(from, to);
    int i = 0;
    items_.forEach([&](ListItem& item) {
        bool inside = i >= lo && i <= hi;
        item.selected = inside || (keepOthers && item.selected);
        ++i;
    });
}

bool ListModel::setCurrent(int index) {
    if (mode_ != SelectionMode::Single) {
        return false;
    }
    if (!valid(index)) {
        selectOnly(npos);
        return false;
    }
    selectOnly(index);
    caret_ = index;
    return true;
}

// Unlike setCurrent alone, this also moves the anchor, and only when the index was valid.
void ListModel::choose(int index) {
    if (setCurrent(index)) {
        anchor_ = index;
    }
}

bool ListModel::setSelected(int index, bool on) {
    if (mode_ == SelectionMode::Single) {
        return false;
    }
    // Index -1 addresses all items and leaves caret and anchor where they are.
    if (index == -1) {
        items_.forEach([on](ListItem& item) { item.selected = on; });
        return true;
    }
    if (!valid(index)) {
        return false;
    }
    items_[index].selected = on;
    caret_ = index;
    // Deselecting moves the caret but not the anchor.
    if (on) {
        anchor_ = index;
    }
    return true;
}

bool ListModel::selectRange(int first, int last, bool on) {
    if (mode_ == SelectionMode::Single || count() == 0) {
        return false;
    }
    // The ends are sorted and cut to the list: 7 and 2 in a list of 5 become 2 to 4. A range
    // wholly outside leaves lo above hi, so nothing changes, yet the result is true.
    int lo = std::max(0, std::min(first, last));
    int hi = std::min(count() - 1, std::max(first, last));
    for (int i = lo; i <= hi; ++i) {
        items_[i].selected = on;
    }
    return true;
}

int ListModel::selectedCount() const {
    int n = 0;
    items_.forEach([&n](const ListItem& item) { n += item.selected ? 1 : 0; });
    return n;
}

std::vector<int> ListModel::selectedItems() const {
    std::vector<int> out;
    int i = 0;
    items_.forEach([&](const ListItem& item) {
        if (item.selected) {
            out.push_back(i);
        }
        ++i;
    });
    return out;
}

bool ListModel::setCaret(int index) {
    if (!valid(index)) {
        return false;
    }
    caret_ = index;
    return true;
}

void ListModel::setTop(int top, int page) {
    // The last page stays full: 10 items with 4 to a page let top_ go no further than 6.
    int last = std::max(0, count() - std::max(1, page));
    top_ = std::clamp(top, 0, last);
}

// Scrolls by the least needed: with top_ 0 and a page of 5, index 7 gives top_ 3, so rows 3 to 7
// show.
void ListModel::ensureVisible(int index, int page) {
    if (!valid(index)) {
        return;
    }
    page = std::max(1, page);
    if (index < top_) {
        top_ = index;
    } else if (index >= top_ + page) {
        top_ = index - page + 1;
    }
}

ListModel::Snapshot ListModel::snapshot() const {
    Snapshot s;
    s.reserve(items_.size());
    items_.forEach([&s](const ListItem& item) { s.push_back(item.selected); });
    return s;
}

bool ListModel::changedSince(const Snapshot& before) const {
    return before != snapshot();
}

// The list must not be empty, since the final clamp needs count() - 1 to be at least 0; key()
// checks this first.
int ListModel::caretTarget(ListKey key, int page) const {
    // A page step keeps one row in common: a page of 5 moves by 4. It is at least 1, so the caret
    // still moves on tiny pages.
    int step = std::max(1, page - 1);
    int from = valid(caret_) ? caret_ : -1;
    int target = from;
    switch (key) {
    case ListKey::Up:
        target = from < 0 ? 0 : from - 1;
        break;
    case ListKey::Down:
        // Without a caret from is -1, so this gives the first item.
        target = from + 1;
        break;
    case ListKey::PageUp:
        target = from < 0 ? 0 : from - step;
        break;
    case ListKey::PageDown:
        target = from < 0 ? step : from + step;
        break;
    case ListKey::Home:
        target = 0;
        break;
    case ListKey::End:
        target = count() - 1;
        break;
    case ListKey::Space:
        target = from < 0 ? 0 : from;
        break;
    }
    return std::clamp(target, 0, count() - 1);
}

bool ListModel::key(ListKey key, bool shift, bool ctrl, int page) {
    if (count() == 0) {
        return false;
    }
    auto before = snapshot();
    int target = caretTarget(key, page);
    switch (mode_) {
    case SelectionMode::Single:
        if (key != ListKey::Space) {
            // Arrows select as they move in this mode, while Space does nothing.
            choose(target);
        }
        break;
    case SelectionMode::Multiple:
        // Moving leaves the selection alone here; only Space toggles an item.
        caret_ = target;
        if (key == ListKey::Space) {
            items_[target].selected = !items_[target].selected;
        }
        break;
    case SelectionMode::Extended:
        if (key == ListKey::Space) {
            caret_ = target;
            if (shift) {
                selectSpan(anchor_, target, ctrl);
            } else if (ctrl) {
                items_[target].selected = !items_[target].selected;
                anchor_ = target;
            } else {
                selectOnly(target);
                anchor_ = target;
            }
        } else if (shift) {
            // The anchor has to be settled before caret_ changes, so that a first span starts at
            // the old caret. Later shifted moves keep that anchor, and the span grows or shrinks
            // around it.
            if (!valid(anchor_)) {
                anchor_ = valid(caret_) ? caret_ : target;
            }
            caret_ = target;
            selectSpan(anchor_, target, ctrl);
        } else if (ctrl) {
            // Only the caret moves, which lets a later Space with ctrl toggle an item away from
            // the rest of the selection.
            caret_ = target;
        } else {
            caret_ = anchor_ = target;
            selectOnly(target);
        }
        break;
    }
    ensureVisible(caret_, page);
    return changedSince(before);
}

bool ListModel::typeChar(char ch) {
    if (count() == 0 || mode_ == SelectionMode::Multiple) {
        return false;
    }
    // Starting after the caret makes a repeated letter step through the items that begin with it,
    // then wrap to the first.
    int found = find(std::string_view(&ch, 1), caret_, false);
    if (found == npos) {
        return false;
    }
    auto before = snapshot();
    caret_ = anchor_ = found;
    selectOnly(found);
    return changedSince(before);
}

bool ListModel::mouseDown(int index, bool shift, bool ctrl) {
    if (!valid(index)) {
        return false;
    }
    auto before = snapshot();
    // dragKeeps_ carries over to mouseDrag: it tells whether items outside the dragged span stay
    // selected. Each press on an item sets it afresh, so an earlier ctrl press has no effect on
    // this one.
    dragKeeps_ = false;
    switch (mode_) {
    case SelectionMode::Single:
        choose(index);
        break;
    case SelectionMode::Multiple:
        caret_ = anchor_ = index;
        items_[index].selected = !items_[index].selected;
        break;
    case SelectionMode::Extended:
        if (shift) {
            // An existing anchor is kept, so repeated shift clicks all measure from the same item.
            if (!valid(anchor_)) {
                anchor_ = index;
            }
            selectSpan(anchor_, index, ctrl);
            dragKeeps_ = ctrl;
        } else if (ctrl) {
            items_[index].selected = !items_[index].selected;
            anchor_ = index;
            dragKeeps_ = true;
        } else {
            selectOnly(index);
            anchor_ = index;
        }
        caret_ = index;
        break;
    }
    return changedSince(before);
}

bool ListModel::mouseDrag(int index) {
    index = std::clamp(index, 0, count() - 1);
    // Movement within the caret's row ends here, before any snapshot is built.
    if (!valid(index) || index == caret_) {
        return false;
    }
    auto before = snapshot();
    switch (mode_) {
    case SelectionMode::Single:
        choose(index);
        break;
    case SelectionMode::Multiple:
        caret_ = index;
        break;
    case SelectionMode::Extended:
        caret_ = index;
        // The span is redone from the anchor set at the press. Without dragKeeps_, dragging back
        // deselects the items left behind.
        selectSpan(anchor_, index, dragKeeps_);
        break;
    }
    return changedSince(before);
}

} // namespace platform
