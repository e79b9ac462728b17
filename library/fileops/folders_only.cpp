/*
 * Reads the folders of currentFolder into the shared listing as fixed-width lines and sorts them
 * by long name. listFoldersOnly empties the listing, calls forgetLongNames, searches the disk, has
 * folderOnlyLine build each line and ends with sortByLongName. The sort cuts the long name out of
 * the finished line, so both must agree on FOLDER_LONG_NAME_COLUMN.
 */
#include "fileops/folders_only.h"

#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/signals.h"
#include "win/dos.h"

#include <algorithm>

namespace filedeck {

namespace {

std::string padded(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

std::string_view longNamePart(const ListingEntry& entry) {
    return std::string_view(entry.line).substr(FOLDER_LONG_NAME_COLUMN - 1);
}

} // namespace

std::string folderOnlyLine(std::string_view shortName, std::string_view longName) {
    // The widths are 13 - 1 = 12 and 272 - 13 + 1 = 260, together 272; longer text is cut.
    return upperAnsi(padded(shortName, FOLDER_LONG_NAME_COLUMN - 1)) +
           upperAnsi(padded(longName, FOLDER_LINE_LENGTH - FOLDER_LONG_NAME_COLUMN + 1));
}

void sortByLongName(FolderListing& listing) {
    std::stable_sort(listing.entries.begin(), listing.entries.end(),
                     [](const ListingEntry& a, const ListingEntry& b) {
                         const auto x = longNamePart(a);
                         const auto y = longNamePart(b);
                         return std::lexicographical_compare(
                             x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                                 // As signed char a byte such as 0xC4 would be negative and sort
                                 // before "A".
                                 return static_cast<unsigned char>(p) <
                                        static_cast<unsigned char>(q);
                             });
                     });
}

Fault listFoldersOnly() {
    LibraryState& state = libraryState();
    state.listing.entries.clear();
    forgetLongNames();
    dos::FindData found;
    if (!dos::findFirst(state.currentFolder + "*.*", dos::AllEntries, found)) {
        const int error = dos::lastError();
        // A search that finds nothing is no fault: the listing just stays empty.
        if (error == dos::FileNotFound || error == dos::NoMoreFiles) {
            return Fault::none();
        }
        // A failure without an error code still has to come back as a fault.
        return Fault{error != 0 ? error : static_cast<int>(dos::GeneralFailure)};
    }
    do {
        if (state.listing.entryCount() >= MOST_LISTED_ENTRIES) {
            break;
        }
        // In a do-while, continue still runs findNext, so a skipped entry moves the search on.
        if ((found.attributes & dos::Folder) == 0 || found.shortName == ".") {
            continue;
        }
        std::string longName = found.shortName == ".."
                                   ? std::string("..")
                                   : longNameOf(found.shortName, state.currentFolder);
        if (longName.empty()) {
            longName = found.shortName;
        }
        state.listing.entries.push_back({folderOnlyLine(found.shortName, longName),
                                         static_cast<std::int32_t>(found.attributes)});
    } while (dos::findNext(found));
    dos::findClose(found);
    sortByLongName(state.listing);
    if (state.listing.entryCount() == MOST_LISTED_ENTRIES) {
        threeBeeps();
        showMessage("First 4096 entries only", MessageKind::Information);
    }
    return Fault::none();
}

} // namespace filedeck
