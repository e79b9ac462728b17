// The entry form: the one dialog in which the user types or edits an item's three fields. It
// opens for a new item (OK, Cancel) or for modifying one (Yes, No, Abort); the caller runs
// the answer loop with poll() and closes the form by letting it go.
#pragma once

#include "store/index_entry.h"

#include "win/windows.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vellory {

struct ShellState;

enum class FormMode { NewItem, Modify };

constexpr int kItemNumberLine = 1000;
constexpr int kNameField = 1004;
constexpr int kAddressField = 1005;
constexpr int kWhatField = 1006;

// One pass of an answer loop: the message taken, and what it made the form's buttons or its
// close request say.
struct FormEvent {
    bool any = false; // false when the queue was empty
    MSG msg{};
    std::optional<int> command; // a button, or Enter and Esc as commands 1 and 2
    bool closeRequested = false;

    bool is(UINT message) const { return any && msg.message == message; }
    bool altKey(WPARAM key) const { return is(WM_SYSKEYDOWN) && msg.wParam == key; }
};

class EntryForm {
  public:
    // Builds and shows the form; a waiting pending address goes into the Address field and
    // is used up. Nothing when the window cannot be made.
    static std::optional<EntryForm> open(ShellState& shell, FormMode mode, int itemNumber);
    ~EntryForm();
    EntryForm(EntryForm&&) noexcept;
    EntryForm& operator=(EntryForm&&) = delete;
    EntryForm(const EntryForm&) = delete;
    EntryForm& operator=(const EntryForm&) = delete;

    HWND window() const;
    std::string text(Field field) const;
    void setText(Field field, std::string_view text);
    void focus(Field field);
    // Takes at most one message without waiting; the form gets the dialog keys first.
    FormEvent poll();
    // Shows a button pushed in for a moment, as a click on it would.
    void showPressed(int button);

    struct State;

  private:
    explicit EntryForm(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

// Returns once no mouse button is held down.
void waitMouseRelease();

} // namespace vellory
