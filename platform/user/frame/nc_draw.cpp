// Painting the frame: 3-D border, caption with icon, text and boxes, menu bar, scroll bars.
#include "controls/scrollbar.h"
#include "frame/draw3d.h"
#include "frame/nonclient.h"
#include "menus/menubar_hook.h"

#include "win/gdi.h"
#include "win/resources.h"

namespace platform::wm {
namespace {

HFONT captionFont() {
    auto& s = state();
    if (!s.captionFont)
        s.captionFont =
            CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "ms sans serif");
    return s.captionFont;
}

HICON classIcon(const Window* w) {
    if (w->cls && w->cls->icon)
        return w->cls->icon;
    return LoadIcon(nullptr, IDI_APPLICATION);
}

void drawCaption(Window* w, HDC dc, const NcLayout& l) {
    if (rectEmpty(l.caption))
        return;
    bool active = w->activeLook != w->flashed;
    COLORREF back = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    COLORREF ink = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    fillSolid(dc, l.caption, back);
    int textLeft = l.caption.left + 2;
    if (!rectEmpty(l.sysBox)) {
        // The class icon at half size on the caption colour.
        state().captionPictures.drawSmallIcon(dc, l.sysBox, classIcon(w), back);
        textLeft = l.sysBox.right + 2;
    }
    int textRight = l.caption.right - 2;
    for (const RECT* b : {&l.minBox, &l.maxBox, &l.closeBox})
        if (!rectEmpty(*b) && b->left < textRight)
            textRight = b->left - 2;
    if (!w->text.empty() && textRight > textLeft) {
        HGDIOBJ oldFont = SelectObject(dc, captionFont());
        SetTextColor(dc, ink);
        // Opaque on the caption's own colour, just filled: the same pixels as transparent, and
        // a caption drawn before is copied from its picture instead of blended glyph by glyph.
        int oldMode = SetBkMode(dc, OPAQUE);
        COLORREF oldBack = SetBkColor(dc, back);
        RECT tr{textLeft, l.caption.top, textRight, l.caption.bottom};
        DrawText(dc, w->text.c_str(), -1, &tr,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SetBkColor(dc, oldBack);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
    }
    CaptionPictures& pictures = state().captionPictures;
    bool minimized = w->style & WS_MINIMIZE;
    bool maximized = w->style & WS_MAXIMIZE;
    if (!rectEmpty(l.minBox))
        pictures.drawButton(dc, l.minBox, minimized ? Glyph::Restore : Glyph::Minimize,
                            w->pressed == PressedBox::Minimize,
                            !(w->style & WS_MINIMIZEBOX) && !minimized);
    if (!rectEmpty(l.maxBox))
        pictures.drawButton(dc, l.maxBox, maximized ? Glyph::Restore : Glyph::Maximize,
                            w->pressed == PressedBox::Maximize, !(w->style & WS_MAXIMIZEBOX));
    if (!rectEmpty(l.closeBox))
        pictures.drawButton(dc, l.closeBox, Glyph::Close, w->pressed == PressedBox::Close,
                            !closeAllowed(w));
}

} // namespace

void drawFrame(Window* w) {
    if (!w || isDesktop(w) || !visibleChain(w))
        return;
    HDC dc = frameDC(w);
    if (!dc)
        return;
    NcLayout l = ncLayout(w);
    int width = w->rect.right - w->rect.left;
    int height = w->rect.bottom - w->rect.top;
    RECT all{0, 0, width, height};
    if (w->style & WS_MINIMIZE) {
        fillSolid(dc, all, GetSysColor(COLOR_BTNFACE));
        drawRaisedPanel(dc, all);
        drawCaption(w, dc, l);
        releaseFrameDC(dc);
        return;
    }
    if (l.frame >= 2) {
        fillSolid(dc, all, GetSysColor(COLOR_BTNFACE));
        drawRaisedPanel(dc, all);
    } else if (l.frame == 1) {
        frameSolid(dc, all, GetSysColor(COLOR_WINDOWFRAME));
        // The frame's DC leaves the client out: a client filling the whole inside (a bordered
        // popup) leaves nothing there to fill.
        RECT in{1, 1, width - 1, height - 1};
        if (!rectCovers(l.client, in))
            fillSolid(dc, in, GetSysColor(COLOR_BTNFACE));
    } else {
        fillSolid(dc, all, GetSysColor(COLOR_BTNFACE));
    }
    drawCaption(w, dc, l);
    if (!rectEmpty(l.menuBar)) {
        if (menuHooks().drawBar)
            menuHooks().drawBar(w->hwnd, w->menu, dc, l.menuBar);
        else
            fillSolid(dc, l.menuBar, GetSysColor(COLOR_MENU));
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        RECT e{l.client.left - 2, l.client.top - 2, l.client.right + 2, l.client.bottom + 2};
        if (!rectEmpty(l.vscroll))
            e.right += l.vscroll.right - l.vscroll.left;
        if (!rectEmpty(l.hscroll))
            e.bottom += l.hscroll.bottom - l.hscroll.top;
        drawSunkenField(dc, e);
    }
    drawWindowScrollBars(w, dc);
    if (!rectEmpty(l.grip))
        fillSolid(dc, l.grip, GetSysColor(COLOR_BTNFACE));
    releaseFrameDC(dc);
}

void drawActivation(Window* w) {
    if (!w || isDesktop(w) || !visibleChain(w))
        return;
    // A frame waiting for its WM_NCPAINT is drawn whole by it, in the look set here.
    if (w->ncDirty)
        return;
    // Only the caption tells active from inactive; the borders, the menu bar and the scroll
    // bars look the same either way.
    NcLayout l = captionLayout(w);
    if (rectEmpty(l.caption))
        return;
    HDC dc = frameDC(w);
    if (!dc)
        return;
    drawCaption(w, dc, l);
    releaseFrameDC(dc);
}

} // namespace platform::wm
