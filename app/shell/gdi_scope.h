// Small owners for the GDI objects a drawing procedure borrows, so that every exit path gives
// them back.
#pragma once

#include "win/windows.h"

namespace vellory {

// A window's client DC for the length of a scope.
class WindowDC {
  public:
    explicit WindowDC(HWND window) : window_(window), dc_(window ? GetDC(window) : nullptr) {}
    ~WindowDC() {
        if (dc_) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HWND window_;
    HDC dc_;
};

// A memory DC compatible with another, deleted at the end of the scope.
class MemoryDC {
  public:
    explicit MemoryDC(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDC() {
        if (dc_) {
            DeleteDC(dc_);
        }
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HDC dc_;
};

// An object selected into a DC; the previous one is selected back at the end.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() {
        if (previous_) {
            SelectObject(dc_, previous_);
        }
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A pen or brush made for one drawing and deleted after it.
template <typename Handle> class OwnedObject {
  public:
    explicit OwnedObject(Handle handle) : handle_(handle) {}
    ~OwnedObject() {
        if (handle_) {
            DeleteObject(handle_);
        }
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    Handle get() const { return handle_; }

  private:
    Handle handle_;
};

using OwnedPen = OwnedObject<HPEN>;
using OwnedBrush = OwnedObject<HBRUSH>;
using OwnedBitmap = OwnedObject<HBITMAP>;

} // namespace vellory
