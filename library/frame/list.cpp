// The text viewer is not built yet.
#include "filedeck3/exports.h"

LONG LIST(LONG, LONG, LONG, LONG, LONG, LONG, LPCSTR, LONG) {
    return 0;
}
