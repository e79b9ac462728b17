// Deleting files is not built yet.
#include "filedeck3/exports.h"

LONG KILL(LPCSTR, LONG, LONG) {
    return 0;
}
