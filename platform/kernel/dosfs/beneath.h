// Opening host paths below a drive's root so that the kernel keeps every step inside it:
// openat2 with RESOLVE_BENEATH, or, where the kernel lacks it or a link is absolute, a walk
// of one component at a time that reads each link itself.
#pragma once

#include "kernel/dosfs/host_file.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform::dosfs {

struct DriveRoot {
    HostFile folder;      // the root's descriptor, held while the drive is mapped
    std::string realRoot; // its real path, for absolute links
    int fd() const { return folder.fd(); }
};

// Opens `relative` (host names joined by "/", empty for the root itself) below the root.
// Links are followed while they stay below it; the last one too unless `flags` holds
// O_NOFOLLOW. Fails with the host error: EXDEV for what leaves the root.
HostFile openBeneath(const DriveRoot& root, std::string_view relative, int flags, int& hostError,
                     mode_t mode = 0);

// The walk of one component at a time for every call, as on kernels without openat2.
void forceComponentWalk(bool on);

} // namespace platform::dosfs
