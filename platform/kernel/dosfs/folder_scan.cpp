#include "kernel/dosfs/folder_scan.h"

#include "kernel/dosfs/alias.h"
#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/faults.h"
#include "win/dos.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::dosfs {
namespace {

// A folder changed this recently may change again within the same time stamp tick; such
// a scan is used once and not trusted later.
constexpr std::int64_t racyNanoseconds = 50'000'000;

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

std::int64_t nanos(std::int64_t seconds, long nanoseconds) {
    return seconds * 1'000'000'000 + nanoseconds;
}

bool settled(const FolderStamp& stamp, const timespec& scanStart) {
    std::int64_t start = nanos(scanStart.tv_sec, scanStart.tv_nsec);
    return nanos(stamp.mtime, stamp.mtimeNanoseconds) + racyNanoseconds < start;
}

BYTE attributesOf(const std::string& hostName, const struct stat& st, bool known) {
    BYTE attributes = 0;
    if (!known)
        attributes = dos::System; // a link that leads nowhere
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

std::string childPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// Fills one entry of `hostFolder` from the host; `statName` is its name relative to
// `dirFd`. False when it vanished meanwhile.
bool readEntry(int dirFd, const char* statName, const std::string& hostFolder,
               const std::string& realRoot, ScanEntry& entry) {
    struct stat st {};
    if (fstatat(dirFd, statName, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    bool known = true;
    entry.isLink = S_ISLNK(st.st_mode);
    entry.leavesDrive = false;
    if (entry.isLink) {
        struct stat target {};
        known = fstatat(dirFd, statName, &target, 0) == 0;
        if (known)
            st = target;
        char real[PATH_MAX];
        std::string path = childPath(hostFolder, entry.hostName);
        entry.leavesDrive = !known || !realpath(path.c_str(), real) || !isInside(real, realRoot);
    }
    entry.attributes = attributesOf(entry.hostName, st, known);
    entry.size = S_ISREG(st.st_mode) ? static_cast<std::uint64_t>(st.st_size) : 0;
    entry.mtime = st.st_mtim.tv_sec;
    entry.mtimeNanoseconds = st.st_mtim.tv_nsec;
    return true;
}

void nameEntries(FolderScan& scan) {
    std::vector<AliasRequest> requests;
    requests.reserve(scan.entries.size());
    for (ScanEntry& entry : scan.entries) {
        AnsiName ansi = hostToAnsi(entry.hostName);
        entry.longName = std::move(ansi.text);
        // Windows drops trailing periods and blanks from typed names, so such a name
        // can only be reached by its alias.
        char last = entry.longName.empty() ? ' ' : entry.longName.back();
        entry.longReachable = ansi.exact && last != '.' && last != ' ';
        entry.upperLong = toUpperAnsi(entry.longName);
        requests.push_back({entry.longName, entry.longReachable});
    }
    std::vector<std::string> aliases = assignAliases(requests);
    scan.byLong.reserve(scan.entries.size());
    scan.byAlias.reserve(scan.entries.size());
    scan.byUpperLong.reserve(scan.entries.size());
    for (std::uint32_t i = 0; i < scan.entries.size(); ++i) {
        ScanEntry& entry = scan.entries[i];
        entry.alias = std::move(aliases[i]);
        scan.byAlias.emplace(entry.alias, i);
        if (entry.longReachable) {
            scan.byLong.emplace(entry.longName, i);
            scan.byUpperLong.emplace(entry.upperLong, i);
        }
    }
}

} // namespace

bool statEntry(const std::string& hostFolder, const std::string& realRoot, ScanEntry& entry) {
    std::string path = childPath(hostFolder, entry.hostName);
    return readEntry(AT_FDCWD, path.c_str(), hostFolder, realRoot, entry);
}

bool isInside(std::string_view realPath, std::string_view realRoot) {
    if (realRoot == "/")
        return !realPath.empty() && realPath.front() == '/';
    if (realPath.substr(0, realRoot.size()) != realRoot)
        return false;
    return realPath.size() == realRoot.size() || realPath[realRoot.size()] == '/';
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

std::shared_ptr<const FolderScan> scanFolder(const std::string& hostFolder,
                                             const std::string& realRoot, int& hostError,
                                             HostFile* folder) {
    if (int fault = takeFault(HostCall::List)) {
        hostError = fault;
        return nullptr;
    }
    timespec start{};
    clock_gettime(CLOCK_REALTIME, &start);
    std::unique_ptr<DIR, DirCloser> dir(opendir(hostFolder.c_str()));
    if (!dir) {
        hostError = errno;
        return nullptr;
    }
    int dirFd = dirfd(dir.get());
    struct stat self {};
    if (fstat(dirFd, &self) != 0) {
        hostError = errno;
        return nullptr;
    }
    auto scan = std::make_shared<FolderScan>();
    scan->hostFolder = hostFolder;
    scan->stamp = stampOf(self);
    scan->trusted = settled(scan->stamp, start);
    scan->attributes = dos::Folder;
    if ((self.st_mode & S_IWUSR) == 0)
        scan->attributes |= dos::ReadOnly;

    // Names first, sorted, so that the entries are built once in their fixed order.
    std::vector<std::string> names;
    while (dirent* d = readdir(dir.get())) {
        std::string_view name = d->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    scan->entries.reserve(names.size());
    for (std::string& name : names) {
        ScanEntry entry;
        entry.hostName = std::move(name);
        if (readEntry(dirFd, entry.hostName.c_str(), hostFolder, realRoot, entry))
            scan->entries.push_back(std::move(entry));
    }
    nameEntries(*scan);
    if (folder)
        *folder = HostFile(fcntl(dirFd, F_DUPFD_CLOEXEC, 0));
    return scan;
}

std::shared_ptr<const FolderScan> FolderCache::get(const std::string& hostFolder,
                                                   const std::string& realRoot, bool fresh,
                                                   int& hostError) {
    ++clock_;
    auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) {
        return s.hostFolder == hostFolder && s.realRoot == realRoot;
    });
    if (slot != slots_.end() && !fresh && slot->scan->trusted && slot->folder.fd() >= 0) {
        // A change of the folder's entries shows in its time stamps; a folder moved
        // away or removed, in its change time and link count.
        struct stat st {};
        if (fstat(slot->folder.fd(), &st) == 0 && stampOf(st) == slot->scan->stamp) {
            slot->lastUse = clock_;
            return slot->scan;
        }
    }
    HostFile folder;
    std::shared_ptr<const FolderScan> scan = scanFolder(hostFolder, realRoot, hostError, &folder);
    ++scans_;
    if (!scan) {
        if (slot != slots_.end())
            slots_.erase(slot);
        return nullptr;
    }
    if (slot == slots_.end()) {
        if (slots_.size() >= capacity) {
            slot = std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
                return a.lastUse < b.lastUse;
            });
        } else {
            slots_.emplace_back();
            slot = slots_.end() - 1;
        }
    }
    slot->hostFolder = hostFolder;
    slot->realRoot = realRoot;
    slot->scan = scan;
    slot->folder = std::move(folder);
    slot->lastUse = clock_;
    return scan;
}

void FolderCache::invalidate(const std::string& hostFolder) {
    std::erase_if(slots_, [&](const Slot& s) { return s.hostFolder == hostFolder; });
}

void FolderCache::clear() {
    slots_.clear();
}

} // namespace platform::dosfs
