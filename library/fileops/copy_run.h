// The run of COPY once the checks passed: folders created, files copied with the backup
// question and the meter, and for a move the sources deleted from the deepest upwards.
#pragma once

#include "fileops/copy_dialog.h"
#include "frame/fault.h"

namespace filedeck {

// A failure of the file system ends the run at once; the caller's trap reports it.
Fault runCopy(const CopyChoice& choice, int screenWidth, int top);

} // namespace filedeck
