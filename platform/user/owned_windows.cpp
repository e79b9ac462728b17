// Owned top-level windows go when their owner is minimised and come back when it is restored,
// as a program's pop-up windows vanish with its minimised main window.
#include "wm.h"

#include <algorithm>
#include <vector>

namespace platform::wm {
namespace {

// The owner's owned windows, top of the z-order first: their handles, since what the messages
// do may destroy or restack any of them.
std::vector<HWND> ownedBy(const Window* owner) {
    std::vector<HWND> out;
    for (const Window* c : state().desktop->children)
        if (c->owner == owner && !c->destroying)
            out.push_back(c->hwnd);
    return out;
}

// A hidden window put just above its owner, so that it shows there again; a topmost one stays
// among the topmost.
void placeAbove(Window* w, Window* owner) {
    auto& list = state().desktop->children;
    unlink(w);
    auto at = std::find(list.begin(), list.end(), owner);
    if (at == list.end() || ((w->exStyle & WS_EX_TOPMOST) && !(owner->exStyle & WS_EX_TOPMOST)))
        linkAtTop(w);
    else
        list.insert(at, w);
}

} // namespace

void hideOwnedWindows(Window* owner) {
    for (HWND h : ownedBy(owner)) {
        Window* w = findLive(h);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        send(w, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
        // The window's own answer decides; one that stayed shown is left to the program.
        if ((w = findLive(h)) != nullptr && !(w->style & WS_VISIBLE)) {
            w->hiddenWithOwner = true;
            hideOwnedWindows(w);
        }
    }
}

void showOwnedWindows(Window* owner) {
    const HWND ownerHandle = owner->hwnd;
    for (HWND h : ownedBy(owner)) {
        Window* w = findLive(h);
        Window* o = findLive(ownerHandle);
        if (!w || !o || !w->hiddenWithOwner)
            continue;
        w->hiddenWithOwner = false;
        if (!(w->style & WS_VISIBLE))
            placeAbove(w, o);
        send(w, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
        if ((w = findLive(h)) != nullptr && (w->style & WS_VISIBLE))
            showOwnedWindows(w);
    }
}

} // namespace platform::wm
