// WinExec: the DOS box is a terminal emulator of the host, opened in the current folder.
#include "platform/host.h"
#include "platform/trace.h"
#include "win/dos.h"
#include "win/kernel.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A program name found on PATH (or given with a slash), if it can be run.
std::string findExecutable(const std::string& name) {
    if (name.empty())
        return {};
    // A name with a slash is a path already and is not looked up on PATH.
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // For "/usr/bin:/bin" this tries /usr/bin first, then /bin. The last entry has no colon, so
    // end becomes the size and start then passes it, which ends the loop. Empty entries are
    // skipped.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

std::string terminalProgram() {
    // Tried in this order, and the first that can be run wins. TERMINAL may be unset, which leaves
    // a null entry for the loop to skip.
    const char* candidates[] = {"x-terminal-emulator", std::getenv("TERMINAL"), "xterm"};
    for (const char* name : candidates) {
        if (!name)
            continue;
        std::string found = findExecutable(name);
        if (!found.empty())
            return found;
    }
    return {};
}

// "command.com", "C:\COMMAND.COM /c ..." and the like: the command interpreter.
bool namesCommandInterpreter(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    // Without a blank, end is npos and substr takes the whole text. "C:\COMMAND.COM /c dir" is cut
    // to "c:\command.com", then to "command.com". The colon among the separators also covers
    // "C:COMMAND".
    std::size_t end = text.find(' ');
    std::string program = text.substr(0, end);
    if (auto slash = program.find_last_of("\\/:"); slash != std::string::npos)
        program.erase(0, slash + 1);
    return program == "command.com" || program == "command";
}

// The host folder behind the current DOS folder.
std::string currentHostFolder() {
    // Falls back to the process's own folder when there is no DOS folder or it has no host path,
    // and to "/" when that cannot be read either.
    if (auto dosFolder = dos::currentFolder())
        if (auto folder = dos::hostPath(*dosFolder))
            return *folder;
    std::error_code ec;
    auto folder = std::filesystem::current_path(ec);
    return ec ? std::string("/") : folder.string();
}

} // namespace

namespace {

constexpr UINT fileNotFound = 2;
// WinExec reports success by a value above 31; smaller values are error codes, such as 2 for a
// file not found.
constexpr UINT started = 33;

// Fills how on every path, so that WinExec can trace the reason for a refusal as well as the
// command it ran.
UINT startCommandInterpreter(LPCSTR commandLine, std::string& how) {
    if (!commandLine || !namesCommandInterpreter(commandLine)) {
        how = "not a command interpreter";
        return fileNotFound;
    }
    std::string terminal = terminalProgram();
    if (terminal.empty()) {
        how = "no terminal program";
        return fileNotFound;
    }
    const char* shell = std::getenv("SHELL");
    // An unset or empty SHELL gives /bin/sh. With xterm the list may be /usr/bin/xterm, -e,
    // /bin/sh, and how becomes those words followed by " in " and the folder.
    std::vector<std::string> argv{terminal, "-e", shell && *shell ? shell : "/bin/sh"};
    std::string folder = currentHostFolder();
    for (const std::string& a : argv)
        how += (how.empty() ? "" : " ") + a;
    how += " in " + folder;
    return platform::host().startProgram(argv, folder) ? started : fileNotFound;
}

} // namespace

UINT WinExec(LPCSTR commandLine, UINT) {
    std::string how;
    UINT result = startCommandInterpreter(commandLine, how);
    if (platform::traceOn(platform::TraceChannel::Window))
        platform::traceWrite(platform::TraceChannel::Window,
                             "WinExec " + platform::traceQuote(commandLine ? commandLine : "") +
                                 " = " + std::to_string(result) + ": " + how);
    return result;
}
