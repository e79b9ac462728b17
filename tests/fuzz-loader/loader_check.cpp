#include "loader_check.h"

#include "store/index_entry.h"
#include "store/index_lines.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace vellory::fuzz {

namespace {

struct Outcome {
    std::vector<std::string> lines;
    IndexFileVerdict verdict;
    std::vector<int> percents;
};

Outcome read(std::string_view bytes, std::int32_t capacity, std::size_t piece) {
    WorkList list;
    list.create(capacity);
    IndexLineReader reader(list);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        if (!reader.feed(bytes.substr(at, piece))) {
            break;
        }
    }
    Outcome out;
    out.lines.assign(list.lines().begin(), list.lines().end());
    out.verdict = verifyIndexLines(list.lines(), [&](int p) { out.percents.push_back(p); });
    return out;
}

std::string verdictFits(const Outcome& o, std::int32_t capacity) {
    if (o.lines.size() > static_cast<std::size_t>(capacity) + 1) {
        return "more lines than the room";
    }
    for (const std::string& line : o.lines) {
        if (line.size() > kLineCut) {
            return "a line longer than the cut";
        }
    }
    const bool allRecords = std::all_of(o.lines.begin(), o.lines.end(), [](const std::string& l) {
        return l.size() == kEntryLength;
    });
    switch (o.verdict) {
    case IndexFileVerdict::Empty:
        return o.lines.empty() ? "" : "empty with lines";
    case IndexFileVerdict::Valid:
        if (o.lines.empty() || !allRecords) {
            return "valid without being all records";
        }
        if (o.percents.size() != o.lines.size() ||
            !std::is_sorted(o.percents.begin(), o.percents.end()) || o.percents.back() > 99) {
            return "meter percentages out of order or range";
        }
        return "";
    case IndexFileVerdict::Corrupted:
        return allRecords ? "corrupted although every line is a record" : "";
    }
    return "no verdict";
}

} // namespace

std::string checkIndexBytes(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::int32_t capacity = size > 0 ? data[0] % 8 : 0;
    const std::size_t piece = size > 1 ? 1 + data[1] % 300 : 1;
    const Outcome whole = read(bytes, capacity, std::max<std::size_t>(size, 1));
    if (std::string why = verdictFits(whole, capacity); !why.empty()) {
        return why;
    }
    const Outcome pieces = read(bytes, capacity, piece);
    if (pieces.lines != whole.lines || pieces.verdict != whole.verdict) {
        return "pieces read differently from the whole";
    }
    return "";
}

} // namespace vellory::fuzz
