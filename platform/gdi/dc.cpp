// Device contexts: creation, objects selected into them, attributes, saved states.
#include "dc.h"
#include "printer.h"

#include "platform/dc.h"

#include <algorithm>

namespace platform::gdi {

// Takes ownership of the DC, gives it its default objects and enters it in the handle table.
// `kind` must be set before the call, because it decides the font and whether there is a bitmap.
// The stock objects are made first, as their handles are read right after.
HDC addDC(std::unique_ptr<DC> dc) {
    makeStockObjects();
    HandleTable& h = handles();
    // Objects are held twice: the handle is what callers get back, the shared pointer is what
    // keeps the object alive while it is selected.
    dc->s.penHandle = h.stock[BLACK_PEN];
    dc->s.pen = findAs<Pen>(dc->s.penHandle);
    dc->s.brushHandle = h.stock[WHITE_BRUSH];
    dc->s.brush = findAs<Brush>(dc->s.brushHandle);
    dc->s.fontHandle = dc->kind == DCKind::Printer ? h.printerFont : h.stock[SYSTEM_FONT];
    dc->s.font = findAs<Font>(dc->s.fontHandle);
    if (dc->kind == DCKind::Memory) {
        dc->s.bitmapHandle = h.defaultBitmap;
        dc->s.bitmap = findAs<Bitmap>(h.defaultBitmap);
    }
    std::uintptr_t k = h.newHandle();
    h.dcs.emplace(k, std::move(dc));
    return reinterpret_cast<HDC>(k);
}

namespace {

// Handle and reference change together, so they cannot name different objects. The old handle is
// returned for the caller to select again later.
template <class T>
HGDIOBJ swapIn(HGDIOBJ& handle, std::shared_ptr<T>& slot, HGDIOBJ obj, std::shared_ptr<T> p) {
    HGDIOBJ old = handle;
    handle = obj;
    slot = std::move(p);
    return old;
}

int regionType(const Region& r) {
    if (r.empty())
        return NULLREGION;
    return r.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The effective clip of a DC in its logical coordinates' frame (device origin subtracted).
int clipResult(DC& dc) {
    Target t(dc);
    return regionType(t.clip());
}

// Stands for "no limit" when an application clip is first built. At 2^29 the edges can be shifted
// by offsets of up to 2^30 without overflowing a 32-bit coordinate.
constexpr RECT EVERYWHERE{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

} // namespace
} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

namespace platform {

// `origin` places the DC's (0, 0) on the screen surface, and `clip` is the part it may draw on.
HDC createDisplayDC(POINT origin, const Region& clip) {
    auto dc = std::make_unique<DC>();
    dc->kind = DCKind::Display;
    dc->origin = origin;
    dc->visible = clip;
    return addDC(std::move(dc));
}

// Only the position and the visible region change; selected objects, attributes and the
// application clip stay. That clip is stored relative to the origin, so it moves along.
void setDisplayDCClip(HDC hdc, POINT origin, const Region& clip) {
    DC* dc = findDC(hdc);
    if (!dc || dc->kind != DCKind::Display)
        return;
    dc->origin = origin;
    dc->visible = clip;
}

// The way to remove a display DC, since DeleteDC refuses them. Other kinds are ignored here.
void destroyDisplayDC(HDC hdc) {
    DC* dc = findDC(hdc);
    if (!dc || dc->kind != DCKind::Display)
        return;
    handles().dcs.erase(key(hdc));
}

bool isDisplayDC(HDC hdc) {
    DC* dc = findDC(hdc);
    return dc && dc->kind == DCKind::Display;
}

} // namespace platform

// A null `hdc` is accepted, an unknown one is not. Nothing else is taken from it: the new DC
// starts with the default objects and the default bitmap.
HDC CreateCompatibleDC(HDC hdc) {
    if (hdc && !findDC(hdc))
        return nullptr;
    auto dc = std::make_unique<DC>();
    dc->kind = DCKind::Memory;
    return addDC(std::move(dc));
}

// Erasing the table entry destroys the DC together with its saved states, and so releases their
// references to selected objects.
BOOL DeleteDC(HDC hdc) {
    DC* dc = findDC(hdc);
    // Display DCs belong to the window manager (ReleaseDC, EndPaint).
    if (!dc || dc->kind == DCKind::Display)
        return FALSE;
    handles().dcs.erase(key(hdc));
    return TRUE;
}

// The copy includes the shared references, so objects in a saved state survive DeleteObject. The
// result is the new depth, 1 for the first save, and can be passed to RestoreDC.
int SaveDC(HDC hdc) {
    DC* dc = findDC(hdc);
    if (!dc)
        return 0;
    dc->saved.push_back(dc->s);
    return static_cast<int>(dc->saved.size());
}

// Brings back all of `s`, which includes the application clip and the viewport. The origin and the
// visible region lie outside it and keep their current values.
BOOL RestoreDC(HDC hdc, int savedDC) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // Negative values count back from the latest save: with 3 saved states, -1 means level 3 and
    // -3 means level 1.
    int level = savedDC < 0 ? count + 1 + savedDC : savedDC;
    if (level < 1 || level > count)
        return FALSE;
    // Copied out before the resize, which destroys this level and those above it. Restoring level
    // 1 of 3 leaves nothing saved.
    dc->s = dc->saved[static_cast<std::size_t>(level - 1)];
    dc->saved.resize(static_cast<std::size_t>(level - 1));
    return TRUE;
}

// Printers have their own answers; display and memory DCs both describe the screen.
int GetDeviceCaps(HDC hdc, int index) {
    DC* dc = findDC(hdc);
    if (!dc)
        return 0;
    if (dc->kind == DCKind::Printer)
        return printerDeviceCaps(*dc, index);
    const Surface& s = screen().surface;
    switch (index) {
    case DRIVERVERSION:
        return 0x0400;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // Millimetres at 96 pixels to the inch, 25.4 mm each, in whole numbers: 640 pixels give
        // 169.
        return s.width * 254 / 960;
    case VERTSIZE:
        return s.height * 254 / 960;
    case HORZRES:
        return s.width;
    case VERTRES:
        return s.height;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        return -1;
    case NUMMARKERS:
    case NUMFONTS:
    case SIZEPALETTE:
    case NUMRESERVED:
        return 0;
    case PDEVICESIZE:
        return 0;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS:
        return 0xFF;
    case TEXTCAPS:
        return 0x7E0F;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV |
               RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        // The relative pixel width and height are equal, so pixels are square; 51 is the matching
        // diagonal, 36 times the square root of 2, rounded.
        return 36;
    case ASPECTXY:
        return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case COLORRES:
        return 24;
    default:
        return 0;
    }
}

// Logical units are pixels in every DC. The requested mode is ignored, and the previous mode
// reported is MM_TEXT; 0 means an unknown DC.
int SetMapMode(HDC hdc, int) {
    return findDC(hdc) ? MM_TEXT : 0;
}
int GetMapMode(HDC hdc) {
    return findDC(hdc) ? MM_TEXT : 0;
}

// `old` may be null. The new origin is clamped so that later sums with it stay in range.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = dc->s.viewport;
    dc->s.viewport = POINT{clampCoord(x), clampCoord(y)};
    return TRUE;
}

// Packs the old origin into two 16-bit halves, so -1 comes back as 0xFFFF. An unknown DC gives 0,
// the same as an origin of (0, 0).
DWORD SetViewportOrg(HDC hdc, int x, int y) {
    POINT old{0, 0};
    if (!SetViewportOrgEx(hdc, x, y, &old))
        return 0;
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT org) {
    DC* dc = findDC(hdc);
    if (!dc || !org)
        return FALSE;
    *org = dc->s.viewport;
    return TRUE;
}

// On an unknown DC the point keeps its initial zeros, so the result is 0.
DWORD GetViewportOrg(HDC hdc) {
    POINT p{0, 0};
    GetViewportOrgEx(hdc, &p);
    return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

DWORD GetDCOrg(HDC hdc) {
    DC* dc = findDC(hdc);
    if (!dc)
        return 0;
    return static_cast<DWORD>(MAKELONG(dc->origin.x, dc->origin.y));
}

// May be called before any DC exists, so the stock objects are made here as well. An index outside
// the table gives null.
HGDIOBJ GetStockObject(int index) {
    makeStockObjects();
    if (index < 0 || index >= static_cast<int>(handles().stock.size()))
        return nullptr;
    return handles().stock[static_cast<std::size_t>(index)];
}

// The kind of object decides which slot changes, and the previous handle of that slot is returned.
// Null means an unknown DC or object, or a bitmap offered to a DC that is not a memory DC.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj) {
    DC* dc = findDC(hdc);
    const Object* o = findObject(obj);
    if (!dc || !o)
        return nullptr;
    DCState& s = dc->s;
    if (auto p = std::get_if<std::shared_ptr<Pen>>(o))
        return swapIn(s.penHandle, s.pen, obj, *p);
    if (auto p = std::get_if<std::shared_ptr<Brush>>(o))
        return swapIn(s.brushHandle, s.brush, obj, *p);
    if (auto p = std::get_if<std::shared_ptr<Font>>(o))
        return swapIn(s.fontHandle, s.font, obj, *p);
    if (auto p = std::get_if<std::shared_ptr<Bitmap>>(o)) {
        if (dc->kind != DCKind::Memory)
            return nullptr;
        return swapIn(s.bitmapHandle, s.bitmap, obj, *p);
    }
    // A region is not held as a selected object: its rectangles become the clip, and the result is
    // the region type instead of an old handle.
    if (std::get_if<std::shared_ptr<RegionObject>>(o)) {
        int type = SelectClipRgn(hdc, static_cast<HRGN>(obj));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(type));
    }
    return nullptr;
}

// Removes the handle from the table. Stock objects report success but stay, since every DC shares
// them.
BOOL DeleteObject(HGDIOBJ obj) {
    if (!findObject(obj))
        return FALSE;
    if (isStockObject(obj))
        return TRUE;
    // A DC that still has it selected keeps its own reference until it lets go.
    handles().objects.erase(key(obj));
    return TRUE;
}

// DCs live in a table of their own, so that one is asked first. A printer DC counts as OBJ_DC.
DWORD GetObjectType(HGDIOBJ obj) {
    if (DC* dc = findDC(static_cast<HDC>(obj)))
        return dc->kind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    const Object* o = findObject(obj);
    if (!o)
        return 0;
    // Indexed by the position of the alternative in Object, so the order here must follow the
    // order there.
    static constexpr DWORD types[] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_REGION};
    return types[o->index()];
}

// Gives the handle as it was selected, even if DeleteObject has removed it from the table since.
HGDIOBJ GetCurrentObject(HDC hdc, UINT objectType) {
    DC* dc = findDC(hdc);
    if (!dc)
        return nullptr;
    switch (objectType) {
    case OBJ_PEN:
        return dc->s.penHandle;
    case OBJ_BRUSH:
        return dc->s.brushHandle;
    case OBJ_FONT:
        return dc->s.fontHandle;
    case OBJ_BITMAP:
        return dc->s.bitmapHandle;
    default:
        return nullptr;
    }
}

BOOL UnrealizeObject(HGDIOBJ obj) {
    return findObject(obj) ? TRUE : FALSE;
}

DWORD SetBrushOrg(HDC hdc, int, int) {
    return findDC(hdc) ? 0 : 0;
}

namespace {

// Sets one attribute of a DC and gives the old value back, or `fail` for a bad DC.
template <class T> T swapAttribute(HDC hdc, T DCState::*field, T value, T fail) {
    DC* dc = findDC(hdc);
    if (!dc)
        return fail;
    T old = dc->s.*field;
    dc->s.*field = value;
    return old;
}

template <class T> T attribute(HDC hdc, T DCState::*field, T fail) {
    DC* dc = findDC(hdc);
    return dc ? dc->s.*field : fail;
}

} // namespace

// With the top byte masked off, a stored colour can never equal CLR_INVALID, so that value is a
// clear sign of failure.
COLORREF SetTextColor(HDC hdc, COLORREF color) {
    return swapAttribute(hdc, &DCState::textColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC hdc) {
    return attribute(hdc, &DCState::textColor, CLR_INVALID);
}
COLORREF SetBkColor(HDC hdc, COLORREF color) {
    return swapAttribute(hdc, &DCState::bkColor, color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC hdc) {
    return attribute(hdc, &DCState::bkColor, CLR_INVALID);
}
// 0 for an unknown DC is also the value of TA_LEFT | TA_TOP, so the result alone does not show a
// failure.
UINT SetTextAlign(HDC hdc, UINT align) {
    return swapAttribute(hdc, &DCState::textAlign, align, UINT{0});
}
UINT GetTextAlign(HDC hdc) {
    return attribute(hdc, &DCState::textAlign, UINT{0});
}

// Modes outside their range are refused with 0 and leave the DC as it was.
int SetBkMode(HDC hdc, int mode) {
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return swapAttribute(hdc, &DCState::bkMode, mode, 0);
}
int GetBkMode(HDC hdc) {
    return attribute(hdc, &DCState::bkMode, 0);
}

// Valid modes start at R2_BLACK, which is 1, so 0 is free to report a refusal.
int SetROP2(HDC hdc, int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return swapAttribute(hdc, &DCState::rop2, mode, 0);
}
int GetROP2(HDC hdc) {
    return attribute(hdc, &DCState::rop2, 0);
}

int SetPolyFillMode(HDC hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return swapAttribute(hdc, &DCState::polyFillMode, mode, 0);
}
int GetPolyFillMode(HDC hdc) {
    return attribute(hdc, &DCState::polyFillMode, 0);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    DC* dc = findDC(hdc);
    if (!dc)
        return CLR_INVALID;
    // The colour goes through the target's pixel format and back, so the answer reflects what that
    // format can hold.
    Target t(*dc);
    return colorrefFromPixel(t.pixel(color));
}

// ---- Clipping ----

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    // The clip is kept relative to the DC's origin, hence the subtraction after toDevice: a device
    // x of 115 with an origin x of 100 is stored as 15.
    DC* dc = findDC(hdc);
    if (!dc)
        return ERROR;
    POINT a = toDevice(*dc, left, top);
    POINT b = toDevice(*dc, right, bottom);
    RECT r{a.x - dc->origin.x, a.y - dc->origin.y, b.x - dc->origin.x, b.y - dc->origin.y};
    // Without an application clip the intersection starts from EVERYWHERE, so the result is the
    // rectangle itself.
    Region current = dc->s.appClip ? *dc->s.appClip : Region{EVERYWHERE};
    dc->s.appClip = regionIntersect(current, r);
    return clipResult(*dc);
}

// Same frame and same starting region as IntersectClipRect, but the rectangle is cut out. A hole
// in the middle leaves several rectangles, which is reported as COMPLEXREGION.
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DC* dc = findDC(hdc);
    if (!dc)
        return ERROR;
    POINT a = toDevice(*dc, left, top);
    POINT b = toDevice(*dc, right, bottom);
    RECT r{a.x - dc->origin.x, a.y - dc->origin.y, b.x - dc->origin.x, b.y - dc->origin.y};
    Region current = dc->s.appClip ? *dc->s.appClip : Region{EVERYWHERE};
    dc->s.appClip = regionSubtract(current, r);
    return clipResult(*dc);
}

// Replaces the application clip instead of narrowing it. A null region removes it, leaving just
// the visible region; an invalid handle gives ERROR and changes nothing.
int SelectClipRgn(HDC hdc, HRGN rgn) {
    DC* dc = findDC(hdc);
    if (!dc)
        return ERROR;
    if (!rgn) {
        dc->s.appClip.reset();
        return clipResult(*dc);
    }
    auto r = findAs<RegionObject>(rgn);
    if (!r)
        return ERROR;
    // The rectangles are taken as they stand, relative to the DC's origin and without the viewport
    // offset. The DC does not refer to the region object afterwards, so that may be deleted.
    dc->s.appClip = r->rects;
    return clipResult(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect) {
    DC* dc = findDC(hdc);
    if (!dc || !rect)
        return ERROR;
    // The bounds come in surface coordinates and are shifted back to logical ones for the caller.
    // An empty clip gives a zero rectangle and NULLREGION.
    Target t(*dc);
    RECT b = t.clipBounds();
    *rect = rectEmpty(b) ? RECT{0, 0, 0, 0} : rectOffset(b, -t.dx(), -t.dy());
    return regionType(t.clip());
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DC* dc = findDC(hdc);
    if (!dc)
        return FALSE;
    // The clip is in surface coordinates, so the point is converted before it is compared.
    Target t(*dc);
    POINT p = toDevice(*dc, x, y);
    for (const RECT& r : t.clip())
        if (rectContains(r, p.x, p.y))
            return TRUE;
    return FALSE;
}

// One overlapping pixel in any clip rectangle is enough; the rectangle need not be visible as a
// whole.
BOOL RectVisible(HDC hdc, const RECT* rect) {
    DC* dc = findDC(hdc);
    if (!dc || !rect)
        return FALSE;
    Target t(*dc);
    RECT d = toDevice(*dc, *rect);
    for (const RECT& r : t.clip())
        if (!rectEmpty(rectIntersect(r, d)))
            return TRUE;
    return FALSE;
}
