#include "items/entry_form.h"

#include "shell/dialog_look.h"
#include "shell/shell_state.h"
#include "shell/window_class.h"
#include "store/ansi_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace vellory {

namespace {

constexpr const char* kFormClass = "VelloryEntryForm";
constexpr int kWidth = 360;
constexpr int kHeight = 220;
constexpr DWORD kTickMs = 55;
constexpr int kPressedTicks = 6;

struct ButtonPlace {
    int id;
    int x;
};

constexpr std::array<ButtonPlace, 2> kNewItemButtons{{{IDOK, 75}, {IDCANCEL, 210}}};
constexpr std::array<ButtonPlace, 3> kModifyButtons{{{IDYES, 76}, {IDNO, 148}, {IDABORT, 220}}};

int fieldId(Field field) {
    switch (field) {
    case Field::Name:
        return kNameField;
    case Field::Address:
        return kAddressField;
    case Field::What:
        break;
    }
    return kWhatField;
}

// A fetched address as the one line the field holds: its line ends become blanks, since a
// line end in a record would split the item over two lines of the index file. It is cut to
// the field's width, as a paste into the field is, so that the field shows what OK keeps.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    text.resize(std::min(text.size(), fieldSlice(Field::Address).width));
    return text;
}

} // namespace

struct EntryForm::State : DialogParts {
    // What the form's procedure saw during the current poll.
    std::optional<int> command;
    bool closeRequested = false;
};

namespace {

EntryForm::State* stateOf(HWND window) {
    return reinterpret_cast<EntryForm::State*>(GetWindowLong(window, GWL_USERDATA));
}

LRESULT formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EntryForm::State* s = stateOf(window);
    if (s != nullptr) {
        if (auto answer = answerDialogLook(s->look, window, message, wParam, lParam)) {
            return *answer;
        }
        switch (message) {
        case WM_ACTIVATE:
            // The dialog manager gives the focus back to the control that had it; activation
            // alone would put it on the window itself, where typed keys go nowhere.
            return DefDlgProc(window, message, wParam, lParam);
        case WM_COMMAND:
            // Button clicks; Enter and Esc come as commands 1 and 2. Edit notifications are not
            // answers.
            if (HIWORD(lParam) == BN_CLICKED) {
                s->command = static_cast<int>(LOWORD(wParam));
            }
            return 0;
        case WM_CLOSE:
            s->closeRequested = true;
            return 0;
        default:
            break;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

HWND addControl(HWND form, const char* windowClass, int id, const char* text, ControlPlace place,
                DWORD style, HFONT font) {
    return addDialogControl(form, windowClass, id, text, place, style, font);
}

void addFields(HWND form, HFONT font) {
    const DWORD label = SS_RIGHT;
    const DWORD field = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    addControl(form, "Static", 1001, "Name:", {10, 44, 72, 16}, label, font);
    addControl(form, "Static", 1002, "Address:", {10, 74, 72, 16}, label, font);
    addControl(form, "Static", 1003, "What?:", {10, 104, 72, 16}, label, font);
    addControl(form, "edit", kNameField, "", {88, 42, 248, 18}, field, font);
    addControl(form, "edit", kAddressField, "", {88, 72, 248, 18}, field, font);
    addControl(form, "edit", kWhatField, "", {88, 102, 248, 18}, field, font);
}

void addButtons(HWND form, FormMode mode, HFONT font) {
    auto add = [&](const auto& buttons) {
        for (const ButtonPlace& b : buttons) {
            addControl(form, "BorBtn", b.id, "", {b.x, 140, 64, 40}, BS_PUSHBUTTON | WS_TABSTOP,
                       font);
        }
    };
    if (mode == FormMode::NewItem) {
        add(kNewItemButtons);
    } else {
        add(kModifyButtons);
    }
}

} // namespace

EntryForm::EntryForm(std::unique_ptr<State> state) : state_(std::move(state)) {}
EntryForm::EntryForm(EntryForm&&) noexcept = default;
EntryForm::~EntryForm() = default;

std::optional<EntryForm> EntryForm::open(ShellState& shell, FormMode mode, int itemNumber) {
    registerWindowClass(shell.instance, kFormClass, formProc);
    auto state = std::make_unique<State>();
    const std::string caption = shell.title + " - " + shell.operationName;
    // Owned by the main window, so that a click on it does not bury the form behind it.
    state->window = CreateWindow(kFormClass, caption.c_str(), WS_POPUP | WS_CAPTION,
                                 (shell.screenWidth - kWidth) / 2, shell.clientTop + 50, kWidth,
                                 kHeight, shell.mainWindow, nullptr, shell.instance, nullptr);
    if (state->window == nullptr) {
        return std::nullopt;
    }
    HWND form = state->window;
    state->font = createDialogFont();
    SendMessage(form, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    const std::string number = " #" + std::to_string(itemNumber);
    HWND numberLine = addControl(form, "Static", kItemNumberLine, number.c_str(), {10, 5, 160, 16},
                                 SS_LEFT, state->font);
    addFields(form, state->font);
    addButtons(form, mode, state->font);
    state->takeLook(shell.colours);
    SetWindowLong(form, GWL_USERDATA, reinterpret_cast<LONG_PTR>(state.get()));
    SendMessage(numberLine, WM_SETFONT, reinterpret_cast<WPARAM>(shell.fonts.clockFont), FALSE);
    EntryForm entry(std::move(state));
    if (!shell.pendingAddress.empty()) {
        entry.setText(Field::Address, oneLine(shell.pendingAddress));
        shell.pendingAddress.clear();
    }
    for (Field field : {Field::Name, Field::Address, Field::What}) {
        SendMessage(GetDlgItem(form, fieldId(field)), EM_LIMITTEXT, fieldSlice(field).width, 0);
    }
    ShowWindow(form, SW_SHOW);
    UpdateWindow(form);
    entry.focus(Field::Name);
    return entry;
}

HWND EntryForm::window() const {
    return state_->window;
}

std::string EntryForm::text(Field field) const {
    HWND control = GetDlgItem(state_->window, fieldId(field));
    std::string text(static_cast<std::size_t>(GetWindowTextLength(control)), '\0');
    if (!text.empty()) {
        GetWindowText(control, text.data(), static_cast<int>(text.size()) + 1);
    }
    return text;
}

void EntryForm::setText(Field field, std::string_view text) {
    const std::string copy = nulsAsBlanks(text);
    SetWindowText(GetDlgItem(state_->window, fieldId(field)), copy.c_str());
}

void EntryForm::focus(Field field) {
    SetFocus(GetDlgItem(state_->window, fieldId(field)));
}

FormEvent EntryForm::poll() {
    FormEvent event;
    if (!PeekMessage(&event.msg, nullptr, 0, 0, PM_REMOVE)) {
        return event;
    }
    event.any = true;
    state_->command.reset();
    state_->closeRequested = false;
    // The form has no menu and no mnemonics: an Alt key is an answer or nothing, and the
    // character the dialog keys make of it would only beep as a menu key.
    if (event.msg.message == WM_SYSCHAR) {
        return event;
    }
    if (!IsDialogMessage(state_->window, &event.msg)) {
        TranslateMessage(&event.msg);
        DispatchMessage(&event.msg);
    }
    if (event.msg.message == WM_SYSKEYDOWN && event.msg.wParam >= 'A' && event.msg.wParam <= 'Z') {
        // Taken now: the answer may end the loop before the next poll would drop it.
        MSG character{};
        PeekMessage(&character, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
    }
    event.command = state_->command;
    event.closeRequested = state_->closeRequested;
    return event;
}

void EntryForm::showPressed(int button) {
    HWND control = GetDlgItem(state_->window, button);
    if (control == nullptr) {
        return;
    }
    SendMessage(control, BM_SETSTATE, TRUE, 0);
    UpdateWindow(control);
    Sleep(kPressedTicks * kTickMs);
}

void waitMouseRelease() {
    const auto down = [] {
        return ((GetAsyncKeyState(VK_LBUTTON) | GetAsyncKeyState(VK_RBUTTON) |
                 GetAsyncKeyState(VK_MBUTTON)) &
                0x8000) != 0;
    };
    while (down()) {
        Sleep(1);
    }
}

} // namespace vellory
