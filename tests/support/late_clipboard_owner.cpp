// A desktop program that owns the clipboard and answers every request for it late, as a busy
// or starved desktop program does. It prints what happens to it, one line each:
//   owned               it holds the clipboard now
//   asked TARGET        a request for TARGET has come
//   answered TARGET     it has answered a request for TARGET (after the delay)
//   refused TARGET      it has refused one, for a target it does not offer
//   lost                another program took the clipboard; it ends then
// Usage: late_clipboard_owner DELAY_MS TEXT [STRING]   (DISPLAY names the display)
// The text's bytes are sent as they are, as UTF8_STRING or STRING; with STRING given, as STRING
// only, as programs older than UTF-8 do.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

void say(const char* what, const char* detail = nullptr) {
    std::printf(detail ? "%s %s\n" : "%s\n", what, detail);
    std::fflush(stdout);
}

// The answer's property: the one asked for, or the target itself for an old requestor.
Atom answer(Display* display, const XSelectionRequestEvent& request, const std::string& text,
            bool stringOnly) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom targets = XInternAtom(display, "TARGETS", False);
    Atom property = request.property != None ? request.property : request.target;
    if (request.target == targets) {
        Atom offered[] = {targets, XA_STRING, utf8};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), stringOnly ? 2 : 3);
        return property;
    }
    if (request.target != XA_STRING && (stringOnly || request.target != utf8))
        return None;
    XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    return property;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "STRING")) {
        std::fprintf(stderr, "usage: %s DELAY_MS TEXT [STRING]\n", argv[0]);
        return 2;
    }
    const bool stringOnly = argc == 4;
    const auto delay = std::chrono::milliseconds(std::atoi(argv[1]));
    const std::string text = argv[2];
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 1;
    say("owned");
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionClear) {
            say("lost");
            return 0;
        }
        if (event.type != SelectionRequest)
            continue;
        const XSelectionRequestEvent request = event.xselectionrequest;
        char* name = XGetAtomName(display, request.target);
        say("asked", name);
        std::this_thread::sleep_for(delay);
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = answer(display, request, text, stringOnly);
        reply.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
        say(reply.xselection.property != None ? "answered" : "refused", name);
        XFree(name);
    }
}
