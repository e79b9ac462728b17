#include "frame/messages.h"

#include "frame/library_state.h"
#include "win/bwcc.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/resources.h"
#include "win/user.h"

#include <string>

namespace filedeck {

namespace {

constexpr std::size_t LONGEST_MESSAGE = 255;

} // namespace

int showMessage(std::string_view text, MessageKind kind) {
    LibraryState& state = libraryState();
    state.messageText = text.substr(0, LONGEST_MESSAGE);
    return BWCCMessageBox(nullptr, state.messageText.c_str(), state.currentTitle.c_str(),
                          static_cast<UINT>(kind));
}

void showErrorBox(int dosError) {
    LibraryState& state = libraryState();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // The trapped body has returned by now, so the files it opened are closed already.
    MessageBeep(0);
    const std::string text =
        "Error #" + std::to_string(dosError) + state.lineBreak + dos::errorText(dosError);
    showMessage(text, MessageKind::Information);
}

} // namespace filedeck
