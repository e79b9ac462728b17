// Stands in until printing is built: the printer counts as ready, so Print goes on to its
// choice and the chosen print beeps.
#include "views/printer_ready.h"

namespace vellory {

bool printerReady() {
    return true;
}

} // namespace vellory
