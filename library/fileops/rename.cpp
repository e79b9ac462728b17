// Renaming a file within its folder: the user picks it in the file selector, confirms a
// protected one, types the new name, and decides what happens to a file that has it already.
#include "filedeck3/exports.h"
#include "fileops/keep_backup.h"
#include "fileops/new_name.h"
#include "frame/dos_calls.h"
#include "frame/folder_listing.h"
#include "frame/hourglass.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/trap.h"
#include "win/dos.h"
#include "win/mmsystem.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>

namespace {

using namespace filedeck;

constexpr std::size_t BUFFER = 261; // 260 characters and the NUL
constexpr std::int16_t LONGEST_NEW_NAME = 12;

const char* const KIND_TEXTS[] = {"",          "read only file", "hidden file", "system file",
                                  "disk name", "directory"};

struct Chosen {
    std::string name;
    int kind = 0;
};

Chosen chooseFile(LPCSTR initialFolder, LONG screenWidth, LONG top) {
    LibraryState& state = libraryState();
    std::array<char, BUFFER> folder{};
    std::array<char, BUFFER> name{};
    if (initialFolder != nullptr) {
        std::strncpy(folder.data(), initialFolder, BUFFER - 1);
    }
    const auto kind = FILESELECT(folder.data(), name.data(), state.currentTitle.c_str(), "*",
                                 screenWidth, top, 2);
    state.currentFolder = folder.data();
    return {name.data(), static_cast<int>(kind)};
}

// "NAME is a <line>kind.<line>" and the rest of a protected entry's message.
std::string protectedText(const Chosen& chosen, std::string_view rest) {
    const std::string& lineBreak = libraryState().lineBreak;
    return upperAnsi(chosen.name) + " is a " + lineBreak + KIND_TEXTS[chosen.kind] + "." +
           lineBreak + std::string(rest);
}

// Whether the user goes on with a protected entry; classes 3 to 5 are never renamed.
bool mayRename(const Chosen& chosen) {
    if (chosen.kind == 1 || chosen.kind == 2) {
        return showMessage(protectedText(chosen, "Are you sure?"), MessageKind::YesNo) == IDYES;
    }
    if (chosen.kind >= 3 && chosen.kind <= 5) {
        showMessage(protectedText(chosen, "Cannot " + libraryState().currentTitle + "!"),
                    MessageKind::Information);
        return false;
    }
    return true;
}

std::string askForNewName(const std::string& name, LONG top) {
    const LibraryState& state = libraryState();
    // The default may be a long name beyond the 12 typed characters; it comes back whole.
    std::array<char, BUFFER> text{};
    std::strncpy(text.data(), name.c_str(), BUFFER - 1);
    const std::string caption = state.currentTitle + " ... " + name;
    const std::string heading = "Location ... " + ampersandsDoubled(shortFolderText(36));
    INPUT_STRING(caption.c_str(), heading.c_str(),
                 "Enter NEW Filename [max: 12 CHR$]: ", text.data(), LONGEST_NEW_NAME, 440, top);
    return text.data();
}

enum class Target { Cleared, Renamed, Kept };

// Makes room for the new name where a file has it, or (Renamed) does the whole rename.
Checked<Target> clearTarget(const std::string& folder, const std::string& name,
                            const std::string& newName) {
    MessageBeep(0);
    const int answer =
        showMessage(upperAnsi(newName) + " already exists! Back it up?", MessageKind::YesNoCancel);
    if (answer == IDYES) {
        // The chosen file is the older backup itself (b.bak renamed b.txt): it takes the new
        // name as the old file takes the backup name, in place of deleting it first.
        const std::string backup = folder + backupFileName(newName);
        if (sameEntry(folder + name, backup)) {
            if (const Fault fault =
                    dosFault(dos::replace(folder + name, folder + newName, backup))) {
                return fault;
            }
            return Target::Renamed;
        }
        if (const Fault fault = keepAsBackup(folder, newName)) {
            return fault;
        }
        return Target::Cleared;
    }
    if (answer == IDNO) {
        if (const Fault fault = dosFault(dos::remove(folder + newName))) {
            return fault;
        }
        return Target::Cleared;
    }
    return Target::Kept;
}

Fault renameBody(LPCSTR initialFolder, LONG screenWidth, LONG top) {
    LibraryState& state = libraryState();
    const Chosen chosen = chooseFile(initialFolder, screenWidth, top);
    if (chosen.name.empty()) {
        showMessage("Nothing chosen or " + state.currentTitle + " aborted!",
                    MessageKind::Information);
        return Fault::none();
    }
    if (!mayRename(chosen)) {
        return Fault::none();
    }
    const std::string newName = askForNewName(chosen.name, top);
    if (newName.empty()) {
        showMessage("NO name entered or " + state.currentTitle + " aborted!",
                    MessageKind::Information);
        return Fault::none();
    }
    if (upperAnsi(newName) == upperAnsi(chosen.name)) {
        return Fault::none();
    }
    // A name that would move the file out of its folder is refused before anything changes.
    const std::string folder = state.currentFolder;
    if (const auto problem = newNameProblem(folder, newName, state.lineBreak)) {
        showMessage(*problem, MessageKind::Information);
        return Fault::none();
    }
    // Its own 8.3 or long name: the same file, not another one that would have to make way
    // (No at the backup question deleted the very file).
    if (sameEntry(folder + chosen.name, folder + newName)) {
        return Fault::none();
    }
    std::optional<Hourglass> hourglass;
    Target target = Target::Cleared;
    if (dos::exists(folder + newName)) {
        hourglass.emplace();
        auto cleared = clearTarget(folder, chosen.name, newName);
        if (!cleared.ok()) {
            return cleared.fault();
        }
        target = cleared.value();
    }
    if (target == Target::Kept) {
        return Fault::none();
    }
    if (target == Target::Cleared) {
        if (const Fault fault = dosFault(dos::rename(folder + chosen.name, folder + newName))) {
            return fault;
        }
    }
    showMessage(upperAnsi(chosen.name) + " renamed " + upperAnsi(newName) + "!",
                MessageKind::Information);
    return Fault::none();
}

} // namespace

LONG RENAME(LPCSTR initialFolder, LONG screenWidth, LONG top) {
    libraryState().currentTitle = "ReName File";
    if (const Fault fault = renameBody(initialFolder, screenWidth, top)) {
        recoverFromFault(fault, 0);
    }
    return 0;
}
