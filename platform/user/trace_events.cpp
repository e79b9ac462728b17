// The window manager's trace lines: windows made and gone, and the input the program takes.
#include "wm.h"

#include "platform/host.h"
#include "platform/trace.h"

#include <cstdio>

namespace platform::wm {
namespace {

std::string hex(const void* p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lX",
                  static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(p)));
    return buf;
}

std::string rectText(const RECT& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::string windowName(const Window* w) {
    return hex(w->hwnd) + " class " + traceQuote(w->cls ? w->cls->name : "") + " text " +
           traceQuote(w->text);
}

std::string modifierNames(unsigned mods) {
    std::string out;
    if (mods & ModShift)
        out += " shift";
    if (mods & ModCtrl)
        out += " ctrl";
    if (mods & ModAlt)
        out += " alt";
    return out;
}

// What a taken input message is, in words; empty for the kinds not traced (moves, wheel).
std::string inputWords(const InputMessage& m) {
    const MSG& msg = m.msg;
    char buf[64];
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        bool isDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        std::snprintf(buf, sizeof buf, "key %s 0x%02X", isDown ? "down" : "up",
                      static_cast<unsigned>(msg.wParam));
        std::string words = buf + modifierNames(m.mods);
        if (!m.chars.empty())
            words += " typing " + traceQuote(m.chars);
        return words;
    }
    case WM_CHAR:
    case WM_SYSCHAR:
        return "char " + traceQuote(std::string(1, static_cast<char>(msg.wParam))) +
               modifierNames(m.mods);
    default:
        break;
    }
    const char* button = nullptr;
    switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
        button = "left down";
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        button = "left up";
        break;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        button = "left double";
        break;
    case WM_RBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        button = "right down";
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        button = "right up";
        break;
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
        button = "right double";
        break;
    case WM_MBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        button = "middle down";
        break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
        button = "middle up";
        break;
    default:
        return {};
    }
    std::snprintf(buf, sizeof buf, "%s at %d,%d", button, static_cast<int>(msg.pt.x),
                  static_cast<int>(msg.pt.y));
    bool frame = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK;
    return buf + std::string(frame ? " on the frame" : "") + modifierNames(m.mods);
}

} // namespace

void traceCreated(const Window* w) {
    if (!traceOn(TraceChannel::Window))
        return;
    char style[32];
    std::snprintf(style, sizeof style, "%08X", static_cast<unsigned>(w->style));
    traceWrite(TraceChannel::Window, "created " + windowName(w) + " at " +
                                         rectText(windowScreenRect(w)) + " style " + style);
}

void traceDestroyed(const Window* w) {
    if (!traceOn(TraceChannel::Window))
        return;
    traceWrite(TraceChannel::Window, "destroyed " + windowName(w));
}

void traceInputTaken(const InputMessage& m) {
    if (!traceOn(TraceChannel::Input))
        return;
    std::string words = inputWords(m);
    if (words.empty())
        return;
    const Window* w = findLive(m.msg.hwnd);
    traceWrite(TraceChannel::Input, words + " to " + (w ? windowName(w) : std::string("none")));
}

} // namespace platform::wm
