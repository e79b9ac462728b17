// Print Item: from a starting number, each item is offered with a Yes/No/Cancel question and
// printed as a block of plain text with ESC/P codes; the run ends with form feed, bell and
// reset, even when nothing was chosen.
#include "views/print_items.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "store/ansi_text.h"
#include "store/file_names.h"
#include "store/index_store.h"
#include "views/item_number.h"
#include "views/print_texts.h"
#include "views/printer_ready.h"

#include "win/dos.h"
#include "win/windows.h"

#include <string>

namespace vellory {
namespace {

bool send(int port, const std::string& bytes) {
    return dos::write(port, bytes) == static_cast<std::int64_t>(bytes.size());
}

ItemRun runFor(const ShellState& shell, const IndexStore& store) {
    return ItemRun{bareFileName(store.currentFile),
                   store.count(),
                   {},
                   shell.dateText,
                   shell.printerReset,
                   shell.printerBoldOn,
                   shell.printerBoldOff};
}

int askAbout(const ShellState& shell, std::int32_t number, const IndexEntry& entry) {
    const std::string question = "File #" + std::to_string(number) + " is " +
                                 trimSpaces(toUpperAnsi(nulsAsBlanks(entry.field(Field::Name)))) +
                                 "! Print this one?";
    const std::string caption = shell.title + " - " + shell.operationName;
    return BWCCMessageBox(shell.mainWindow, question.c_str(), caption.c_str(),
                          MB_ICONQUESTION | MB_YESNOCANCEL);
}

} // namespace

void printItems(ShellState& shell, IndexStore& store) {
    const std::int32_t count = store.count();
    store.currentFile = store.filePath(store.activeKind);
    shell.operationName += " Item";
    const std::string typed = askItemNumber(shell, store, "Enter starting file #", "");
    if (CHK_VALU(1, count, typed.c_str()) == 0) {
        return;
    }
    playDing();
    ItemRun run = runFor(shell, store);
    // "lpt1:" as a text stream, through the DOS device name; its bytes go to the printer
    // when it closes.
    const int port = dos::create("lpt1:");
    if (port < 0) {
        reportPrinterProblem(shell);
        return;
    }
    bool first = true;
    bool written = true;
    for (std::int32_t n = itemNumberValue(typed); n <= count && written; ++n) {
        const IndexEntry& entry = store.entry(n - 1);
        const int answer = askAbout(shell, n, entry);
        if (answer == IDYES) {
            SetCursor(LoadCursor(nullptr, IDC_WAIT));
            if (first) {
                // The header tells when the run's first block went out, however long the
                // questions before it took.
                run.clock = printClock();
            }
            written = send(port, itemBlock(run, first, n, entry));
            first = false;
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
        }
        if (answer == IDCANCEL) {
            break;
        }
    }
    written = written && send(port, itemRunEnd(run));
    // Closing hands the whole run to the printer; a failed write leaves nothing behind.
    if (!dos::close(port) || !written) {
        reportPrinterProblem(shell);
    }
}

} // namespace vellory
