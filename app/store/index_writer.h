// Writing an index file so that a crash, a kill or a full disk never costs the file: the
// records go to a new file beside it, which is flushed to the disk and then put in place of
// the old file in one step.
#pragma once

#include "store/index_entry.h"

#include <span>
#include <string_view>

namespace vellory {

// Writes the records, each followed by CR LF, as the file `path`. With `backupPath` the old
// file (when there is one) keeps its bytes under that name, in place of an older backup.
// Returns 0, or the DOS error number of the step that failed: then the old file and its
// backup are as they were and no new file is left.
int writeIndexFile(std::string_view path, std::span<const IndexEntry> entries,
                   std::string_view backupPath = {});

} // namespace vellory
