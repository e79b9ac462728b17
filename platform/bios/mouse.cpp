// The mouse driver's reset service tells whether a mouse is there.
#include "platform/host.h"
#include "win/bios.h"

WORD biosMouseReset() {
    return platform::host().hasPointer() ? 0xFFFF : 0;
}

BOOL biosMousePresent() {
    return biosMouseReset() != 0 ? TRUE : FALSE;
}
