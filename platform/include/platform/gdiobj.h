// What other platform modules need from GDI beyond the Windows calls: building bitmaps and
// icons from pixels, reading regions and bitmaps, and a DC's current target.
#pragma once

#include "platform/host.h"
#include "platform/region.h"
#include "platform/screen.h"
#include "win/types.h"

#include <optional>
#include <vector>

namespace platform {

// A 32-bit bitmap holding a copy of `pixels`.
HBITMAP createBitmapFromSurface(const Surface& pixels);
// The pixels of a bitmap (1-bit bitmaps hold 0x000000 and 0xFFFFFF); nullptr for a bad handle.
const Surface* bitmapSurface(HBITMAP bitmap);

// An icon from pixels and a mask (one byte per pixel, non-zero where the icon is opaque).
// A cursor icon carries the host shape it stands for.
HICON createIconFromPixels(const Surface& pixels, std::vector<std::uint8_t> opaque,
                           std::optional<CursorShape> shape = std::nullopt);
std::optional<CursorShape> iconCursorShape(HICON icon);
// The pixels and mask of an icon; false for a bad handle.
bool iconImage(HICON icon, Surface& pixels, std::vector<std::uint8_t>& opaque);
// Marks an icon as shared (system or loaded): DestroyIcon leaves it alone.
void setIconShared(HICON icon);
// Told of every icon DestroyIcon frees, before it goes (the window manager drops its pictures).
using IconFreed = void (*)(HICON icon);
void setIconFreedHook(IconFreed hook);

// The rectangles of a region handle; nullopt for a bad handle.
std::optional<Region> regionRects(HRGN rgn);
// A region handle made from rectangles.
HRGN createRegion(const Region& rects);

// FillRect and FrameRect take COLOR_* + 1 in place of a brush, as Windows allows; the window
// manager tells GDI its system colours through this (the Windows 95 scheme until then).
using SysColorLookup = COLORREF (*)(int index);
void setSystemColorLookup(SysColorLookup lookup);

} // namespace platform
