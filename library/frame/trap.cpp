#include "frame/trap.h"

#include "frame/dialog.h"
#include "frame/grey_text.h"
#include "frame/messages.h"

namespace filedeck {

void recoverFromFault(Fault fault, int dialogNumber) {
    closeDialog(dialogNumber);
    restoreGreyText();
    showErrorBox(fault.error);
}

} // namespace filedeck
