// The two-pane dialog of COPY: the source pane whose entries are marked, the destination
// pane, the Marked and Free lines and the MOVE check box.
#pragma once

#include "frame/fault.h"
#include "frame/listing_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace filedeck {

struct CopyPane {
    std::string folder; // always ends with "\"
    FolderListing listing;
};

// What the dialog leaves behind for the checks and the run.
struct CopyChoice {
    bool ok = false;
    CopyPane source;
    CopyPane destination;
    std::vector<bool> marks;
    std::int64_t markedBytes = 0;
    std::int64_t freeBytes = 0;
    bool moveAfterCopy = false;
};

// Opens dialog 27 on the panes' folders, runs it until OK or Cancel and closes it. Marks,
// the select-all toggle and the check box start afresh at every call.
Checked<CopyChoice> runCopyDialog(const std::string& sourceFolder,
                                  const std::string& destinationFolder, int screenWidth, int top);

// The free bytes of the drive a folder lies on (its first letter), 0 when it is unknown.
std::int64_t freeBytesOfDrive(const std::string& folder);

} // namespace filedeck
