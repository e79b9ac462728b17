// The printer check the Print command makes before it asks what to print.
#pragma once

namespace vellory {

// Whether the printer reports itself ready.
bool printerReady();

} // namespace vellory
