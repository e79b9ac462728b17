/*
 * Deletes one work item in two separate steps: a question for protected entries, then the removal
 * itself. deleteWorkItem does not ask, so the caller runs confirmDeletion first and skips the item
 * on false, as the move of Copy does. A refusal to change attributes is told to the user here and
 * ends as Kept, while a failed removal goes back to the caller as a fault.
 */
#include "fileops/deletion.h"

#include "frame/dos_calls.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <string>

namespace filedeck {

namespace {

constexpr std::int32_t PROTECTIVE_BITS = READ_ONLY_BIT | HIDDEN_BIT | SYSTEM_BIT;

// Null means that no question is needed. A file both hidden and read-only gives HIDDEN, as the
// first match wins.
const char* protectionName(std::int32_t attributes) {
    if ((attributes & SYSTEM_BIT) != 0) {
        return "SYSTEM";
    }
    if ((attributes & HIDDEN_BIT) != 0) {
        return "HIDDEN";
    }
    if ((attributes & READ_ONLY_BIT) != 0) {
        return "READ ONLY";
    }
    return nullptr;
}

std::string refusalText(int error) {
    switch (error) {
    case 1: // invalid function
    case dos::InvalidParameter:
        return "Invalid code!";
    case dos::FileNotFound:
        return "File not found!";
    case dos::PathNotFound:
        return "Path not found!";
    case dos::AccessDenied:
        return "Access denied!";
    default:
        break;
    }
    return "Error #" + std::to_string(error) + libraryState().lineBreak + dos::errorText(error);
}

} // namespace

bool confirmDeletion(const MarkedWorkItem& item) {
    const char* kind = protectionName(item.attributes);
    if (kind == nullptr) {
        return true;
    }
    const std::string question =
        "'" + upperAnsi(item.path) + "' is a " + kind + " file. Kill anyways?";
    return showMessage(question, MessageKind::YesNo) != IDNO;
}

bool unprotectForDeletion(MarkedWorkItem& item) {
    item.attributes &= ~PROTECTIVE_BITS;
    if (dos::setAttributes(item.path, static_cast<BYTE>(item.attributes & 0xFF))) {
        return true;
    }
    // Read before the beep and the message box, whose own system calls could overwrite the last
    // error.
    const int error = dos::lastError();
    MessageBeep(0);
    showMessage(refusalText(error), MessageKind::Information);
    return false;
}

Checked<Deletion> deleteWorkItem(MarkedWorkItem& item) {
    // Comes before the folder test, so that a link which also counts as a folder is removed as a
    // link.
    if (item.link) {
        // A link has no protection of its own; changing it would change its target.
        if (const Fault fault = dosFault(dos::remove(item.path))) {
            return fault;
        }
        return Deletion::Deleted;
    }
    if (item.isFolder()) {
        if (const Fault fault = dosFault(dos::removeFolder(item.path))) {
            return fault;
        }
        return Deletion::Deleted;
    }
    if (!unprotectForDeletion(item)) {
        return Deletion::Kept;
    }
    if (const Fault fault = dosFault(dos::remove(item.path))) {
        return fault;
    }
    return Deletion::Deleted;
}

} // namespace filedeck
