// Puts a button picture into any square: the art is drawn at its own size on the face colour
// and then stretched, so its transparent parts show the current face.
#include "button_pictures.h"
#include "button_art.h"

#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int N = kButtonArtSize;

// Windows 95's disabled look: the shape in grey with a white copy one pixel down-right.
void emboss(HDC mem, COLORREF face) {
    std::array<bool, N * N> shape{};
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            shape[static_cast<std::size_t>(y * N + x)] = GetPixel(mem, x, y) != face;
        }
    }
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), grey = GetSysColor(COLOR_BTNSHADOW);
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            bool here = shape[static_cast<std::size_t>(y * N + x)];
            bool upLeft = x > 0 && y > 0 && shape[static_cast<std::size_t>((y - 1) * N + x - 1)];
            SetPixel(mem, x, y, here ? grey : upLeft ? light : face);
        }
    }
}

} // namespace

bool drawButtonPicture(HDC dc, const RECT& r, int id, bool disabled) {
    HICON icon = buttonArt(id);
    if (icon == nullptr) {
        return false;
    }
    int room = std::min(r.right - r.left, r.bottom - r.top);
    if (room <= 0) {
        return true;
    }
    // Larger squares take whole multiples of the art, smaller ones shrink it.
    int side = room >= N ? N * (room / N) : room;
    int x = (r.left + r.right - side) / 2;
    int y = (r.top + r.bottom - side) / 2;

    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, N, N);
    HGDIOBJ old = SelectObject(mem, bitmap);
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    RECT all{0, 0, N, N};
    HBRUSH brush = CreateSolidBrush(face);
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    DrawIcon(mem, 0, 0, icon);
    if (disabled) {
        emboss(mem, face);
    }
    if (side == N) {
        BitBlt(dc, x, y, N, N, mem, 0, 0, SRCCOPY);
    } else {
        StretchBlt(dc, x, y, side, side, mem, 0, 0, N, N, SRCCOPY);
    }
    SelectObject(mem, old);
    DeleteObject(bitmap);
    DeleteDC(mem);
    return true;
}

} // namespace platform
