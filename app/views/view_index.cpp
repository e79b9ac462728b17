// View Index: the whole active index in the listing window.
#include "views/view_index.h"

#include "shell/shell_state.h"
#include "store/index_store.h"
#include "views/listing.h"

namespace vellory {

void viewIndex(ShellState& shell, IndexStore& store) {
    shell.operationName += " Index";
    store.workList.create(store.capacity);
    for (const IndexEntry& entry : store.entries(store.activeKind)) {
        store.workList.add(entry.text());
    }
    shell.operationName += store.vocabulary().listingCaptionSuffix;
    showListing(store.workList.lines(), store.workList.count(), 240, shell.operationName);
}

} // namespace vellory
