// Sort: the active index in ascending or descending order of Name or Address, without the
// items marked deleted.
#include "items/sort.h"

#include "shell/ask_choice.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/index_store.h"
#include "store/sort_order.h"

#include "win/windows.h"

#include <string>
#include <vector>

namespace vellory {

void sortCommand(ShellState& shell, IndexStore& store, Field field) {
    playDing();
    // 0 means no choice was made and leaves the index untouched; 2 is the second entry,
    // Descending.
    const int order = askChoice("SORT Order|&Ascending|&Descending");
    if (order == 0) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    const auto items = store.entries(store.activeKind);
    // A copy of the records, needed because the next step empties the index they come from.
    const std::vector<IndexEntry> taken(items.begin(), items.end());
    // Passes the current modified flag back, so emptying alone does not change it.
    store.replaceAll({}, store.modified(store.activeKind));
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    showStatusMessage("SORTing ... " + std::string(store.vocabulary().shortWord) +
                          " data in memory!",
                      shell.colours.blue, 18, shell.icons.exclamation);
    std::vector<IndexEntry> kept = withoutDeleted(taken);
    // Dropping deleted items can leave fewer than two: three items with two deleted leave one,
    // stored without sorting.
    if (kept.size() >= 2) {
        sortEntries(kept, field, order == 2);
    }
    store.replaceAll(kept, true);
    repaintMainWindow();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

} // namespace vellory
