// The X11 clipboard read on a connection of our own, beside SDL's.
//
// SDL's own read waits about a second for the clipboard's owner; when a busy owner answers
// later, SDL reports no text and takes the clipboard over with an empty one, so the desktop's
// text is lost. Here the owner is asked as any desktop program asks it, and given time.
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

    struct Connection; // Xlib's side, apart from this header

  private:
    explicit X11Clipboard(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> c_;
};

} // namespace platform
