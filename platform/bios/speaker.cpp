// The PC speaker: channel 2 of the interval timer gives the pitch, port 61h switches it.
// The host plays the tone when it is switched off again, for as long as it was on.
#include "platform/host.h"
#include "win/bios.h"

#include <cstdint>

namespace {

struct Speaker {
    BYTE port61 = 0;
    WORD divisor = 0;
    bool highByteNext = false; // 0x42 takes the low byte, then the high byte
    bool on = false;
    std::uint64_t onSince = 0;
};

Speaker& speaker() {
    static Speaker s;
    return s;
}

int frequency(WORD divisor) {
    return divisor == 0 ? static_cast<int>(BIOS_TIMER_HZ / 65536)
                        : static_cast<int>(BIOS_TIMER_HZ / divisor);
}

void switchSpeaker(bool on) {
    Speaker& s = speaker();
    if (on == s.on)
        return;
    std::uint64_t now = platform::host().milliseconds();
    if (!on) {
        std::uint64_t lasted = now > s.onSince ? now - s.onSince : 1;
        platform::host().tone(frequency(s.divisor), static_cast<std::uint32_t>(lasted));
    }
    s.on = on;
    s.onSince = now;
}

} // namespace

void biosOutPort(WORD port, BYTE value) {
    Speaker& s = speaker();
    switch (port) {
    case 0x43:
        if ((value & 0xC0) == 0x80) // channel 2: the divisor follows, low byte first
            s.highByteNext = false;
        break;
    case 0x42:
        if (s.highByteNext)
            s.divisor = static_cast<WORD>((s.divisor & 0x00FF) | (value << 8));
        else
            s.divisor = static_cast<WORD>((s.divisor & 0xFF00) | value);
        s.highByteNext = !s.highByteNext;
        break;
    case 0x61:
        s.port61 = value;
        switchSpeaker((value & 3) == 3);
        break;
    default:
        break;
    }
}

BYTE biosInPort(WORD port) {
    return port == 0x61 ? speaker().port61 : 0xFF;
}

void biosSpeakerTone(int hz, DWORD ms) {
    if (hz <= 0 || ms == 0)
        return;
    platform::host().tone(hz, ms);
}
