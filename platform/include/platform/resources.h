// The resource registry: each binary registers the resources compiled into it, and the Load
// calls and the menu code find them by name.
#pragma once

#include "platform/host.h"
#include "win/types.h"

#include <optional>
#include <span>
#include <string_view>

namespace platform {

enum class ResourceKind { Bitmap, Icon, Text };

// One resource: a bitmap or an icon as XPM lines, or a text (a menu script).
struct ResourceEntry {
    ResourceKind kind = ResourceKind::Text;
    const char* name = nullptr; // "BITMAP_1", or "#7" for MAKEINTRESOURCE(7)
    std::span<const char* const> xpm;
    const char* text = nullptr;
};

// Called from a static initialiser of the binary that owns the table; the table must live as
// long as the process. `module` names the binary ("vellory30", "filedeck3"); the system's own
// table is "system".
void registerResources(const char* module, std::span<const ResourceEntry> entries);
// Tells which module an instance handle stands for, so that Load calls with that instance
// look in that module's table first (any registered table is searched after it).
void bindResourceInstance(HINSTANCE instance, const char* module);

// The text resource of that name: the owner's table when the instance is bound, then any
// table that is not the system's.
std::optional<std::string_view> findTextResource(std::string_view name);
std::optional<std::string_view> findTextResource(HINSTANCE instance, LPCSTR name);

// The host shape of a cursor from LoadCursor; nullopt for NULL or a handle that is no cursor.
std::optional<CursorShape> cursorShape(HCURSOR cursor);

} // namespace platform
