// A program for the desktop clipboard test: it puts a text on the clipboard, then waits until
// another program puts a different one there and writes that text's bytes to the file named on
// its command line.
#include "platform/program.h"
#include "win/windows.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Windows-1252: e acute and the euro sign.
constexpr char kOurs[] = "caf\xE9 \x80 ok";

bool putText(const char* text) {
    std::size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(memory), text, size);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    return ok;
}

std::optional<std::string> takeText() {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::string out = commandLine != nullptr ? commandLine : "";
    if (out.empty() || !putText(kOurs)) {
        return 2;
    }
    DWORD start = GetTickCount();
    MSG msg{};
    while (GetTickCount() - start < 30000) {
        // PeekMessage waits a tick when there is nothing to do.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
            continue;
        }
        auto text = takeText();
        if (text && *text != kOurs) {
            std::ofstream(out, std::ios::binary) << *text;
            return 0;
        }
    }
    return 3;
}

} // namespace

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, WinMain, platform::ProgramArguments::Passed);
}
