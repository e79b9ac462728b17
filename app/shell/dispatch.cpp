// The command table. Rows are tried from the top; the first whose numbers hold the command
// wins. Control characters take part like any other character, so Backspace (8) quits and
// the space bar (32) opens the About box.
#include "shell/dispatch.h"

#include "items/clipboard.h"
#include "items/find.h"
#include "items/modify.h"
#include "items/sort.h"
#include "shell/ask_choice.h"
#include "shell/dos_shell.h"
#include "shell/help_about.h"
#include "shell/quit.h"
#include "shell/shell_commands.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "shell/utilities.h"
#include "store/index_store.h"
#include "store/load_ascii.h"
#include "store/read_command.h"
#include "store/write_command.h"
#include "views/print_index.h"
#include "views/print_items.h"
#include "views/printer_ready.h"
#include "views/view_index.h"
#include "views/view_item.h"

#include "platform/trace.h"
#include "win/windows.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vellory {

namespace {

// Fills firstMenuId, lastMenuId or button in a row that has no such way in.
constexpr CommandId kNone = -1;

using Handler = void (*)(ShellState&, IndexStore&, CommandId);

// One command with its ways in: a menu range, typed characters and a toolbar button. The handlers
// share one signature so that the table can hold them, which is why many leave parameters unnamed.
struct CommandRow {
    CommandId firstMenuId = kNone; // menu identifiers firstMenuId to lastMenuId
    CommandId lastMenuId = kNone;
    std::string_view keys;    // characters that start the command
    CommandId button = kNone; // the toolbar command
    Handler run = nullptr;
};

// "command: 240 row menu 240-242 keys \"Ff\" button 909", or "... no row".
void traceCommand(CommandId id, std::optional<CommandRow> row) {
    // Every dispatched number passes through here, so the text is built only when the channel is
    // on.
    if (!platform::traceOn(platform::TraceChannel::Command)) {
        return;
    }
    std::string line = std::to_string(id);
    if (!row) {
        platform::traceWrite(platform::TraceChannel::Command, line + " no row");
        return;
    }
    line += " row";
    if (row->firstMenuId != kNone) {
        line += " menu " + std::to_string(row->firstMenuId);
        // A single identifier prints as "menu 1", a range as "menu 240-242".
        if (row->lastMenuId != row->firstMenuId) {
            line += "-" + std::to_string(row->lastMenuId);
        }
    }
    if (!row->keys.empty()) {
        line += " keys " + platform::traceQuote(row->keys);
    }
    if (row->button != kNone) {
        line += " button " + std::to_string(row->button);
    }
    platform::traceWrite(platform::TraceChannel::Command, line);
}

bool holds(const CommandRow& row, CommandId id) {
    if (row.firstMenuId != kNone && row.firstMenuId <= id && id <= row.lastMenuId) {
        return true;
    }
    // The range test comes before the narrowing cast: without it 338 would shrink to 82 in an
    // 8-bit char, which is 'R', and start Read.
    if (id >= 0 && id <= 255 && row.keys.find(static_cast<char>(id)) != std::string_view::npos) {
        return true;
    }
    return id == row.button;
}

// Sets the operation's name; false, after the no-data message, when the active index is empty.
bool guard(ShellState& shell, const IndexStore& store, std::string_view operation) {
    // The name is set before the count is checked, so it is in place on both outcomes; runSort and
    // klearCommand build their messages from it.
    shell.operationName = operation;
    if (store.count() == 0) {
        showNoDataMessage();
        return false;
    }
    return true;
}

// A menu identifier names the choice itself; any other way in asks with the pop-up.
int choiceFor(CommandId id, CommandId firstMenuId, CommandId lastMenuId,
              std::string_view popupText) {
    // With 240 to 242, identifier 241 gives 241 - 240 + 1 = 2, the same number askChoice returns
    // for the second choice. The pop-up's lines must therefore stand in the order of the menu
    // identifiers.
    if (firstMenuId <= id && id <= lastMenuId) {
        return id - firstMenuId + 1;
    }
    return askChoice(popupText);
}

// Turns a choice into a Field by its number alone, so pop-up lines and menu identifiers must
// follow the numbering of Field. A dismissed pop-up gives 0, which beeps and returns nothing, and
// the calling handler then ends.
std::optional<Field> fieldFor(int choice) {
    if (choice < 1) {
        MessageBeep(0);
        return std::nullopt;
    }
    return static_cast<Field>(choice);
}

// There is no guard here, so reading also starts with an empty index.
void runRead(ShellState& shell, IndexStore& store, CommandId) {
    readIndexCommand(shell, store);
}

void runWrite(ShellState& shell, IndexStore& store, CommandId) {
    writeIndexCommand(shell, store);
}

void runView(ShellState& shell, IndexStore& store, CommandId id) {
    if (!guard(shell, store, "View")) {
        return;
    }
    // The range 200 to 201 repeats the one in the table's View row; change both together, or a
    // menu identifier outside this range would bring up the pop-up.
    switch (choiceFor(id, 200, 201, "VIEW|Inde&X|&Item")) {
    case 1:
        viewIndex(shell, store);
        break;
    case 2:
        viewItem(shell, store);
        break;
    default:
        MessageBeep(0);
        break;
    }
}

void runPrint(ShellState& shell, IndexStore& store, CommandId id) {
    if (!guard(shell, store, "Print")) {
        return;
    }
    // The printer is checked before the pop-up, so the user is not asked what to print when the
    // printer is not ready.
    if (!printerReady()) {
        MessageBeep(0);
        showStatusMessage("Printer NOT ready!", shell.colours.red, 35, shell.icons.hand);
        return;
    }
    switch (choiceFor(id, 230, 231, "PRINT|Inde&X|&Item")) {
    case 1:
        printIndex(shell, store);
        break;
    case 2:
        printItems(shell, store);
        break;
    default:
        MessageBeep(0);
        break;
    }
}

void runSize(ShellState& shell, IndexStore& store, CommandId) {
    if (guard(shell, store, "Size")) {
        sizeCommand(shell, store);
    }
}

void runKlear(ShellState& shell, IndexStore& store, CommandId) {
    if (guard(shell, store, "Klear")) {
        klearCommand(shell, store);
    }
}

void runBubble(ShellState& shell, IndexStore&, CommandId) {
    switchBubbleHelp(shell);
}

void runQuit(ShellState&, IndexStore&, CommandId) {
    confirmQuit(true);
}

// Toolbar button 900 leads here; the row has neither a menu range nor keys.
void runSwitchIndex(ShellState& shell, IndexStore& store, CommandId) {
    makeIndexActive(shell, store, otherKind(store.activeKind));
}

// Names its index outright, so unlike runSwitchIndex it does not depend on which one is active.
void runWebSites(ShellState& shell, IndexStore& store, CommandId) {
    makeIndexActive(shell, store, IndexKind::WebSites);
}

void runEmailAddresses(ShellState& shell, IndexStore& store, CommandId) {
    makeIndexActive(shell, store, IndexKind::EmailAddresses);
}

// No guard is needed: inputCommand deals with the empty index itself by asking first.
void runInput(ShellState& shell, IndexStore& store, CommandId) {
    inputCommand(shell, store);
}

void runModify(ShellState& shell, IndexStore& store, CommandId id) {
    if (!guard(shell, store, "Modify")) {
        return;
    }
    // An empty optional means that no choice was made; fieldFor has beeped by then.
    if (auto field = fieldFor(choiceFor(id, 220, 221, "MODIFY|&Name|&Address"))) {
        modifyCommand(shell, store, *field);
    }
}

void runFind(ShellState& shell, IndexStore& store, CommandId id) {
    if (!guard(shell, store, "Find")) {
        return;
    }
    if (auto field = fieldFor(choiceFor(id, 240, 242, "FIND|&Name|&Address|&What?"))) {
        findCommand(shell, store, *field);
    }
}

void runSort(ShellState& shell, IndexStore& store, CommandId id) {
    if (!guard(shell, store, "Sort")) {
        return;
    }
    // Checked ahead of the pop-up. guard has already turned away an empty index, so this stops an
    // index of one item.
    if (store.count() < 2) {
        MessageBeep(0);
        showStatusMessage(shell.operationName + " - Needs at least 2 items to SORT!",
                          shell.colours.red, 35, shell.icons.hand);
        return;
    }
    if (auto field = fieldFor(choiceFor(id, 210, 211, "SORT ON|&Name|&Address"))) {
        sortCommand(shell, store, *field);
    }
}

void runCopyToClipboard(ShellState& shell, IndexStore& store, CommandId) {
    toClipboardCommand(shell, store);
}

void runTakeFromClipboard(ShellState& shell, IndexStore&, CommandId) {
    fromClipboardCommand(shell);
}

void runUtilities(ShellState& shell, IndexStore&, CommandId id) {
    int choice = 0;
    // Identifiers 20 to 26 become choices 1 to 7. The pop-up has only six choices, so 7 comes from
    // menu identifier 26 alone.
    if (20 <= id && id <= 26) {
        choice = id - 19;
    } else {
        playDing();
        choice = askChoice("UTILITIES|&Free Space|&Copy File(s)|&Kill File(s)|Re&Name File"
                           "|&Make Folder|&Directory [Change]");
    }
    if (choice == 0) {
        MessageBeep(0);
    } else if (choice <= 6) {
        runUtility(shell, choice);
    }
    // Choice 7 has no utility; every way out repaints what the utilities' dialogs covered.
    repaintMainWindow();
}

void runHelpContents(ShellState&, IndexStore&, CommandId) {
    showHelp(true);
}

void runHelpOnHelp(ShellState&, IndexStore&, CommandId) {
    showHelp(false);
}

void runAbout(ShellState&, IndexStore&, CommandId) {
    showAbout();
}

void runDos(ShellState&, IndexStore&, CommandId) {
    openDosShell();
}

void runLoadAscii(ShellState& shell, IndexStore& store, CommandId) {
    loadAsciiCommand(shell, store);
}

// Esc, then the letters.
constexpr std::string_view kQuitKeys{"\x1b"
                                     "QXqx"};

// No menu number, key or toolbar number stands in two rows, and a new row has to keep it so, since
// the upper of two would hide the lower. Typed control characters meet the menu identifiers here:
// Enter is 13 and runs the clipboard copy, while Esc is 27, just past the utilities' 20 to 26, and
// so reaches the quit keys.
const std::array kCommandTable{
    CommandRow{1, 1, "Rr", 901, runRead},
    CommandRow{2, 2, "Ww", 902, runWrite},
    CommandRow{200, 201, "Vv", 903, runView},
    CommandRow{230, 231, "Pp", 904, runPrint},
    CommandRow{5, 5, "Zz", 905, runSize},
    CommandRow{6, 6, "Kk", 906, runKlear},
    CommandRow{7, 7, "Bb", kNone, runBubble},
    CommandRow{8, 8, kQuitKeys, 918, runQuit},
    CommandRow{kNone, kNone, "", 900, runSwitchIndex},
    CommandRow{10, 10, "Nn", kNone, runWebSites},
    CommandRow{11, 11, "Ee", kNone, runEmailAddresses},
    CommandRow{12, 12, "Ii", 907, runInput},
    CommandRow{220, 221, "Mm", 908, runModify},
    CommandRow{240, 242, "Ff", 909, runFind},
    CommandRow{210, 211, "Ss", 910, runSort},
    CommandRow{13, 13, "", 914, runCopyToClipboard},
    CommandRow{14, 14, "", 915, runTakeFromClipboard},
    CommandRow{20, 26, "Uu", 911, runUtilities},
    CommandRow{30, 30, "Cc", 916, runHelpContents},
    CommandRow{31, 31, "Hh", kNone, runHelpOnHelp},
    CommandRow{32, 32, "Aa", 912, runAbout},
    CommandRow{33, 33, "Dd", 913, runDos},
    CommandRow{34, 34, "Ll", 917, runLoadAscii},
};

} // namespace

void dispatchCommand(CommandId id) {
    for (const CommandRow& row : kCommandTable) {
        if (holds(row, id)) {
            // Traced before the handler runs, so the line is written ahead of whatever the command
            // itself does, dialogs included.
            traceCommand(id, row);
            row.run(shellState(), indexStore(), id);
            return;
        }
    }
    // Reached for a number that no row holds, such as a typed Tab (9).
    traceCommand(id, std::nullopt);
}

} // namespace vellory
