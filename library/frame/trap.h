// The recovery of a trapped export after its body returned a fault: the dialog closes, the
// disabled-text colour goes back to light grey and the "Error #" box is shown. The export
// then returns its own failure result.
#pragma once

#include "frame/fault.h"

// A trapped export keeps its body apart and returns its failure result after the recovery:
//
//     LONG KILL(LPCSTR startFolder, LONG screenWidth, LONG top) {
//         if (const Fault fault = killBody(startFolder, screenWidth, top)) {
//             recoverFromFault(fault, KILL_DIALOG);
//         }
//         return 0;
//     }
//
// where every failing step inside killBody is passed on at once:
//
//     auto file = DosFile::open(path);
//     if (!file.ok()) {
//         return file.fault();
//     }

namespace filedeck {

void recoverFromFault(Fault fault, int dialogNumber);

} // namespace filedeck
