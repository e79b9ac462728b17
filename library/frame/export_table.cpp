#include "frame/export_table.h"

#include "filedeck3/exports.h"

#include <array>

namespace filedeck {

namespace {

template <class F> void (*address(F* f))() {
    return reinterpret_cast<void (*)()>(f);
}

} // namespace

std::span<const Export> exportTable() {
    static const std::array<Export, 13> table{{
        {1, "DRVSEL", address(&DRVSEL)},
        {2, "FREE", address(&FREE)},
        {3, "INPUT_STRING", address(&INPUT_STRING)},
        {4, "CHK_VALU", address(&CHK_VALU)},
        {5, "FILESELECT", address(&FILESELECT)},
        {6, "METER", address(&METER)},
        {7, "LIST", address(&LIST)},
        {8, "KILL", address(&KILL)},
        {9, "RENAME", address(&RENAME)},
        {10, "DIR", address(&DIR)},
        {11, "MAKE", address(&MAKE)},
        {12, "COPY", address(&COPY)},
        {13, "WEP", address(&WEP)},
    }};
    return table;
}

} // namespace filedeck
