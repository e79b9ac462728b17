// The index file's reading rules and its validity test, apart from any file or screen, so
// that the loader, its tests and the fuzzer share them.
#pragma once

#include "store/work_list.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace vellory {

// A longer line is cut after this many bytes; the rest is read as the next line.
constexpr std::size_t kLineCut = 261;

// Splits the bytes of a file, given in pieces as they are read, into lines: LF ends a line,
// one CR just before it is dropped, every other byte (CR and NUL too) belongs to the line.
// A last line without LF is never added. Lines go into the work list until it is full.
class IndexLineReader {
  public:
    explicit IndexLineReader(WorkList& lines) : lines_(lines) {}

    // Takes the next bytes of the file. False once the list is full: the rest is not read.
    bool feed(std::string_view bytes);

  private:
    void append(std::string_view bytes);
    void endLine();
    void add(std::string_view line);

    WorkList& lines_;
    std::string pending_;
};

enum class IndexFileVerdict { Valid, Corrupted, Empty };

// Valid when there is at least one line and each is one record long; the first line of any
// other length makes the file corrupted. Before looking at line i it reports i * 100 / n
// percent, as the meter shows it.
IndexFileVerdict verifyIndexLines(std::span<const std::string> lines,
                                  const std::function<void(int percent)>& progress);

// The verifying pass over the lines of any text file: before line i it reports i * 100 / n
// percent, until a line longer than a record ends the pass.
void verifyTextLines(std::span<const std::string> lines,
                     const std::function<void(int percent)>& progress);

} // namespace vellory
