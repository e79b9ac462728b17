// View Item: the starting number, then the viewer.
#include "views/view_item.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "store/index_store.h"
#include "views/item_number.h"

#include "win/windows.h"

#include <string>

namespace vellory {

void viewItem(ShellState& shell, IndexStore& store) {
    shell.operationName += " Item";
    const std::string typed = askItemNumber(shell, store, "Enter starting file #", "");
    if (typed.empty()) {
        MessageBeep(0);
        return;
    }
    if (CHK_VALU(1, store.count(), typed.c_str()) != 0) {
        runItemViewer(shell, store, itemNumberValue(typed));
    }
}

} // namespace vellory
