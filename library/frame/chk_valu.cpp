// The value check: is the typed text a number within the bounds? A failure is explained in a
// message box under the title "Value Check".
#include "filedeck3/exports.h"
#include "frame/library_state.h"
#include "frame/messages.h"
#include "frame/number_text.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <cmath>

namespace {

LONG refuse(const char* text) {
    MessageBeep(0);
    filedeck::showMessage(text, filedeck::MessageKind::Information);
    return 0;
}

} // namespace

LONG CHK_VALU(LONG minimum, LONG maximum, LPCSTR text) {
    filedeck::libraryState().currentTitle = "Value Check";
    const auto number = filedeck::readNumber(text != nullptr ? text : "");
    if (!number) {
        return refuse("Input Error, NOT numeric!");
    }
    // Truncated toward zero; a value beyond 32 bits lies outside every pair of bounds.
    const double v = std::trunc(*number);
    if (v < static_cast<double>(minimum) || v > static_cast<double>(maximum)) {
        return refuse("Out of Range ...");
    }
    return -1;
}
