/*
 * Renames a file to its backup name after clearing an older backup away, with sameEntry catching
 * the case where both names mean one file.
 */
#include "fileops/keep_backup.h"

#include "frame/dos_calls.h"
#include "frame/library_text.h"
#include "win/dos.h"

namespace filedeck {

bool sameEntry(const std::string& path, const std::string& otherPath) {
    dos::FindData one;
    dos::FindData other;
    if (!dos::findFirst(path, dos::AllEntries, one)) {
        return false;
    }
    dos::findClose(one);
    if (!dos::findFirst(otherPath, dos::AllEntries, other)) {
        return false;
    }
    dos::findClose(other);
    // Both searches report the entry's 8.3 name, which is the same whichever name found it.
    return one.shortName == other.shortName;
}

Fault keepAsBackup(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    const std::string backup = folder + backupFileName(name);
    if (sameEntry(path, backup)) {
        return Fault{dos::FileExists};
    }
    if (dos::exists(backup)) {
        // A failed removal ends here, before the file itself is touched.
        if (const Fault fault = dosFault(dos::remove(backup))) {
            return fault;
        }
    }
    return dosFault(dos::rename(path, backup));
}

} // namespace filedeck
