// Print Index: the active index as a numbered list on the default printer, 68 items a page
// under a header with the file name, the page number, the time and the date.
#include "views/print_index.h"

#include "shell/shell_state.h"
#include "shell/status_line.h"
#include "store/file_names.h"
#include "store/index_store.h"
#include "views/print_texts.h"
#include "views/printer_ready.h"

#include "win/windows.h"

#include <string>

namespace vellory {
namespace {

constexpr int kItemsPerPage = 68;

// The "windows"/"device" entry is "name,driver,port"; nothing when it is empty or cut short.
HDC openDefaultPrinter() {
    char entry[256] = "";
    GetProfileString("windows", "device", "", entry, sizeof entry);
    const std::string device = entry;
    const std::size_t first = device.find(',');
    const std::size_t second = first == std::string::npos ? first : device.find(',', first + 1);
    if (second == std::string::npos) {
        return nullptr;
    }
    const std::string name = device.substr(0, first);
    const std::string driver = device.substr(first + 1, second - first - 1);
    const std::string port = device.substr(second + 1);
    return CreateDC(driver.c_str(), name.c_str(), port.c_str(), nullptr);
}

void drawText(HDC dc, int x, int y, const std::string& text) {
    TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

struct IndexPrint {
    HDC dc = nullptr;
    int lineHeight = 0; // of "Mm" in the printer's own font
    int mmWidth = 0;
    std::string header; // up to the page number
    std::string headerTail;
};

void printHeader(const IndexPrint& print, int page) {
    drawText(print.dc, 2 * print.mmWidth, 2 * print.lineHeight,
             print.header + std::to_string(page) + print.headerTail);
}

// Draws every page; false when the printer refused a page.
bool printPages(const ShellState& shell, const IndexStore& store, IndexPrint& print) {
    const std::int32_t count = store.count();
    int page = 1;
    int line = 0;
    SelectObject(print.dc, shell.fonts.printFont);
    printHeader(print, page);
    for (std::int32_t i = 0; i < count; ++i) {
        ++line;
        if (i != 0 && i % kItemsPerPage == 0) {
            if (Escape(print.dc, NEWFRAME, 0, nullptr, nullptr) <= 0) {
                return false;
            }
            ++page;
            line = 0;
            printHeader(print, page);
        }
        drawText(print.dc, 2 * print.mmWidth, (line + 4) * print.lineHeight,
                 indexLine(i + 1, store.entry(i)));
    }
    return Escape(print.dc, NEWFRAME, 0, nullptr, nullptr) > 0;
}

} // namespace

void printIndex(ShellState& shell, IndexStore& store) {
    shell.operationName += " Index";
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    store.currentFile = store.filePath(store.activeKind);
    const std::string fileName = bareFileName(store.currentFile);
    showStatusMessage("Printing ... " + fileName, shell.colours.blue, 18, shell.icons.exclamation);

    IndexPrint print;
    print.dc = openDefaultPrinter();
    if (print.dc == nullptr) {
        reportPrinterProblem(shell);
        return;
    }
    SIZE mm{};
    GetTextExtentPoint(print.dc, "Mm", 2, &mm);
    print.lineHeight = mm.cy;
    print.mmWidth = mm.cx;
    const std::string clock = printClock();
    print.header =
        fileName + "(" + std::to_string(store.count()) + " files)" + std::string(13, ' ') + "-";
    print.headerTail = "-" + std::string(13, ' ') + clock + "    " + shell.dateText;

    const HGDIOBJ ownFont = GetCurrentObject(print.dc, OBJ_FONT);
    bool printed = Escape(print.dc, STARTDOC, static_cast<int>(shell.operationName.size()),
                          shell.operationName.c_str(), nullptr) > 0;
    if (printed) {
        printed =
            printPages(shell, store, print) && Escape(print.dc, ENDDOC, 0, nullptr, nullptr) > 0;
        if (!printed) {
            Escape(print.dc, ABORTDOC, 0, nullptr, nullptr);
        }
    }
    SelectObject(print.dc, ownFont);
    DeleteDC(print.dc);
    if (!printed) {
        reportPrinterProblem(shell);
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

} // namespace vellory
