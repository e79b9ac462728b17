#include "frame/plain_window.h"

#include "frame/dialog.h"
#include "frame/library_state.h"
#include "frame/meter_paint.h"
#include "frame/poll.h"
#include "win/user.h"

namespace filedeck {

HWND openPlainWindow(int number, DWORD style, int left, int top, int width, int height,
                     const char* caption) {
    LibraryState& state = libraryState();
    if (!WindowNumbers::valid(number) || state.windows.find(WindowFamily::Plain, number)) {
        return nullptr;
    }
    registerLibraryClasses();
    HWND window = CreateWindow(PLAIN_CLASS, caption, style, left, top, width, height, nullptr,
                               nullptr, nullptr, nullptr);
    if (window != nullptr) {
        state.windows.assign(WindowFamily::Plain, number, {window, nullptr, nullptr});
    }
    return window;
}

void closePlainWindow(int number) {
    if (auto held = libraryState().windows.release(WindowFamily::Plain, number)) {
        DestroyWindow(held->window);
    }
}

HWND plainWindow(int number) {
    auto held = libraryState().windows.find(WindowFamily::Plain, number);
    return held ? held->window : nullptr;
}

void setPlainWindowOwner(HWND window, PlainWindowOwner* owner) {
    SetWindowLongPtr(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(owner));
}

namespace {

PlainWindowOwner* ownerOf(HWND window) {
    return reinterpret_cast<PlainWindowOwner*>(GetWindowLongPtr(window, GWL_USERDATA));
}

} // namespace

LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (window == plainWindow(METER_WINDOW)) {
            // The meter shows what its last call drew, also after being covered.
            paintMeter(dc);
        }
        EndPaint(window, &ps);
        reportToPoll(window, message, wParam, lParam);
        return 0;
    }
    case WM_ERASEBKGND:
        if (PlainWindowOwner* owner = ownerOf(window)) {
            owner->eraseBackground(reinterpret_cast<HDC>(wParam));
        }
        return 1;
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (PlainWindowOwner* owner = ownerOf(window)) {
            owner->scrolled(message, GET_WM_VSCROLL_CODE(wParam, lParam),
                            GET_WM_VSCROLL_POS(wParam, lParam));
        }
        return 0;
    case WM_COMMAND:
    case WM_CLOSE:
        reportToPoll(window, message, wParam, lParam);
        return 0;
    default:
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace filedeck
