#include "views/listing.h"

#include "items/entry_form.h"
#include "shell/gdi_scope.h"
#include "shell/message_observer.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/window_class.h"
#include "views/listing_view.h"

#include "win/windows.h"

#include <algorithm>

namespace vellory {

namespace {

constexpr DWORD kListingStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                                WS_THICKFRAME | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE;
constexpr int kWidestColumns = 80;

struct Listing {
    std::span<const std::string> rows;
    ListingView view;
    HWND window = nullptr;
    bool closeRequested = false;
    bool repaintRequested = false;
};

Listing* listingOf(HWND window) {
    return reinterpret_cast<Listing*>(GetWindowLong(window, GWL_USERDATA));
}

LRESULT listingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Listing* l = listingOf(window)) {
        switch (message) {
        case WM_CLOSE:
            l->closeRequested = true;
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            l->repaintRequested = true;
            return 0;
        }
        default:
            break;
        }
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void drawPage(Listing& l) {
    drawListingPage(l.window, l.rows, l.view);
}

void showVerticalMove(Listing& l) {
    SetScrollPos(l.window, SB_VERT, l.view.topRow, TRUE);
    drawPage(l);
}

void showHorizontalMove(Listing& l) {
    SetScrollPos(l.window, SB_HORZ, l.view.firstColumn, TRUE);
    drawPage(l);
}

// The scroll bars reach the listing through the message observer.
void onScroll(Listing& l, UINT message, WPARAM code, LPARAM position) {
    const int thumb = static_cast<int>(LOWORD(position));
    if (message == WM_VSCROLL) {
        const int from = GetScrollPos(l.window, SB_VERT);
        l.view.setTopRow(
            scrolledPosition(from, static_cast<int>(code), thumb, verticalPageStep(l.view)));
        showVerticalMove(l);
    } else {
        const int from = GetScrollPos(l.window, SB_HORZ);
        l.view.setFirstColumn(
            scrolledPosition(from, static_cast<int>(code), thumb, kHorizontalPageStep));
        showHorizontalMove(l);
    }
}

void onKey(Listing& l, int vk) {
    switch (applyListingKey(l.view, vk)) {
    case ListingMove::Vertical:
        showVerticalMove(l);
        break;
    case ListingMove::Horizontal:
        showHorizontalMove(l);
        break;
    case ListingMove::Close:
        l.closeRequested = true;
        break;
    case ListingMove::Unknown:
        MessageBeep(0);
        break;
    }
}

// Each pass takes at most one message. Keys are not turned into characters: the listing
// wants none, and an Esc left behind as one would reach the main loop as Quit.
void runListingLoop(Listing& l) {
    while (!l.closeRequested) {
        MSG msg{};
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            continue;
        }
        l.repaintRequested = false;
        if (msg.message != WM_KEYDOWN) {
            TranslateMessage(&msg);
        }
        DispatchMessage(&msg);
        if (msg.message == WM_KEYDOWN) {
            onKey(l, static_cast<int>(msg.wParam));
        } else if (msg.message == WM_RBUTTONDOWN) {
            l.closeRequested = true;
            waitMouseRelease();
        }
        if (l.repaintRequested && !l.closeRequested) {
            drawPage(l);
        }
    }
}

} // namespace

void drawListingPage(HWND window, std::span<const std::string> rows, ListingView& view) {
    const ShellState& s = shellState();
    ShowCursor(FALSE);
    WindowDC dc(window);
    if (dc) {
        Selection font(dc.get(), s.fonts.listFont);
        SetTextColor(dc.get(), s.colours.yellow);
        SetBkColor(dc.get(), s.colours.black);
        SetBkMode(dc.get(), OPAQUE);
        RECT client{};
        GetClientRect(window, &client);
        TEXTMETRIC tm{};
        GetTextMetrics(dc.get(), &tm);
        const int lineHeight = std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
        const int charWidth = std::max(1, static_cast<int>(tm.tmAveCharWidth));
        view.pageLines = client.bottom / lineHeight;
        view.columns = client.right / charWidth;
        const auto last =
            std::min<std::int32_t>(view.rowCount, static_cast<std::int32_t>(rows.size()));
        int y = 0;
        for (std::int32_t i = view.topRow - 1; i < last; ++i) {
            const std::string line = listingLine(rows[static_cast<std::size_t>(i)], i + 1,
                                                 view.firstColumn, view.columns);
            TextOut(dc.get(), 2, y, line.c_str(), static_cast<int>(line.size()));
            y += lineHeight;
            if (y + lineHeight > client.bottom) {
                break;
            }
        }
    }
    ShowCursor(TRUE);
}

void showListing(std::span<const std::string> rows, std::int32_t rowCount, int lineWidth,
                 std::string_view caption) {
    ShellState& s = shellState();
    if (rows.empty()) {
        return;
    }
    rowCount = std::clamp<std::int32_t>(rowCount, 1, static_cast<std::int32_t>(rows.size()));
    Listing l;
    l.rows = rows;
    l.view.rowCount = rowCount;
    l.view.widthLimit = lineWidth + 5;
    const int w = std::min(l.view.widthLimit, kWidestColumns);
    registerWindowClass(s.instance, kListingClass, listingProc, CS_HREDRAW | CS_VREDRAW,
                        static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const std::string title(caption);
    // Created hidden so that its user data is in place before the first message counts; owned
    // by the main window, so that a click on that does not bury the listing behind it.
    l.window = CreateWindow(kListingClass, title.c_str(), kListingStyle & ~WS_VISIBLE,
                            (s.screenWidth - 8 * w) / 2, 0, 8 * w, s.screenHeight - 40,
                            s.mainWindow, nullptr, s.instance, nullptr);
    if (l.window == nullptr) {
        MessageBeep(0);
        return;
    }
    SetWindowLong(l.window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&l));
    observeScrolling(l.window, [&l](UINT message, WPARAM code, LPARAM position) {
        onScroll(l, message, code, position);
    });
    // One row leaves nothing to scroll: the range 1 to 1 hides the bar.
    SetScrollRange(l.window, SB_VERT, 1, std::max(rowCount - 1, 1), TRUE);
    if (l.view.widthLimit > 75) {
        SetScrollRange(l.window, SB_HORZ, 1, l.view.widthLimit, TRUE);
    }
    ShowWindow(l.window, SW_SHOW);
    UpdateWindow(l.window);
    playDing();
    drawPage(l);
    runListingLoop(l);
    observeScrolling(l.window, nullptr);
    SetWindowLong(l.window, GWL_USERDATA, 0);
    DestroyWindow(l.window);
}

} // namespace vellory
