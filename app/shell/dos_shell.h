// The DOS box: a command line beside the program.
#pragma once

namespace vellory {

// Starts "command.com" and goes on at once; whether it started is not looked at.
void openDosShell();

} // namespace vellory
