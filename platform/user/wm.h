// The window manager's own records: classes, windows, the queue state, and the helpers that
// every file of the module shares. Nothing outside platform/user includes this.
#pragma once

#include "frame/caption_pictures.h"
#include "platform/host.h"
#include "platform/region.h"
#include "win/user.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::wm {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::string menuName;
    std::vector<BYTE> extra;
    ATOM atom = 0;
    int windows = 0; // live windows of this class
};

struct ScrollBarState {
    int min = 0;
    int max = 100;
    int pos = 0;
    UINT page = 0;
    UINT disabledArrows = 0; // ESB_ bits
};

// Which caption box is held down while the mouse tracks it (drawn pressed).
enum class PressedBox { None, Minimize, Maximize, Close };

struct Window {
    HWND hwnd = nullptr;
    WindowClass* cls = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    Window* parent = nullptr;      // the desktop for top-level windows
    Window* owner = nullptr;       // top-level windows only
    std::vector<Window*> children; // z-order, topmost first
    RECT rect{};                   // window rectangle, parent's client coordinates
    RECT client{};                 // client rectangle, parent's client coordinates
    std::string text;
    UINT_PTR id = 0;      // child windows: the control identifier
    HMENU menu = nullptr; // top-level windows: the menu bar
    HINSTANCE instance = nullptr;
    std::vector<BYTE> extra; // cbWndExtra bytes
    LONG_PTR userData = 0;
    Region update;              // invalid client area, client coordinates
    bool erase = false;         // the update region needs WM_ERASEBKGND
    bool ncDirty = false;       // the frame needs WM_NCPAINT
    bool internalPaint = false; // RDW_INTERNALPAINT
    bool destroying = false;
    bool activeLook = false; // caption drawn active
    bool flashed = false;    // FlashWindow inverted the caption
    PressedBox pressed = PressedBox::None;
    ScrollBarState vbar;
    ScrollBarState hbar;
    void (*settleBars)(HWND) = nullptr; // bars set lazily: brings them up to date (scrollbar.h)
    RECT normalRect{};                  // where SW_RESTORE puts it back
    bool hasNormalRect = false;
    int iconSlot = -1;             // position of the minimised bar at the bottom
    bool restoreMaximized = false; // minimised from maximised: restore maximises
    bool ownTask = false;          // top-level: another task's window (platform/tasks.h)
    bool hiddenWithOwner = false;  // owned: hidden when its owner was minimised, not by the program
};

struct PostedMessage {
    MSG msg;
};

// An input message waiting in the queue, with the characters the host typed with that key
// (TranslateMessage turns them into WM_CHAR or WM_SYSCHAR).
struct InputMessage {
    MSG msg{};
    unsigned mods = 0;
    std::string chars;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT period = 55;
    TIMERPROC proc = nullptr;
    std::uint64_t due = 0;
};

struct Caret {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{};
    int hideLevel = 1; // shown when 0
    bool drawn = false;
    std::uint64_t nextBlink = 0;
};

// The screen pixels under a shown CS_SAVEBITS window, put back when it goes.
struct SavedBits {
    RECT rect{}; // screen coordinates
    std::vector<std::uint32_t> pixels;
};

struct DcRecord {
    HWND hwnd = nullptr;
    bool windowDC = false;
};

// Everything USER keeps, in one record: the platform's own tables.
struct UserState {
    bool started = false;
    std::map<std::uintptr_t, std::unique_ptr<Window>> windows;
    // The window found last: most calls name the window the call before named. Cleared
    // whenever the table changes.
    HWND lastFound = nullptr;
    Window* lastWindow = nullptr;
    std::uintptr_t nextHandle = 0x80;
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    Window* desktop = nullptr;

    std::deque<PostedMessage> posted;
    std::deque<InputMessage> input;
    // Host events not yet turned into messages: each is routed when the queue before it is
    // empty, so capture and focus set by the messages before it decide where it goes.
    std::deque<HostEvent> hostPending;
    int ownTaskDepth = 0; // > 0 while another task's message is handled (platform/tasks.h)
    // What the host's own window was last given: the active window's caption and icon.
    std::string hostTitle;
    HICON hostIcon = nullptr;
    bool quitPending = false;
    int quitCode = 0;
    MSG lastKey{}; // the key message last taken, for TranslateMessage
    std::string lastKeyChars;
    unsigned lastKeyMods = 0;
    bool lastKeySys = false;
    int synthesizedChar = 0; // made by TranslateMessage; the host's own copy, if late, is dropped
    LONG messageTime = 0;
    DWORD messagePos = 0;
    int sendDepth = 0;

    std::vector<Timer> timers;
    UINT_PTR nextTimerId = 0x7F00;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    bool altAlone = false;      // Alt went down with no other key since: its release opens the menu
    bool taskSwitchKey = false; // Alt+Tab went to the task switch: its Tab release goes nowhere

    std::array<BYTE, 256> keys{};      // as of the last message taken: 0x80 down, 0x01 toggled
    std::array<BYTE, 256> asyncKeys{}; // as the host reported it last
    POINT cursorPos{};
    HCURSOR cursor = nullptr;
    int cursorCount = 0;
    bool clipCursor = false;
    RECT cursorClip{};

    // Double-click detection.
    UINT lastDownMsg = 0;
    HWND lastDownHwnd = nullptr;
    std::uint64_t lastDownTime = 0;
    POINT lastDownPos{};

    std::array<COLORREF, 25> sysColors{};
    std::array<HBRUSH, 25> sysBrushes{};
    std::vector<HBRUSH> retiredBrushes;

    Caret caret;
    UINT caretBlinkMs = 530;
    HFONT captionFont = nullptr;
    CaptionPictures captionPictures;
    std::map<HDC, DcRecord> dcs;
    std::vector<HWND> iconSlots;
    std::map<HWND, SavedBits> savedBits;
    std::uint64_t lastDirectPresent = 0; // when drawing outside WM_PAINT was last shown
};

// The record, made by the first call. Inline, since nearly every call of USER asks for it.
UserState& makeState();
inline UserState* madeState = nullptr;
inline UserState& state() {
    return madeState ? *madeState : makeState();
}

// Handles.
Window* find(HWND hwnd);
Window* findLive(HWND hwnd); // also refuses windows being destroyed
void tableChanged();         // after a window was added to or taken from the table
HWND newHandle();
bool isDesktop(const Window* w);
bool isTopLevel(const Window* w); // child of the desktop
Window* topLevelOf(Window* w);
bool isAncestor(const Window* ancestor, const Window* w);
bool visibleChain(const Window* w); // visible itself and every ancestor
bool enabledChain(const Window* w);
bool iequals(std::string_view a, std::string_view b);

// Geometry in screen coordinates.
POINT clientOrigin(const Window* w);
RECT windowScreenRect(const Window* w);
RECT clientScreenRect(const Window* w);
int screenWidth();
int screenHeight();

// Messages.
LRESULT send(Window* w, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void postInput(const InputMessage& m);

// Visible regions (screen coordinates).
enum class Area { Window, Client, Frame };
Region visibleRegion(const Window* w, Area area, bool clipChildren, bool strict);

// Invalidation.
void invalidateClient(Window* w, const Region& clientArea, bool erase, bool withChildren);
void invalidateWindowFully(Window* w);
// The screen area `area` (w's visible part before a change) was uncovered: every window that
// shows there now, except w and its children, repaints it.
void exposeBelow(Window* w, const Region& area);
// The screen area `area` of w came into view (w was raised): w and every child of it that
// shows there repaint it, whether w clips its children or not.
void exposeWindow(Window* w, const Region& area);
void invalidateEverything();
// CS_SAVEBITS: a top-level window of such a class keeps the pixels it covers from its
// showing; hiding it puts them back instead of repainting the windows below, unless they
// drew, painted or changed under it meanwhile.
void saveBitsUnder(Window* w);
bool restoreSavedBits(Window* w, const Region& area); // false: repaint below as usual
void discardSavedBits(const Window* w);
void discardSavedBitsOver(const Window* drawer, const RECT& screenArea);
void validate(Window* w, const RECT* clientRect);
bool needsPaint(const Window* w);

// Geometry changes.
void recalcClient(Window* w);
// WM_GETMINMAXINFO with the defaults of the window's frame and parent: the program's answer.
MINMAXINFO askMinMax(Window* w);
void linkAtTop(Window* w);
void linkAtBottom(Window* w);
void unlink(Window* w);
void activateAnother(Window* leaving);
// The owner is being minimised: each owned window it shows is told (WM_SHOWWINDOW with
// SW_PARENTCLOSING) and, by DefWindowProc, hidden; the owner is back from its minimised state:
// those hidden so are told (SW_PARENTOPENING) and shown again above it.
void hideOwnedWindows(Window* owner);
void showOwnedWindows(Window* owner);
void setActive(Window* w, int how);
// Alt+Tab (Alt+Shift+Tab backward): activates the next top-level window without an owner, as
// the system's task switch does; the screen has no taskbar to bring a window back otherwise.
bool switchTask(bool backward);
void setFocusTo(HWND hwnd);
void forgetWindow(Window* w); // focus, capture, caret, timers, posted messages

// Cursor.
void setArrowCursor();
void setCursorShapeFor(HCURSOR cursor);
void synthesizeMouseMove(POINT p);

// Whether the window may be closed from its frame (close box, Alt+F4, a double click on the
// system-menu box): not with CS_NOCLOSE or SC_CLOSE greyed in its system menu.
bool closeAllowed(const Window* w);

// Tracing.
void traceCreated(const Window* w);
void traceDestroyed(const Window* w);
void traceInputTaken(const InputMessage& m);

// The host's window takes the caption and class icon of the active window, as a task bar
// shows them; called before each present, it tells the host only what changed.
void syncHostWindow();

// Clock.
std::uint64_t now();

} // namespace platform::wm
