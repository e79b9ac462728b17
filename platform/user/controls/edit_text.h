// The text of a single-line edit control with its caret and selection, apart from drawing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class EditText {
  public:
    // Whether a candidate text still fits the visible field (no horizontal scrolling).
    using FitsFn = std::function<bool(std::string_view)>;

    static constexpr std::size_t defaultLimit = 30000;
    // EM_LIMITTEXT(0): as much as a single-line field can hold.
    static constexpr std::size_t largestLimit = 0x7FFFFFFE;

    const std::string& text() const { return text_; }
    int caret() const { return caret_; }
    int anchor() const { return anchor_; }
    int selStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int selEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    std::size_t limit() const { return limit_; }

    // WM_SETTEXT: not held to the limit; the caret goes to the start.
    void setText(std::string_view text);
    // EM_LIMITTEXT: 0 means the largest a field holds.
    void setLimit(std::size_t limit) { limit_ = limit == 0 ? largestLimit : limit; }
    // EM_SETSEL: a negative start removes the selection, a negative end means the end.
    void setSelection(int start, int end);
    void selectAll() { setSelection(0, -1); }

    // Caret moves; with extend the anchor stays, so the selection grows or shrinks.
    void moveTo(int pos, bool extend);
    void left(bool extend, bool word);
    void right(bool extend, bool word);
    void home(bool extend) { moveTo(0, extend); }
    void end(bool extend) { moveTo(static_cast<int>(text_.size()), extend); }

    // Typing, pasting and EM_REPLACESEL: held to the limit and, when fits is set, to the
    // visible field.
    // Returns whether the text changed; `truncated` tells that some input was refused.
    bool replaceSelection(std::string_view input, const FitsFn& fits, bool* truncated = nullptr);
    bool backspace();
    bool deleteForward();
    bool clearSelection();

  private:
    int clamp(int pos) const;
    int wordLeft(int pos) const;
    int wordRight(int pos) const;

    std::string text_;
    int caret_ = 0;
    int anchor_ = 0;
    std::size_t limit_ = defaultLimit;
};

// A single line as a single-line field takes it: everything from the first line break on
// is dropped.
std::string_view firstLine(std::string_view text);

} // namespace platform
