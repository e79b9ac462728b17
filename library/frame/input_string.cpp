// The text input dialog is not built yet; until then every call is cancelled.
#include "filedeck3/exports.h"

LONG INPUT_STRING(LPCSTR, LPCSTR, LPCSTR, LPSTR text, std::int16_t, LONG, LONG) {
    if (text != nullptr) {
        text[0] = 0; // as when cancelled
    }
    return 0;
}
