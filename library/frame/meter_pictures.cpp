#include "frame/meter_pictures.h"

#include "frame/library_state.h"
#include "frame/meter_layout.h"
#include "frame/meter_paint.h"
#include "win/gdi.h"
#include "win/user.h"

#include <algorithm>
#include <vector>

namespace filedeck {

namespace {

bool sameMeter(const MeterPicture& p, const MeterState& m) {
    return p.width == m.width && p.panelHeight == m.panelHeight && p.barHeight == m.barHeight &&
           p.panelColour == m.panelColour;
}

void release(MeterPicture& p) {
    if (p.dc != nullptr) {
        SelectObject(p.dc, p.oldBitmap);
        DeleteDC(p.dc);
    }
    if (p.bitmap != nullptr) {
        DeleteObject(p.bitmap);
    }
    p = MeterPicture{};
}

// The picture's pixels after painting it over a background of one colour.
std::vector<std::uint32_t> paintedOver(MeterPicture& p, COLORREF background, void (*paint)(HDC)) {
    const RECT all{0, 0, p.area.right - p.area.left, p.area.bottom - p.area.top};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(p.dc, &all, brush);
    DeleteObject(brush);
    SetViewportOrgEx(p.dc, -p.area.left, -p.area.top, nullptr);
    paint(p.dc);
    SetViewportOrgEx(p.dc, 0, 0, nullptr);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(all.right) * all.bottom);
    GetBitmapBits(p.bitmap, static_cast<LONG>(pixels.size() * sizeof(std::uint32_t)),
                  pixels.data());
    return pixels;
}

// Most rows of the panel repeat the one above (between its edges, inside the bar). Runs of
// fewer alike rows than this go with the rows around them: each copy is a call of its own.
constexpr int FEWEST_ALIKE_ROWS = 8;

std::vector<MeterPicture::Rows> rowRuns(const std::vector<std::uint32_t>& pixels, int width,
                                        int height) {
    const auto row = [&](int y) { return pixels.begin() + static_cast<std::ptrdiff_t>(y) * width; };
    std::vector<MeterPicture::Rows> runs;
    for (int y = 0; y < height;) {
        int end = y + 1;
        while (end < height && std::equal(row(end), row(end) + width, row(y))) {
            ++end;
        }
        if (end - y >= FEWEST_ALIKE_ROWS) {
            runs.push_back({y, end - y, true});
        } else if (!runs.empty() && !runs.back().alike) {
            runs.back().count += end - y;
        } else {
            runs.push_back({y, end - y, false});
        }
        y = end;
    }
    return runs;
}

// The picture for the meter now, painted when the size or colours changed. It is used only
// when the paint leaves no pixel of its area to what lay there before.
const MeterPicture* pictureOf(MeterPicture& p, HDC screen, RECT area, void (*paint)(HDC)) {
    const MeterState& m = libraryState().meter;
    if (p.dc != nullptr && sameMeter(p, m) && EqualRect(&p.area, &area)) {
        return p.usable ? &p : nullptr;
    }
    release(p);
    p.width = m.width;
    p.panelHeight = m.panelHeight;
    p.barHeight = m.barHeight;
    p.panelColour = m.panelColour;
    p.area = area;
    p.dc = CreateCompatibleDC(screen);
    p.bitmap = CreateCompatibleBitmap(screen, area.right - area.left, area.bottom - area.top);
    if (p.dc == nullptr || p.bitmap == nullptr) {
        return nullptr;
    }
    p.oldBitmap = SelectObject(p.dc, p.bitmap);
    const std::vector<std::uint32_t> pixels = paintedOver(p, RGB(1, 2, 3), paint);
    p.usable = pixels == paintedOver(p, RGB(254, 253, 252), paint);
    p.rows = rowRuns(pixels, area.right - area.left, area.bottom - area.top);
    return p.usable ? &p : nullptr;
}

// The part of the picture inside a rectangle (picture coordinates), to its place.
void copyPart(HDC dc, const MeterPicture& p, const RECT& part) {
    const int left = std::max<int>(part.left, 0);
    const int right = std::min<int>(part.right, p.area.right - p.area.left);
    if (right <= left) {
        return;
    }
    for (const MeterPicture::Rows& r : p.rows) {
        const int top = std::max<int>(r.top, part.top);
        const int bottom = std::min<int>(r.top + r.count, part.bottom);
        if (bottom <= top) {
            continue;
        }
        if (r.alike) {
            StretchBlt(dc, p.area.left + left, p.area.top + top, right - left, bottom - top, p.dc,
                       left, r.top, right - left, 1, SRCCOPY);
        } else {
            BitBlt(dc, p.area.left + left, p.area.top + top, right - left, bottom - top, p.dc, left,
                   top, SRCCOPY);
        }
    }
}

void copy(HDC dc, const MeterPicture& p) {
    copyPart(dc, p, RECT{0, 0, p.area.right - p.area.left, p.area.bottom - p.area.top});
}

void paintOpenedFills(HDC dc) {
    paintMeterPanel(dc, 0);
    paintMeterBars(dc, 0);
}

void paintFullBar(HDC dc) {
    paintMeterBars(dc, 100);
}

const MeterPicture* openedPicture(HDC dc) {
    const MeterState& m = libraryState().meter;
    // The captions are drawn after the picture, over the bar that is drawn before them in
    // layers: the lines (which clip their text) must lie above the bar.
    int captionsBottom = 0;
    if (!m.firstLine.empty()) {
        captionsBottom = m.lineHeight / 2 + m.lineHeight;
    }
    if (!m.secondLine.empty()) {
        captionsBottom = static_cast<int>(m.lineHeight * 1.5) + m.lineHeight;
    }
    if (m.width < 30 || m.barHeight < 3 ||
        captionsBottom > meterBarTop(m.panelHeight, m.barHeight)) {
        return nullptr;
    }
    return pictureOf(libraryState().meterPictures.opened, dc, RECT{0, 0, m.width, m.panelHeight},
                     paintOpenedFills);
}

} // namespace

bool copyOpenedMeter(HDC dc) {
    const MeterPicture* p = openedPicture(dc);
    if (p == nullptr) {
        return false;
    }
    copy(dc, *p);
    return true;
}

bool copyOpenedMeterOver(HDC dc, const MeterShown& shown) {
    const MeterPicture* p = openedPicture(dc);
    if (p == nullptr) {
        return false;
    }
    // The old captions' ink and the bar, which its later calls drew; the rest of the panel is
    // the picture already.
    for (const RECT& ink : shown.captionInk) {
        copyPart(dc, *p, ink);
    }
    const MeterState& m = libraryState().meter;
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    copyPart(dc, *p, RECT{6, y, m.width - 6, y + m.barHeight + 6});
    return true;
}

bool copyFullMeterBar(HDC dc) {
    const MeterState& m = libraryState().meter;
    if (m.width < 30 || m.barHeight < 3) {
        return false;
    }
    // What a raised groove paints of the bar's box: all but its outer three pixels.
    const int y = meterBarTop(m.panelHeight, m.barHeight);
    const RECT groove{9, y + 3, m.width - 11, y + m.barHeight + 1};
    const MeterPicture* p = pictureOf(libraryState().meterPictures.full, dc, groove, paintFullBar);
    if (p == nullptr) {
        return false;
    }
    copy(dc, *p);
    return true;
}

void releaseMeterPictures() {
    MeterPictures& pictures = libraryState().meterPictures;
    release(pictures.opened);
    release(pictures.full);
}

} // namespace filedeck
