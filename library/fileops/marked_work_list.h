// The marked entries of a folder listing as full paths, every marked folder expanded into
// its whole content. Deleting and moving walk it from the last item to the first, which
// meets a folder's content before the folder.
#pragma once

#include "frame/fault.h"
#include "frame/listing_entry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace filedeck {

struct MarkedWorkItem {
    std::string path; // full path, without a closing "\"
    std::int32_t attributes = 0;
    std::uint64_t size = 0;
    bool link = false;      // the entry itself is a link
    bool belowLink = false; // reached through a link: a move leaves it alone
    std::string longName{}; // as the listing had it; empty when not known

    bool isFolder() const { return (attributes & FOLDER_BIT) != 0; }
};

using MarkedWorkList = std::vector<MarkedWorkItem>;

enum class LinkRule {
    // Deleting: a link is an item of its own and nothing below it is listed.
    Stay,
    // Copying: a link to a folder is entered once; links found below it are not entered.
    EnterOnce,
};

// The marked entries in listing order, then their content level by level, each folder's
// entries in listing order; ".." and the volume label are dropped. Lists each folder with
// listFolder (so currentFolder and the listing state end on the last folder listed) and
// leaves the process's current drive and folder alone.
Checked<MarkedWorkList> buildMarkedWorkList(std::string_view folder, const FolderListing& listing,
                                            const std::vector<bool>& marks,
                                            LinkRule links = LinkRule::Stay);

} // namespace filedeck
