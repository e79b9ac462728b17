// Small fixture indexes and the windows of the item commands, for their scenarios.
#pragma once

#include "shell_fixture.h"
#include "store/index_entry.h"
#include "store/index_kind.h"

#include <string>
#include <vector>

namespace vellory::testing {

struct Item {
    std::string name;
    std::string address;
    std::string what;
};

// Puts the items into the index of that kind, not marked modified.
void putItems(IndexKind kind, const std::vector<Item>& items);
// The names of the active index's items, without their filling spaces, in order.
std::vector<std::string> names();

class ItemsTest : public ShellTest {
  protected:
    using ShellTest::ShellTest;

    // The entry form, found by its caption.
    HWND form(const std::string& caption) const;
    std::string controlText(HWND parent, int id) const;
    // The text input of filedeck3 (its dialog 29), whatever its caption.
    HWND textInput() const;
    // The texts drawn in the listing's yellow since the trace was last cleared, in order.
    std::vector<std::string> listingTexts() const;
    // Types the text into the open text input and confirms it with Enter.
    void answerTextInput(const std::string& text);
};

} // namespace vellory::testing
