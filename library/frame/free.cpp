// The free-space report is not built yet.
#include "filedeck3/exports.h"

LONG FREE(LONG, LONG, LONG) {
    return 0;
}
