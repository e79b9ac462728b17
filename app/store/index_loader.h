// Loading an index file: read its lines, verify them under the progress meter, and put them
// into the index the file belongs to.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Loads the file named by the store's current file. The web index receives it when the
// path is exactly the web index's file path, the e-mail index otherwise. A corrupted or
// empty file, or a file error, is reported here; the caller goes on either way.
void loadIndexFile(ShellState& shell, IndexStore& store);

} // namespace vellory
