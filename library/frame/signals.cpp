#include "frame/signals.h"

#include "frame/dialog.h"
#include "win/bios.h"
#include "win/kernel.h"
#include "win/user.h"

#include <algorithm>

namespace filedeck {

namespace {

constexpr DWORD TICK_MS = 55;
constexpr int BEEP_HZ = 3000;

bool ctrlBreakDown() {
    return (GetAsyncKeyState(VK_CANCEL) & 0x8000) != 0;
}

bool anyMouseButtonDown() {
    return ((GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON) |
             GetAsyncKeyState(VK_MBUTTON)) &
            0x8000) != 0;
}

// The speaker sounds from here until the BIOS tick counter moves on.
void toneUntilNextTick() {
    const WORD divisor = static_cast<WORD>(BIOS_TIMER_HZ / BEEP_HZ);
    biosOutPort(0x43, 0xB6);
    biosOutPort(0x42, LOBYTE(divisor));
    biosOutPort(0x42, HIBYTE(divisor));
    biosOutPort(0x61, static_cast<BYTE>(biosInPort(0x61) | 3));
    const DWORD start = biosTickCount();
    while (biosTickCount() == start) {
        Sleep(1);
    }
    biosOutPort(0x61, static_cast<BYTE>(biosInPort(0x61) & ~3));
}

} // namespace

void pause(int ticks) {
    const DWORD start = GetTickCount();
    const DWORD length = static_cast<DWORD>(std::max(ticks, 0)) * TICK_MS;
    for (;;) {
        const DWORD passed = GetTickCount() - start;
        if (passed >= length || ctrlBreakDown()) {
            return;
        }
        Sleep(std::min(length - passed, TICK_MS));
    }
}

void threeBeeps() {
    for (int i = 0; i < 3; ++i) {
        toneUntilNextTick();
        pause(1);
    }
}

void pressButton(int dialogNumber, int identifier) {
    HWND button = dialogControl(dialogNumber, identifier);
    if (button != nullptr) {
        SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        UpdateWindow(button);
    }
    pause(6);
}

void waitMouseRelease() {
    while (anyMouseButtonDown()) {
        Sleep(1);
    }
}

} // namespace filedeck
