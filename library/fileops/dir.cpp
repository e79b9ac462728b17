// Changing the folder is not built yet; the folder buffer stays as it came.
#include "filedeck3/exports.h"

LONG DIR(LPSTR, LONG, LONG) {
    return 0;
}
