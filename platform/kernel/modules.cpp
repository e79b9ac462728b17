// Modules: the program, the registered libraries and the system modules it may ask for.
#include "libraries.h"

#include "win/kernel.h"
#include "win/mmsystem.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::uintptr_t MMSYSTEM_HANDLE = 0x3000;
constexpr std::uintptr_t BWCC_HANDLE = 0x3010;

HMODULE systemModule(const std::string& name) {
    if (name == "MMSYSTEM")
        return reinterpret_cast<HMODULE>(MMSYSTEM_HANDLE);
    if (name == "BWCC")
        return reinterpret_cast<HMODULE>(BWCC_HANDLE);
    return nullptr;
}

std::optional<std::size_t> libraryIndex(HMODULE module) {
    auto& table = libraries();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (libraryInstance(i) == module)
            return i;
    return std::nullopt;
}

FARPROC mmsystemExport(LPCSTR name) {
    int number =
        IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<std::uintptr_t>(name)) : 0;
    std::string text = IS_INTRESOURCE(name) ? "" : name;
    if (number == 702 || text == "mciSendString" || text == "MCISENDSTRING")
        return reinterpret_cast<FARPROC>(&mciSendString);
    if (number == 712 || text == "mciExecute" || text == "MCIEXECUTE")
        return reinterpret_cast<FARPROC>(&mciExecute);
    if (number == 703 || text == "mciGetErrorString" || text == "MCIGETERRORSTRING")
        return reinterpret_cast<FARPROC>(&mciGetErrorString);
    return nullptr;
}

} // namespace
} // namespace platform

using namespace platform;

HMODULE GetModuleHandle(LPCSTR name) {
    if (!name)
        return programInstance();
    std::string key = moduleName(name);
    if (HMODULE system = systemModule(key))
        return system;
    auto& table = libraries();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].name == key && table[i].started)
            return libraryInstance(i);
    return nullptr;
}

// Every library is loaded with the program, so loading is finding.
HINSTANCE LoadLibrary(LPCSTR name) {
    if (!name || IS_INTRESOURCE(name))
        return nullptr;
    return GetModuleHandle(name);
}

BOOL FreeLibrary(HINSTANCE module) {
    return module && (systemModule("MMSYSTEM") == module || systemModule("BWCC") == module ||
                      libraryIndex(module))
               ? TRUE
               : FALSE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name)
        return nullptr;
    if (module == systemModule("MMSYSTEM"))
        return mmsystemExport(name);
    auto index = libraryIndex(module);
    if (!index)
        return nullptr;
    for (const LibraryExport& e : libraries()[*index].exports) {
        bool match = IS_INTRESOURCE(name)
                         ? e.ordinal == static_cast<int>(reinterpret_cast<std::uintptr_t>(name))
                         : e.name == name;
        if (match)
            return reinterpret_cast<FARPROC>(e.proc);
    }
    return nullptr;
}

int GetModuleFileName(HMODULE module, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    std::string path;
    if (!module || module == programInstance()) {
        std::error_code ec;
        path = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    } else if (auto index = libraryIndex(module)) {
        path = libraries()[*index].name + ".DLL";
    } else if (module == systemModule("MMSYSTEM")) {
        path = "MMSYSTEM.DLL";
    } else if (module == systemModule("BWCC")) {
        path = "BWCC.DLL";
    }
    int n = std::min(static_cast<int>(path.size()), size - 1);
    std::memcpy(buffer, path.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}
