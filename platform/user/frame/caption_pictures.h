// Pictures of what a caption shows alike on every redraw: its boxes (by size, look and the
// button colours) and the class icon at its small size (by icon, size and caption colour).
// Each activation redraws the captions of the window it leaves and the one it reaches; these
// are painted once off the screen and then copied in one blit each.
#pragma once

#include "win/types.h"

#include <array>
#include <cstddef>
#include <vector>

namespace platform {
enum class Glyph;
} // namespace platform

namespace platform::wm {

class CaptionPictures {
  public:
    // A caption box, as drawCaptionButton draws it there.
    void drawButton(HDC dc, const RECT& box, Glyph glyph, bool pressed, bool disabled);
    // The icon stretched over the box, on `back` where the icon is transparent.
    void drawSmallIcon(HDC dc, const RECT& box, HICON icon, COLORREF back);
    // An icon is going: its pictures go with it.
    void forgetIcon(HICON icon);
    // Gives every picture's bitmap and drawing surface back.
    void clear();

  private:
    struct Picture {
        int width = 0;
        int height = 0;
        HICON icon = nullptr; // an icon's picture; nullptr for a box
        int glyph = 0;
        bool pressed = false;
        bool disabled = false;
        // The box's button colours, or the caption colour behind an icon in the first one.
        std::array<COLORREF, 6> colours{};
        HDC dc = nullptr;
        HBITMAP bitmap = nullptr;
        HGDIOBJ oldBitmap = nullptr;
        bool painted = false;
    };
    // The picture of that key; a new one is blank until painted. Nullptr where none can be made.
    Picture* find(const Picture& key, HDC screen);
    static void release(Picture& p);
    static constexpr std::size_t kept = 32; // the oldest made is dropped first
    std::vector<Picture> pictures_;
};

} // namespace platform::wm
