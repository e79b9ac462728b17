/*
 * Edits one line of text held in text_, with caret_ and anchor_ as byte positions from 0 to
 * text_.size(); the selection is whatever lies between them, in either direction. Caret moves go
 * through moveTo, which clamps the target and drops the selection unless it is being extended. The
 * editing methods collapse caret_ and anchor_ to one point after a change and return whether the
 * text changed. Only replaceSelection applies limit_ and the caller's fit test.
 */
#include "controls/edit_text.h"

#include <algorithm>

namespace platform {

namespace {

// Only space and tab separate words, so punctuation counts as part of a word.
bool isWordChar(char c) {
    return c != ' ' && c != '\t';
}

} // namespace

std::string_view firstLine(std::string_view text) {
    auto cut = text.find_first_of("\r\n");
    return cut == std::string_view::npos ? text : text.substr(0, cut);
}

std::string EditText::selectedText() const {
    return text_.substr(static_cast<std::size_t>(selStart()),
                        static_cast<std::size_t>(selEnd() - selStart()));
}

int EditText::clamp(int pos) const {
    return std::clamp(pos, 0, static_cast<int>(text_.size()));
}

void EditText::setText(std::string_view text) {
    text_.assign(text);
    caret_ = anchor_ = 0;
}

// The order of start and end is kept: (5, 2) puts the anchor at 5 and the caret at 2, and selStart
// and selEnd sort them out.
void EditText::setSelection(int start, int end) {
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    int size = static_cast<int>(text_.size());
    anchor_ = clamp(start);
    caret_ = end < 0 ? size : clamp(end);
}

void EditText::moveTo(int pos, bool extend) {
    caret_ = clamp(pos);
    if (!extend) {
        anchor_ = caret_;
    }
}

// Skips the blanks before pos, then the word before those: in "ab cd " position 6 goes to 5 and
// then to 3.
int EditText::wordLeft(int pos) const {
    while (pos > 0 && !isWordChar(text_[pos - 1])) {
        --pos;
    }
    while (pos > 0 && isWordChar(text_[pos - 1])) {
        --pos;
    }
    return pos;
}

// Lands at the start of the next word: in "ab cd" position 0 passes the word to 2 and the blank to
// 3.
int EditText::wordRight(int pos) const {
    int size = static_cast<int>(text_.size());
    while (pos < size && isWordChar(text_[pos])) {
        ++pos;
    }
    while (pos < size && !isWordChar(text_[pos])) {
        ++pos;
    }
    return pos;
}

void EditText::left(bool extend, bool word) {
    // A plain arrow with a selection only collapses it to the edge on that side, without a further
    // step: with 2 to 5 selected, left gives 2.
    if (!extend && !word && hasSelection()) {
        moveTo(selStart(), false);
        return;
    }
    moveTo(word ? wordLeft(caret_) : caret_ - 1, extend);
}

void EditText::right(bool extend, bool word) {
    if (!extend && !word && hasSelection()) {
        moveTo(selEnd(), false);
        return;
    }
    moveTo(word ? wordRight(caret_) : caret_ + 1, extend);
}

bool EditText::replaceSelection(std::string_view input, const FitsFn& fits, bool* truncated) {
    // The cut comes before any counting, so text dropped after a line break is not reported
    // through truncated.
    input = firstLine(input);
    std::size_t kept = text_.size() - static_cast<std::size_t>(selEnd() - selStart());
    // setText may leave more than limit_ characters, and the unsigned subtraction would then wrap
    // round; such a text has no room.
    std::size_t room = kept < limit_ ? limit_ - kept : 0;
    std::size_t take = std::min(input.size(), room);
    auto candidate = [&](std::size_t n) {
        std::string t = text_;
        t.replace(static_cast<std::size_t>(selStart()),
                  static_cast<std::size_t>(selEnd() - selStart()), input.substr(0, n));
        return t;
    };
    if (fits && take > 0 && !fits(candidate(take))) {
        // Fitting only gets harder with more characters: search the largest that fits.
        std::size_t lo = 0, hi = take;
        // Keeps hi as a length that failed. With take 5 and room for 3, it tries 2, 3 and 4 and
        // ends with lo at 3. Length 0 is never tried.
        while (lo + 1 < hi) {
            std::size_t mid = (lo + hi) / 2;
            (fits(candidate(mid)) ? lo : hi) = mid;
        }
        take = lo;
    }
    if (truncated != nullptr) {
        *truncated = take < input.size();
    }
    // Empty input over a selection passes both checks and deletes the selected text.
    if (take == 0 && !hasSelection()) {
        return false;
    }
    if (take == 0 && input.size() > 0) {
        // Nothing of the input fits: the selection stays, as Windows leaves it.
        return false;
    }
    int start = selStart();
    text_ = candidate(take);
    caret_ = anchor_ = start + static_cast<int>(take);
    return true;
}

bool EditText::clearSelection() {
    if (!hasSelection()) {
        return false;
    }
    int start = selStart();
    text_.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(selEnd() - start));
    caret_ = anchor_ = start;
    return true;
}

bool EditText::backspace() {
    if (hasSelection()) {
        return clearSelection();
    }
    if (caret_ == 0) {
        return false;
    }
    text_.erase(static_cast<std::size_t>(caret_ - 1), 1);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool EditText::deleteForward() {
    if (hasSelection()) {
        return clearSelection();
    }
    if (caret_ >= static_cast<int>(text_.size())) {
        return false;
    }
    // caret_ and anchor_ are equal here and stay put, as the text after them closes up.
    text_.erase(static_cast<std::size_t>(caret_), 1);
    return true;
}

} // namespace platform
