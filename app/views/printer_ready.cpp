#include "views/printer_ready.h"

#include "shell/date_text.h"
#include "shell/shell_state.h"
#include "shell/status_line.h"

#include "win/bios.h"
#include "win/windows.h"

namespace vellory {

bool printerReady() {
    int port = 0;
    while (port < 3 && (biosPrinterStatus(port) & PRINTER_SELECTED) == 0) {
        ++port;
    }
    return (biosPrinterStatus(port) & PRINTER_NOT_BUSY) != 0;
}

void reportPrinterProblem(const ShellState& shell) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    MessageBeep(0);
    showStatusMessage("Printer Probs!!!", shell.colours.red, 35, shell.icons.hand);
}

std::string printClock() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return clockTextFor(now.wHour, now.wMinute, now.wSecond);
}

} // namespace vellory
