// The host tells of every change to the entries of a watched folder (inotify), whoever made
// it, before the call that made it returns: a scan kept up to date from these reports is
// exact even while the folder changes faster than its time stamps can show.
#pragma once

#include "kernel/dosfs/host_file.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::dosfs {

class FolderWatch {
  public:
    // What a report says: an entry of the folder changed (by name), the folder itself
    // changed or is gone, or reports were lost.
    enum class Kind { Entry, Self, Gone, Lost };
    using Report = std::function<void(int watch, Kind kind, std::string_view name)>;

    // Starts watching the folder of a descriptor (an O_PATH one will do); -1 when the host
    // cannot, or when changes there may come from elsewhere than this host's kernel (a
    // network or fuse file system), which would not be reported.
    int add(int folder);
    void remove(int watch);
    // Hands every report that arrived so far to `report`, in order. False when more kept
    // coming than one pass takes (another process changing a folder without pause): the
    // caller must then take every watched folder as changed.
    bool drain(const Report& report);
    void clear();

  private:
    HostFile queue_;
    bool failed_ = false; // the host has no reports for this process
};

// Watching switched off (tests: the time stamps alone must then keep the cache right).
void forceNoWatch(bool on);

} // namespace platform::dosfs
