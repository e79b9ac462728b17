// The kernel's table of the libraries loaded with the program, in load order.
#pragma once

#include "platform/program.h"

#include <string>
#include <vector>

namespace platform {

struct LibraryExport {
    std::string name;
    int ordinal = 0;
    ExportProc proc = nullptr;
};

struct LibraryRecord {
    std::string name; // upper case, without path or ".DLL"
    LibMainProc libMain = nullptr;
    WepProc wep = nullptr;
    std::vector<LibraryExport> exports;
    bool started = false;
};

std::vector<LibraryRecord>& libraries();
// The module name a caller means by "c:\path\Name.dll": "NAME".
std::string moduleName(const char* text);
HINSTANCE libraryInstance(std::size_t index);
HINSTANCE programInstance();

} // namespace platform
