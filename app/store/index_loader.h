// Loading an index file: read its lines, verify them under the progress meter, and put them
// into the index the file belongs to.
#pragma once

#include "store/index_kind.h"
#include "store/index_lines.h"

#include <optional>
#include <string>

namespace vellory {

struct ShellState;
class IndexStore;

struct IndexFileRead {
    int dosError = 0; // not 0: the file could not be opened or read
    IndexFileVerdict verdict = IndexFileVerdict::Empty;
};

// Reads a file by the reading rules into the work list, emptied first with room for the
// capacity; the DOS error number when it cannot be opened or read, 0 otherwise.
int readFileLines(const std::string& path, IndexStore& store);
// The progress meter of the reading commands, below the toolbar across the screen.
void showReadMeter(const ShellState& shell, int percent, const std::string& caption);

// The loader's reading part: the lines of the current file go into the work list, and are
// verified with the meter shown once per line. Nothing is reported and no index changes.
IndexFileRead readAndVerifyIndexFile(const ShellState& shell, IndexStore& store);

// Loads the file named by the store's current file. The web index receives it when the
// path is exactly the web index's file path, the e-mail index otherwise, unless the caller
// names the index (Write reads its file back into the index written). A corrupted or empty
// file, or a file error, is reported here; the caller goes on either way.
void loadIndexFile(ShellState& shell, IndexStore& store,
                   std::optional<IndexKind> into = std::nullopt);

} // namespace vellory
