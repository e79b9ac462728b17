// The value check is not built yet; until then no text passes.
#include "filedeck3/exports.h"

LONG CHK_VALU(LONG, LONG, LPCSTR) {
    return 0;
}
