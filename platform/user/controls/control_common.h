// What every standard control does the same way: its state record, notifications to the
// parent, WM_CTLCOLOR, fonts and text measuring.
#pragma once

#include "frame/draw3d.h"
#include "win/gdi.h"
#include "win/resources.h"
#include "win/user.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The state records of one control class, by window (the platform's own table).
template <class State> class ControlTable {
  public:
    State* find(HWND hwnd) {
        // A control mostly gets messages in runs (a list being filled).
        if (hwnd == last_ && hwnd != nullptr) {
            return lastState_;
        }
        auto it = map_.find(hwnd);
        if (it == map_.end()) {
            return nullptr;
        }
        last_ = hwnd;
        lastState_ = it->second.get();
        return lastState_;
    }
    State& create(HWND hwnd) {
        forgetLast();
        auto& slot = map_[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    void erase(HWND hwnd) {
        forgetLast();
        map_.erase(hwnd);
    }

  private:
    void forgetLast() {
        last_ = nullptr;
        lastState_ = nullptr;
    }

    std::unordered_map<HWND, std::unique_ptr<State>> map_;
    HWND last_ = nullptr;
    State* lastState_ = nullptr;
};

inline bool hasStyle(HWND hwnd, DWORD bits) {
    return (static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & bits) == bits;
}
inline DWORD windowStyle(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}
inline bool keyHeld(int vk) {
    return GetKeyState(vk) < 0;
}

// WM_COMMAND with the code to the parent; the answer of the parent.
LRESULT notifyParent(HWND control, WORD code);

// Registers a built-in control class: global to every program, with the given cursor.
void registerControlClass(const char* name, WNDPROC proc, LPCSTR cursor, UINT style);
// Sets the default colours of the type on the DC, asks the parent with WM_CTLCOLOR and returns
// the brush to fill with (the parent's, or the system colour's).
HBRUSH controlColors(HWND control, HDC dc, WORD type);
// The control's font (WM_SETFONT), else the system font.
HFONT controlFont(HFONT chosen);

// The window text as a string (through WM_GETTEXT).
std::string windowText(HWND hwnd);
// Stores the window text without sending WM_SETTEXT to the control itself.
void storeWindowText(HWND hwnd, std::string_view text);
// A text from a message's lParam, empty for NULL.
inline std::string_view textParam(LPARAM lParam) {
    auto p = reinterpret_cast<LPCSTR>(lParam);
    return p == nullptr ? std::string_view{} : std::string_view(p);
}
// Copies text into a caller's buffer of `size` bytes with a NUL; returns the bytes copied.
LRESULT copyToBuffer(std::string_view text, LPSTR buffer, std::size_t size);

// A DC on the control with its font selected, released at the end of the scope.
class ControlDC {
  public:
    ControlDC(HWND hwnd, HFONT font);
    ~ControlDC();
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;
    HDC dc() const { return dc_; }
    int width(std::string_view text) const;
    int lineHeight() const;

  private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

int textWidth(HDC dc, std::string_view text);

// Draws the text with DrawText (prefix handling as the format says).
void drawText(HDC dc, std::string_view text, RECT r, UINT format);
// Disabled text of buttons: embossed, a white copy one pixel down-right below the grey.
void drawDisabledText(HDC dc, std::string_view text, RECT r, UINT format);

// Redraws at once: a pressed look must show even when no message loop runs.
void repaintNow(HWND hwnd);

} // namespace platform
