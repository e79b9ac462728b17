/*
 * Searches a folder through DOS and leaves two results in the library's state: a table of long
 * names by 8.3 name and, from listFolder, the filtered and sorted listing. Both longNameOf and
 * listFolder go through searchFolder, which replaces the table only after a search that did not
 * fail. longNameOf searches only when the table belongs to another folder, while listFolder does
 * so on every call and thereby renews the table for the longNameOf calls that follow.
 */
#include "frame/folder_listing.h"

#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/signals.h"
#include "win/dos.h"

namespace filedeck {

namespace {

// Folders compare as DOS spells them: without regard to case, without a closing "\" but at
// the root.
std::string folderKey(std::string_view folder) {
    std::string key = upperAnsi(folder);
    // "C:\DATA\" becomes "C:\DATA", but "C:\" has only three characters and keeps its backslash.
    while (key.size() > 3 && key.back() == '\\') {
        key.pop_back();
    }
    return key;
}

std::string searchPattern(std::string_view folder) {
    std::string pattern(folder);
    if (!pattern.empty() && pattern.back() != '\\') {
        pattern += '\\';
    }
    return pattern + "*.*";
}

ListingSource sourceOf(const dos::FindData& found) {
    return {found.shortName, found.longName, found.attributes, found.date,
            found.time,      found.size,     found.link};
}

// Every entry of a folder in the search's order, with the long names kept beside. An empty
// folder (a root without entries) is no failure.
Checked<std::vector<ListingSource>> searchFolder(std::string_view folder) {
    std::vector<ListingSource> found;
    LongNameTable names{folderKey(folder), {}};
    dos::FindData entry;
    if (dos::findFirst(searchPattern(folder), dos::AllEntries, entry)) {
        do {
            // Should an 8.3 name come twice, emplace keeps the long name found first.
            names.byShortName.emplace(upperAnsi(entry.shortName), entry.longName);
            found.push_back(sourceOf(entry));
        } while (dos::findNext(entry));
        dos::findClose(entry);
    } else if (const int error = dos::lastError();
               error != dos::FileNotFound && error != dos::NoMoreFiles) {
        // A Fault with number 0 counts as none, so ok() would be true with no value behind it;
        // GeneralFailure takes its place.
        return Fault{error != 0 ? error : static_cast<int>(dos::GeneralFailure)};
    }
    libraryState().longNames = std::move(names);
    return found;
}

std::string lookUp(const LongNameTable& names, std::string_view shortName) {
    const auto it = names.byShortName.find(upperAnsi(shortName));
    return it != names.byShortName.end() ? it->second : std::string();
}

} // namespace

std::string longNameOf(std::string_view shortName, std::string_view folder) {
    std::string where(folder);
    if (where.empty()) {
        const auto current = dos::currentFolder();
        if (!current) {
            return {};
        }
        where = *current;
    }
    LibraryState& state = libraryState();
    // After forgetLongNames the table's folder is empty and matches no key, so the next call
    // searches.
    if (state.longNames.folder != folderKey(where) && !searchFolder(where).ok()) {
        return {};
    }
    return lookUp(state.longNames, shortName);
}

void forgetLongNames() {
    libraryState().longNames = {};
}

Fault listFolder() {
    LibraryState& state = libraryState();
    auto found = searchFolder(state.currentFolder);
    if (!found.ok()) {
        return found.fault();
    }
    FolderListing listing;
    listing.entries.reserve(std::min<std::size_t>(found.value().size(), MOST_LISTED_ENTRIES));
    for (ListingSource& source : found.value()) {
        // Entries are counted before sorting, so the limit keeps the first ones of the search, not
        // of the alphabet.
        if (listing.entryCount() == MOST_LISTED_ENTRIES) {
            break;
        }
        if (source.shortName == ".") {
            continue;
        }
        const bool label = (source.attributes & VOLUME_LABEL_BIT) != 0;
        const bool folder = (source.attributes & FOLDER_BIT) != 0;
        std::string longName;
        if (source.shortName == ".." || label) {
            source.displayName = source.shortName;
        } else {
            longName = source.displayName;
        }
        // Only files have to pass the filter, by their 8.3 name; folders and labels are listed
        // whatever it says.
        if (!folder && !label && !passesFilter(source.shortName, state.extensionFilter)) {
            continue;
        }
        listing.entries.push_back({listingLine(source), source.attributes, source.size, source.link,
                                   std::move(longName)});
    }
    sortListing(listing);
    // Pointers that readSelection gave out point into the old listing and are not valid after
    // this.
    state.listing = std::move(listing);
    if (state.listing.entryCount() == MOST_LISTED_ENTRIES) {
        threeBeeps();
        showMessage("First 4096 entries only!", MessageKind::Information);
    }
    return Fault::none();
}

} // namespace filedeck
