// The start-up's offer to load the default index files of the working folder.
#pragma once

namespace vellory {

struct ShellState;
class IndexStore;

// Sets both indexes' file paths to "web.idx" and "email.idx" in the working folder; when
// either exists, asks "IDX-file(s) exist; load?" and on Yes loads each one that exists, the
// web file first. A file that fails to load is reported and the next one is still loaded.
void offerDefaultIndexFiles(ShellState& shell, IndexStore& store);

} // namespace vellory
