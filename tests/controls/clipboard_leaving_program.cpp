// A program for the clipboard manager test: it puts the text of the file named on its command
// line on the clipboard and ends at once.
#include "clipboard_text.h"
#include "platform/program.h"
#include "win/windows.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

int WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    std::ifstream file(commandLine != nullptr ? commandLine : "", std::ios::binary);
    if (!file) {
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return cliptest::putText(text.c_str()) ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    return platform::runProgram(argc, argv, WinMain, platform::ProgramArguments::Passed);
}
