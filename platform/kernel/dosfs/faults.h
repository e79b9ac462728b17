// Injected host failures, so that tests can show a full disk or a refused write without
// filling a disk or dropping root.
#pragma once

#include <cstdint>

namespace platform::dosfs {

enum class HostCall {
    Open,
    Read,
    Write,
    Seek,
    List,
    MakeFolder,
    RemoveFolder,
    Unlink,
    Rename,
    Chmod,
    Space,
    Flush,           // writing what waits for a disk to the disk itself
    Unnamed,         // making a file without a name (EOPNOTSUPP: the host keeps none)
    LinkByDescriptor // naming it by its descriptor (ENOENT: the kernel allows that to root only)
};

// The next `times` host calls of that kind fail with the host error number (errno).
void injectFault(HostCall call, int hostError, int times = 1);
void clearFaults();
// The drive (a letter) reports this many free bytes until clearFaults(), so that a test
// knows the figure a live disk would change under it.
void injectFreeSpace(char drive, std::uint64_t freeBytes);
// The error to fail with now, or 0; used by the host wrappers.
int takeFault(HostCall call);

} // namespace platform::dosfs
