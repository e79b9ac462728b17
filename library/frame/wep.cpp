// WEP: the library is being unloaded; give back the windows and drawing objects it holds.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/library_state.h"
#include "frame/meter_pictures.h"
#include "frame/plain_window.h"
#include "win/gdi.h"

std::int16_t WEP(std::int16_t) {
    using namespace filedeck;
    LibraryState& state = libraryState();
    for (int n = FIRST_WINDOW_NUMBER; n <= LAST_WINDOW_NUMBER; ++n) {
        closeDialog(n);
        closePlainWindow(n);
    }
    releaseMeterPictures();
    for (HFONT* font : {&state.normalFont, &state.boldFont}) {
        if (*font != nullptr) {
            DeleteObject(*font);
            *font = nullptr;
        }
    }
    return 1;
}
