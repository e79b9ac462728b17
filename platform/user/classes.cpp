// Window classes: registration, lookup by name (case does not matter), class data.
#include "classes.h"

#include <algorithm>
#include <cstring>

namespace platform::wm {

// Classes live in the shared state as separately allocated records, found by atom or by name, and
// windows point straight at them. Registration adds a record, and removal is refused while windows
// still use it. The long and word accessors reach a class through one of its windows: negative
// indexes choose a field, and indexes from 0 up are byte offsets into the class's extra data. A
// change made through one window therefore holds for the whole class.
WindowClass* findClass(LPCSTR name) {
    if (!name)
        return nullptr;
    auto& classes = state().classes;
    if (IS_INTRESOURCE(name)) {
        auto atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
        for (auto& c : classes)
            if (c->atom == atom)
                return c.get();
        return nullptr;
    }
    for (auto& c : classes)
        if (iequals(c->name, name))
            return c.get();
    return nullptr;
}

} // namespace platform::wm

using namespace platform::wm;

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc)
        return 0;
    // Since findClass ignores case, registering "BUTTON" after "Button" fails, and a name leads to
    // one class at most.
    if (*wc->lpszClassName == '\0' || findClass(wc->lpszClassName))
        return 0;
    auto& s = state();
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    // Sizes out of range are pulled in rather than refused: 50 class bytes become 40 and a
    // negative count becomes 0. The accessors check offsets against this stored value, which is
    // also the size of extra.
    c->clsExtra = std::clamp(wc->cbClsExtra, 0, 40);
    c->wndExtra = std::clamp(wc->cbWndExtra, 0, 256);
    c->extra.assign(static_cast<std::size_t>(c->clsExtra), 0);
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName))
        c->menuName = wc->lpszMenuName;
    else if (wc->lpszMenuName)
        c->menuName = "#" + std::to_string(reinterpret_cast<std::uintptr_t>(wc->lpszMenuName));
    c->atom = s.nextAtom++;
    ATOM atom = c->atom;
    s.classes.push_back(std::move(c));
    return atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    WindowClass* c = findClass(className);
    // Windows reach their class through a plain pointer, which would dangle if the record were
    // erased under them.
    if (!c || c->windows > 0)
        return FALSE;
    std::erase_if(state().classes, [c](const auto& p) { return p.get() == c; });
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* out) {
    WindowClass* c = findClass(className);
    if (!c || !out)
        return FALSE;
    out->style = c->style;
    out->lpfnWndProc = c->proc;
    out->cbClsExtra = c->clsExtra;
    out->cbWndExtra = c->wndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    // This pointer and the class name point into the record's own strings, so they are valid only
    // as long as the class stays registered.
    out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    Window* w = findLive(hwnd);
    if (!w || !w->cls || !buffer || size <= 0)
        return 0;
    // One byte is kept for the NUL: "Button" into a buffer of 5 gives "Butt" and returns 4.
    auto n = std::min<std::size_t>(w->cls->name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, w->cls->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

LONG_PTR GetClassLong(HWND hwnd, int index) {
    Window* w = findLive(hwnd);
    if (!w || !w->cls)
        return 0;
    WindowClass& c = *w->cls;
    switch (index) {
    case GCL_HBRBACKGROUND:
        return reinterpret_cast<LONG_PTR>(c.background);
    case GCL_HCURSOR:
        return reinterpret_cast<LONG_PTR>(c.cursor);
    case GCL_HICON:
        return reinterpret_cast<LONG_PTR>(c.icon);
    case GCL_HMODULE:
        return reinterpret_cast<LONG_PTR>(c.instance);
    case GCL_CBWNDEXTRA:
        return c.wndExtra;
    case GCL_CBCLSEXTRA:
        return c.clsExtra;
    case GCL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(c.proc);
    case GCL_STYLE:
        return static_cast<LONG_PTR>(c.style);
    case GCW_ATOM:
        return c.atom;
    default:
        // All four bytes must lie inside the extra data, so with 8 bytes the last valid offset is
        // 4. The copy through memcpy also allows offsets that are not aligned.
        if (index >= 0 && index + 4 <= c.clsExtra) {
            std::int32_t v = 0;
            std::memcpy(&v, c.extra.data() + index, 4);
            return v;
        }
        return 0;
    }
}

LONG_PTR SetClassLong(HWND hwnd, int index, LONG_PTR value) {
    Window* w = findLive(hwnd);
    if (!w || !w->cls)
        return 0;
    WindowClass& c = *w->cls;
    // Read before the switch, because the old value is what the caller gets back.
    LONG_PTR old = GetClassLong(hwnd, index);
    switch (index) {
    case GCL_HBRBACKGROUND:
        c.background = reinterpret_cast<HBRUSH>(value);
        break;
    case GCL_HCURSOR:
        c.cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCL_HICON:
        c.icon = reinterpret_cast<HICON>(value);
        // The small icon in every caption of the class changes with it.
        for (auto& [h, win] : state().windows)
            if (win->cls == &c)
                win->ncDirty = true;
        break;
    case GCL_WNDPROC:
        // A null procedure is ignored, so the class keeps a callable one; the current value is
        // still returned.
        if (value)
            c.proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCL_STYLE:
        c.style = static_cast<UINT>(value);
        break;
    default:
        if (index >= 0 && index + 4 <= c.clsExtra) {
            auto v = static_cast<std::int32_t>(value);
            std::memcpy(c.extra.data() + index, &v, 4);
        } else {
            // Fields without a case above, such as the extra-byte counts, end here too: nothing
            // changes and 0 is returned.
            return 0;
        }
    }
    return old;
}

WORD GetClassWord(HWND hwnd, int index) {
    Window* w = findLive(hwnd);
    if (!w || !w->cls)
        return 0;
    if (index >= 0) {
        // The word form needs only two bytes, so with 8 extra bytes offset 6 is valid here
        // although GetClassLong refuses it.
        if (index + 2 > w->cls->clsExtra)
            return 0;
        WORD v = 0;
        std::memcpy(&v, w->cls->extra.data() + index, 2);
        return v;
    }
    // Negative indexes share the long version's lookup, and just the low 16 bits of the result are
    // kept.
    return static_cast<WORD>(GetClassLong(hwnd, index));
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
    Window* w = findLive(hwnd);
    if (!w || !w->cls)
        return 0;
    if (index >= 0) {
        if (index + 2 > w->cls->clsExtra)
            return 0;
        WORD old = 0;
        std::memcpy(&old, w->cls->extra.data() + index, 2);
        std::memcpy(w->cls->extra.data() + index, &value, 2);
        return old;
    }
    if (index == GCW_STYLE || index == GCW_CBWNDEXTRA || index == GCW_CBCLSEXTRA)
        return static_cast<WORD>(SetClassLong(hwnd, index, value));
    return 0;
}

// Handles do not fit in a WORD, so icons, cursors and brushes have overloads that pass the full
// value to SetClassLong. Any other index returns null and changes nothing.
HICON SetClassWord(HWND hwnd, int index, HICON value) {
    if (index != GCW_HICON && index != GCW_HCURSOR)
        return nullptr;
    return reinterpret_cast<HICON>(SetClassLong(hwnd, index, reinterpret_cast<LONG_PTR>(value)));
}

HBRUSH SetClassWord(HWND hwnd, int index, HBRUSH value) {
    if (index != GCW_HBRBACKGROUND)
        return nullptr;
    return reinterpret_cast<HBRUSH>(SetClassLong(hwnd, index, reinterpret_cast<LONG_PTR>(value)));
}
