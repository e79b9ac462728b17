#include "kernel/dosfs/folder_scan.h"

#include "kernel/dosfs/alias.h"
#include "kernel/dosfs/beneath.h"
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/devices.h"
#include "kernel/dosfs/faults.h"
#include "kernel/dosfs/state.h"
#include "win/dos.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace platform::dosfs {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

FolderStamp stampOf(const struct stat& st) {
    FolderStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.mtime = st.st_mtim.tv_sec;
    stamp.mtimeNanoseconds = st.st_mtim.tv_nsec;
    stamp.ctime = st.st_ctim.tv_sec;
    stamp.ctimeNanoseconds = st.st_ctim.tv_nsec;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.links = st.st_nlink;
    return stamp;
}

// Time stamps are taken from a clock that lags the real one by up to one of its ticks, so a
// folder changed within a tick before the scan began may change again under the same stamp.
// A stamp without nanoseconds comes from a file system that keeps (even) seconds.
__int128 racyWindow(const FolderStamp& stamp) {
    if (stamp.mtimeNanoseconds == 0)
        return 2'000'000'000;
    timespec tick{};
    clock_getres(CLOCK_REALTIME_COARSE, &tick);
    return __int128{tick.tv_sec} * 1'000'000'000 + tick.tv_nsec + 1'000'000;
}

// In 128 bits: a stamp far in the future must not overflow.
bool settled(const FolderStamp& stamp, const timespec& scanStart) {
    __int128 start = __int128{scanStart.tv_sec} * 1'000'000'000 + scanStart.tv_nsec;
    __int128 changed = __int128{stamp.mtime} * 1'000'000'000 + stamp.mtimeNanoseconds;
    return changed + racyWindow(stamp) < start;
}

BYTE attributesOf(const std::string& hostName, const struct stat& st, bool known) {
    BYTE attributes = 0;
    if (!known)
        attributes = dos::System; // a link that leads nowhere, or out of the drive
    else if (S_ISDIR(st.st_mode))
        attributes = dos::Folder;
    else if (S_ISREG(st.st_mode))
        attributes = dos::Archive;
    else
        attributes = dos::System;
    if (known && (st.st_mode & S_IWUSR) == 0)
        attributes |= dos::ReadOnly;
    if (!hostName.empty() && hostName[0] == '.')
        attributes |= dos::Hidden;
    return attributes;
}

std::string childOf(const std::string& relative, const std::string& name) {
    return relative.empty() ? name : relative + "/" + name;
}

// What an entry shows of what it reaches (`known`: there is such a thing inside the drive).
void describeEntry(ScanEntry& entry, const struct stat& st, bool known) {
    entry.attributes = attributesOf(entry.hostName, st, known);
    entry.size = known && S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    entry.mtime = known ? st.st_mtim.tv_sec : 0;
    entry.mtimeNanoseconds = known ? st.st_mtim.tv_nsec : 0;
}

// Fills one entry from the host. A link is followed by the kernel below the root, so one
// that leads out (or nowhere) shows as such and nothing of its target is read.
bool readEntry(const DriveRoot& root, int folder, const std::string& relative, ScanEntry& entry) {
    struct stat st {};
    if (fstatat(folder, entry.hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    entry.inode = st.st_ino;
    entry.isLink = S_ISLNK(st.st_mode);
    bool known = true;
    entry.leavesDrive = false;
    if (entry.isLink) {
        int hostError = 0;
        HostFile target = openBeneath(root, childOf(relative, entry.hostName), O_PATH, hostError);
        known = target.fd() >= 0 && fstat(target.fd(), &st) == 0;
        entry.leavesDrive = !known;
    }
    describeEntry(entry, st, known);
    return true;
}

void spellEntry(ScanEntry& entry) {
    AnsiName ansi = hostToAnsi(entry.hostName);
    entry.longName = std::move(ansi.text);
    // Windows drops trailing periods and blanks from typed names, and takes a device's name
    // ("aux.c", "nul.txt") for the device in any folder: such a name can only be reached by
    // its alias.
    char last = entry.longName.empty() ? ' ' : entry.longName.back();
    entry.longReachable = ansi.exact && last != '.' && last != ' ' && !deviceNamed(entry.longName);
    entry.upperLong = toUpperAnsi(entry.longName);
}

bool driveFolderRemoved(const Drive& drive) {
    struct stat st {};
    return fstat(drive.host.fd(), &st) == 0 && st.st_nlink == 0;
}

bool sameFolder(const FolderStamp& a, const FolderStamp& b) {
    return a.device == b.device && a.inode == b.inode;
}

// The candidates of a basis depend on the first 6 characters of its base and on its extension
// alone (the base is cut to make room for "~N").
std::string candidatesKey(const AliasBasis& basis) {
    return basis.base.substr(0, 6) + '.' + basis.extension;
}

unsigned lowestFree(const AliasBasis& basis, std::unordered_set<std::string>& taken,
                    std::string& alias, unsigned from = 1) {
    for (unsigned n = from; n < 10000000; ++n) {
        alias = numberedAlias(basis, n);
        if (taken.insert(alias).second)
            return n;
    }
    alias.clear();
    return 0;
}

// True when the folder holds exactly the scan's entries, by host name and inode.
bool sameNames(int folder, const FolderScan& scan) {
    int listFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return false;
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(listFd));
    if (!dir) {
        ::close(listFd);
        return false;
    }
    std::vector<std::pair<std::string_view, std::uint64_t>> seen;
    std::vector<std::string> names;
    names.reserve(scan.entries.size() + 2);
    std::vector<std::uint64_t> inodes;
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name == "." || name == "..")
            continue;
        if (names.size() >= scan.entries.size())
            return false;
        names.emplace_back(name);
        inodes.push_back(d->d_ino);
    }
    if (names.size() != scan.entries.size())
        return false;
    seen.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        seen.emplace_back(names[i], inodes[i]);
    std::sort(seen.begin(), seen.end());
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].first != scan.entries[i]->hostName || seen[i].second != scan.entries[i]->inode)
            return false;
    return true;
}

} // namespace

bool statEntry(const DriveRoot& root, int folder, const std::string& relative, ScanEntry& entry) {
    return readEntry(root, folder, relative, entry);
}

bool isInside(std::string_view realPath, std::string_view realRoot) {
    if (realRoot == "/")
        return !realPath.empty() && realPath.front() == '/';
    if (realPath.substr(0, realRoot.size()) != realRoot)
        return false;
    return realPath.size() == realRoot.size() || realPath[realRoot.size()] == '/';
}

std::shared_ptr<FolderScan> FolderScan::clone() const {
    auto copy = std::make_shared<FolderScan>(*this);
    copy->forgetLooked();
    return copy;
}

void FolderScan::index() {
    forgetLooked();
    byName_.clear();
    byName_.reserve(entries.size() * 2);
    for (const auto& entry : entries)
        indexEntry(*entry);
}

void FolderScan::indexEntry(const ScanEntry& entry) {
    Spelt& alias = byName_[entry.alias];
    if (!alias.alias)
        alias.alias = &entry;
    // An 8.3 name is its own alias: one place of the table holds both.
    std::vector<const ScanEntry*>& same =
        (entry.upperLong == entry.alias ? alias : byName_[entry.upperLong]).longNames;
    auto at = std::lower_bound(
        same.begin(), same.end(), entry.hostName,
        [](const ScanEntry* e, const std::string& name) { return e->hostName < name; });
    same.insert(at, &entry);
}

void FolderScan::unindexEntry(const ScanEntry& entry) {
    const auto unspell = [&](const std::string& name, bool asAlias) {
        auto it = byName_.find(name);
        if (it == byName_.end())
            return;
        if (asAlias && it->second.alias == &entry)
            it->second.alias = nullptr;
        if (!asAlias)
            std::erase(it->second.longNames, &entry);
        if (!it->second.alias && it->second.longNames.empty())
            byName_.erase(it);
    };
    unspell(entry.alias, true);
    unspell(entry.upperLong, false);
}

void FolderScan::forgetLooked() const {
    for (Looked& looked : looked_)
        looked.valid = false;
}

const ScanEntry* FolderScan::lookup(std::string_view component) const {
    for (const Looked& looked : looked_)
        if (looked.valid && looked.component == component)
            return looked.entry;
    Looked& looked = looked_[nextLooked_];
    nextLooked_ = (nextLooked_ + 1) % looked_.size();
    looked.entry = find(component);
    looked.component = component;
    looked.valid = true;
    return looked.entry;
}

const ScanEntry* FolderScan::find(std::string_view component) const {
    auto spelt = byName_.find(toUpperAnsi(component));
    if (spelt == byName_.end())
        return nullptr;
    const ScanEntry* owner = spelt->second.alias;
    // A long name that spells another entry's numbered alias (made on the host after that
    // alias was given) would take it over: that alias keeps its entry.
    const bool taken = owner && owner->alias != owner->upperLong;
    const std::vector<const ScanEntry*>& same = spelt->second.longNames;
    if (!taken)
        for (const ScanEntry* entry : same)
            if (entry->longReachable && entry->longName == component)
                return entry;
    if (owner)
        return owner;
    if (!taken)
        for (const ScanEntry* entry : same)
            if (entry->longReachable)
                return entry;
    return nullptr;
}

std::size_t FolderScan::position(std::string_view hostName) const {
    // Entries made in the folder's order (a copy of a whole folder) go at the end.
    if (entries.empty() || entries.back()->hostName < hostName)
        return entries.size();
    auto it = std::lower_bound(entries.begin(), entries.end(), hostName,
                               [](const std::shared_ptr<ScanEntry>& entry, std::string_view name) {
                                   return entry->hostName < name;
                               });
    return static_cast<std::size_t>(it - entries.begin());
}

const ScanEntry* FolderScan::byHostName(std::string_view hostName) const {
    std::size_t at = position(hostName);
    if (at == entries.size() || entries[at]->hostName != hostName)
        return nullptr;
    return entries[at].get();
}

bool FolderScan::aliasTaken(std::string_view alias) const {
    auto spelt = byName_.find(alias);
    return spelt != byName_.end() && spelt->second.alias;
}

bool FolderScan::nameTaken(std::string_view upper) const {
    return byName_.find(upper) != byName_.end(); // no name stays without an entry
}

void FolderScan::put(ScanEntry entry) {
    forgetLooked();
    std::size_t at = position(entry.hostName);
    auto made = std::make_shared<ScanEntry>(std::move(entry));
    if (at < entries.size() && entries[at]->hostName == made->hostName) {
        unindexEntry(*entries[at]);
        entries[at] = std::move(made);
    } else {
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
    }
    indexEntry(*entries[at]);
}

void FolderScan::drop(std::string_view hostName) {
    forgetLooked();
    std::size_t at = position(hostName);
    if (at == entries.size() || entries[at]->hostName != hostName)
        return;
    unindexEntry(*entries[at]);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
}

// How many names that left a folder its book remembers: enough for the saves of a session.
constexpr std::size_t rememberedGone = 1024;

void AliasBook::Folder::leave(Given& given) {
    if (!given.gone) {
        given.gone = true;
        ++gone;
    }
}

void AliasBook::name(const FolderStamp& folder, std::vector<ScanEntry>& entries) {
    Folder& book = folders_[{folder.device, folder.inode}];
    numbered_.erase({folder.device, folder.inode});
    if (book.names.empty()) {
        // The first scan numbers in the folder's order, as Windows 95 would on a fresh disk.
        std::vector<AliasRequest> requests;
        requests.reserve(entries.size());
        for (const ScanEntry& entry : entries)
            requests.push_back({entry.longName, entry.longReachable});
        std::vector<std::string> aliases = assignAliases(requests);
        book.names.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].alias = std::move(aliases[i]);
            book.names.emplace(entries[i].hostName, Given{entries[i].inode, entries[i].alias});
        }
        return;
    }
    std::vector<std::size_t> fresh;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto it = book.names.find(entries[i].hostName);
        if (it != book.names.end() && !it->second.gone && it->second.inode == entries[i].inode) {
            entries[i].alias = it->second.alias;
            ++kept;
        } else {
            fresh.push_back(i);
        }
    }
    if (fresh.empty() && kept == book.names.size() - book.gone)
        return;
    giveNew(book, entries, fresh);
    // Entries that are gone free their aliases; their names still remember them.
    Folder now;
    now.names.reserve(entries.size());
    for (const ScanEntry& entry : entries)
        now.names.emplace(entry.hostName, Given{entry.inode, entry.alias});
    for (auto& [hostName, given] : book.names) {
        if (now.gone == rememberedGone)
            break;
        if (auto [it, added] = now.names.try_emplace(hostName, std::move(given)); added)
            now.leave(it->second);
    }
    book = std::move(now);
}

void AliasBook::giveNew(const Folder& folder, std::vector<ScanEntry>& entries,
                        const std::vector<std::size_t>& fresh) {
    std::vector<bool> isFresh(entries.size(), false);
    for (std::size_t i : fresh)
        isFresh[i] = true;
    std::unordered_set<std::string> taken;
    taken.reserve(entries.size() * 2);
    std::unordered_set<std::string_view> longNames;
    longNames.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        longNames.insert(entries[i].upperLong);
        if (!isFresh[i])
            taken.insert(entries[i].alias);
    }
    // A name seen before (its file replaced, or gone and back) takes its alias again while
    // no kept entry has it and no other entry's long name spells it.
    for (std::size_t i : fresh) {
        ScanEntry& entry = entries[i];
        entry.alias.clear();
        auto it = folder.names.find(entry.hostName);
        if (it == folder.names.end())
            continue;
        const std::string& alias = it->second.alias;
        if (!alias.empty() && (alias == entry.upperLong || !longNames.contains(alias)) &&
            taken.insert(alias).second)
            entry.alias = alias;
    }
    // A new 8.3 name is its own alias unless an alias given before spells it.
    for (std::size_t i : fresh) {
        ScanEntry& entry = entries[i];
        if (entry.alias.empty() && entry.longReachable && isShortName(entry.longName) &&
            taken.insert(entry.upperLong).second)
            entry.alias = entry.upperLong;
    }
    for (const ScanEntry& entry : entries)
        taken.insert(entry.upperLong);
    // Numbers below the last one given for the same candidates are taken: a folder of many
    // similar new names stays linear.
    std::unordered_map<std::string, unsigned> next;
    for (std::size_t i : fresh) {
        if (!entries[i].alias.empty())
            continue;
        const AliasBasis basis = aliasBasis(entries[i].longName);
        unsigned& from = next[candidatesKey(basis)];
        from = lowestFree(basis, taken, entries[i].alias, std::max(from, 1u)) + 1;
    }
}

void AliasBook::nameOne(const FolderStamp& folder, const FolderScan& scan, ScanEntry& entry) {
    Folder& book = folders_[{folder.device, folder.inode}];
    auto [it, fresh] = book.names.try_emplace(entry.hostName);
    Given& given = it->second;
    if (!fresh && given.gone) {
        given.gone = false;
        --book.gone;
    }
    // The alias the name had: the same entry's, or the one of the file it took the place of,
    // while nothing in the scan has it (nor, for another file, spells it as its long name).
    const bool same = !fresh && given.inode == entry.inode;
    if (!fresh && !given.alias.empty() && !scan.aliasTaken(given.alias) &&
        (same || given.alias == entry.upperLong || !scan.nameTaken(given.alias))) {
        entry.alias = given.alias;
        given.inode = entry.inode;
        return;
    }
    // A new 8.3 name is its own alias unless an alias given before spells it.
    if (entry.longReachable && isShortName(entry.longName) && !scan.aliasTaken(entry.upperLong)) {
        entry.alias = entry.upperLong;
    } else {
        AliasBasis basis = aliasBasis(entry.longName);
        unsigned& from = numbered_[{folder.device, folder.inode}][candidatesKey(basis)];
        entry.alias.clear();
        for (unsigned n = std::max(from, 1u); n < 10000000; ++n) {
            std::string alias = numberedAlias(basis, n);
            if (alias != entry.upperLong && !scan.nameTaken(alias)) {
                entry.alias = std::move(alias);
                from = n + 1;
                break;
            }
        }
    }
    given = Given{entry.inode, entry.alias};
}

void AliasBook::forget(const FolderStamp& folder, const std::string& hostName) {
    auto it = folders_.find({folder.device, folder.inode});
    if (it != folders_.end()) {
        Folder& book = it->second;
        if (auto name = book.names.find(hostName); name != book.names.end())
            book.leave(name->second);
        if (book.gone > rememberedGone) {
            std::erase_if(book.names, [](const auto& named) { return named.second.gone; });
            book.gone = 0;
        }
    }
    numbered_.erase({folder.device, folder.inode}); // its number may be the lowest free now
}

FolderCache::Slot* FolderCache::slotOf(int drive, std::string_view relative) {
    for (Slot& slot : slots_)
        if (slot.drive == drive && slot.relative == relative)
            return &slot;
    return nullptr;
}

// The slot of a folder whose path is known to lead to it still, without a walk: the root
// and every folder on the way are cached and known unchanged, and each names the next by
// the inode that folder has. A watched folder is known unchanged but for what the host
// reported (and its scan holds); another one when it is settled and its stamp is the same.
// Either way no entry on the way was renamed, removed or swapped unseen, so the folder is
// where it was, below the root.
FolderCache::Slot* FolderCache::intactSlot(int drive, const std::string& relative) {
    auto unchanged = [](const Slot* slot) {
        if (!slot || !slot->folder)
            return false;
        if (slot->watch >= 0)
            return true;
        struct stat st {};
        return slot->scan->trusted && fstat(slot->folder->fd(), &st) == 0 &&
               stampOf(st) == slot->scan->stamp;
    };
    Slot* slot = slotOf(drive, "");
    if (!unchanged(slot))
        return nullptr;
    std::string_view path = relative;
    std::size_t pos = 0;
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string_view::npos)
            end = path.size();
        const ScanEntry* entry = slot->scan->byHostName(path.substr(pos, end - pos));
        Slot* child = slotOf(drive, path.substr(0, end));
        if (!entry || entry->isLink || !child || child->scan->stamp.inode != entry->inode ||
            !unchanged(child))
            return nullptr;
        slot = child;
        pos = end + 1;
    }
    return slot;
}

std::shared_ptr<FolderScan> FolderCache::read(int drive, const std::string& relative, int folder,
                                              const FolderStamp& stamp, int& hostError,
                                              int& watch) {
    watch = -1;
    if (int fault = takeFault(HostCall::List)) {
        hostError = fault;
        return nullptr;
    }
    ++scans_;
    // Watched before the read begins, so that a change made while it reads is reported.
    watch = watches_.add(folder);
    timespec start{};
    clock_gettime(CLOCK_REALTIME, &start);
    int listFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        hostError = errno;
        releaseWatch(std::exchange(watch, -1));
        return nullptr;
    }
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(listFd));
    if (!dir) {
        hostError = errno;
        ::close(listFd);
        releaseWatch(std::exchange(watch, -1));
        return nullptr;
    }
    auto scan = std::make_shared<FolderScan>();
    scan->relative = relative;
    scan->stamp = stamp;
    scan->trusted = settled(stamp, start);
    scan->attributes = dos::Folder;

    // Names first, sorted, so that the entries are built once in their fixed order.
    std::vector<std::string> names;
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    const DriveRoot& root = driveAt(drive)->host;
    std::vector<ScanEntry> entries;
    entries.reserve(names.size());
    for (std::string& name : names) {
        ScanEntry entry;
        entry.hostName = std::move(name);
        if (readEntry(root, folder, relative, entry)) {
            spellEntry(entry);
            entries.push_back(std::move(entry));
        }
    }
    dosState().aliases.name(stamp, entries);
    scan->entries.reserve(entries.size());
    for (ScanEntry& entry : entries)
        scan->entries.push_back(std::make_shared<ScanEntry>(std::move(entry)));
    scan->index();
    return scan;
}

std::optional<OpenFolder> FolderCache::open(int drive, const std::string& relative, bool listing,
                                            int& hostError, bool reported) {
    const Drive* d = driveAt(drive);
    if (!d) {
        hostError = ENODEV;
        return std::nullopt;
    }
    ++clock_;
    if (!reported)
        applyReports();
    Slot* slot = intactSlot(drive, relative);
    bool removed = false; // the drive's own folder is gone from the host
    if (!slot) {
        HostFile folder = openBeneath(d->host, relative, O_PATH | O_DIRECTORY, hostError);
        struct stat st {};
        const bool reached = folder.fd() >= 0 && fstat(folder.fd(), &st) == 0;
        // Seen on the root itself, or as a folder below it that is not there: one made again
        // at the mapped path is the drive from now on.
        removed = reached ? relative.empty() && st.st_nlink == 0
                          : hostError == ENOENT && driveFolderRemoved(*d);
        if (removed && reopenDriveFolder(drive)) {
            invalidate(drive, "");
            hostError = 0;
            return open(drive, relative, listing, hostError, true);
        }
        if (!reached) {
            if (hostError == 0)
                hostError = errno;
            forget(drive, relative);
            return std::nullopt;
        }
        FolderStamp stamp = stampOf(st);
        BYTE attributes = dos::Folder | ((st.st_mode & S_IWUSR) ? 0 : dos::ReadOnly);
        slot = slotOf(drive, relative);
        // The path must lead to the very folder that was read, and that folder be unchanged
        // (or its changes reported). A scan that may miss a change serves single names
        // (find() checks them), never a listing.
        bool reusable = false;
        if (slot && slot->watch >= 0)
            reusable = sameFolder(slot->scan->stamp, stamp);
        else if (slot)
            reusable = slot->scan->stamp == stamp && (slot->scan->trusted || !listing);
        if (!reusable) {
            int watch = -1;
            std::shared_ptr<FolderScan> scan =
                read(drive, relative, folder.fd(), stamp, hostError, watch);
            if (!scan) {
                forget(drive, relative);
                return std::nullopt;
            }
            if (!slot)
                slot = freeSlot();
            slot->drive = drive;
            slot->relative = relative;
            slot->scan = std::move(scan);
            setWatch(*slot, watch);
            listing = false; // just read
        } else if (slot->watch >= 0) {
            slot->scan->stamp = stamp; // the same folder; its times as they are now
        }
        slot->scan->attributes = attributes;
        slot->folder = std::make_shared<const HostFile>(std::move(folder));
    }
    slot->lastUse = clock_;
    if (listing) {
        struct stat st {};
        const bool watched = slot->watch >= 0 && fstat(slot->folder->fd(), &st) == 0;
        // A watched folder hears nothing of its own removal while it is held open, and the
        // drive's own folder has no watched folder above it: its listing looks.
        if (watched && relative.empty() && st.st_nlink == 0) {
            forget(drive, relative);
            return open(drive, relative, true, hostError, true);
        }
        // Sizes and times change without the folder's stamp: read them again, in place
        // where no search holds them.
        if (slot->scan.use_count() > 1)
            slot->scan = slot->scan->clone();
        if (watched)
            slot->scan->stamp = stampOf(st);
        bool copied = false;
        for (auto& entry : slot->scan->entries) {
            if (entry.use_count() > 1) {
                entry = std::make_shared<ScanEntry>(*entry);
                copied = true;
            }
            readEntry(d->host, slot->folder->fd(), relative, *entry);
        }
        if (copied)
            slot->scan->index();
    }
    OpenFolder opened{slot->scan, slot->folder, slot->watch >= 0};
    if (removed)
        forget(drive, relative); // looked at again by the next call, until it is back
    return opened;
}

FolderCache::Slot* FolderCache::freeSlot() {
    if (slots_.size() < capacity) {
        slots_.reserve(capacity);
        return &slots_.emplace_back();
    }
    Slot& oldest =
        *std::min_element(slots_.begin(), slots_.end(),
                          [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    const int watch = std::exchange(oldest.watch, -1);
    oldest = Slot{};
    releaseWatch(watch);
    return &oldest;
}

void FolderCache::setWatch(Slot& slot, int watch) {
    const int old = std::exchange(slot.watch, watch);
    if (old != watch)
        releaseWatch(old);
}

void FolderCache::releaseWatch(int watch) {
    if (watch < 0)
        return;
    for (const Slot& slot : slots_)
        if (slot.watch == watch)
            return; // another path to the same folder still uses it
    watches_.remove(watch);
}

template <class Drop> void FolderCache::dropSlots(Drop drop) {
    std::vector<int> released;
    std::erase_if(slots_, [&](const Slot& slot) {
        if (!drop(slot))
            return false;
        released.push_back(slot.watch);
        return true;
    });
    for (int watch : released)
        releaseWatch(watch);
}

void FolderCache::refresh(Slot& slot, std::string_view hostName) {
    ScanEntry entry;
    entry.hostName = std::string(hostName);
    if (readEntry(driveAt(slot.drive)->host, slot.folder->fd(), slot.relative, entry)) {
        spellEntry(entry);
        take(slot, std::move(entry));
        return;
    }
    if (slot.scan->byHostName(hostName)) {
        if (slot.scan.use_count() > 1)
            slot.scan = slot.scan->clone();
        dosState().aliases.forget(slot.scan->stamp, entry.hostName);
        slot.scan->drop(hostName);
    }
}

void FolderCache::take(Slot& slot, ScanEntry entry) {
    if (slot.scan.use_count() > 1)
        slot.scan = slot.scan->clone();
    FolderScan& scan = *slot.scan;
    AliasBook& aliases = dosState().aliases;
    const ScanEntry* old = scan.byHostName(entry.hostName);
    if (old && old->inode == entry.inode) {
        entry.alias = old->alias; // the same entry, its attributes, size or time changed
    } else {
        if (old) {
            aliases.forget(scan.stamp, entry.hostName);
            scan.drop(entry.hostName);
        }
        aliases.nameOne(scan.stamp, scan, entry);
    }
    scan.put(std::move(entry));
}

void FolderCache::applyReports() {
    bool lost = false;
    std::vector<int> gone;
    // Every report of the links made here since the last pass is among these. Both lists
    // keep their room from pass to pass: a pass per DOS call allocates nothing.
    std::vector<std::pair<int, std::string>>& linked = linkedTaken_;
    linked.swap(linkedHere_);
    linkedHere_.clear();
    std::vector<std::pair<int, std::string>>& reports = reports_;
    reports.clear();
    struct Taken {
        bool& lost;
        std::vector<int>& gone;
        std::vector<std::pair<int, std::string>>& reports;
    } taken{lost, gone, reports}; // one reference: the report function needs no allocation
    const bool complete =
        watches_.drain([&taken](int watch, FolderWatch::Kind kind, std::string_view name) {
            if (kind == FolderWatch::Kind::Lost)
                taken.lost = true;
            else if (kind != FolderWatch::Kind::Entry)
                taken.gone.push_back(watch); // its own attributes or place changed, or it is gone
            else if (taken.reports.size() < 4096)
                taken.reports.emplace_back(watch, name);
            else
                taken.lost = true;
        });
    if (lost || !complete) {
        clear(); // what was not taken in may have changed anywhere: read afresh
        return;
    }
    if (!gone.empty())
        dropSlots([&](const Slot& slot) {
            return std::find(gone.begin(), gone.end(), slot.watch) != gone.end();
        });
    // Each name once: its entry is read as it is now, whatever happened to it meanwhile. A
    // name whose one report is that of a link made here is in the scans as it was made: had
    // anything changed it since, that would have been reported too.
    if (reports.size() > 1)
        std::sort(reports.begin(), reports.end());
    std::size_t kept = 0;
    for (std::size_t at = 0; at < reports.size();) {
        std::size_t next = at + 1;
        while (next < reports.size() && reports[next] == reports[at])
            ++next;
        if (next - at > 1 || std::find(linked.begin(), linked.end(), reports[at]) == linked.end()) {
            if (kept != at)
                reports[kept] = std::move(reports[at]);
            ++kept;
        }
        at = next;
    }
    reports.resize(kept);
    std::vector<std::pair<int, std::string>>& changed = reports;
    // A folder most of whose entries changed at once (emptied or filled by another program) is
    // read afresh when next used: cheaper than reading and placing each entry in turn.
    std::vector<int> reread;
    for (auto from = changed.begin(); from != changed.end();) {
        const int watch = from->first;
        const auto to =
            std::find_if(from, changed.end(), [&](const auto& c) { return c.first != watch; });
        const auto count = static_cast<std::size_t>(to - from);
        const bool many =
            count > 64 && std::any_of(slots_.begin(), slots_.end(), [&](const Slot& s) {
                return s.watch == watch && count * 2 > s.scan->entries.size();
            });
        if (many)
            reread.push_back(watch);
        else
            for (auto c = from; c != to; ++c)
                for (Slot& slot : slots_)
                    if (slot.watch == watch && slot.folder)
                        refresh(slot, c->second);
        from = to;
    }
    if (!reread.empty())
        dropSlots([&](const Slot& slot) {
            return std::find(reread.begin(), reread.end(), slot.watch) != reread.end();
        });
}

const ScanEntry* FolderCache::find(int drive, OpenFolder& folder, std::string_view component) {
    const ScanEntry* entry = folder.scan->lookup(component);
    if (folder.watched || folder.scan->trusted)
        return entry;
    // A scan taken while the folder was still changing: believe a hit that is still there,
    // and read the folder again for anything else.
    struct stat st {};
    if (entry &&
        fstatat(folder.folder->fd(), entry->hostName.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        st.st_ino == entry->inode)
        return entry;
    int hostError = 0;
    struct stat self {};
    if (fstat(folder.folder->fd(), &self) != 0)
        return entry;
    if (folder.scan->ownChange && stampOf(self) == folder.scan->stamp) {
        // Brought up to date here, not read: its names are checked against the folder's.
        // Once they agree at a time the stamp has settled, a later change shows in it.
        timespec start{};
        clock_gettime(CLOCK_REALTIME, &start);
        if (sameNames(folder.folder->fd(), *folder.scan)) {
            Slot* slot = slotOf(drive, folder.scan->relative);
            if (slot && slot->scan == folder.scan && settled(folder.scan->stamp, start))
                slot->scan->trusted = true;
            return entry;
        }
    }
    int watch = -1;
    std::shared_ptr<FolderScan> scan =
        read(drive, folder.scan->relative, folder.folder->fd(), stampOf(self), hostError, watch);
    if (!scan)
        return nullptr;
    scan->attributes = folder.scan->attributes;
    Slot* slot = slotOf(drive, scan->relative);
    if (slot && slot->folder == folder.folder) {
        slot->scan = scan;
        setWatch(*slot, watch);
        folder.watched = watch >= 0;
    } else {
        releaseWatch(watch);
    }
    folder.scan = std::move(scan);
    return folder.scan->lookup(component);
}

void FolderCache::invalidate(int drive, const std::string& relative) {
    dropSlots([&](const Slot& s) {
        if (s.drive != drive)
            return false;
        if (relative.empty() || s.relative == relative)
            return true;
        return s.relative.size() > relative.size() && s.relative.starts_with(relative) &&
               s.relative[relative.size()] == '/';
    });
}

void FolderCache::forget(int drive, const std::string& relative) {
    dropSlots([&](const Slot& s) { return s.drive == drive && s.relative == relative; });
}

void FolderCache::changedHere(int drive, const std::string& relative, int folder,
                              std::initializer_list<std::string_view> names) {
    Slot* slot = slotOf(drive, relative);
    if (!slot || slot->watch >= 0)
        return; // a watched folder's report tells of the change before the next lookup
    struct stat st {};
    if (folder < 0 || !slot->folder || fstat(folder, &st) != 0 ||
        st.st_dev != slot->scan->stamp.device || st.st_ino != slot->scan->stamp.inode) {
        forget(drive, relative);
        return;
    }
    for (std::string_view name : names)
        refresh(*slot, name);
    slot->scan->stamp = stampOf(st);
    slot->scan->trusted = false;
    slot->scan->ownChange = true;
}

void FolderCache::linked(int drive, const std::string& relative, int folder, std::string_view name,
                         const struct stat& made) {
    Slot* slot = slotOf(drive, relative);
    if (!slot || slot->watch < 0 || !slot->folder || slot->folder->fd() != folder) {
        changedHere(drive, relative, folder, {name});
        return;
    }
    ScanEntry entry;
    entry.hostName = std::string(name);
    entry.inode = made.st_ino;
    describeEntry(entry, made, true);
    spellEntry(entry);
    const int watch = slot->watch;
    linkedHere_.emplace_back(watch, entry.hostName);
    Slot* last = nullptr; // another path to the same folder takes a copy
    for (Slot& s : slots_) {
        if (s.watch == watch && s.folder) {
            if (last)
                take(*last, entry);
            last = &s;
        }
    }
    take(*last, std::move(entry));
}

bool FolderCache::restated(Slot& slot, std::string_view hostName, int file) {
    struct stat st {};
    if (file < 0 || fstat(file, &st) != 0)
        return false;
    FolderScan& scan = *slot.scan;
    std::shared_ptr<ScanEntry>& entry = scan.entries[scan.position(hostName)];
    if (entry->isLink || entry->inode != st.st_ino)
        return false;
    if (slot.scan.use_count() == 1 && entry.use_count() == 1) {
        describeEntry(*entry, st, true); // nobody else sees it; its names stay as indexed
        return true;
    }
    ScanEntry now = *entry;
    describeEntry(now, st, true);
    take(slot, std::move(now));
    return true;
}

void FolderCache::rewritten(int drive, const std::string& relative, std::string_view name,
                            std::uint64_t inode, int file) {
    Slot* slot = slotOf(drive, relative);
    if (!slot)
        return;
    const ScanEntry* entry = slot->scan->byHostName(name);
    if (!entry || entry->inode != inode || !slot->folder) {
        if (slot->watch < 0)
            forget(drive, relative);
        return;
    }
    // In a watched folder the name still leads to the open file, or a report says otherwise.
    if (slot->watch >= 0 && restated(*slot, name, file))
        return;
    refresh(*slot, name);
    entry = slot->scan->byHostName(name);
    if ((!entry || entry->inode != inode) && slot->watch < 0)
        forget(drive, relative);
}

void FolderCache::clear() {
    slots_.clear();
    watches_.clear();
    linkedHere_.clear();
}

} // namespace platform::dosfs
