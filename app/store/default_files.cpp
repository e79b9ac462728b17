#include "store/default_files.h"

#include "shell/shell_state.h"
#include "store/index_loader.h"
#include "store/index_store.h"
#include "win/dos.h"

#include <string>

namespace vellory {

void offerDefaultIndexFiles(ShellState& shell, IndexStore& store) {
    const std::string web =
        shell.workingFolder + std::string(vocabularyOf(IndexKind::WebSites).defaultFileName);
    const std::string email =
        shell.workingFolder + std::string(vocabularyOf(IndexKind::EmailAddresses).defaultFileName);
    store.setFilePath(IndexKind::WebSites, web);
    store.setFilePath(IndexKind::EmailAddresses, email);

    const bool webExists = dos::exists(web);
    const bool emailExists = dos::exists(email);
    if (!webExists && !emailExists) {
        return;
    }
    const int answer = BWCCMessageBox(shell.mainWindow, "IDX-file(s) exist; load?",
                                      shell.title.c_str(), MB_ICONQUESTION | MB_YESNO);
    if (answer != IDYES) {
        return;
    }
    if (webExists) {
        store.currentFile = web;
        loadIndexFile(shell, store);
    }
    if (emailExists) {
        store.currentFile = email;
        loadIndexFile(shell, store);
    }
}

} // namespace vellory
