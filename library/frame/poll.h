// One poll of the message queue as the library's dialog loops see it.
#pragma once

#include "win/types.h"

#include <optional>

namespace filedeck {

struct PolledEvent {
    bool any = false; // false when the queue was empty
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND window = nullptr;
    DWORD time = 0;
    POINT pt{};

    bool is(UINT m) const { return any && message == m; }
    // For a command: the control identifier and the notification code.
    int command() const { return static_cast<int>(LOWORD(wParam)); }
    int notification() const { return static_cast<int>(HIWORD(lParam)); }
};

// Takes at most one message without waiting. Open dialogs get the dialog keyboard first;
// otherwise it is translated and dispatched. When that makes a control of a library window
// send a command, or a library window ask to be closed or repainted, the poll reports that
// instead of the queued message.
PolledEvent pollEvent();

// Removes the characters that the poll's translation queued for a key: a key that ends a
// dialog must not reach the program's own loop as a typed command afterwards.
void dropCharacterOf(const PolledEvent& key);

// Called by the library's window procedures: what the current poll reports.
void reportToPoll(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The ways out shared by the dialogs with OK and Cancel buttons.
enum class DialogExit { Ok, Cancel };
// Alt+O, Alt+C, Alt+F4 (also as the dialog's close request), command 1 or 2, the right
// mouse button; the Alt keys press the button on the screen. Nothing for any other event.
std::optional<DialogExit> okCancelReaction(const PolledEvent& event, int dialogNumber);

} // namespace filedeck
