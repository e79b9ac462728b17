// Making a folder is not built yet.
#include "filedeck3/exports.h"

LONG MAKE(LPCSTR, LONG, LONG) {
    return 0;
}
