#include "frame/caption_pictures.h"

#include "frame/draw3d.h"

#include "win/gdi.h"
#include "win/user.h"

#include <algorithm>

namespace platform::wm {
namespace {

// The icon drawn at its own size on `back`, then stretched over the box.
void paintSmallIcon(HDC dc, const RECT& box, HICON icon, COLORREF back) {
    HDC mem = CreateCompatibleDC(dc);
    if (!mem)
        return;
    HBITMAP bmp = CreateCompatibleBitmap(dc, 32, 32);
    HGDIOBJ old = SelectObject(mem, bmp);
    fillSolid(mem, {0, 0, 32, 32}, back);
    DrawIcon(mem, 0, 0, icon);
    StretchBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, mem, 0, 0, 32, 32,
               SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

void copyTo(HDC dc, const RECT& box, HDC picture) {
    BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, picture, 0, 0,
           SRCCOPY);
}

} // namespace

void CaptionPictures::release(Picture& p) {
    if (p.dc) {
        SelectObject(p.dc, p.oldBitmap);
        DeleteDC(p.dc);
    }
    if (p.bitmap)
        DeleteObject(p.bitmap);
    p.dc = nullptr;
    p.bitmap = nullptr;
}

CaptionPictures::Picture* CaptionPictures::find(const Picture& key, HDC screen) {
    for (Picture& p : pictures_)
        if (p.width == key.width && p.height == key.height && p.icon == key.icon &&
            p.glyph == key.glyph && p.pressed == key.pressed && p.disabled == key.disabled &&
            p.colours == key.colours)
            return &p;
    Picture made = key;
    made.dc = CreateCompatibleDC(screen);
    made.bitmap = CreateCompatibleBitmap(screen, key.width, key.height);
    if (!made.dc || !made.bitmap) {
        release(made);
        return nullptr;
    }
    made.oldBitmap = SelectObject(made.dc, made.bitmap);
    made.painted = false;
    if (pictures_.size() >= kept) {
        release(pictures_.front());
        pictures_.erase(pictures_.begin());
    }
    pictures_.push_back(made);
    return &pictures_.back();
}

void CaptionPictures::drawButton(HDC dc, const RECT& box, Glyph glyph, bool pressed,
                                 bool disabled) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    // In a smaller box a glyph could reach past the box's edge, which a picture would cut off.
    Picture* p = nullptr;
    if (width >= 13 && height >= 13) {
        Picture key;
        key.width = width;
        key.height = height;
        key.glyph = static_cast<int>(glyph);
        key.pressed = pressed;
        key.disabled = disabled;
        key.colours = {GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW),
                       GetSysColor(COLOR_3DLIGHT),      GetSysColor(COLOR_BTNSHADOW),
                       GetSysColor(COLOR_BTNFACE),      GetSysColor(COLOR_BTNTEXT)};
        p = find(key, dc);
    }
    if (!p) {
        drawCaptionButton(dc, box, glyph, pressed, disabled);
        return;
    }
    if (!p->painted) {
        // The button paints every pixel of its box.
        drawCaptionButton(p->dc, {0, 0, width, height}, glyph, pressed, disabled);
        p->painted = true;
    }
    copyTo(dc, box, p->dc);
}

void CaptionPictures::drawSmallIcon(HDC dc, const RECT& box, HICON icon, COLORREF back) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    if (!icon || width <= 0 || height <= 0)
        return;
    Picture key;
    key.width = width;
    key.height = height;
    key.icon = icon;
    key.colours[0] = back;
    Picture* p = find(key, dc);
    if (!p) {
        paintSmallIcon(dc, box, icon, back);
        return;
    }
    if (!p->painted) {
        // The stretch covers every pixel of the box.
        paintSmallIcon(p->dc, {0, 0, width, height}, icon, back);
        p->painted = true;
    }
    copyTo(dc, box, p->dc);
}

void CaptionPictures::forgetIcon(HICON icon) {
    if (!icon)
        return;
    for (Picture& p : pictures_)
        if (p.icon == icon)
            release(p);
    std::erase_if(pictures_, [&](const Picture& p) { return p.icon == icon; });
}

void CaptionPictures::clear() {
    for (Picture& p : pictures_)
        release(p);
    pictures_.clear();
}

} // namespace platform::wm
