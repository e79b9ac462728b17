// Copying and moving files is not built yet.
#include "filedeck3/exports.h"

LONG COPY(LPCSTR, LONG, LONG) {
    return 0;
}
