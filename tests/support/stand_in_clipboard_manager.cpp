// A desktop's clipboard manager: it owns CLIPBOARD_MANAGER and, asked to convert that to
// SAVE_TARGETS by a clipboard owner about to end, copies the clipboard, takes it over and
// serves the copy from then on. It prints what happens to it, one line each:
//   managing                    it owns CLIPBOARD_MANAGER now
//   asked SAVE_TARGETS          an owner asks it to keep the clipboard
//   got TARGET N bytes          it has copied the clipboard as TARGET ("in pieces": by INCR)
//   refused TARGET              the owner does not offer TARGET
//   saved                       it holds the clipboard with its copy and has told the owner
//   served TARGET               it has given its copy to a program that asked
// Usage: stand_in_clipboard_manager MODE   (DISPLAY names the display), MODE one of
//   multiple  as the managers of the common desktops: the targets the owner names, all in
//             one MULTIPLE request
//   each      as an older manager: asks the owner for TARGETS, then for each one alone
//   refuse    says no to every owner
//   silent    never answers
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

struct Copy {
    Atom type = 0;
    int format = 8;
    std::string bytes; // of items as Xlib holds them (32-bit ones as longs)
    bool inPieces = false;
    bool complete = false;
};

class Manager {
  public:
    Manager(Display* display, std::string mode) : d_(display), mode_(std::move(mode)) {
        window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(d_, window_, PropertyChangeMask);
        for (auto [atom, name] : {std::pair{&clipboard_, "CLIPBOARD"},
                                  {&manager_, "CLIPBOARD_MANAGER"},
                                  {&saveTargets_, "SAVE_TARGETS"},
                                  {&targets_, "TARGETS"},
                                  {&multiple_, "MULTIPLE"},
                                  {&atomPair_, "ATOM_PAIR"},
                                  {&incr_, "INCR"}})
            *atom = XInternAtom(d_, name, False);
    }

    bool manage() {
        XSetSelectionOwner(d_, manager_, window_, CurrentTime);
        return XGetSelectionOwner(d_, manager_) == window_;
    }

    void run() {
        for (;;) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == SelectionRequest)
                onRequest(e.xselectionrequest);
            else if (e.type == SelectionNotify && e.xselection.requestor == window_)
                onConverted(e.xselection);
            else if (e.type == PropertyNotify && e.xproperty.window == window_ &&
                     e.xproperty.state == PropertyNewValue)
                onPiece(e.xproperty.atom);
        }
    }

  private:
    std::string name(Atom atom) {
        char* n = XGetAtomName(d_, atom);
        std::string s = n ? n : "?";
        if (n)
            XFree(n);
        return s;
    }

    void reply(const XSelectionRequestEvent& r, Atom property) {
        XEvent e{};
        e.xselection.type = SelectionNotify;
        e.xselection.requestor = r.requestor;
        e.xselection.selection = r.selection;
        e.xselection.target = r.target;
        e.xselection.property = property;
        e.xselection.time = r.time;
        XSendEvent(d_, r.requestor, False, NoEventMask, &e);
        XFlush(d_);
    }

    void onRequest(const XSelectionRequestEvent& r) {
        if (r.selection == manager_ && r.target == saveTargets_) {
            say("asked SAVE_TARGETS");
            if (mode_ == "silent")
                return;
            if (mode_ == "refuse" || asker_) {
                reply(r, None);
                return;
            }
            asker_ = r;
            copies_.clear();
            std::vector<Atom> named = atoms(r.requestor, r.property, XA_ATOM);
            if (mode_ == "each" || named.empty())
                XConvertSelection(d_, clipboard_, targets_, targets_, window_, CurrentTime);
            else
                copyAll(named);
            return;
        }
        if (r.selection != clipboard_) {
            reply(r, None);
            return;
        }
        const Atom property = r.property != None ? r.property : r.target;
        if (r.target == targets_) {
            std::vector<Atom> offered{targets_};
            for (const auto& [target, copy] : copies_)
                offered.push_back(target);
            XChangeProperty(d_, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered.data()),
                            static_cast<int>(offered.size()));
        } else if (auto c = copies_.find(r.target); c != copies_.end() && c->second.complete) {
            const Copy& copy = c->second;
            XChangeProperty(d_, r.requestor, property, copy.type, copy.format, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(copy.bytes.data()),
                            static_cast<int>(copy.bytes.size() / itemSize(copy.format)));
        } else {
            reply(r, None);
            return;
        }
        reply(r, property);
        say("served " + name(r.target));
    }

    // A property of atoms (or atom pairs) on a window; empty when there is none.
    std::vector<Atom> atoms(Window w, Atom property, Atom type) {
        std::vector<Atom> list;
        if (property == None)
            return list;
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, w, property, 0, 4096, False, type, &actual, &format, &count,
                               &after, &data) == Success &&
            data && actual == type && format == 32)
            list.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
        if (data)
            XFree(data);
        return list;
    }

    void copyAll(const std::vector<Atom>& targets) {
        std::vector<Atom> pairs;
        for (Atom t : targets)
            if (t != targets_ && t != multiple_ && t != saveTargets_)
                pairs.insert(pairs.end(), {t, t});
        XChangeProperty(d_, window_, multiple_, atomPair_, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(pairs.data()),
                        static_cast<int>(pairs.size()));
        XConvertSelection(d_, clipboard_, multiple_, multiple_, window_, CurrentTime);
    }

    void onConverted(const XSelectionEvent& s) {
        if (s.selection != clipboard_ || !asker_)
            return;
        if (s.target == targets_) {
            for (Atom t : atoms(window_, s.property, XA_ATOM))
                if (t != targets_ && t != multiple_ && t != saveTargets_)
                    waiting_.push_back(t);
            XDeleteProperty(d_, window_, targets_);
            next();
            return;
        }
        if (s.target == multiple_) {
            const std::vector<Atom> pairs = atoms(window_, s.property, atomPair_);
            for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
                take(pairs[i], pairs[i + 1]);
            finishWhenDone();
        } else {
            take(s.target, s.property);
            next();
        }
    }

    // The next target asked alone, once the one before has come.
    void next() {
        asking_ = !waiting_.empty();
        if (!asking_) {
            finishWhenDone();
            return;
        }
        const Atom t = waiting_.front();
        waiting_.erase(waiting_.begin());
        XConvertSelection(d_, clipboard_, t, t, window_, CurrentTime);
    }

    static std::size_t itemSize(int format) {
        return format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
    }

    // A property of our window, read and deleted: its type, format and items.
    std::optional<Copy> property(Atom p) {
        Copy got;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d_, window_, p, 0, 1 << 24, True, AnyPropertyType, &got.type,
                               &got.format, &count, &after, &data) != Success)
            return std::nullopt;
        if (data)
            got.bytes.assign(reinterpret_cast<const char*>(data), count * itemSize(got.format));
        if (data)
            XFree(data);
        return got;
    }

    void take(Atom target, Atom p) {
        auto got = p != None ? property(p) : std::nullopt;
        if (!got || got->type == None) {
            say("refused " + name(target));
            return;
        }
        Copy& c = copies_[target];
        c = *got;
        if (c.type == incr_) { // the reading has deleted it, which asks for the first piece
            c.inPieces = true;
            c.bytes.clear();
            return;
        }
        complete(target, c);
    }

    void onPiece(Atom p) {
        auto c = copies_.find(p); // each target's copy comes to the property of its name
        if (c == copies_.end() || !c->second.inPieces || c->second.complete)
            return;
        auto got = property(p);
        if (!got)
            return;
        if (!got->bytes.empty()) {
            c->second.type = got->type;
            c->second.format = got->format;
            c->second.bytes += got->bytes;
            return;
        }
        complete(c->first, c->second);
        finishWhenDone();
    }

    void complete(Atom target, Copy& c) {
        c.complete = true;
        say("got " + name(target) + " " + std::to_string(c.bytes.size()) + " bytes" +
            (c.inPieces ? " in pieces" : ""));
    }

    // Every copy complete: the clipboard is ours, and the owner is told it may go.
    void finishWhenDone() {
        if (!asker_ || asking_)
            return;
        for (const auto& [target, copy] : copies_)
            if (!copy.complete)
                return;
        XSetSelectionOwner(d_, clipboard_, window_, CurrentTime);
        reply(*asker_, copies_.empty() ? None : asker_->property);
        asker_.reset();
        say("saved");
    }

    Display* d_;
    std::string mode_;
    Window window_ = 0;
    Atom clipboard_ = 0, manager_ = 0, saveTargets_ = 0, targets_ = 0, multiple_ = 0, atomPair_ = 0,
         incr_ = 0;
    std::optional<XSelectionRequestEvent> asker_; // the owner whose clipboard is being copied
    std::vector<Atom> waiting_;                   // targets still to ask for, one at a time
    bool asking_ = false;                         // for one of them
    std::map<Atom, Copy> copies_;
};

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "multiple" && mode != "each" && mode != "refuse" && mode != "silent") {
        std::fprintf(stderr, "usage: %s multiple|each|refuse|silent\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    Manager manager(display, mode);
    if (!manager.manage())
        return 1;
    say("managing");
    manager.run();
}
