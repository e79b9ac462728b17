#include "items_fixture.h"

#include "store/ansi_text.h"
#include "store/index_store.h"

#include "win/windows.h"

namespace vellory::testing {

void putItems(IndexKind kind, const std::vector<Item>& items) {
    std::vector<IndexEntry> entries;
    for (const Item& item : items) {
        entries.push_back(makeEntry(item.name, item.address, item.what));
    }
    indexStore().replaceAll(entries, false, kind);
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const IndexEntry& e : indexStore().entries(indexStore().activeKind)) {
        out.push_back(trimSpaces(e.field(Field::Name)));
    }
    return out;
}

HWND ItemsTest::form(const std::string& caption) const {
    return FindWindow("VelloryEntryForm", caption.c_str());
}

std::string ItemsTest::controlText(HWND parent, int id) const {
    return scenario.windowText(GetDlgItem(parent, id));
}

HWND ItemsTest::textInput() const {
    return FindWindow("Filedeck3Dialog", nullptr);
}

namespace {

// The text of a trace line's quoted string, its escapes undone.
std::string quotedText(const std::string& line) {
    std::string out;
    for (std::size_t i = line.find('"') + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\' || i + 1 >= line.size()) {
            out += line[i];
        } else if (line[i + 1] == 'x') {
            out += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += line[++i];
        }
    }
    return out;
}

} // namespace

std::vector<std::string> ItemsTest::listingTexts() const {
    std::vector<std::string> out;
    for (const std::string& line : lines("color #FFFF00")) {
        if (line.starts_with("text: \"")) {
            out.push_back(quotedText(line));
        }
    }
    return out;
}

void ItemsTest::answerTextInput(const std::string& text) {
    scenario.type(text);
    scenario.key(VK_RETURN);
}

} // namespace vellory::testing
