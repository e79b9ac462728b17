// COPY: copies the entries marked in the source pane into the destination pane's folder,
// a marked folder with everything below it, and on request deletes the sources afterwards.
#include "filedeck3/exports.h"
#include "fileops/copy_dialog.h"
#include "fileops/copy_run.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/trap.h"
#include "frame/window_numbers.h"
#include "win/controls.h"
#include "win/mmsystem.h"

#include <string>

namespace filedeck {

namespace {

enum class Check { Run, Return, Retry };

// The checks after OK, in their order.
Check checkChoice(const CopyChoice& c) {
    if (c.markedBytes == 0) {
        MessageBeep(0);
        showMessage("NO files marked!", MessageKind::Information);
        return Check::Return;
    }
    // DOS spells a folder in any case: the same folder in two spellings is the same.
    if (upperAnsi(c.source.folder) == upperAnsi(c.destination.folder)) {
        MessageBeep(0);
        showMessage("Source/Destination are the same!", MessageKind::Information);
        return Check::Return;
    }
    if (c.freeBytes < c.markedBytes) {
        MessageBeep(0);
        const int answer =
            showMessage("More bytes marked than space available!", MessageKind::AbortRetryIgnore);
        if (answer == IDABORT) {
            return Check::Return;
        }
        if (answer == IDRETRY) {
            return Check::Retry;
        }
    }
    return Check::Run;
}

Fault copyBody(LPCSTR initialFolder, int screenWidth, int top) {
    LibraryState& state = libraryState();
    std::string sourceFolder = initialFolder != nullptr ? initialFolder : "";
    std::string destinationFolder = sourceFolder;
    state.currentTitle = "Copy/Move File(s)";
    state.extensionFilter = "*";
    for (;;) {
        auto chosen = runCopyDialog(sourceFolder, destinationFolder, screenWidth, top);
        if (!chosen.ok()) {
            return chosen.fault();
        }
        const CopyChoice& choice = chosen.value();
        if (!choice.ok) {
            MessageBeep(0);
            return Fault::none();
        }
        switch (checkChoice(choice)) {
        case Check::Return:
            return Fault::none();
        case Check::Retry:
            sourceFolder = choice.source.folder;
            destinationFolder = choice.destination.folder;
            continue;
        case Check::Run:
            break;
        }
        return runCopy(choice, screenWidth, top);
    }
}

} // namespace

} // namespace filedeck

LONG COPY(LPCSTR initialFolder, LONG screenWidth, LONG top) {
    using namespace filedeck;
    if (const Fault fault = copyBody(initialFolder, static_cast<std::int16_t>(screenWidth),
                                     static_cast<std::int16_t>(top))) {
        recoverFromFault(fault, COPY_DIALOG);
    }
    return 0;
}
