// MessageBeep: a short tone of its own for each kind of message.
#include "platform/host.h"
#include "platform/trace.h"
#include "win/mmsystem.h"

BOOL MessageBeep(UINT type) {
    if (platform::traceOn(platform::TraceChannel::Sound))
        platform::traceWrite(platform::TraceChannel::Sound,
                             "beep " + std::to_string(static_cast<int>(type)));
    int hz = 880;
    switch (type & 0xF0) {
    case 0x10: // hand
        hz = 440;
        break;
    case 0x20: // question
        hz = 660;
        break;
    case 0x30: // exclamation
        hz = 990;
        break;
    case 0x40: // asterisk
        hz = 1320;
        break;
    }
    platform::host().tone(hz, 120);
    return TRUE;
}
