#include "shell/sound.h"

#include "shell/shell_state.h"

#include "win/windows.h"

namespace vellory {

namespace {

using MciSendStringProc = MCIERROR (*)(LPCSTR, LPSTR, UINT, HWND);
using MciExecuteProc = BOOL (*)(LPCSTR);

constexpr int kMciSendStringExport = 702;
constexpr int kMciExecuteExport = 712;

// The sound service is taken from the already loaded system module by export number, as a
// program that does not link it must; a missing module or export skips the command.
template <typename Proc> Proc mmsystemExport(int number) {
    HMODULE module = GetModuleHandle("MMSYSTEM");
    if (!module) {
        return nullptr;
    }
    FARPROC proc = GetProcAddress(module, MAKEINTRESOURCE(number));
    if (!proc) {
        return nullptr;
    }
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(proc));
}

void execute(LPCSTR command) {
    if (auto mciExecuteProc = mmsystemExport<MciExecuteProc>(kMciExecuteExport)) {
        mciExecuteProc(command);
    }
}

void waitForPlayEnd() {
    MSG msg{};
    for (;;) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
            if (msg.message == MM_MCINOTIFY) {
                return;
            }
        }
    }
}

} // namespace

void playDing() {
    execute("open ding.wav alias ding");
    if (auto send = mmsystemExport<MciSendStringProc>(kMciSendStringExport)) {
        char reply[256] = {};
        HWND notify = shellState().mainWindow;
        const MCIERROR result = send("play ding from 1 notify", reply, sizeof reply, notify);
        // Without a window nobody is told of the end, so there is nothing to wait for.
        if (result == 0 && notify) {
            waitForPlayEnd();
        }
    }
    execute("close ding");
}

} // namespace vellory
