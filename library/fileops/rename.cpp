// Renaming a file is not built yet.
#include "filedeck3/exports.h"

LONG RENAME(LPCSTR, LONG, LONG) {
    return 0;
}
