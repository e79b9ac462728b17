// The menu loop: one modal loop that tracks the menu bar of a window (with its system menu) or
// a pop-up of TrackPopupMenu until an item is chosen or the menu is dismissed. It polls the
// queue itself, handles mouse and keyboard input, and dispatches every other message.
#pragma once

#include "menus/menu_layout.h"
#include "menus/menu_popup_window.h"

#include "win/menu.h"
#include "win/user.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform::menus {

struct Choice {
    UINT id = 0;
    bool system = false; // from the system menu: WM_SYSCOMMAND
    POINT point{};       // the mouse position when chosen with the mouse
    bool byMouse = false;
};

// Where the bar part of the loop stands: -1 is the system-menu box, 0.. the bar's items.
constexpr int SYSTEM_BOX = -1;
constexpr int NO_BAR_ITEM = -2;

class MenuLoop {
  public:
    // Tracks the bar of `owner`; the caller then opens what the user asked for.
    static MenuLoop forBar(HWND owner);
    // Tracks `popup` at a screen position (TPM_ alignment flags applied).
    static MenuLoop forPopup(HMENU popup, HWND owner, UINT flags, POINT at);

    MenuLoop(MenuLoop&&) = default;
    ~MenuLoop();

    // Entry moves, called once before run().
    void startOnBarItem(int index, bool openPopup, bool selectFirst, bool buttonDown);
    // Alt with a letter: false (after a beep) when no bar item has that access letter.
    bool startOnMnemonic(unsigned char key);

    // Runs until chosen or dismissed; nothing when dismissed.
    std::optional<Choice> run();
    void cancel() { done_ = true; }

    bool hasBar() const { return bar_ != nullptr || system_ != nullptr; }
    HWND owner() const { return owner_; }
    // Where an item of an open pop-up is on the screen.
    std::optional<RECT> itemRectOnScreen(HMENU menu, int index) const;

  private:
    struct OpenPopup {
        HMENU menu = nullptr;
        HWND window = nullptr;
        PopupLayout layout;
        PopupView view;
        RECT screen{}; // the pop-up window's rectangle
        int selected = -1;
        bool system = false;
    };

    MenuLoop() = default;

    // Bar.
    std::vector<int> barPositions() const;
    void selectBar(int index, bool openPopup, bool selectFirst);
    void redrawBar();

    // Pop-ups.
    // `align`: TPM_ alignment of the pop-up on `at`.
    void openPopup(HMENU menu, POINT at, RECT avoid, int parentIndex, bool system, UINT align = 0);
    void openSubmenu(std::size_t level, bool selectFirst);
    void closePopupsFrom(std::size_t level);
    void selectItem(std::size_t level, int index);
    void moveSelection(std::size_t level, int step);
    void activateItem(std::size_t level, int index, bool byMouse, POINT point);
    void notifySelect(HMENU menu, int index, const MenuItem* item, bool system);

    // Input.
    void onMessage(MSG& msg);
    void onMouse(UINT message, POINT screen, DWORD time);
    void onKeyDown(MSG& msg);
    void onChar(unsigned char c);
    void barMnemonic(unsigned char c);
    void popupMnemonic(std::size_t level, unsigned char c);
    void stepBar(int step);
    struct Hit {
        int level = -1; // pop-up level, -1 for none
        int item = -1;
        int bar = NO_BAR_ITEM;
    };
    Hit hitTest(POINT screen) const;
    bool closesWindow(const Hit& hit, DWORD time) const;

    bool notify() const { return !(flags_ & TPM_NONOTIFY); }

    HWND owner_ = nullptr;
    HMENU bar_ = nullptr;    // the window's menu bar, if tracking it
    HMENU system_ = nullptr; // the window's system menu, if it has one
    HMENU root_ = nullptr;   // TrackPopupMenu's pop-up
    UINT flags_ = 0;
    int barIndex_ = NO_BAR_ITEM;
    std::vector<std::unique_ptr<OpenPopup>> popups_;
    bool buttonDown_ = false;
    DWORD startedAt_ = 0;    // message time of the click that opened the menu
    POINT lastMouse_{};      // a move to where the mouse already is (a window appeared) is no move
    bool mouseLast_ = false; // the last input was the mouse: selections say MF_MOUSESELECT
    // The button went down on the bar (or its system box) and the mouse has not moved since:
    // its release ends that click, also where the pop-up opened over the spot.
    bool pressStill_ = false;
    bool done_ = false;
    bool finished_ = false;
    std::optional<Choice> choice_;
};

// The loop that runs now (EndMenu ends it), null when none.
MenuLoop* activeMenuLoop();
void setActiveMenuLoop(MenuLoop* loop);

// Sets or clears MF_HILITE of an item by position: how the bar and the pop-ups show the
// selection.
void setHilite(HMENU menu, int index, bool on);

} // namespace platform::menus
