// The scratch list of lines that listings show and that the file reader fills: records of
// the index layout, or raw lines of a file being verified, with the same room as an index.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vellory {

class WorkList {
  public:
    // Empties the list and gives it room for capacity + 1 lines.
    void create(std::int32_t capacity);
    // False, and nothing added, when the list is full.
    bool add(std::string_view line);

    std::int32_t count() const { return static_cast<std::int32_t>(lines_.size()); }
    std::int32_t room() const { return room_; }
    bool full() const { return count() >= room_; }
    const std::string& line(std::int32_t position) const;
    std::span<const std::string> lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    std::int32_t room_ = 1;
};

} // namespace vellory
