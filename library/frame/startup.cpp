#include "frame/startup.h"

#include "filedeck3/exports.h"
#include "frame/export_table.h"
#include "frame/library_state.h"
#include "platform/program.h"
#include "win/dos.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

namespace filedeck {

namespace {

HFONT createLibraryFont(int weight) {
    return CreateFont(-13, 7, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_ROMAN,
                      "courier new");
}

NearestColours nearestColours() {
    NearestColours nearest;
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) {
        return nearest;
    }
    nearest.white = GetNearestColor(dc, nearest.white);
    nearest.lightGrey = GetNearestColor(dc, nearest.lightGrey);
    nearest.blue = GetNearestColor(dc, nearest.blue);
    nearest.darkRed = GetNearestColor(dc, nearest.darkRed);
    nearest.red = GetNearestColor(dc, nearest.red);
    ReleaseDC(nullptr, dc);
    return nearest;
}

int wepAdapter(int exitType) {
    return WEP(static_cast<std::int16_t>(exitType));
}

// Load order is link order: the library announces itself before the program's entry runs.
[[maybe_unused]] const bool registered = [] {
    platform::registerLibrary(LIBRARY_NAME, &libraryStartUp, &wepAdapter);
    for (const Export& e : exportTable()) {
        platform::registerExport(LIBRARY_NAME, e.name, e.ordinal, e.address);
    }
    return true;
}();

} // namespace

std::uint32_t probeDriveMask() {
    const char remembered = dos::currentDrive();
    std::uint32_t mask = 0;
    for (int i = 0; i < 26; ++i) {
        const char letter = static_cast<char>('A' + i);
        // A letter the system refuses leaves the previous drive current.
        (void)dos::setCurrentDrive(letter);
        if (dos::currentDrive() == letter) {
            mask |= 1u << i;
        }
    }
    (void)dos::setCurrentDrive(remembered);
    return mask;
}

BOOL libraryStartUp(HINSTANCE) {
    LibraryState& state = libraryState();
    // The message boxes come from it; a missing one is not reported.
    state.bwccLibrary = LoadLibrary("bwcc.dll");
    state.nearest = nearestColours();
    state.lineBreak = "\r\n";
    state.normalFont = createLibraryFont(FW_NORMAL);
    state.boldFont = createLibraryFont(FW_BOLD);
    state.meterPictures = {}; // drawing objects of an earlier start are not this one's
    state.meterFont = nullptr;
    state.driveMask = probeDriveMask();
    state.findData.assign(FIND_DATA_SIZE, 0);
    return TRUE;
}

} // namespace filedeck
