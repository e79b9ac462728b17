// FREE: asks for a drive and reports its free space, short and in bytes.
#include "filedeck3/exports.h"
#include "frame/library_state.h"
#include "frame/messages.h"
#include "frame/signals.h"
#include "frame/size_text.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/resources.h"
#include "win/user.h"

#include <string>

namespace filedeck {

namespace {

// What the system reports free on the drive, 0 when it does not know the drive. The host
// figure is taken whole: a drive with more free than 32 bits hold reports its real bytes.
std::int64_t freeBytesOf(char letter) {
    const auto space = dos::diskSpace(letter);
    return space ? static_cast<std::int64_t>(space->freeBytes) : 0;
}

std::string freeSpaceMessage(int drive) {
    if (drive == -1) {
        MessageBeep(0);
        return "No Drive chosen!";
    }
    const char letter = static_cast<char>(drive);
    if (drive < 'C') {
        // A floppy may be out even when the drive exists; ask every time.
        threeBeeps();
        if (showMessage(std::string("Insert a disk in Drive ") + letter + "!",
                        MessageKind::OkCancel) == IDCANCEL) {
            return "Aborted!";
        }
    }
    const std::int64_t free = freeBytesOf(letter);
    return std::string("Drive ") + letter + ": " + sizeText(free) + " (" + std::to_string(free) +
           " bytes)";
}

} // namespace

} // namespace filedeck

LONG FREE(LONG screenWidth, LONG top, LONG defaultDrive) {
    using namespace filedeck;
    libraryState().currentTitle = "Free Space";
    const LONG drive = DRVSEL("Free Space", screenWidth, top, defaultDrive);
    const std::string message = freeSpaceMessage(static_cast<int>(drive));
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    showMessage(message, MessageKind::Information);
    return 0;
}
