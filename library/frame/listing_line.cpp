#include "frame/library_text.h"
#include "frame/listing_entry.h"

#include <algorithm>
#include <cstring>

namespace filedeck {

namespace {

// Writes text into the line from a column (counted from 1), cut at the line's end.
void put(std::string& line, std::size_t column, std::string_view text) {
    const std::size_t at = column - 1;
    if (at >= line.size()) {
        return;
    }
    line.replace(at, std::min(text.size(), line.size() - at), text.substr(0, line.size() - at));
}

std::string twoDigits(unsigned value) {
    const unsigned v = value % 100;
    return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string rightAligned(std::string text, std::size_t width) {
    if (text.size() >= width) {
        return text.substr(text.size() - width);
    }
    return std::string(width - text.size(), ' ') + text;
}

std::string dateText(std::uint16_t date) {
    const unsigned year = 1980 + (date >> 9);
    return twoDigits((date >> 5) & 15u) + "/" + twoDigits(date & 31u) + "/" +
           twoDigits(year - 1900);
}

std::string timeText(std::uint16_t time) {
    return twoDigits(time >> 11) + ":" + twoDigits((time >> 5) & 63u) + ":" +
           twoDigits((time & 31u) * 2);
}

} // namespace

std::string ListingEntry::shortName() const {
    return trimBlanks(std::string_view(line).substr(0, 12));
}

std::string ListingEntry::displayName() const {
    const std::string_view all(line);
    return trimBlanks(all.size() >= DISPLAY_NAME_COLUMN ? all.substr(DISPLAY_NAME_COLUMN - 1)
                                                        : std::string_view());
}

std::string listingLine(const ListingSource& source) {
    const bool parent = source.shortName == "..";
    const bool label = (source.attributes & VOLUME_LABEL_BIT) != 0;
    const bool folder = (source.attributes & FOLDER_BIT) != 0;
    const bool upper = folder || label;
    std::string line(LISTING_LINE_LENGTH, ' ');
    put(line, SHORT_NAME_COLUMN,
        (upper ? upperAnsi(source.shortName) : lowerAnsi(source.shortName)).substr(0, 12));
    if (parent) {
        put(line, 21, "0");
    } else if (folder) {
        put(line, 17, "<Dir>");
    } else if (label) {
        put(line, 16, "<Name>");
    } else {
        put(line, SIZE_COLUMN, rightAligned(std::to_string(source.size), 9));
    }
    put(line, 23, dateText(source.date));
    put(line, 32, timeText(source.time));
    const struct {
        std::int32_t bit;
        std::size_t column;
        const char* letter;
    } letters[] = {{ARCHIVE_BIT, 43, "A"}, {FOLDER_BIT, 44, "D"}, {VOLUME_LABEL_BIT, 45, "N"},
                   {SYSTEM_BIT, 46, "S"},  {HIDDEN_BIT, 47, "H"}, {READ_ONLY_BIT, 48, "P"}};
    for (const auto& l : letters) {
        if ((source.attributes & l.bit) != 0) {
            put(line, l.column, l.letter);
        }
    }
    const std::string display = parent || label ? source.displayName
                                : upper         ? upperAnsi(source.displayName)
                                                : lowerAnsi(source.displayName);
    put(line, DISPLAY_NAME_COLUMN, display);
    return line;
}

bool passesFilter(std::string_view shortName, std::string_view extensionFilter) {
    if (extensionFilter == "*") {
        return true;
    }
    const auto dot = shortName.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? shortName : shortName.substr(dot + 1);
    return upperAnsi(extension) == upperAnsi(extensionFilter);
}

void sortListing(FolderListing& listing) {
    // Equal display names keep the search's order, so that the same folder lists the same way.
    std::stable_sort(listing.entries.begin(), listing.entries.end(),
                     [](const ListingEntry& a, const ListingEntry& b) {
                         const std::size_t from = DISPLAY_NAME_COLUMN - 1;
                         return std::memcmp(a.line.data() + from, b.line.data() + from,
                                            LISTING_LINE_LENGTH - from) < 0;
                     });
}

int attributeClass(std::int32_t attributes) {
    if ((attributes & FOLDER_BIT) != 0) {
        return 5;
    }
    if ((attributes & VOLUME_LABEL_BIT) != 0) {
        return 4;
    }
    if ((attributes & SYSTEM_BIT) != 0) {
        return 3;
    }
    if ((attributes & HIDDEN_BIT) != 0) {
        return 2;
    }
    return (attributes & READ_ONLY_BIT) != 0 ? 1 : 0;
}

} // namespace filedeck
