/*
 * Owns the table behind the GDI handles and looks records up in it. Objects, icons and DCs sit in
 * separate maps but draw their keys from one counter, so a number names at most one of them.
 * makeStockObjects() fills the stock slots through addObject(), like ordinary objects, and
 * isStockObject() tells them apart afterwards by comparing handles. System colour brushes are not
 * in the table: systemBrushColor() reads them from the small handle values themselves.
 */
#include "objects.h"

#include "dc.h"
#include "fonts.h"
#include "platform/gdiobj.h"

#include <cstring>

namespace platform::gdi {
namespace {

SysColorLookup& sysColorLookup() {
    static SysColorLookup lookup = nullptr;
    return lookup;
}

// The Windows 95 standard scheme, used until the window manager installs its table.
constexpr std::array<COLORREF, 25> DEFAULT_SYSCOLORS = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128),
    RGB(192, 192, 192), RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(192, 192, 192), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),
    RGB(255, 255, 225)};

HGDIOBJ stockBrush(COLORREF c) {
    return addObject(std::make_shared<Brush>(Brush{BS_SOLID, c, 0}));
}
HGDIOBJ stockPen(int style, COLORREF c) {
    return addObject(std::make_shared<Pen>(Pen{style, 1, c}));
}
// A positive height asks for the cell height and a negative one for the character height, which is
// why the GUI font below passes -11. The copy stops one short of LF_FACESIZE, and the zeroed
// LOGFONT supplies the terminator.
HGDIOBJ stockFont(const char* face, int height, int weight, BYTE charSet, BYTE pitch) {
    auto f = std::make_shared<Font>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfCharSet = charSet;
    f->log.lfPitchAndFamily = pitch;
    std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
    return addObject(f);
}

} // namespace

// Built on the first call, so it is ready whoever asks first.
HandleTable& handles() {
    static HandleTable table;
    return table;
}

// Later calls return at once, so the stock handles stay the same for the life of the program.
void makeStockObjects() {
    HandleTable& h = handles();
    if (h.stockMade)
        return;
    h.stockMade = true;
    h.stock[WHITE_BRUSH] = stockBrush(RGB(255, 255, 255));
    h.stock[LTGRAY_BRUSH] = stockBrush(RGB(192, 192, 192));
    h.stock[GRAY_BRUSH] = stockBrush(RGB(128, 128, 128));
    h.stock[DKGRAY_BRUSH] = stockBrush(RGB(64, 64, 64));
    h.stock[BLACK_BRUSH] = stockBrush(RGB(0, 0, 0));
    h.stock[NULL_BRUSH] = addObject(std::make_shared<Brush>(Brush{BS_NULL, 0, 0}));
    h.stock[WHITE_PEN] = stockPen(PS_SOLID, RGB(255, 255, 255));
    h.stock[BLACK_PEN] = stockPen(PS_SOLID, RGB(0, 0, 0));
    h.stock[NULL_PEN] = stockPen(PS_NULL, 0);
    h.stock[OEM_FIXED_FONT] =
        stockFont("Terminal", 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN);
    h.stock[ANSI_FIXED_FONT] =
        stockFont("Courier", 13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    h.stock[ANSI_VAR_FONT] =
        stockFont("MS Sans Serif", 13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS);
    h.stock[SYSTEM_FONT] =
        stockFont("System", 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS);
    // Two stock slots share one handle here, so SYSTEM_FONT has to be filled first.
    h.stock[DEVICE_DEFAULT_FONT] = h.stock[SYSTEM_FONT];
    h.stock[SYSTEM_FIXED_FONT] =
        stockFont("Fixedsys", 15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    h.stock[DEFAULT_GUI_FONT] =
        stockFont("MS Sans Serif", -11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS);
    auto mono = std::make_shared<Bitmap>();
    mono->bitsPixel = 1;
    mono->pixels.resize(1, 1, 0);
    h.defaultBitmap = static_cast<HBITMAP>(addObject(mono));
    // A printer's own 10-point Courier, 7.2 lines to the inch at 300 units per inch.
    h.printerFont = stockFont("Courier New", 42, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
}

// The first handle given out is 0x10004, well above the small values that stand for system colour
// brushes.
HGDIOBJ addObject(Object object) {
    HandleTable& h = handles();
    std::uintptr_t k = h.newHandle();
    h.objects.emplace(k, std::move(object));
    return reinterpret_cast<HGDIOBJ>(k);
}

// The pointer leads into the map. Adding other objects leaves it valid, but erasing this entry
// ends it.
const Object* findObject(HGDIOBJ obj) {
    if (!obj)
        return nullptr;
    HandleTable& h = handles();
    auto it = h.objects.find(key(obj));
    return it == h.objects.end() ? nullptr : &it->second;
}

// Null is turned away first, because stock slots that hold nothing are null and would match it.
bool isStockObject(HGDIOBJ obj) {
    HandleTable& h = handles();
    if (!obj)
        return false;
    if (obj == h.defaultBitmap || obj == h.printerFont)
        return true;
    for (HGDIOBJ s : h.stock)
        if (s == obj)
            return true;
    return false;
}

// The table keeps ownership, so the pointer lasts only as long as the DC's entry.
DC* findDC(HDC dc) {
    if (!dc)
        return nullptr;
    HandleTable& h = handles();
    auto it = h.dcs.find(key(dc));
    return it == h.dcs.end() ? nullptr : it->second.get();
}

// Hands out a share in the record, so a caller can go on using an icon whose handle is destroyed
// meanwhile.
std::shared_ptr<Icon> findIcon(HICON icon) {
    if (!icon)
        return nullptr;
    HandleTable& h = handles();
    auto it = h.icons.find(key(icon));
    return it == h.icons.end() ? nullptr : it->second;
}

// Valid values run from 1 to 25, one above the colour index: a brush of 6 means index 5, white in
// the default scheme. Null and real handles fall outside and give nothing.
std::optional<COLORREF> systemBrushColor(HBRUSH brush) {
    std::uintptr_t v = key(brush);
    if (v == 0 || v > DEFAULT_SYSCOLORS.size())
        return std::nullopt;
    int index = static_cast<int>(v) - 1;
    // An installed lookup answers for every index; the default table is then not consulted.
    if (SysColorLookup lookup = sysColorLookup())
        return lookup(index);
    return DEFAULT_SYSCOLORS[static_cast<std::size_t>(index)];
}

} // namespace platform::gdi

namespace platform {

void setSystemColorLookup(SysColorLookup lookup) {
    gdi::sysColorLookup() = lookup;
}

} // namespace platform
