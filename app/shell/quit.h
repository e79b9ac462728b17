// Quitting: the question about unsaved data, then the orderly end of the program.
#pragma once

namespace vellory {

// askAlways: the Quit command and a close request ask even when nothing is unsaved; the
// right mouse button does not. Yes frees the program's resources, closes the main window,
// makes the start drive and folder current again and ends the process, which unloads
// filedeck3. No flashes the caption and returns.
void confirmQuit(bool askAlways);

} // namespace vellory
