// The program's pictures and its menu: the toolbar strip, the item viewer's buttons and
// MENU_1, found by name through LoadBitmap and LoadMenu.
#include "platform/resources.h"

#include <array>
#include <iterator>
#include <span>

#include "bitmap_1.xpm"
#include "bitmap_10.xpm"
#include "bitmap_3.xpm"
#include "bitmap_4.xpm"
#include "bitmap_5.xpm"
#include "bitmap_6.xpm"
#include "bitmap_7.xpm"
#include "bitmap_8.xpm"
#include "bitmap_9.xpm"

namespace {

constexpr const char* kMenu1 =
#include "menu_1.inc"
    ;

template <std::size_t N> std::span<const char* const> art(const char* const (&lines)[N]) {
    return std::span<const char* const>(std::begin(lines), std::end(lines));
}

platform::ResourceEntry bitmap(const char* name, std::span<const char* const> lines) {
    return platform::ResourceEntry{
        .kind = platform::ResourceKind::Bitmap, .name = name, .xpm = lines, .text = nullptr};
}

// The viewer's buttons: each odd number is the pressed image of the even number after it.
const std::array kArtResources{
    bitmap("BITMAP_1", art(bitmap_1_xpm)),
    bitmap("BITMAP_3", art(bitmap_3_xpm)),   // EXIT pressed
    bitmap("BITMAP_4", art(bitmap_4_xpm)),   // EXIT
    bitmap("BITMAP_5", art(bitmap_5_xpm)),   // GOTO pressed
    bitmap("BITMAP_6", art(bitmap_6_xpm)),   // GOTO
    bitmap("BITMAP_7", art(bitmap_7_xpm)),   // NEXT pressed
    bitmap("BITMAP_8", art(bitmap_8_xpm)),   // NEXT
    bitmap("BITMAP_9", art(bitmap_9_xpm)),   // PREV pressed
    bitmap("BITMAP_10", art(bitmap_10_xpm)), // PREV
    platform::ResourceEntry{
        .kind = platform::ResourceKind::Text, .name = "MENU_1", .xpm = {}, .text = kMenu1},
};

[[maybe_unused]] const bool kRegistered = [] {
    platform::registerResources("vellory30", kArtResources);
    return true;
}();

} // namespace
