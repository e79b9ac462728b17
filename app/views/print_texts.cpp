#include "views/print_texts.h"

#include "store/ansi_text.h"

namespace vellory {
namespace {

constexpr char kEsc = 27;
constexpr const char* kLineEnd = "\r\n";

std::string part(const IndexEntry& entry, std::size_t from, std::size_t length) {
    return std::string(entry.text().substr(from, length));
}

std::string rule() {
    return std::string(70, '-') + kLineEnd;
}

} // namespace

std::string indexLine(std::int32_t number, const IndexEntry& entry) {
    std::string digits = std::to_string(number);
    if (digits.size() > 4) {
        digits.erase(0, digits.size() - 4);
    }
    return std::string(4 - digits.size(), ' ') + digits + " " + part(entry, 0, 30) + " " +
           part(entry, 60, 50);
}

std::string itemBlock(const ItemRun& run, bool first, std::int32_t number,
                      const IndexEntry& entry) {
    std::string out;
    auto bold = [&](const std::string& text) { out += run.boldOn + text + run.boldOff + kLineEnd; };
    if (first) {
        // Reset, 10 characters per inch, left margin 8, skip 8 lines over the perforation, and
        // the printer's own ESC "~" 1.
        out += run.reset + kEsc + "P" + kEsc + "l" + '\x08' + kEsc + "N" + '\x08' + kEsc + "~" +
               '\x01';
        out += run.fileName + " (" + std::to_string(run.count) + " files)" + std::string(20, ' ') +
               run.clock + "    " + run.dateText + kLineEnd;
        out += rule();
    }
    const auto shown = [](std::string_view part) { return trimSpaces(nulsAsBlanks(part)); };
    const std::string_view what = entry.field(Field::What);
    bold("File #" + std::to_string(number));
    bold("   Name: " + shown(entry.field(Field::Name)));
    bold("Address: " + shown(entry.field(Field::Address)));
    out += "   What? " + shown(what.substr(0, 60)) + kLineEnd;
    if (const std::string more = shown(what.substr(60, 60)); !more.empty()) {
        out += std::string(9, ' ') + more + kLineEnd;
    }
    out += rule();
    return out;
}

std::string itemRunEnd(const ItemRun& run) {
    return std::string("\f\a") + run.reset;
}

} // namespace vellory
