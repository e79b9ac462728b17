// The printer check the Print command makes before it asks what to print, and the report of
// a printer that fails on the way.
#pragma once

#include <string>

namespace vellory {

struct ShellState;

// Whether a parallel printer reports itself ready: the first selected port of LPT1 to LPT3
// (or the one after them) must not be busy.
bool printerReady();

// Arrow cursor, a beep and "Printer Probs!!!": the printer could not be opened, or a print
// job failed; the command ends.
void reportPrinterProblem(const ShellState& shell);

// The time of day as the print headers show it, "09:05:03".
std::string printClock();

} // namespace vellory
