#include "shell/ask_choice.h"

#include "shell/shell_state.h"

#include "win/windows.h"

#include <string>

namespace vellory {

namespace {

// Choices are numbered from 1; the title needs a command of its own that no choice can
// have, so that picking it can be told apart from a choice.
constexpr UINT kTitleCommand = 0x7FFF;

class PopupMenu {
  public:
    PopupMenu() : menu_(CreatePopupMenu()) {}
    ~PopupMenu() {
        if (menu_) {
            DestroyMenu(menu_);
        }
    }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    HMENU get() const { return menu_; }

  private:
    HMENU menu_;
};

} // namespace

int askChoice(std::string_view popupText) {
    const ShellState& s = shellState();
    PopupMenu popup;
    if (!popup.get()) {
        return 0;
    }
    UINT command = kTitleCommand;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = popupText.find('|', start);
        const std::string line(popupText.substr(start, bar - start));
        AppendMenu(popup.get(), MF_STRING, command, line.c_str());
        command = command == kTitleCommand ? 1 : command + 1;
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    const int chosen = TrackPopupMenu(
        popup.get(), TPM_CENTERALIGN | TPM_VCENTERALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD,
        s.screenWidth / 2, s.mainHeight / 2, 0, s.mainWindow, nullptr);
    return chosen == static_cast<int>(kTitleCommand) ? 0 : chosen;
}

} // namespace vellory
