// The records behind GDI handles and the one table that owns them.
#pragma once

#include "platform/host.h"
#include "platform/region.h"
#include "platform/screen.h"
#include "win/gdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform::gdi {

class RealFont;

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    LONG hatch = 0;
};

struct Font {
    LOGFONT log{};
    std::shared_ptr<RealFont> real; // made on first use
};

struct Bitmap {
    Surface pixels;     // 1-bit bitmaps hold only 0x000000 and 0xFFFFFF
    int bitsPixel = 32; // 1 or 32
};

struct RegionObject {
    Region rects;
};

struct Icon {
    Surface pixels;
    std::vector<std::uint8_t> opaque;
    std::optional<CursorShape> shape;
    bool shared = false;
};

using Object = std::variant<std::shared_ptr<Pen>, std::shared_ptr<Brush>, std::shared_ptr<Font>,
                            std::shared_ptr<Bitmap>, std::shared_ptr<RegionObject>>;

struct DC;

// Handles are numbers from one counter, never reused, so a stale handle stays refused.
struct HandleTable {
    std::unordered_map<std::uintptr_t, Object> objects;
    std::unordered_map<std::uintptr_t, std::unique_ptr<DC>> dcs;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Icon>> icons;
    std::uintptr_t next = 0x10000;
    std::array<HGDIOBJ, 18> stock{};
    HBITMAP defaultBitmap = nullptr; // the 1 x 1 monochrome bitmap of a new memory DC
    HGDIOBJ printerFont = nullptr;   // the font of a new printer DC
    bool stockMade = false;

    std::uintptr_t newHandle() {
        next += 4;
        return next;
    }
};

HandleTable& handles();
void makeStockObjects();

inline std::uintptr_t key(const void* h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

HGDIOBJ addObject(Object object);
const Object* findObject(HGDIOBJ h);
bool isStockObject(HGDIOBJ h);

template <class T> std::shared_ptr<T> findAs(HGDIOBJ h) {
    const Object* o = findObject(h);
    if (!o)
        return nullptr;
    if (auto p = std::get_if<std::shared_ptr<T>>(o))
        return *p;
    return nullptr;
}

DC* findDC(HDC h);
std::shared_ptr<Icon> findIcon(HICON h);

// The colour a brush of a system colour index (COLOR_* + 1 as a brush handle) stands for.
std::optional<COLORREF> systemBrushColor(HBRUSH brush);

} // namespace platform::gdi
