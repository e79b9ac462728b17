/*
 * Runs directory searches for two interfaces, the dos functions and the Win32 Find calls, over one
 * engine. startSearch resolves the folder, takes its scan from the cache and stores the rules,
 * mask and pattern in a SearchState; continueSearch then moves that state's position along a fixed
 * sequence of label, ".", ".." and entries until a candidate is accepted. DOS searches live in the
 * caller's FindData, Windows ones in a table in dosState() that the handles index. Either way the
 * first result comes with the opening call, and each later call resumes at the stored position.
 */
#include "kernel/dosfs/search.h"

#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/dosdate.h"
#include "kernel/dosfs/errors.h"
#include "kernel/dosfs/pattern.h"
#include "kernel/dosfs/resolve.h"
#include "kernel/dosfs/state.h"

#include <cstring>

namespace platform::dosfs {
namespace {

// Positions 0 to 2 are the label, "." and ".."; entry i of the scan sits at position 3 + i.
constexpr std::size_t labelPosition = 0;
constexpr std::size_t firstEntryPosition = 3;
constexpr unsigned specialBits = dos::Hidden | dos::System | dos::Folder;

// Under DOS rules the hidden, system and folder bits must each be asked for: a hidden folder
// passes a mask with both bits but not one with Hidden alone. Other bits of the entry, such as
// read-only, are not looked at.
bool maskAllows(const dos::SearchState& search, BYTE attributes) {
    if (search.rules == SearchRules::Windows)
        return true;
    if (search.mask == dos::VolumeLabel)
        return false; // a label search finds the label only
    return (attributes & specialBits & ~search.mask) == 0;
}

bool matches(const dos::SearchState& search, const std::string& shortName,
             const std::string& longName, bool longReachable) {
    const std::string& pattern = search.pattern;
    // The short name is compared as it stands, so it must already be in upper case.
    if (!hasWildcards(pattern))
        return toUpperAnsi(pattern) == shortName ||
               (longReachable && toUpperAnsi(pattern) == toUpperAnsi(longName));
    if (search.rules == SearchRules::Windows) {
        // Windows matches the 8.3 name by the long rules too, unless the pattern fits the
        // 8.3 fields (then "*" fills its field, as DOS has it): "*name*" is no "*".
        if (matchLongPattern(pattern, longName))
            return true;
        if (!fitsShortFields(pattern))
            return matchLongPattern(pattern, shortName);
    }
    return matchShortPattern(pattern, shortName);
}

// "." and ".." answer to their own names and to patterns of wildcards and periods only.
bool matchesDots(const std::string& pattern, std::string_view name) {
    if (pattern == name)
        return true;
    return hasWildcards(pattern) && pattern.find_first_not_of("*?.") == std::string::npos;
}

bool candidate(const dos::SearchState& search, std::size_t position, Found& found) {
    const FolderScan& scan = *search.scan;
    if (position == labelPosition) {
        if (search.label.empty() || !matches(search, search.label, search.label, true))
            return false;
        found = {search.label,     search.label,
                 dos::VolumeLabel, 0,
                 scan.stamp.mtime, scan.stamp.mtimeNanoseconds};
        return true;
    }
    if (position < firstEntryPosition) {
        const char* name = position == 1 ? "." : "..";
        // The root has no dot entries, and elsewhere they count as folders for the mask, so a DOS
        // search without the Folder bit skips them.
        if (search.root || !maskAllows(search, dos::Folder) || !matchesDots(search.pattern, name))
            return false;
        found = {name, name, scan.attributes, 0, scan.stamp.mtime, scan.stamp.mtimeNanoseconds};
        return true;
    }
    std::size_t index = position - firstEntryPosition;
    if (search.only && index != *search.only)
        return false;
    const ScanEntry& entry = *scan.entries[index];
    if (!maskAllows(search, entry.attributes))
        return false;
    // For a single name the cache lookup has already chosen the entry, so the pattern is not
    // tested again.
    if (!search.only && !matches(search, entry.alias, entry.longName, entry.longReachable))
        return false;
    found = {entry.alias, entry.longName,         entry.attributes, entry.size,
             entry.mtime, entry.mtimeNanoseconds, entry.isLink};
    return true;
}

} // namespace

// A label is given the form of an 8.3 name: "backupdisks" becomes "BACKUPDI.SKS". Without the
// period, matchShortPattern would refuse a label longer than 8 characters.
std::string labelEntryName(std::string_view label) {
    std::string upper = toUpperAnsi(label.substr(0, 11));
    if (upper.size() > 8)
        upper.insert(upper.begin() + 8, '.');
    return upper;
}

// Advances the position before testing it, so that the next call starts after the result just
// returned. An exhausted search is parked at end, and further calls return false.
bool continueSearch(dos::SearchState& search, Found& found) {
    std::size_t end = firstEntryPosition + search.scan->entries.size();
    // A single name: the label and the dots are tried first, then just that entry.
    if (search.only && search.position >= firstEntryPosition)
        search.position = std::max(search.position, firstEntryPosition + *search.only);
    while (search.position < end) {
        std::size_t position = search.position++;
        if (candidate(search, position, found))
            return true;
        if (search.only && position >= firstEntryPosition)
            break;
        // With *search.only at 5, the step after ".." jumps from position 3 to 8. If the name was
        // not found, only equals the number of entries and the jump lands on end.
        if (search.only && search.position == firstEntryPosition)
            search.position = firstEntryPosition + *search.only;
    }
    search.position = end;
    return false;
}

std::shared_ptr<dos::SearchState> startSearch(std::string_view path, unsigned mask,
                                              SearchRules rules, Found& found, int& error) {
    std::optional<SearchTarget> target = resolveSearch(path, error);
    if (!target)
        return nullptr;
    const Drive& drive = *driveAt(target->folder.drive);
    bool wildcards = hasWildcards(target->pattern);
    int hostError = 0;
    // A listing reads every entry's size and time again; single names come from the cache.
    std::optional<OpenFolder> folder = dosState().cache.open(
        target->folder.drive, target->folder.relative(), wildcards, hostError, target->reported);
    if (!folder) {
        error = walkError(hostError);
        return nullptr;
    }
    std::optional<std::uint32_t> only;
    if (!wildcards && target->pattern != "." && target->pattern != "..") {
        const ScanEntry* entry =
            dosState().cache.find(target->folder.drive, *folder, target->pattern);
        // An absent name still makes a search, since it may be the label's; entries.size() then
        // points past the last entry.
        only = static_cast<std::uint32_t>(entry ? folder->scan->position(entry->hostName)
                                                : folder->scan->entries.size());
    }
    const std::shared_ptr<const FolderScan>& scan = folder->scan;
    auto search = std::make_shared<dos::SearchState>();
    // The search shares ownership of the scan, so its positions keep their meaning while the cache
    // moves on.
    search->scan = scan;
    search->rules = rules;
    search->pattern = target->pattern;
    search->mask = mask;
    search->root = target->folder.hostParts.empty();
    if (search->root && rules == SearchRules::Dos && (mask & dos::VolumeLabel) &&
        !drive.label.empty())
        search->label = labelEntryName(drive.label);
    search->only = only;
    if (!continueSearch(*search, found)) {
        error = dos::FileNotFound;
        return nullptr;
    }
    return search;
}

} // namespace platform::dosfs

namespace dos {

using namespace platform::dosfs;

namespace {

void fill(FindData& data, const Found& found) {
    data.shortName = found.shortName;
    data.longName = found.longName;
    data.attributes = found.attributes;
    DosStamp stamp = dosStampOf(found.mtime);
    data.date = stamp.date;
    data.time = stamp.time;
    data.size = found.size;
    data.link = found.link;
}

} // namespace

bool findFirst(std::string_view pattern, unsigned attributeMask, FindData& found) {
    found.search.reset();
    int error = 0;
    Found first;
    found.search = startSearch(pattern, attributeMask, SearchRules::Dos, first, error);
    if (!found.search)
        return fail(error);
    fill(found, first);
    succeed();
    return true;
}

bool findNext(FindData& found) {
    Found next;
    // Running out releases the search, and a further call then fails with NoMoreFiles as well.
    if (!found.search || !continueSearch(*found.search, next)) {
        found.search.reset();
        return fail(NoMoreFiles);
    }
    fill(found, next);
    succeed();
    return true;
}

void findClose(FindData& found) {
    found.search.reset();
}

bool exists(std::string_view path) {
    // A plain name is looked up as a search for it would look it up, without the search.
    const std::size_t cut = path.find_last_of("\\/:");
    const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
    // Names that need the search rules go through findFirst: wildcards, dot names, and an empty
    // last part as in "C:\DATA\", which resolveSearch refuses.
    if (last.empty() || last == "." || last == ".." || hasWildcards(last)) {
        FindData found;
        bool result = findFirst(path, 0, found);
        findClose(found);
        return result;
    }
    int error = 0;
    std::optional<Location> location = resolvePath(path, Need::Existing, error);
    if (!location)
        return fail(error);
    // Same outcome as findFirst with mask 0, which passes over hidden, system and folder entries.
    if (!location->entry || (location->entry->attributes & (Hidden | System | Folder)) != 0)
        return fail(FileNotFound);
    succeed();
    return true;
}

} // namespace dos

namespace {

using namespace platform::dosfs;

// A handle is this base plus the slot's index in longSearches, which lets searchOf turn away
// values outside the table.
constexpr std::uintptr_t searchHandleBase = 0x5EA0000;

void fillWindows(WIN32_FIND_DATA& data, const Found& found) {
    // Zeroing also terminates both names, as the copies below stop one byte short of the buffers.
    std::memset(&data, 0, sizeof data);
    data.dwFileAttributes = found.attributes ? found.attributes : FILE_ATTRIBUTE_NORMAL;
    std::uint64_t time = fileTimeOf(found.mtime, found.mtimeNanoseconds);
    FILETIME stamp{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    data.ftCreationTime = stamp;
    data.ftLastAccessTime = stamp;
    data.ftLastWriteTime = stamp;
    // A size of 5368709120 bytes (5 GiB) splits into a high part of 1 and a low part of
    // 1073741824.
    data.nFileSizeHigh = static_cast<DWORD>(found.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(found.size);
    std::size_t longSize = std::min(found.longName.size(), sizeof data.cFileName - 1);
    std::memcpy(data.cFileName, found.longName.data(), longSize);
    if (found.shortName != "." && found.shortName != "..") {
        std::size_t shortSize =
            std::min(found.shortName.size(), sizeof data.cAlternateFileName - 1);
        std::memcpy(data.cAlternateFileName, found.shortName.data(), shortSize);
    }
}

std::shared_ptr<dos::SearchState>* searchOf(HANDLE handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    auto& table = dosState().longSearches;
    if (value < searchHandleBase || value >= searchHandleBase + table.size())
        return nullptr;
    auto& slot = table[value - searchHandleBase];
    return slot ? &slot : nullptr;
}

} // namespace

HANDLE FindFirstFile(LPCSTR fileName, LPWIN32_FIND_DATA findData) {
    if (!fileName || !findData) {
        fail(dos::InvalidParameter);
        return INVALID_HANDLE_VALUE;
    }
    int error = 0;
    Found first;
    auto search = startSearch(fileName, dos::AllEntries, SearchRules::Windows, first, error);
    if (!search) {
        fail(error);
        return INVALID_HANDLE_VALUE;
    }
    fillWindows(*findData, first);
    auto& table = dosState().longSearches;
    std::size_t index = 0;
    // Takes the first free slot: with 0 and 2 busy and 1 closed, the new handle is the base plus
    // 1. The table grows when none is free.
    while (index < table.size() && table[index])
        ++index;
    if (index == table.size())
        table.emplace_back();
    table[index] = std::move(search);
    succeed();
    return reinterpret_cast<HANDLE>(searchHandleBase + index);
}

BOOL FindNextFile(HANDLE handle, LPWIN32_FIND_DATA findData) {
    auto* search = searchOf(handle);
    if (!search || !findData)
        return fail(dos::InvalidHandle);
    Found next;
    // Running out leaves the slot occupied; FindClose has to free it.
    if (!continueSearch(**search, next))
        return fail(dos::NoMoreFiles);
    fillWindows(*findData, next);
    succeed();
    return TRUE;
}

BOOL FindClose(HANDLE handle) {
    auto* search = searchOf(handle);
    if (!search)
        return fail(dos::InvalidHandle);
    // Emptied, not erased, so that the indexes behind other open handles stay valid.
    search->reset();
    succeed();
    return TRUE;
}
