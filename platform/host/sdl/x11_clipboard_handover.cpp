// Our text on the X11 clipboard outlives the program through the desktop's clipboard manager,
// as the freedesktop.org convention has it: the manager (the owner of CLIPBOARD_MANAGER) is
// asked to convert that selection to SAVE_TARGETS; it then converts the clipboard to the
// targets we offer, takes the clipboard over with what it got, and tells us it is done.
#include "x11_clipboard.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include "ansi.h"
#include "x11_connection.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using x11::awaitEvent;
using x11::Clock;

// A text too large for one property goes in pieces (INCR): the next piece once the requestor
// has deleted the last, a piece of no length at the end.
struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    const std::string* bytes = nullptr;
    std::size_t sent = 0;
};

// Our window's side of the clipboard while it holds our text for the manager.
class Owner {
  public:
    explicit Owner(X11Clipboard::Connection& c)
        : c_(c), latin1_(latin1FromUtf8(c.sdlText)), piece_(pieceSize(c.display)) {}

    void answer(const XSelectionRequestEvent& request) {
        // An old requestor names no property: the target's name is used then.
        const Atom property = request.property != None ? request.property : request.target;
        bool done = false;
        if (request.selection == c_.clipboard && request.owner == c_.window)
            done = request.target == c_.multiple
                       ? request.property != None && convertEach(request.requestor, property)
                       : convert(request.requestor, request.target, property);
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = c_.display;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.property = done ? property : None;
        reply.xselection.time = request.time;
        XSendEvent(c_.display, request.requestor, False, NoEventMask, &reply);
        XFlush(c_.display);
    }

    void nextPiece(const XPropertyEvent& deleted) {
        auto t = std::find_if(transfers_.begin(), transfers_.end(), [&](const Transfer& t) {
            return t.requestor == deleted.window && t.property == deleted.atom;
        });
        if (t == transfers_.end())
            return;
        const std::size_t n = std::min(piece_, t->bytes->size() - t->sent);
        XChangeProperty(c_.display, t->requestor, t->property, t->type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(t->bytes->data() + t->sent),
                        static_cast<int>(n));
        t->sent += n;
        if (n == 0) {
            const Window requestor = t->requestor;
            transfers_.erase(t);
            if (std::none_of(transfers_.begin(), transfers_.end(),
                             [&](const Transfer& o) { return o.requestor == requestor; }))
                XSelectInput(c_.display, requestor, NoEventMask);
        }
        XFlush(c_.display);
    }

  private:
    // The most bytes one request writes: well inside what the display takes at once.
    static std::size_t pieceSize(Display* display) {
        long units = XExtendedMaxRequestSize(display);
        if (units == 0)
            units = XMaxRequestSize(display);
        return std::clamp<std::size_t>(static_cast<std::size_t>(units) * 4 - 100, 4096, 256u << 10);
    }

    // Writes the clipboard as `target` to the requestor's property; false for a target we do
    // not offer.
    bool convert(Window requestor, Atom target, Atom property) {
        if (target == c_.targets) {
            const Atom offered[] = {c_.targets, c_.multiple, c_.timestamp, c_.utf8, XA_STRING};
            XChangeProperty(c_.display, requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered),
                            static_cast<int>(std::size(offered)));
            return true;
        }
        if (target == c_.timestamp) {
            const long since = static_cast<long>(c_.ownedSince);
            XChangeProperty(c_.display, requestor, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&since), 1);
            return true;
        }
        if (target == c_.utf8)
            return send(requestor, property, target, c_.sdlText);
        if (target == XA_STRING)
            return send(requestor, property, target, latin1_);
        return false;
    }

    // MULTIPLE: the property lists pairs of a target and the property for it; a pair whose
    // target we do not offer gets no property.
    bool convertEach(Window requestor, Atom property) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(c_.display, requestor, property, 0, 1 << 16, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) != Success)
            return false;
        std::vector<Atom> pairs;
        if (data && format == 32) // Xlib gives 32-bit items as longs
            pairs.assign(reinterpret_cast<const Atom*>(data),
                         reinterpret_cast<const Atom*>(data) + (count & ~1ul));
        if (data)
            XFree(data);
        if (pairs.empty())
            return false;
        bool refused = false;
        for (std::size_t i = 0; i < pairs.size(); i += 2) {
            if (pairs[i + 1] == None || !convert(requestor, pairs[i], pairs[i + 1])) {
                pairs[i + 1] = None;
                refused = true;
            }
        }
        if (refused)
            XChangeProperty(c_.display, requestor, property, type, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(pairs.data()),
                            static_cast<int>(pairs.size()));
        return true;
    }

    bool send(Window requestor, Atom property, Atom type, const std::string& bytes) {
        if (bytes.size() <= piece_) {
            XChangeProperty(c_.display, requestor, property, type, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
            return true;
        }
        // The requestor deletes each piece it has read: we hear of it on its window.
        XSelectInput(c_.display, requestor, PropertyChangeMask);
        const long size = static_cast<long>(bytes.size());
        XChangeProperty(c_.display, requestor, property, c_.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers_.push_back({requestor, property, type, &bytes, 0});
        return true;
    }

    X11Clipboard::Connection& c_;
    const std::string latin1_; // the text as STRING
    const std::size_t piece_;
    std::vector<Transfer> transfers_;
};

// The server's time now, which selections are taken with: a property written on our window
// comes back with it.
Time serverTime(X11Clipboard::Connection& c, const X11Clipboard::Wait& wait) {
    XChangeProperty(c.display, c.window, c.now, XA_INTEGER, 8, PropModeReplace, nullptr, 0);
    auto written =
        awaitEvent(c, wait, Clock::now() + X11Clipboard::handOverLimit, [&](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == c.window &&
                   e.xproperty.atom == c.now;
        });
    return written ? written->xproperty.time : CurrentTime;
}

// Errors that a requestor which goes away in the middle of its answer makes: Xlib's default
// handler would end the process with them, at its very end.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

X11Clipboard::HandOver X11Clipboard::prepareHandOver(const Wait& wait) {
    Connection& c = *c_;
    const auto ours = [&] {
        return c.sdlOwner != 0 && XGetSelectionOwner(c.display, c.clipboard) == c.sdlOwner;
    };
    if (!ours())
        return HandOver::NotOurs;
    if (XGetSelectionOwner(c.display, c.manager) == None)
        return HandOver::NoManager;
    // Taken before the last look at the owner: a program that takes the clipboard after that
    // look has a later time, and our claim with the earlier one is then set aside.
    const Time now = serverTime(c, wait);
    if (!ours())
        return HandOver::NotOurs;
    XSetSelectionOwner(c.display, c.clipboard, c.window, now);
    if (XGetSelectionOwner(c.display, c.clipboard) != c.window)
        return HandOver::NotOurs;
    c.ownedSince = now;
    return HandOver::Pending;
}

X11Clipboard::HandOver X11Clipboard::handOver(const Wait& wait) {
    Connection& c = *c_;
    Owner owner(c);
    XErrorHandler before = XSetErrorHandler(ignoreError);
    // The targets to keep, named in the request's property; the manager's word names that
    // property when it has kept them.
    const Atom kept[] = {c.utf8, XA_STRING};
    XChangeProperty(c.display, c.window, c.saveTargets, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kept),
                    static_cast<int>(std::size(kept)));
    XConvertSelection(c.display, c.manager, c.saveTargets, c.saveTargets, c.window, c.ownedSince);
    auto word = awaitEvent(c, wait, Clock::now() + handOverLimit, [&](const XEvent& e) {
        if (e.type == SelectionRequest)
            owner.answer(e.xselectionrequest);
        else if (e.type == PropertyNotify && e.xproperty.state == PropertyDelete)
            owner.nextPiece(e.xproperty);
        else
            return e.type == SelectionNotify && e.xselection.requestor == c.window &&
                   e.xselection.selection == c.manager && e.xselection.target == c.saveTargets;
        return false;
    });
    XSync(c.display, False); // the errors of our answers come in under our handler
    XSetErrorHandler(before);
    if (!word)
        return HandOver::Silent;
    return word->xselection.property != None ? HandOver::Kept : HandOver::Refused;
}

#else

X11Clipboard::HandOver X11Clipboard::prepareHandOver(const Wait&) {
    return HandOver::NotOurs;
}

X11Clipboard::HandOver X11Clipboard::handOver(const Wait&) {
    return HandOver::NotOurs;
}

#endif

} // namespace platform
