#include "libraries.h"

#include <algorithm>

namespace platform {

std::vector<LibraryRecord>& libraries() {
    static std::vector<LibraryRecord> table;
    return table;
}

std::string moduleName(const char* text) {
    std::string name = text ? text : "";
    if (auto slash = name.find_last_of("\\/:"); slash != std::string::npos)
        name.erase(0, slash + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    });
    if (name.ends_with(".DLL") || name.ends_with(".EXE"))
        name.resize(name.size() - 4);
    return name;
}

HINSTANCE libraryInstance(std::size_t index) {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x2000 + 0x10 * index));
}

HINSTANCE programInstance() {
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x1000});
}

void registerLibrary(const char* name, LibMainProc libMain, WepProc wep) {
    std::string key = moduleName(name);
    auto& table = libraries();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const LibraryRecord& r) { return r.name == key; });
    if (it == table.end()) {
        table.push_back(LibraryRecord{key, libMain, wep, {}, false});
        return;
    }
    it->libMain = libMain;
    it->wep = wep;
}

void registerExport(const char* library, const char* name, int ordinal, ExportProc proc) {
    std::string key = moduleName(library);
    auto& table = libraries();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const LibraryRecord& r) { return r.name == key; });
    if (it == table.end()) {
        table.push_back(LibraryRecord{key, nullptr, nullptr, {}, false});
        it = table.end() - 1;
    }
    it->exports.push_back(LibraryExport{name ? name : "", ordinal, proc});
}

} // namespace platform
