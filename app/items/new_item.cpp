// New items: the entry form in its OK and Cancel mode, the duplicate check per kind, and the
// append to the active index.
#include "items/new_item.h"

#include "items/entry_form.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/index_store.h"

#include <algorithm>
#include <string>

namespace vellory {

namespace {

enum class Answer { Ok, Cancel };

// Runs the form's answer loop until the user leaves it.
Answer answerOf(EntryForm& form) {
    for (;;) {
        const FormEvent event = form.poll();
        if (event.altKey('O')) {
            playDing();
            form.showPressed(IDOK);
            return Answer::Ok;
        }
        if (event.altKey('C') || event.altKey(VK_F4) || event.closeRequested) {
            MessageBeep(0);
            form.showPressed(IDCANCEL);
            return Answer::Cancel;
        }
        if (event.command == IDOK) {
            playDing();
            return Answer::Ok;
        }
        if (event.command == IDCANCEL) {
            MessageBeep(0);
            return Answer::Cancel;
        }
        if (event.is(WM_TIMER)) {
            updateClock();
        } else if (event.is(WM_RBUTTONDOWN)) {
            MessageBeep(0);
            waitMouseRelease();
            return Answer::Cancel;
        }
    }
}

// Web sites are told apart by their Address, e-mail items by Name and Address together; the
// comparison is exact on the space-filled fields.
bool isDuplicate(const IndexStore& store, const IndexEntry& item) {
    const std::size_t compared = store.activeKind == IndexKind::WebSites ? 60 : 120;
    const std::size_t from = store.activeKind == IndexKind::WebSites ? 60 : 0;
    const std::string_view key = item.text().substr(from, compared);
    const auto entries = store.entries(store.activeKind);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const IndexEntry& e) { return e.text().substr(from, compared) == key; });
}

void refuseFullIndex(ShellState& shell) {
    MessageBeep(0);
    showStatusMessage(shell.operationName + " - No room left for another item!", shell.colours.red,
                      35, shell.icons.hand);
}

} // namespace

void newItemCommand(ShellState& shell, IndexStore& store) {
    shell.operationName += store.vocabulary().captionSuffix;
    if (!store.hasRoom()) {
        refuseFullIndex(shell);
        return;
    }
    auto form = EntryForm::open(shell, FormMode::NewItem, store.count() + 1);
    if (!form) {
        MessageBeep(0);
        return;
    }
    playDing();
    if (answerOf(*form) == Answer::Cancel) {
        MessageBeep(0);
        return;
    }
    const std::string name = form->text(Field::Name);
    const std::string address = form->text(Field::Address);
    if (name.empty() || address.empty()) {
        MessageBeep(0);
        return;
    }
    const IndexEntry item = makeEntry(name, address, form->text(Field::What));
    if (isDuplicate(store, item)) {
        MessageBeep(0);
        const std::string message(store.vocabulary().duplicateMessage);
        const std::string caption = shell.title + " - " + shell.operationName;
        BWCCMessageBox(shell.mainWindow, message.c_str(), caption.c_str(),
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    store.append(item);
}

} // namespace vellory
