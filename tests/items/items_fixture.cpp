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

void ItemsTest::answerTextInput(const std::string& text) {
    scenario.type(text);
    scenario.key(VK_RETURN);
}

} // namespace vellory::testing
