// To Clipboard: the Address of one item, without its filling blanks, as the clipboard's text.
#include "filedeck3/exports.h"
#include "items/clipboard.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "store/ansi_text.h"
#include "store/index_store.h"
#include "views/item_number.h"

#include "win/windows.h"

#include <cstring>
#include <string>

namespace vellory {
namespace {

// Hands the text with its NUL to the clipboard, which owns the block from then on.
bool putOnClipboard(HWND owner, const std::string& text) {
    if (OpenClipboard(owner) == FALSE) {
        return false;
    }
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    bool handed = false;
    if (block != nullptr) {
        if (void* bytes = GlobalLock(block)) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            handed = SetClipboardData(CF_TEXT, block) != nullptr;
        }
        if (!handed) {
            GlobalFree(block);
        }
    }
    CloseClipboard();
    return handed;
}

} // namespace

void toClipboardCommand(ShellState& shell, IndexStore& store) {
    shell.operationName = "ClipBoard";
    if (store.count() == 0) {
        showNoDataMessage();
        return;
    }
    const std::string typed = askItemNumber(shell, store, "Enter file #", "");
    if (CHK_VALU(1, store.count(), typed.c_str()) == 0) {
        return;
    }
    const std::int32_t n = itemNumberValue(typed);
    const std::string address = trimSpaces(store.entry(n - 1).field(Field::Address));
    if (!putOnClipboard(shell.mainWindow, address)) {
        MessageBeep(0);
        return;
    }
    showStatusMessage("'" + address + "' now in " + shell.operationName, shell.colours.darkRed, 35,
                      shell.icons.asterisk);
}

} // namespace vellory
