// One item of an index: a single fixed-width 240-byte record, exactly as it is stored as a
// line of an index file, compared by the sort and cut into fields by find and modify.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace vellory {

constexpr std::size_t kEntryLength = 240;

// Field numbers as the commands count them: 1 Name, 2 Address, 3 What?.
enum class Field { Name = 1, Address = 2, What = 3 };

struct FieldSlice {
    std::size_t offset;
    std::size_t width;
};

constexpr FieldSlice fieldSlice(Field field) {
    switch (field) {
    case Field::Name:
        return {0, 60};
    case Field::Address:
        return {60, 60};
    case Field::What:
        break;
    }
    return {120, 120};
}

// A first byte of 251 marks an entry deleted; only the sort acts on it.
constexpr unsigned char DeletedMark = 251;

class IndexEntry {
  public:
    // A blank record: 240 spaces.
    IndexEntry();

    // The record of a line that is exactly 240 bytes long; nothing for any other length.
    static std::optional<IndexEntry> fromRecord(std::string_view record);

    std::string_view text() const { return {chars_.data(), chars_.size()}; }
    // The field's slice with its filling spaces.
    std::string_view field(Field which) const;
    // Writes value at the start of the field and fills the rest with spaces; a longer value
    // is cut at the field's width.
    void setField(Field which, std::string_view value);

    bool isDeleted() const { return static_cast<unsigned char>(chars_[0]) == DeletedMark; }
    void markDeleted() { chars_[0] = static_cast<char>(DeletedMark); }

    friend bool operator==(const IndexEntry&, const IndexEntry&) = default;

  private:
    std::array<char, kEntryLength> chars_;
};

IndexEntry makeEntry(std::string_view name, std::string_view address, std::string_view what);

} // namespace vellory
