// The recovery of a trapped export after its body returned a fault: the dialog closes, the
// disabled-text colour goes back to light grey and the "Error #" box is shown. The export
// then returns its own failure result.
#pragma once

#include "frame/fault.h"

namespace filedeck {

void recoverFromFault(Fault fault, int dialogNumber);

} // namespace filedeck
