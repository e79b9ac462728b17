// Find: the items whose field holds the typed text, listed in index order. The index itself
// stays as it was.
#include "items/find.h"

#include "items/search_key.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/index_store.h"
#include "views/listing.h"

#include "win/windows.h"

#include <string>

namespace vellory {

// Scans the active index once, from first to last, so the work list keeps index order. The list is
// created before the scan, so matches of an earlier search do not mix with the new ones.
void collectMatches(ShellState& shell, IndexStore& store, std::string_view key, Field field) {
    store.workList.create(store.capacity);
    const auto entries = store.entries(store.activeKind);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        showStatusMessage("CheckIng ... File #" + std::to_string(i + 1), shell.colours.darkRed, 0,
                          shell.icons.question);
        if (matchesKey(key, entries[i], field)) {
            // The whole record is listed, not just the field that matched.
            store.workList.add(entries[i].text());
        }
    }
}

void findCommand(ShellState& shell, IndexStore& store, Field field) {
    playDing();
    // An empty key has already beeped inside askSearchKey, so the return is silent and the
    // previous work list stays untouched.
    const auto key = askSearchKey(shell, store, field);
    if (!key) {
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    collectMatches(shell, store, *key, field);
    // Restored before the count is looked at, so both outcomes leave the arrow.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (store.workList.count() == 0) {
        MessageBeep(0);
        showStatusMessage("No matches found!", shell.colours.red, 18, shell.icons.hand);
        return;
    }
    showListing(store.workList.lines(), store.workList.count(), 240, shell.operationName);
}

} // namespace vellory
