// One read of a host folder: every entry with its long name, 8.3 alias and attributes,
// in the folder's fixed order (host names sorted by bytes). Scans are cached per folder
// path and used while that path still leads to the same folder, unchanged.
#pragma once

#include "kernel/dosfs/folder_watch.h"
#include "kernel/dosfs/host_file.h"
#include "win/types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct stat;

namespace platform::dosfs {

struct DriveRoot;

struct ScanEntry {
    std::string hostName;      // bytes on the host
    std::string longName;      // Windows-1252, "_" for what DOS cannot spell
    std::string upperLong;     // longName in upper case, for matching
    std::string alias;         // 8.3 name in upper case
    bool longReachable = true; // the long name can be typed (else only the alias reaches it)
    bool isLink = false;       // a symbolic link (its target gives the attributes)
    bool leavesDrive = false;  // a link whose target lies outside the drive, or nowhere
    BYTE attributes = 0;
    std::uint64_t inode = 0; // of the entry itself (a link's own)
    std::uint64_t size = 0;
    std::int64_t mtime = 0; // seconds since 1970
    long mtimeNanoseconds = 0;
};

struct FolderStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t mtime = 0;
    long mtimeNanoseconds = 0;
    std::int64_t ctime = 0;
    long ctimeNanoseconds = 0;
    std::uint64_t size = 0;
    std::uint64_t links = 0;
    bool operator==(const FolderStamp&) const = default;
};

// Looks names up by a std::string key without making one.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

struct FolderScan {
    std::string relative; // below the drive's root
    FolderStamp stamp;
    bool trusted = false;   // the folder had not changed just before the scan began
    bool ownChange = false; // brought up to date after a change made here, not read
    BYTE attributes = 0;    // of the folder itself
    // In the folder's order. An entry's names never change; a search that shares the scan
    // (or its entries) keeps them as they were.
    std::vector<std::shared_ptr<ScanEntry>> entries;

    // A copy that shares the entries, for changes a search must not see.
    std::shared_ptr<FolderScan> clone() const;
    // Builds the lookups from the entries.
    void index();

    // The entry a typed component names: its long name as typed, its alias, or its long
    // name in any case (the first in order when several differ only in case).
    const ScanEntry* lookup(std::string_view component) const;
    const ScanEntry* byHostName(std::string_view hostName) const;
    // Where an entry of that host name stands (or would stand) in the folder's order.
    std::size_t position(std::string_view hostName) const;
    // Whether an entry has that alias; whether an alias or an upper-case long name is it.
    bool aliasTaken(std::string_view alias) const;
    bool nameTaken(std::string_view upper) const;
    // Adds an entry (its alias given), or puts it in place of the one of its host name.
    void put(ScanEntry entry);
    void drop(std::string_view hostName);

  private:
    const ScanEntry* find(std::string_view component) const;
    void indexEntry(const ScanEntry& entry);
    void unindexEntry(const ScanEntry& entry);
    // The last components looked up and what they named, while no entry came or went: a
    // name is often looked up by several calls in a row (tested, made, named), and a copy
    // between two folders looks up both of their names in the folder above, turn by turn.
    struct Looked {
        bool valid = false;
        std::string component;
        const ScanEntry* entry = nullptr;
    };
    void forgetLooked() const;
    mutable std::array<Looked, 4> looked_;
    mutable std::size_t nextLooked_ = 0;
    // What a name in upper case spells: the entry of that alias, and every entry of that
    // long name in the folder's order. One lookup finds both.
    struct Spelt {
        const ScanEntry* alias = nullptr;
        std::vector<const ScanEntry*> longNames;
    };
    std::unordered_map<std::string, Spelt, NameHash, std::equal_to<>> byName_;
};

// True when a real (link-free) path lies at or below a real root.
bool isInside(std::string_view realPath, std::string_view realRoot);

// Reads one entry of a folder (descriptor `folder`, `relative` below the root) again, its
// hostName set; a link's target is reached below the root only. False when it is gone.
bool statEntry(const DriveRoot& root, int folder, const std::string& relative, ScanEntry& entry);

// Aliases given so far, per folder (by device and inode, so a folder keeps them when it
// moves), per entry (by host name and inode): an alias never moves while the process runs.
// A host name that goes and comes back (a file saved by writing a new one in its place)
// takes its alias again while nothing else took it, as Windows tunnels short names.
class AliasBook {
  public:
    // Gives every entry its alias: the one given before, or the lowest free one.
    void name(const FolderStamp& folder, std::vector<ScanEntry>& entries);
    // The same for one entry new to a scan of the folder (or changed there): the alias it
    // had, or the lowest one nothing in the scan takes.
    void nameOne(const FolderStamp& folder, const FolderScan& scan, ScanEntry& entry);
    // An entry gone from the folder frees its alias.
    void forget(const FolderStamp& folder, const std::string& hostName);
    void clear() {
        folders_.clear();
        numbered_.clear();
    }

  private:
    struct Given {
        std::uint64_t inode = 0;
        std::string alias;
        bool gone = false; // the name left the folder; the alias is only remembered
    };
    struct Folder {
        std::unordered_map<std::string, Given> names;
        std::size_t gone = 0; // names that left
        void leave(Given& given);
    };
    void giveNew(const Folder& folder, std::vector<ScanEntry>& entries,
                 const std::vector<std::size_t>& fresh);
    std::map<std::pair<std::uint64_t, std::uint64_t>, Folder> folders_;
    // Per folder and set of candidates: every number below this one is taken (until an
    // entry of the folder goes), so that one new name after another stays linear.
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::unordered_map<std::string, unsigned>>
        numbered_;
};

// A folder reached just now: its scan and an O_PATH descriptor of it.
struct OpenFolder {
    std::shared_ptr<const FolderScan> scan;
    std::shared_ptr<const HostFile> folder;
    bool watched = false; // the host reports its changes: the scan is exact
};

class FolderCache {
  public:
    // Opens the folder below the drive's root and gives its scan: the cached one while the
    // folder there is the same one, unchanged; `listing` also reads every entry's size,
    // time and attributes again. Fails with the host error number (EXDEV: it leaves).
    // The host's reports are taken in first unless `reported` says this call (a walk that
    // opened the folder above) has just done so.
    std::optional<OpenFolder> open(int drive, const std::string& relative, bool listing,
                                   int& hostError, bool reported = false);
    // The entry a component names in a folder just opened; a scan that may miss a
    // change is checked against the host (and read again) before it answers.
    const ScanEntry* find(int drive, OpenFolder& folder, std::string_view component);
    // Forgets the folder and every folder below it.
    void invalidate(int drive, const std::string& relative);
    // Forgets the folder alone (its entries changed).
    void forget(int drive, const std::string& relative);
    // After a change made here to the named entries of a folder (descriptor `folder`): a
    // watched folder's scan learns of it from the host's report, like of any other change;
    // another one reads those entries alone and takes the folder's stamp as it is now. Until
    // its names are seen to be the scan's, a miss checks them (find()), so that a change the
    // host made meanwhile is still found.
    void changedHere(int drive, const std::string& relative, int folder,
                     std::initializer_list<std::string_view> names);
    // After a file open here (`made`: its host status now) was made or linked under the host
    // name in the folder: the folder's scans take the entry in as it is. A watched folder's
    // report of that entry is then not read again; any other report of the name still is.
    void linked(int drive, const std::string& relative, int folder, std::string_view name,
                const struct stat& made);
    // After a write to a file of a cached folder (`file`: its open descriptor): reads that
    // entry again (its size and time).
    void rewritten(int drive, const std::string& relative, std::string_view name,
                   std::uint64_t inode, int file);
    void clear();
    // How many folders were read in full so far.
    std::uint64_t scans() const { return scans_; }

  private:
    struct Slot {
        int drive = 0;
        std::string relative;
        std::shared_ptr<FolderScan> scan;
        std::shared_ptr<const HostFile> folder; // as reached below the root
        std::uint64_t lastUse = 0;
        int watch = -1; // while the host reports the folder's changes
    };
    Slot* slotOf(int drive, std::string_view relative);
    // Applies every change the host reported so far to the scans of the watched folders.
    void applyReports();
    // Reads one entry of a slot's folder again, or drops it when it is gone.
    void refresh(Slot& slot, std::string_view hostName);
    // Takes the size and time of an entry of a watched folder from its file's descriptor;
    // false when the entry is not that file.
    bool restated(Slot& slot, std::string_view hostName, int file);
    // Puts an entry read just now into a slot's scan, its alias kept or given.
    void take(Slot& slot, ScanEntry entry);
    void setWatch(Slot& slot, int watch);
    void releaseWatch(int watch);
    template <class Drop> void dropSlots(Drop drop);
    Slot* intactSlot(int drive, const std::string& relative);
    Slot* freeSlot();
    // Reads the folder in full; `watch` tells whether the host reports its changes from
    // before the read on.
    std::shared_ptr<FolderScan> read(int drive, const std::string& relative, int folder,
                                     const FolderStamp& stamp, int& hostError, int& watch);
    static constexpr std::size_t capacity = 32;
    std::vector<Slot> slots_;
    FolderWatch watches_;
    std::uint64_t clock_ = 0;
    std::uint64_t scans_ = 0;
    // Watch and host name of each link made here since the host's reports were last taken in.
    std::vector<std::pair<int, std::string>> linkedHere_;
    // Room for a pass over the host's reports, kept from one pass to the next.
    std::vector<std::pair<int, std::string>> linkedTaken_;
    std::vector<std::pair<int, std::string>> reports_;
};

} // namespace platform::dosfs
