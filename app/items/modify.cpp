// Modify: every item whose Name or Address holds the typed text is offered in the entry
// form, one after the other; Yes keeps the edited fields, No leaves the item, Abort stops.
#include "items/modify.h"

#include "items/entry_form.h"
#include "items/search_key.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/ansi_text.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <string>

namespace vellory {

namespace {

enum class Answer { Yes, No, Abort };

Answer answerOf(EntryForm& form) {
    for (;;) {
        updateClock();
        const FormEvent event = form.poll();
        if (event.altKey('Y') || event.command == IDYES) {
            playDing();
            if (event.altKey('Y')) {
                form.showPressed(IDYES);
            }
            return Answer::Yes;
        }
        if (event.altKey('N') || event.command == IDNO) {
            playDing();
            if (event.altKey('N')) {
                form.showPressed(IDNO);
            }
            return Answer::No;
        }
        if (event.altKey('A') || event.altKey(VK_F4) || event.closeRequested) {
            MessageBeep(0);
            form.showPressed(IDABORT);
            return Answer::Abort;
        }
        if (event.command == IDABORT) {
            MessageBeep(0);
            return Answer::Abort;
        }
        if (event.is(WM_RBUTTONDOWN)) {
            MessageBeep(0);
            waitMouseRelease();
            return Answer::Abort;
        }
    }
}

// The form's fields as the new record; an emptied Name marks the item deleted and keeps the
// rest of the old Name. Nothing when the Address was emptied.
std::optional<IndexEntry> editedRecord(const EntryForm& form, std::string_view oldName) {
    const std::string address = form.text(Field::Address);
    if (address.empty()) {
        return std::nullopt;
    }
    std::string name = form.text(Field::Name);
    if (name.empty()) {
        name = oldName;
        name[0] = static_cast<char>(DeletedMark);
    }
    return makeEntry(name, address, form.text(Field::What));
}

// Offers item i in the form; false when the user aborted the walk.
bool offerItem(ShellState& shell, IndexStore& store, std::int32_t i, Field field) {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const IndexEntry item = store.entry(i);
    const std::string oldName(item.field(Field::Name));
    auto form = EntryForm::open(shell, FormMode::Modify, i + 1);
    if (!form) {
        MessageBeep(0);
        return false;
    }
    for (Field f : {Field::Name, Field::Address, Field::What}) {
        form->setText(f, trimSpaces(item.field(f)));
    }
    form->focus(field);
    playDing();
    const Answer answer = answerOf(*form);
    if (answer == Answer::Yes) {
        if (const auto edited = editedRecord(*form, oldName)) {
            store.replace(i, *edited);
        } else {
            MessageBeep(0);
        }
    } else {
        MessageBeep(0);
    }
    form.reset();
    // As the library's dialogs leave it when they close.
    const int index = COLOR_GRAYTEXT;
    const COLORREF lightGrey = shell.colours.lightGrey;
    SetSysColors(1, &index, &lightGrey);
    return answer != Answer::Abort;
}

} // namespace

void modifyCommand(ShellState& shell, IndexStore& store, Field field) {
    int presented = 0;
    playDing();
    const auto key = askSearchKey(shell, store, field);
    if (!key) {
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    for (std::int32_t i = 0; i < store.count(); ++i) {
        showStatusMessage("CheckIng ... File #" + std::to_string(i + 1), shell.colours.darkRed, 0,
                          shell.icons.asterisk);
        if (!matchesKey(*key, store.entry(i), field)) {
            continue;
        }
        ++presented;
        if (!offerItem(shell, store, i, field)) {
            break;
        }
        SetCursor(LoadCursor(nullptr, IDC_WAIT));
    }
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (presented == 0) {
        MessageBeep(0);
        showStatusMessage("No matches found!", shell.colours.red, 18, shell.icons.hand);
        return;
    }
    showStatusMessage(std::to_string(presented) + " matches to " + toUpperAnsi(*key) + " found!",
                      shell.colours.blue, 18, shell.icons.asterisk);
    store.setModified(store.activeKind, true);
}

} // namespace vellory
