// The safeguards before an entry is deleted, shared by Kill and the move of Copy.
#pragma once

#include "fileops/marked_work_list.h"
#include "frame/fault.h"

namespace filedeck {

// Asks before a system, hidden or read-only entry goes (one question, for the first of
// these bits in that order); true when it may be deleted.
bool confirmDeletion(const MarkedWorkItem& item);

// Clears the read-only, hidden and system bits of a file, also when none is set; false
// (after a beep and a message naming the reason) when the system refuses.
bool unprotectForDeletion(MarkedWorkItem& item);

enum class Deletion { Deleted, Kept };

// Removes a folder (empty by now) or, after unprotectForDeletion, deletes a file. A link
// goes itself, never what it points to, and its target's attributes stay as they are.
// A failure of the file system is a fault for the error trap.
Checked<Deletion> deleteWorkItem(MarkedWorkItem& item);

} // namespace filedeck
