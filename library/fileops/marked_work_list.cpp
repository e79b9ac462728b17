/*
 * Turns the marked lines of a listing into a work list and extends it with the content of the
 * folders in it. buildMarkedWorkList first takes the marked entries, then runs passes in which it
 * lists folders through the shared state and appends what they hold. isWork decides what is added,
 * entersFolder what is opened.
 */
#include "fileops/marked_work_list.h"

#include "frame/folder_listing.h"
#include "frame/library_state.h"

namespace filedeck {

namespace {

// "..", the other dot entries and the disk's name are no work.
bool isWork(const ListingEntry& entry, const std::string& name) {
    return !name.empty() && name[0] != '.' && !entry.isVolumeLabel();
}

MarkedWorkItem itemOf(std::string path, const ListingEntry& entry, bool belowLink) {
    return {std::move(path), entry.attributes, entry.size, entry.link, belowLink, entry.longName};
}

bool entersFolder(const MarkedWorkItem& item, LinkRule links) {
    if (!item.isFolder() || !item.link) {
        return item.isFolder();
    }
    return links == LinkRule::EnterOnce && !item.belowLink;
}

} // namespace

Checked<MarkedWorkList> buildMarkedWorkList(std::string_view folder, const FolderListing& listing,
                                            const std::vector<bool>& marks, LinkRule links) {
    MarkedWorkList work;
    const std::string base(folder);
    // Entries beyond the end of marks count as unmarked.
    for (std::size_t i = 0; i < listing.entries.size() && i < marks.size(); ++i) {
        const ListingEntry& entry = listing.entries[i];
        const std::string name = entry.shortName();
        if (marks[i] && isWork(entry, name)) {
            work.push_back(itemOf(base + name, entry, false));
        }
    }

    LibraryState& state = libraryState();
    // Each pass covers only what the one before appended: 2 marked folders holding 3 entries in
    // all give items 0 to 1, then 2 to 4.
    std::size_t passBegin = 0;
    std::size_t passEnd = work.size();
    bool foldersAppended = true;
    while (foldersAppended) {
        foldersAppended = false;
        for (std::size_t i = passBegin; i < passEnd; ++i) {
            if (!entersFolder(work[i], links)) {
                continue;
            }
            // A copy, since push_back below may move the items of work in memory.
            std::string p = work[i].path;
            if (p.empty() || p.back() != '\\') {
                p += '\\';
            }
            // Handed down to everything found there, however deep.
            const bool belowLink = work[i].link || work[i].belowLink;
            state.currentFolder = p;
            state.extensionFilter = "*";
            if (const Fault fault = listFolder()) {
                return fault;
            }
            for (const ListingEntry& entry : state.listing.entries) {
                const std::string name = entry.shortName();
                if (isWork(entry, name)) {
                    work.push_back(itemOf(p + name, entry, belowLink));
                    foldersAppended = foldersAppended || entry.isFolder();
                }
            }
        }
        passBegin = passEnd;
        passEnd = work.size();
    }
    return work;
}

} // namespace filedeck
