// Xlib's side of the clipboard: the connection of our own, shared by the clipboard's reader
// and by the hand-over of our text at the end. Only for the X11 video driver.
#pragma once

#include "x11_clipboard.h"

#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace platform {

struct X11Clipboard::Connection {
    Display* display = nullptr; // ours
    Display* sdlDisplay = nullptr;
    Window window = 0; // ours, never mapped: owners write their answers to its properties
    Atom clipboard = 0, utf8 = 0, incr = 0;
    // For the hand-over: the desktop's clipboard manager and what is asked of it or of us.
    Atom manager = 0, saveTargets = 0, targets = 0, multiple = 0, atomPair = 0, timestamp = 0;
    Atom now = 0; // a property of our window written to learn the server's time
    // Each request names a property of its own, so that a late answer to a request already
    // given up is not taken for the answer to the next.
    std::array<Atom, 8> properties{};
    std::size_t requests = 0;
    Window sdlOwner = 0; // SDL's window that took the clipboard, while it may still hold it
    std::string sdlText;
    // The display tells of every change of the clipboard's owner (XFixes), when it can: a text
    // just read is then given again to a read right after it, from the same owner with no
    // change between (a program asks whether there is a text, then takes it).
    int ownerChange = -1; // the event's number; -1 without XFixes
    bool ownerChanged = false;
    struct Read {
        Window owner = 0;
        std::string utf8;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<Read> lastRead;
    Time ownedSince = 0; // our window holds the clipboard for the hand-over since then

    ~Connection() {
        if (!display)
            return;
        if (window)
            XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
};

namespace x11 {

using Clock = std::chrono::steady_clock;

// The next event of our connection; news of a change of the clipboard's owner is noted.
inline XEvent nextEvent(X11Clipboard::Connection& c) {
    XEvent e;
    XNextEvent(c.display, &e);
    if (e.type == c.ownerChange)
        c.ownerChanged = true;
    return e;
}

// The first event of our connection that `wanted` accepts, before the deadline; the others
// are of no further use to the caller.
template <typename Wanted>
std::optional<XEvent> awaitEvent(X11Clipboard::Connection& c, const X11Clipboard::Wait& wait,
                                 Clock::time_point deadline, Wanted wanted) {
    for (;;) {
        while (XPending(c.display) > 0) {
            XEvent e = nextEvent(c);
            if (wanted(e))
                return e;
        }
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        wait(ConnectionNumber(c.display), static_cast<int>(left.count()));
    }
}

} // namespace x11
} // namespace platform
