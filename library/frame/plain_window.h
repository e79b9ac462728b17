// The library's plain windows (the meter, the text viewer): numbered like the dialogs but
// opened only while their number is free.
#pragma once

#include "win/types.h"

namespace filedeck {

// Nothing when the number is in use or the window cannot be created.
HWND openPlainWindow(int number, DWORD style, int left, int top, int width, int height,
                     const char* caption = "");
void closePlainWindow(int number);
HWND plainWindow(int number);

// Whoever opened a plain window and handles some of its messages at once, while its call
// runs: the scroll bars send their codes while the mouse holds them, before any poll.
class PlainWindowOwner {
  public:
    virtual void scrolled(UINT message, int code, int thumbPosition) = 0;
    virtual void eraseBackground(HDC dc) = 0;

  protected:
    ~PlainWindowOwner() = default;
};
// A null owner ends the handling; the window then erases nothing and ignores its bars.
void setPlainWindowOwner(HWND window, PlainWindowOwner* owner);

LRESULT plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace filedeck
