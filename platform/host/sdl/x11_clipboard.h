// The X11 clipboard read on a connection of our own, beside SDL's.
//
// SDL's own read waits about a second for the clipboard's owner; when a busy owner answers
// later, SDL reports no text and takes the clipboard over with an empty one, so the desktop's
// text is lost. Here the owner is asked as any desktop program asks it, and given time.
//
// Our own text would end with the program, since an X11 selection lives only as long as its
// owner; at the end it is handed to the desktop's clipboard manager, where there is one.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class X11Clipboard {
  public:
    // Waits until the descriptor has data or the milliseconds have passed; the caller keeps its
    // window alive meanwhile.
    using Wait = std::function<void(int fd, int ms)>;

    // For a window on X11: a connection of its own to the window's display. Nothing for any
    // other video driver, or when the display cannot be opened a second time.
    static std::unique_ptr<X11Clipboard> open(SDL_Window* window);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // SDL has just taken the clipboard for this text (UTF-8): while SDL's window owns it, a read
    // answers with the text without asking the display.
    void tookOver(std::string utf8);
    // The clipboard's text as UTF-8; nothing when nobody owns the clipboard, the owner has no
    // text, or it gave no answer within the limit.
    std::optional<std::string> text(const Wait& wait);

    // How long an owner may stay silent: before its answer, and between the pieces of a large
    // text.
    static constexpr std::chrono::milliseconds answerLimit{5000};
    // A read this soon after the last one, from the same owner with no change of owner between,
    // is given the same text without asking again; not later, since an owner may also change
    // its text without taking the clipboard anew.
    static constexpr std::chrono::milliseconds rereadAfter{1000};
    // A text beyond this size is taken up to it.
    static constexpr std::size_t sizeLimit = 64u << 20;

    // What becomes of our text on the clipboard at the end.
    enum class HandOver {
        NotOurs,   // the clipboard holds no text of ours: none was put, or another's came since
        NoManager, // the desktop has no clipboard manager: the text ends with the program
        Pending,   // our own window holds the text; the manager is still to be asked
        Kept,      // the desktop's clipboard manager holds it now
        Refused,   // the manager would not keep it
        Silent,    // the manager gave no word within the limit
    };
    // The program ends. While SDL's window still holds our text and the desktop has a
    // clipboard manager, our own window takes the clipboard over with the text, so that SDL's
    // window may go first: Pending then.
    HandOver prepareHandOver(const Wait& wait);
    // After Pending: asks the manager to keep the text, answers its requests, and waits for
    // its word, up to the limit.
    HandOver handOver(const Wait& wait);
    // How long the end waits for a manager that says nothing.
    static constexpr std::chrono::milliseconds handOverLimit{2000};

    struct Connection; // Xlib's side, apart from this header

  private:
    explicit X11Clipboard(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> c_;
};

} // namespace platform
