// The text viewer's file reader: bytes in, lines out, apart from any file so that its rules
// can be tested on their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace filedeck {

// Lines beyond this are not read: the viewer's top line is a 16-bit number, so every line
// read can still be scrolled to.
constexpr std::int64_t MOST_LIST_LINES = 32767;
// Of a longer line only this much is kept; the viewer never shows a column past
// 80 + the columns of the widest window, and the line does not spill into the next.
constexpr std::size_t LONGEST_LIST_LINE = 2048;

// A line ends at LF, one CR just before it is dropped; a last line without LF is a line too.
class ListLineReader {
  public:
    // At most `most` lines (capped at MOST_LIST_LINES) are kept.
    explicit ListLineReader(std::int64_t most);

    // False once the lines are complete: the rest of the file is not needed.
    bool feed(std::string_view bytes);
    // The end of the file: an unended last line is added.
    std::vector<std::string> finish();

  private:
    void endLine();
    bool full() const { return static_cast<std::int64_t>(lines_.size()) >= most_; }

    std::int64_t most_;
    std::vector<std::string> lines_;
    std::string pending_;
    bool pendingStarted_ = false;
    bool pendingCr_ = false; // a CR ended the last piece; it is dropped if LF follows
};

} // namespace filedeck
