// Apart from the host: Xlib's header defines names (None, Bool, Status) that the platform's
// own headers use.
#include "x11_clipboard.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include "ansi.h"
#include "x11_connection.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>
#endif

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

using x11::awaitEvent;
using x11::Clock;
using x11::nextEvent;

struct Piece {
    Atom type = 0;
    int format = 0;
    std::string bytes; // of a property in format 8
};

// Reads a property of our window whole (up to `room` bytes) and deletes it, which tells the
// owner of a text sent in pieces to send the next.
std::optional<Piece> takeProperty(Display* display, Window window, Atom property,
                                  std::size_t room) {
    constexpr long piece32 = 1 << 18; // 1 MiB per reply, in 32-bit units
    Piece piece;
    for (long offset = 0;;) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, property, offset, piece32, False, AnyPropertyType,
                               &type, &format, &count, &after, &data) != Success)
            return std::nullopt;
        piece.type = type;
        piece.format = format;
        if (format == 8 && data)
            piece.bytes.append(reinterpret_cast<const char*>(data),
                               std::min<std::size_t>(count, room - piece.bytes.size()));
        if (data)
            XFree(data);
        if (type == 0 || after == 0 || format != 8 || piece.bytes.size() >= room)
            break;
        offset += static_cast<long>(count / 4);
    }
    XDeleteProperty(display, window, property);
    return piece;
}

enum class Outcome { Text, Refused, Silent };

struct Answer {
    Outcome outcome = Outcome::Silent;
    std::string utf8;
};

// An answer of another type (a picture, say) is no text: some owners answer every request
// with what they hold, labelled as what it is.
Answer textOf(const X11Clipboard::Connection& c, Atom type, const std::string& bytes) {
    if (type != c.utf8 && type != XA_STRING)
        return {Outcome::Refused, {}};
    return {Outcome::Text, type == XA_STRING ? utf8FromLatin1(bytes) : bytes};
}

// A large text comes in pieces: each one the owner writes to the property is read and
// deleted, until a piece of no length ends it.
Answer takeIncrementally(X11Clipboard::Connection& c, Atom property,
                         const X11Clipboard::Wait& wait) {
    std::string all;
    Atom type = c.utf8;
    for (;;) {
        auto written =
            awaitEvent(c, wait, Clock::now() + X11Clipboard::answerLimit, [&](const XEvent& e) {
                return e.type == PropertyNotify && e.xproperty.window == c.window &&
                       e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
            });
        if (!written)
            return {};
        auto piece =
            takeProperty(c.display, c.window, property, X11Clipboard::sizeLimit - all.size());
        if (!piece)
            return {};
        if (piece->bytes.empty() || piece->format != 8)
            break;
        type = piece->type;
        all += piece->bytes;
        if (all.size() >= X11Clipboard::sizeLimit)
            break;
    }
    return textOf(c, type, all);
}

// Asks the owner for the clipboard as `target` and waits for its answer.
Answer convert(X11Clipboard::Connection& c, Atom target, const X11Clipboard::Wait& wait) {
    Atom property = c.properties[c.requests++ % c.properties.size()];
    XDeleteProperty(c.display, c.window, property);
    XConvertSelection(c.display, c.clipboard, target, property, c.window, CurrentTime);
    auto notify =
        awaitEvent(c, wait, Clock::now() + X11Clipboard::answerLimit, [&](const XEvent& e) {
            const XSelectionEvent& s = e.xselection;
            return e.type == SelectionNotify && s.requestor == c.window &&
                   s.selection == c.clipboard && s.target == target &&
                   (s.property == property || s.property == 0);
        });
    if (!notify)
        return {};
    if (notify->xselection.property == 0)
        return {Outcome::Refused, {}};
    auto piece = takeProperty(c.display, c.window, property, X11Clipboard::sizeLimit);
    if (!piece)
        return {};
    if (piece->type == c.incr)
        return takeIncrementally(c, property, wait);
    if (piece->type == 0 || piece->format != 8)
        return {Outcome::Refused, {}};
    return textOf(c, piece->type, piece->bytes);
}

} // namespace

std::unique_ptr<X11Clipboard> X11Clipboard::open(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    auto c = std::make_unique<Connection>();
    c->sdlDisplay = info.info.x11.display;
    c->display = XOpenDisplay(DisplayString(c->sdlDisplay));
    if (!c->display)
        return nullptr;
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    c->window = XCreateWindow(c->display, DefaultRootWindow(c->display), 0, 0, 1, 1, 0,
                              CopyFromParent, InputOnly, nullptr, CWEventMask, &attributes);
    std::array named{&c->clipboard, &c->utf8,     &c->incr,     &c->manager,   &c->saveTargets,
                     &c->targets,   &c->multiple, &c->atomPair, &c->timestamp, &c->now};
    std::vector<std::string> texts{
        "CLIPBOARD", "UTF8_STRING", "INCR",      "CLIPBOARD_MANAGER", "SAVE_TARGETS",
        "TARGETS",   "MULTIPLE",    "ATOM_PAIR", "TIMESTAMP",         "VELLORY_CLIPBOARD_TIME"};
    for (std::size_t i = 0; i < c->properties.size(); ++i)
        texts.push_back("VELLORY_CLIPBOARD_" + std::to_string(i));
    std::vector<char*> names;
    for (std::string& t : texts)
        names.push_back(t.data());
    std::vector<Atom> atoms(names.size());
    XInternAtoms(c->display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    for (std::size_t i = 0; i < named.size(); ++i)
        *named[i] = atoms[i];
    std::copy(atoms.begin() + named.size(), atoms.end(), c->properties.begin());
    int event = 0, error = 0, major = 5, minor = 0;
    if (XFixesQueryExtension(c->display, &event, &error) &&
        XFixesQueryVersion(c->display, &major, &minor) && major >= 1) {
        XFixesSelectSelectionInput(c->display, c->window, c->clipboard,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
        c->ownerChange = event + XFixesSelectionNotify;
    }
    return std::unique_ptr<X11Clipboard>(new X11Clipboard(std::move(c)));
}

void X11Clipboard::tookOver(std::string utf8) {
    // Asked on SDL's connection, after its own request to take the clipboard.
    c_->sdlOwner = XGetSelectionOwner(c_->sdlDisplay, c_->clipboard);
    c_->sdlText = std::move(utf8);
}

std::optional<std::string> X11Clipboard::text(const Wait& wait) {
    Connection& c = *c_;
    Window owner = XGetSelectionOwner(c.display, c.clipboard);
    // The owner's reply comes after the news of any change before it.
    while (XPending(c.display) > 0)
        nextEvent(c);
    if (c.ownerChanged)
        c.lastRead.reset();
    c.ownerChanged = false;
    if (owner == 0)
        return std::nullopt;
    if (owner == c.sdlOwner)
        return c.sdlText;
    c.sdlOwner = 0; // another program took it since
    if (c.ownerChange >= 0 && c.lastRead && c.lastRead->owner == owner &&
        Clock::now() - c.lastRead->at < rereadAfter)
        return c.lastRead->utf8;
    c.lastRead.reset();
    for (Atom target : {c.utf8, static_cast<Atom>(XA_STRING)}) {
        Answer answer = convert(c, target, wait);
        if (answer.outcome == Outcome::Text) {
            if (!c.ownerChanged) // else the text may be the one before the change
                c.lastRead = Connection::Read{owner, answer.utf8, Clock::now()};
            return answer.utf8;
        }
        if (answer.outcome == Outcome::Silent)
            break; // asking again would only make the user wait as long once more
    }
    return std::nullopt;
}

#else

struct X11Clipboard::Connection {};

std::unique_ptr<X11Clipboard> X11Clipboard::open(SDL_Window*) {
    return nullptr;
}

void X11Clipboard::tookOver(std::string) {}

std::optional<std::string> X11Clipboard::text(const Wait&) {
    return std::nullopt;
}

#endif

X11Clipboard::X11Clipboard(std::unique_ptr<Connection> connection) : c_(std::move(connection)) {}

X11Clipboard::~X11Clipboard() = default;

} // namespace platform
