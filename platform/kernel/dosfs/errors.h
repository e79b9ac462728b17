// Host error numbers (errno) seen as DOS error numbers.
#pragma once

namespace platform::dosfs {

// What the failing host call was doing; the same host error can mean different things.
enum class HostOp {
    Lookup,
    List,
    Open,
    Create,
    Read,
    Write,
    Seek,
    Remove,
    Rename,
    MakeFolder,
    RemoveFolder,
    Attributes,
    Space
};

int dosErrorOf(int hostError, HostOp op);

} // namespace platform::dosfs
