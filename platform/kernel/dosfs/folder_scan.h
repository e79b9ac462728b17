// One read of a host folder: every entry with its long name, 8.3 alias and attributes,
// in the folder's fixed order (host names sorted by bytes). Scans are cached per folder
// and read again when the folder's time stamp shows that it changed.
#pragma once

#include "kernel/dosfs/host_file.h"
#include "win/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::dosfs {

struct ScanEntry {
    std::string hostName;      // bytes on the host
    std::string longName;      // Windows-1252, "_" for what DOS cannot spell
    std::string upperLong;     // longName in upper case, for matching
    std::string alias;         // 8.3 name in upper case
    bool longReachable = true; // the long name can be typed (else only the alias reaches it)
    bool isLink = false;       // a symbolic link (its target gives the attributes)
    bool leavesDrive = false;  // a link whose target lies outside the drive, or nowhere
    BYTE attributes = 0;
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

struct FolderScan {
    std::string hostFolder;
    FolderStamp stamp;
    bool trusted = false;           // the folder had not changed just before the scan began
    BYTE attributes = 0;            // of the folder itself
    std::vector<ScanEntry> entries; // not changed once the maps below point into it
    std::unordered_map<std::string_view, std::uint32_t> byLong;      // exact long name
    std::unordered_map<std::string_view, std::uint32_t> byAlias;     // upper case
    std::unordered_map<std::string_view, std::uint32_t> byUpperLong; // first in order

    // The entry a typed component names: its long name as typed, its alias, or its long
    // name in any case (the first in order when several differ only in case).
    const ScanEntry* lookup(std::string_view component) const;
    const ScanEntry* byHostName(std::string_view hostName) const;
};

// True when a real (link-free) path lies at or below a real root.
bool isInside(std::string_view realPath, std::string_view realRoot);

// Reads one entry again (its hostName set); false when it is gone.
bool statEntry(const std::string& hostFolder, const std::string& realRoot, ScanEntry& entry);

// Reads a folder. `realRoot` decides which symbolic links leave the drive. `folder`, when
// given, receives a descriptor of the folder read. Fails with the host error number.
std::shared_ptr<const FolderScan> scanFolder(const std::string& hostFolder,
                                             const std::string& realRoot, int& hostError,
                                             HostFile* folder = nullptr);

class FolderCache {
  public:
    // The scan from the cache while the folder is unchanged; `fresh` reads it again.
    std::shared_ptr<const FolderScan> get(const std::string& hostFolder,
                                          const std::string& realRoot, bool fresh, int& hostError);
    void invalidate(const std::string& hostFolder);
    void clear();
    // How many folders were read so far.
    std::uint64_t scans() const { return scans_; }

  private:
    struct Slot {
        std::string hostFolder;
        std::string realRoot;
        std::shared_ptr<const FolderScan> scan;
        // The folder read, so that checking it for changes needs no walk of its path.
        HostFile folder;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t capacity = 32;
    std::vector<Slot> slots_;
    std::uint64_t clock_ = 0;
    std::uint64_t scans_ = 0;
};

} // namespace platform::dosfs
