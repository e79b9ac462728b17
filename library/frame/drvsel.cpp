// The drive choice is not built yet; until then every call is a cancelled choice.
#include "filedeck3/exports.h"

LONG DRVSEL(LPCSTR, LONG, LONG, LONG) {
    return -1;
}
