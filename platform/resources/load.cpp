// LoadBitmap, LoadIcon and LoadCursor.
#include "registry.h"
#include "xpm.h"

#include "platform/gdiobj.h"
#include "win/gdi.h"
#include "win/resources.h"

#include <cstdio>
#include <map>

namespace platform::resources {
namespace {

// Where a bitmap's XPM says "None" it shows the button face colour.
constexpr std::uint32_t BITMAP_BACKGROUND = 0xC0C0C0;

const char* kindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Bitmap:
        return "bitmap";
    case ResourceKind::Icon:
        return "icon";
    case ResourceKind::Text:
        break;
    }
    return "text";
}

std::optional<XpmImage> readArt(const Found& found, const std::string& name) {
    std::string error;
    auto image = parseXpm(found.entry->xpm, BITMAP_BACKGROUND, error);
    if (!image)
        std::fprintf(stderr, "resources: %s %s of %s is not a valid XPM: %s\n",
                     kindName(found.entry->kind), name.c_str(), found.module.c_str(),
                     error.c_str());
    return image;
}

// Icons are made once per module and name and shared by every caller, as Windows does.
std::map<std::string, HICON>& loadedIcons() {
    static std::map<std::string, HICON> icons;
    return icons;
}

HICON iconFrom(const Found& found, const std::string& name) {
    std::string k = found.module + "|" + found.entry->name;
    auto& icons = loadedIcons();
    if (auto it = icons.find(k); it != icons.end())
        return it->second;
    auto image = readArt(found, name);
    if (!image)
        return nullptr;
    HICON icon = createIconFromPixels(image->pixels, std::move(image->opaque));
    setIconShared(icon);
    icons[k] = icon;
    return icon;
}

struct SystemCursor {
    int id;
    CursorShape shape;
};
constexpr SystemCursor SYSTEM_CURSORS[] = {
    {32512, CursorShape::Arrow},    {32513, CursorShape::IBeam},  {32514, CursorShape::Wait},
    {32515, CursorShape::Cross},    {32516, CursorShape::Arrow},  {32642, CursorShape::SizeNWSE},
    {32643, CursorShape::SizeNESW}, {32644, CursorShape::SizeWE}, {32645, CursorShape::SizeNS},
    {32646, CursorShape::Cross},    {32648, CursorShape::Arrow},  {32649, CursorShape::Hand},
    {32650, CursorShape::Wait}};

// The host draws the cursor itself; the handle only has to say which shape.
HCURSOR systemCursor(int id) {
    static std::map<int, HCURSOR> cursors;
    if (auto it = cursors.find(id); it != cursors.end())
        return it->second;
    for (const SystemCursor& c : SYSTEM_CURSORS) {
        if (c.id != id)
            continue;
        Surface pixels;
        pixels.resize(32, 32, 0);
        HCURSOR h = createIconFromPixels(pixels, std::vector<std::uint8_t>(32 * 32, 0), c.shape);
        setIconShared(h);
        cursors[id] = h;
        return h;
    }
    return nullptr;
}

} // namespace
} // namespace platform::resources

using namespace platform;
using namespace platform::resources;

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    std::string n = resourceName(name);
    auto found = findResource(instance, ResourceKind::Bitmap, n);
    if (!found)
        return nullptr;
    auto image = readArt(*found, n);
    if (!image)
        return nullptr;
    return createBitmapFromSurface(image->pixels);
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    std::string n = resourceName(name);
    auto found = findResource(instance, ResourceKind::Icon, n);
    // The system icons answer to any instance that has none of that number.
    if (!found && instance && IS_INTRESOURCE(name))
        found = findSystemResource(ResourceKind::Icon, n);
    if (!found)
        return nullptr;
    return iconFrom(*found, n);
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        if (HCURSOR c = systemCursor(static_cast<int>(reinterpret_cast<std::uintptr_t>(name))))
            return c;
    if (!instance)
        return nullptr;
    // A program's own cursor picture is shown as the arrow: the host has only its shapes.
    auto found = findResource(instance, ResourceKind::Icon, resourceName(name));
    if (!found)
        return nullptr;
    return systemCursor(32512);
}

namespace platform {

std::optional<CursorShape> cursorShape(HCURSOR cursor) {
    return iconCursorShape(cursor);
}

} // namespace platform
