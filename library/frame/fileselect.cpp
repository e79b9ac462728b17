// The file selector is not built yet; until then nothing is chosen.
#include "filedeck3/exports.h"

LONG FILESELECT(LPSTR, LPSTR name, LPCSTR, LPCSTR, LONG, LONG, std::int16_t) {
    if (name != nullptr) {
        name[0] = 0; // nothing chosen
    }
    return 0;
}
