// A program for the desktop clipboard test: it puts a text on the clipboard, then waits until
// another program puts a different one there and writes that text's bytes to the file named on
// its command line.
#include "clipboard_text.h"
#include "platform/program.h"
#include "win/windows.h"

#include <fstream>
#include <string>

namespace {

// Windows-1252: e acute and the euro sign.
constexpr char kOurs[] = "caf\xE9 \x80 ok";

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::string out = commandLine != nullptr ? commandLine : "";
    if (out.empty() || !cliptest::putText(kOurs)) {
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
        auto text = cliptest::takeText();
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
