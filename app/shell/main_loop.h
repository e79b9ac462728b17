// The program's one event loop on the main window.
#pragma once

namespace vellory {

// Takes one message per pass without waiting and acts on its number, whichever of the
// program's windows it was for. Leaves only through the quit procedure.
[[noreturn]] void runMainLoop();

} // namespace vellory
