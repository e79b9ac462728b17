#include "dc.h"
#include "fonts.h"

#include "platform/lifecycle.h"

namespace platform {

void gdiStartup() {
    gdi::makeStockObjects();
    // Finding the font files is the slow part of the first text; do it now.
    if (auto f = gdi::findAs<gdi::Font>(gdi::handles().stock[SYSTEM_FONT]))
        gdi::realFont(*f);
}

} // namespace platform
