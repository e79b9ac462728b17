#include "kernel/dosfs/folder_scan.h"

#include "kernel/dosfs/alias.h"
#include "kernel/dosfs/beneath.h"
#include "kernel/dosfs/codepage.h"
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
    entry.attributes = attributesOf(entry.hostName, st, known);
    entry.size = known && S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    entry.mtime = known ? st.st_mtim.tv_sec : 0;
    entry.mtimeNanoseconds = known ? st.st_mtim.tv_nsec : 0;
    return true;
}

void spellEntries(std::vector<ScanEntry>& entries) {
    for (ScanEntry& entry : entries) {
        AnsiName ansi = hostToAnsi(entry.hostName);
        entry.longName = std::move(ansi.text);
        // Windows drops trailing periods and blanks from typed names, so such a name
        // can only be reached by its alias.
        char last = entry.longName.empty() ? ' ' : entry.longName.back();
        entry.longReachable = ansi.exact && last != '.' && last != ' ';
        entry.upperLong = toUpperAnsi(entry.longName);
    }
}

unsigned lowestFree(const AliasBasis& basis, std::unordered_set<std::string>& taken,
                    std::string& alias) {
    for (unsigned n = 1; n < 10000000; ++n) {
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
        if (seen[i].first != scan.entries[i].hostName || seen[i].second != scan.entries[i].inode)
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
    auto copy = std::make_shared<FolderScan>();
    copy->relative = relative;
    copy->stamp = stamp;
    copy->trusted = trusted;
    copy->ownChange = ownChange;
    copy->attributes = attributes;
    copy->entries = entries;
    copy->index();
    return copy;
}

void FolderScan::index() {
    byLong.clear();
    byAlias.clear();
    byUpperLong.clear();
    byAlias.reserve(entries.size());
    byLong.reserve(entries.size());
    byUpperLong.reserve(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        byAlias.emplace(entries[i].alias, i);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        const ScanEntry& entry = entries[i];
        if (!entry.longReachable)
            continue;
        // A name that spells the numbered alias of another entry (made on the host after
        // that alias was given) would take it over: that alias keeps its entry.
        auto other = byAlias.find(entry.upperLong);
        if (other != byAlias.end() && other->second != i &&
            entries[other->second].alias != entries[other->second].upperLong)
            continue;
        byLong.emplace(entry.longName, i);
        byUpperLong.emplace(entry.upperLong, i);
    }
}

const ScanEntry* FolderScan::lookup(std::string_view component) const {
    if (auto it = byLong.find(component); it != byLong.end())
        return &entries[it->second];
    std::string upper = toUpperAnsi(component);
    if (auto it = byAlias.find(upper); it != byAlias.end())
        return &entries[it->second];
    if (auto it = byUpperLong.find(upper); it != byUpperLong.end())
        return &entries[it->second];
    return nullptr;
}

const ScanEntry* FolderScan::byHostName(std::string_view hostName) const {
    auto it = std::lower_bound(
        entries.begin(), entries.end(), hostName,
        [](const ScanEntry& entry, std::string_view name) { return entry.hostName < name; });
    if (it == entries.end() || it->hostName != hostName)
        return nullptr;
    return &*it;
}

void AliasBook::name(const FolderStamp& folder, std::vector<ScanEntry>& entries) {
    Folder& given = folders_[{folder.device, folder.inode}];
    if (given.empty()) {
        // The first scan numbers in the folder's order, as Windows 95 would on a fresh disk.
        std::vector<AliasRequest> requests;
        requests.reserve(entries.size());
        for (const ScanEntry& entry : entries)
            requests.push_back({entry.longName, entry.longReachable});
        std::vector<std::string> aliases = assignAliases(requests);
        given.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].alias = std::move(aliases[i]);
            given.emplace(entries[i].hostName, Given{entries[i].inode, entries[i].alias});
        }
        return;
    }
    std::vector<std::size_t> fresh;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto it = given.find(entries[i].hostName);
        if (it != given.end() && it->second.inode == entries[i].inode) {
            entries[i].alias = it->second.alias;
            ++kept;
        } else {
            fresh.push_back(i);
        }
    }
    if (fresh.empty() && kept == given.size())
        return;
    giveNew(entries, fresh);
    // Entries that are gone free their aliases.
    Folder now;
    now.reserve(entries.size());
    for (const ScanEntry& entry : entries)
        now.emplace(entry.hostName, Given{entry.inode, entry.alias});
    given = std::move(now);
}

void AliasBook::giveNew(std::vector<ScanEntry>& entries, const std::vector<std::size_t>& fresh) {
    std::vector<bool> isFresh(entries.size(), false);
    for (std::size_t i : fresh)
        isFresh[i] = true;
    std::unordered_set<std::string> taken;
    taken.reserve(entries.size() * 2);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!isFresh[i])
            taken.insert(entries[i].alias);
    // A new 8.3 name is its own alias unless an alias given before spells it.
    for (std::size_t i : fresh) {
        const ScanEntry& entry = entries[i];
        if (entry.longReachable && isShortName(entry.longName) &&
            taken.insert(entry.upperLong).second)
            entries[i].alias = entry.upperLong;
        else
            entries[i].alias.clear();
    }
    for (const ScanEntry& entry : entries)
        taken.insert(entry.upperLong);
    for (std::size_t i : fresh)
        if (entries[i].alias.empty())
            lowestFree(aliasBasis(entries[i].longName), taken, entries[i].alias);
}

FolderCache::Slot* FolderCache::slotOf(int drive, std::string_view relative) {
    for (Slot& slot : slots_)
        if (slot.drive == drive && slot.relative == relative)
            return &slot;
    return nullptr;
}

// The slot of a folder whose path is known to lead to it still, without a walk: the root
// and every folder on the way are cached, settled and unchanged, and each names the next
// by the inode that folder has. Their unchanged stamps show that no entry on the way was
// renamed, removed or swapped, so the folder is where it was, below the root.
FolderCache::Slot* FolderCache::intactSlot(int drive, const std::string& relative) {
    auto unchanged = [](const Slot* slot) {
        struct stat st {};
        return slot && slot->scan->trusted && slot->folder && fstat(slot->folder->fd(), &st) == 0 &&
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
                                              const FolderStamp& stamp, int& hostError) {
    if (int fault = takeFault(HostCall::List)) {
        hostError = fault;
        return nullptr;
    }
    ++scans_;
    timespec start{};
    clock_gettime(CLOCK_REALTIME, &start);
    int listFd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) {
        hostError = errno;
        return nullptr;
    }
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(listFd));
    if (!dir) {
        hostError = errno;
        ::close(listFd);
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
    scan->entries.reserve(names.size());
    for (std::string& name : names) {
        ScanEntry entry;
        entry.hostName = std::move(name);
        if (readEntry(root, folder, relative, entry))
            scan->entries.push_back(std::move(entry));
    }
    spellEntries(scan->entries);
    dosState().aliases.name(stamp, scan->entries);
    scan->index();
    return scan;
}

std::optional<OpenFolder> FolderCache::open(int drive, const std::string& relative, bool listing,
                                            int& hostError) {
    const Drive* d = driveAt(drive);
    if (!d) {
        hostError = ENODEV;
        return std::nullopt;
    }
    ++clock_;
    Slot* slot = intactSlot(drive, relative);
    if (!slot) {
        HostFile folder = openBeneath(d->host, relative, O_PATH | O_DIRECTORY, hostError);
        struct stat st {};
        if (folder.fd() < 0 || fstat(folder.fd(), &st) != 0) {
            if (hostError == 0)
                hostError = errno;
            forget(drive, relative);
            return std::nullopt;
        }
        FolderStamp stamp = stampOf(st);
        BYTE attributes = dos::Folder | ((st.st_mode & S_IWUSR) ? 0 : dos::ReadOnly);
        slot = slotOf(drive, relative);
        // The path must lead to the very folder that was read, and that folder be unchanged.
        // A scan that may miss a change serves single names (find() checks them), never a
        // listing.
        bool reusable = slot && slot->scan->stamp == stamp && (slot->scan->trusted || !listing);
        if (!reusable) {
            std::shared_ptr<FolderScan> scan = read(drive, relative, folder.fd(), stamp, hostError);
            if (!scan) {
                forget(drive, relative);
                return std::nullopt;
            }
            if (!slot)
                slot = freeSlot();
            slot->drive = drive;
            slot->relative = relative;
            slot->scan = std::move(scan);
            listing = false; // just read
        }
        slot->scan->attributes = attributes;
        slot->folder = std::make_shared<const HostFile>(std::move(folder));
    }
    slot->lastUse = clock_;
    if (listing) {
        // Sizes and times change without the folder's stamp: read them again, in place
        // when no search holds the scan.
        if (slot->scan.use_count() > 1)
            slot->scan = slot->scan->clone();
        for (ScanEntry& entry : slot->scan->entries)
            readEntry(d->host, slot->folder->fd(), relative, entry);
    }
    return OpenFolder{slot->scan, slot->folder};
}

FolderCache::Slot* FolderCache::freeSlot() {
    if (slots_.size() < capacity)
        return &slots_.emplace_back();
    return &*std::min_element(slots_.begin(), slots_.end(),
                              [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
}

const ScanEntry* FolderCache::find(int drive, OpenFolder& folder, std::string_view component) {
    const ScanEntry* entry = folder.scan->lookup(component);
    if (folder.scan->trusted)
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
    std::shared_ptr<FolderScan> scan =
        read(drive, folder.scan->relative, folder.folder->fd(), stampOf(self), hostError);
    if (!scan)
        return nullptr;
    scan->attributes = folder.scan->attributes;
    if (Slot* slot = slotOf(drive, scan->relative))
        slot->scan = scan;
    folder.scan = std::move(scan);
    return folder.scan->lookup(component);
}

void FolderCache::invalidate(int drive, const std::string& relative) {
    std::erase_if(slots_, [&](const Slot& s) {
        if (s.drive != drive)
            return false;
        if (relative.empty() || s.relative == relative)
            return true;
        return s.relative.size() > relative.size() && s.relative.starts_with(relative) &&
               s.relative[relative.size()] == '/';
    });
}

void FolderCache::forget(int drive, const std::string& relative) {
    std::erase_if(slots_,
                  [&](const Slot& s) { return s.drive == drive && s.relative == relative; });
}

void FolderCache::changedHere(int drive, const std::string& relative, int folder,
                              std::initializer_list<std::string_view> names) {
    Slot* slot = slotOf(drive, relative);
    if (!slot)
        return;
    struct stat st {};
    if (folder < 0 || fstat(folder, &st) != 0 || st.st_dev != slot->scan->stamp.device ||
        st.st_ino != slot->scan->stamp.inode) {
        forget(drive, relative);
        return;
    }
    if (slot->scan.use_count() > 1)
        slot->scan = slot->scan->clone();
    FolderScan& scan = *slot->scan;
    const DriveRoot& root = driveAt(drive)->host;
    std::vector<ScanEntry> fresh;
    for (std::string_view name : names) {
        std::erase_if(scan.entries, [&](const ScanEntry& entry) { return entry.hostName == name; });
        ScanEntry entry;
        entry.hostName = std::string(name);
        if (readEntry(root, folder, relative, entry))
            fresh.push_back(std::move(entry));
    }
    spellEntries(fresh);
    for (ScanEntry& entry : fresh) {
        auto at = std::lower_bound(
            scan.entries.begin(), scan.entries.end(), entry.hostName,
            [](const ScanEntry& e, const std::string& name) { return e.hostName < name; });
        if (at == scan.entries.end() || at->hostName != entry.hostName)
            scan.entries.insert(at, std::move(entry));
    }
    scan.stamp = stampOf(st);
    scan.trusted = false;
    scan.ownChange = true;
    dosState().aliases.name(scan.stamp, scan.entries);
    scan.index();
}

void FolderCache::rewritten(int drive, const std::string& relative, std::string_view name,
                            std::uint64_t inode) {
    Slot* slot = slotOf(drive, relative);
    if (!slot)
        return;
    const ScanEntry* entry = slot->scan->byHostName(name);
    if (!entry || entry->inode != inode || !slot->folder) {
        forget(drive, relative);
        return;
    }
    if (slot->scan.use_count() > 1)
        slot->scan = slot->scan->clone();
    ScanEntry& again = slot->scan->entries[static_cast<std::size_t>(slot->scan->byHostName(name) -
                                                                    slot->scan->entries.data())];
    if (!readEntry(driveAt(drive)->host, slot->folder->fd(), relative, again) ||
        again.inode != inode)
        forget(drive, relative);
}

void FolderCache::clear() {
    slots_.clear();
}

} // namespace platform::dosfs
