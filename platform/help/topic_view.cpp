// The topic view: the text of the topic shown, word-wrapped to the view's width, scrolled by
// its vertical scroll bar and the keyboard; links follow a click, or Tab and Enter.
#include "viewer.h"

#include "win/controls.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <algorithm>

namespace platform::help {

namespace {

// Windows Help draws jumps in green with a solid underline.
constexpr COLORREF linkColour = RGB(0, 128, 0);

// Shows the current topic in a scrolling window and lets the user follow its links. viewProc turns
// messages into calls that work on the shared state from viewer(): the layout, the scroll
// position, the focused link and the pressed link. relayoutView rebuilds the layout when the size
// changes, and scrollViewTo moves the text; both then update the scroll bar and ask for a repaint.
// Painting and hit testing read the same layout, shifted by the scroll position, so the two agree
// on where a link is.
HFONT fontFor(Style style, bool link) {
    const ViewerFonts& f = viewer().fonts;
    switch (style) {
    case Style::Heading:
        return f.heading;
    case Style::Bold:
        return link ? f.boldLink : f.bold;
    case Style::Text:
        break;
    }
    return link ? f.link : f.text;
}

// Puts the former font back, so the caller's selection in the DC survives the measuring.
int heightOf(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    return tm.tmHeight + tm.tmExternalLeading;
}

int clientHeight() {
    RECT rc{};
    GetClientRect(viewer().view, &rc);
    return rc.bottom;
}

// At least 1, so that a step always asks for some movement.
int lineStep() {
    HDC dc = GetDC(viewer().view);
    int h = heightOf(dc, viewer().fonts.text);
    ReleaseDC(viewer().view, dc);
    return std::max(h, 1);
}

// The greatest scroll position: 200 for a text 500 high in a window of 300, and 0 when everything
// fits.
int maxScroll() {
    return std::max(0, viewer().layout.height - clientHeight());
}

void updateScrollBar() {
    ViewerState& v = viewer();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_DISABLENOSCROLL greys the bar instead of removing it. A vanishing bar would widen the
    // client area and so cause another layout.
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // nMax is inclusive. A height of 500 gives 499, and with a page of 300 the thumb stops at 499
    // - 300 + 1 = 200, the same as maxScroll.
    info.nMax = std::max(0, v.layout.height - 1);
    info.nPage = static_cast<UINT>(std::max(0, clientHeight()));
    info.nPos = v.scroll;
    SetScrollInfo(v.view, SB_VERT, &info, TRUE);
    EnableScrollBar(v.view, SB_VERT, maxScroll() > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void followLink(int link) {
    const Topic& topic = currentTopic();
    // Enter without a focused link arrives here as -1 and does nothing.
    if (link < 0 || link >= static_cast<int>(topic.links.size())) {
        return;
    }
    // A copy, so the id does not depend on the old topic while showTopic changes to the new one.
    std::string target = topic.links[static_cast<std::size_t>(link)];
    showTopic(target, true);
}

// Brings the focused link into sight.
void revealLink(int link) {
    auto span = linkSpan(viewer().layout, link);
    if (!span) {
        return;
    }
    int top = viewer().scroll;
    int bottom = top + clientHeight();
    if (span->top < top) {
        scrollViewTo(span->top - 4);
    } else if (span->bottom > bottom) {
        // Scrolls just far enough, with 4 pixels to spare: a link at rows 310 to 326 in a window
        // of 300 scrolls to 30.
        scrollViewTo(span->bottom - clientHeight() + 4);
    }
}

void moveLinkFocus(bool backwards) {
    ViewerState& v = viewer();
    int count = static_cast<int>(currentTopic().links.size());
    if (count == 0) {
        return;
    }
    if (v.focusLink < 0) {
        v.focusLink = backwards ? count - 1 : 0;
    } else {
        // Going back adds count - 1 rather than subtracting 1, which keeps the sum from turning
        // negative: from link 0 of 3, (0 + 2) % 3 is 2.
        v.focusLink = (v.focusLink + (backwards ? count - 1 : 1)) % count;
    }
    revealLink(v.focusLink);
    // Needed even after revealLink, which repaints nothing when the link is already in sight,
    // while the frame must still move.
    InvalidateRect(v.view, nullptr, TRUE);
}

void onKeyDown(int vk) {
    ViewerState& v = viewer();
    switch (vk) {
    case VK_UP:
        scrollViewTo(v.scroll - lineStep());
        break;
    case VK_DOWN:
        scrollViewTo(v.scroll + lineStep());
        break;
    case VK_PRIOR:
        // A page is one line less than the window, so a line of the old text stays visible; in a
        // very low window it is still one full line.
        scrollViewTo(v.scroll - std::max(lineStep(), clientHeight() - lineStep()));
        break;
    case VK_NEXT:
        scrollViewTo(v.scroll + std::max(lineStep(), clientHeight() - lineStep()));
        break;
    case VK_HOME:
        scrollViewTo(0);
        break;
    case VK_END:
        scrollViewTo(maxScroll());
        break;
    case VK_TAB:
        moveLinkFocus(GetKeyState(VK_SHIFT) < 0);
        break;
    case VK_RETURN:
        followLink(v.focusLink);
        break;
    default:
        break;
    }
}

// Alt and a button's letter, as the buttons show them.
bool onSysChar(WPARAM ch) {
    int id = 0;
    switch (ch) {
    case 'c':
    case 'C':
        id = ContentsButton;
        break;
    case 'i':
    case 'I':
        id = IndexButton;
        break;
    case 'b':
    case 'B':
        id = BackButton;
        break;
    case 'x':
    case 'X':
        id = ExitButton;
        break;
    default:
        // Other letters go on to DefWindowProc, which lets Alt still open the menus.
        return false;
    }
    // Posted, so the frame acts on the command only after this key message is done with.
    PostMessage(viewer().frame, WM_COMMAND, static_cast<WPARAM>(id), 0);
    return true;
}

void onVScroll(int code, int thumb) {
    ViewerState& v = viewer();
    switch (code) {
    case SB_LINEUP:
        scrollViewTo(v.scroll - lineStep());
        break;
    case SB_LINEDOWN:
        scrollViewTo(v.scroll + lineStep());
        break;
    case SB_PAGEUP:
        scrollViewTo(v.scroll - std::max(lineStep(), clientHeight() - lineStep()));
        break;
    case SB_PAGEDOWN:
        scrollViewTo(v.scroll + std::max(lineStep(), clientHeight() - lineStep()));
        break;
    // Following the track code as well moves the text while the thumb is being dragged, not only
    // on release.
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        scrollViewTo(thumb);
        break;
    case SB_TOP:
        scrollViewTo(0);
        break;
    case SB_BOTTOM:
        scrollViewTo(maxScroll());
        break;
    default:
        break;
    }
}

void paintView(HWND hwnd) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    ViewerState& v = viewer();
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, v.fonts.text);
    bool focused = GetFocus() == hwnd;
    for (const Line& line : v.layout.lines) {
        int top = line.top - v.scroll;
        // Lines wholly outside the part to be repainted are skipped; the layout itself is not
        // touched.
        if (top >= ps.rcPaint.bottom || top + line.height <= ps.rcPaint.top) {
            continue;
        }
        for (const Piece& p : line.pieces) {
            HFONT font = fontFor(p.style, p.link >= 0);
            SelectObject(dc, font);
            SetTextColor(dc, p.link >= 0 ? linkColour : GetSysColor(COLOR_WINDOWTEXT));
            // Pieces stand on the bottom of the line, so fonts of different heights share a lower
            // edge.
            int y = top + line.height - heightOf(dc, font);
            TextOut(dc, p.x, y, p.text.c_str(), static_cast<int>(p.text.size()));
            // Tested for each piece, so a link wrapped over two lines gets a frame on both.
            if (focused && p.link >= 0 && p.link == v.focusLink) {
                RECT r{p.x - 1, top, p.x + p.width + 1, top + line.height};
                DrawFocusRect(dc, &r);
            }
        }
    }
    // The DC must have its former font back before EndPaint gives it up.
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
}

bool onSetCursor(HWND hwnd, LPARAM lParam) {
    // Over the scroll bar or border, the default handling picks the cursor.
    if (LOWORD(lParam) != HTCLIENT) {
        return false;
    }
    POINT pt{};
    // WM_SETCURSOR brings no position, so the pointer is asked for and converted to client
    // coordinates.
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    if (linkAt(viewer().layout, pt.x, pt.y + viewer().scroll) < 0) {
        return false;
    }
    HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    SetCursor(hand != nullptr ? hand : LoadCursor(nullptr, IDC_ARROW));
    return true;
}

LRESULT viewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ViewerState& v = viewer();
    // Messages that arrive before the state holds this window's handle, as during its creation,
    // get the default treatment.
    if (v.view != hwnd) {
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_PAINT:
        paintView(hwnd);
        return 0;
    case WM_SIZE:
        relayoutView(true);
        return 0;
    case WM_GETDLGCODE:
        // Within dialog-style keyboard handling, Tab, Enter and the arrows would otherwise go to
        // moving between controls.
        return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB;
    case WM_KEYDOWN:
        onKeyDown(static_cast<int>(wParam));
        return 0;
    case WM_SYSCHAR:
        if (onSysChar(wParam)) {
            return 0;
        }
        break;
    case WM_VSCROLL:
        onVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is signed, hence the cast. A turn of 240 moves the text up by six lines, a
        // negative one down.
        scrollViewTo(v.scroll - static_cast<short>(HIWORD(wParam)) / 120 * 3 * lineStep());
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        // Remembers the link under the press, or -1, for comparison on release.
        v.pressedLink = linkAt(v.layout, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) + v.scroll);
        return 0;
    case WM_LBUTTONUP: {
        int link = linkAt(v.layout, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) + v.scroll);
        int pressed = v.pressedLink;
        v.pressedLink = -1;
        // A link is followed only when press and release hit the same one, so dragging off it
        // cancels the click.
        if (link >= 0 && link == pressed) {
            v.focusLink = link;
            followLink(link);
        }
        return 0;
    }
    case WM_SETCURSOR:
        if (onSetCursor(hwnd, lParam)) {
            return TRUE;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The frame is drawn only while the view has the focus, so gaining or losing it calls for
        // a repaint.
        if (v.focusLink >= 0) {
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

bool registerTopicView() {
    WNDCLASS known{};
    // A class that is already there counts as success, because registering the same name again
    // would fail.
    if (GetClassInfo(nullptr, topicViewClass, &known)) {
        return true;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = viewProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = topicViewClass;
    return RegisterClass(&wc) != 0;
}

void relayoutView(bool keepScroll) {
    ViewerState& v = viewer();
    // A call made before both windows exist is ignored.
    if (v.view == nullptr || v.frame == nullptr) {
        return;
    }
    RECT rc{};
    GetClientRect(v.view, &rc);
    HDC dc = GetDC(v.view);
    HGDIOBJ old = SelectObject(dc, v.fonts.text);
    // The order must match the Style values, since lineHeight uses the style as an index.
    int heights[] = {heightOf(dc, v.fonts.text), heightOf(dc, v.fonts.bold),
                     heightOf(dc, v.fonts.heading)};
    LayoutMetrics m;
    // Each measurement selects its own font and leaves it selected; the old one is restored after
    // the layout. Both functions use locals of this call, so they must not be kept beyond it.
    m.width = [dc](std::string_view text, Style style) {
        SelectObject(dc, fontFor(style, false));
        SIZE size{};
        GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    };
    m.lineHeight = [&heights](Style style) { return heights[static_cast<int>(style)]; };
    v.layout = layoutTopic(currentTopic(), rc.right, m);
    SelectObject(dc, old);
    ReleaseDC(v.view, dc);
    if (!keepScroll) {
        v.scroll = 0;
    }
    // Clamped after the layout is replaced, as maxScroll depends on the new height; a wider window
    // can make the text shorter.
    v.scroll = std::clamp(v.scroll, 0, maxScroll());
    updateScrollBar();
    InvalidateRect(v.view, nullptr, TRUE);
}

// Callers may pass a position beyond either end; it is brought into range here.
void scrollViewTo(int position) {
    ViewerState& v = viewer();
    if (v.view == nullptr) {
        return;
    }
    position = std::clamp(position, 0, maxScroll());
    // Nothing is redrawn when the position stays the same, for instance on Page Down at the end.
    if (position == v.scroll) {
        return;
    }
    v.scroll = position;
    updateScrollBar();
    InvalidateRect(v.view, nullptr, TRUE);
}

} // namespace platform::help
