// The main window minimised and restored by its caption box while another window of the
// program is open: the program's own windows, owned by the main window, go and come back with
// it; a library dialog, which has no owner, stays.
#include "store/index_store.h"
#include "views/listing.h"
#include "views_fixture.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <string>

namespace vellory {
namespace {

using testing::ViewsTest;

constexpr std::uint32_t kDesktop = 0x008080;

class MinimisedMainWindow;

// The case's window opened over five web items, and a spot of it as it is shown.
struct Opened {
    HWND w = nullptr;
    HWND main = nullptr;
    POINT spot{};
    std::uint32_t shown = 0;
};

struct OpenWindow {
    const char* name;
    // Opens the window over five web items and returns it.
    HWND (*open)(MinimisedMainWindow&);
    bool goesWithTheMainWindow;
};

void PrintTo(const OpenWindow& w, std::ostream* os) {
    *os << w.name;
}

class MinimisedMainWindow : public ViewsTest, public ::testing::WithParamInterface<OpenWindow> {
  public:
    void viewIndex() { command(200); }
    void viewItem() { command(201); }
    void typeItemNumber() { answerTextInput("2"); }
    void input() { character('i'); }
    HWND libraryDialog() const { return textInput(); }

  protected:
    // The middle of a caption box of the window (the minimise box restores a minimised
    // window's bar), found as the window itself tells where it is.
    POINT captionBox(HWND w, int hit) const {
        RECT r{};
        GetWindowRect(w, &r);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.right - 1; x >= r.left; --x) {
                if (SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == hit) {
                    return {x - GetSystemMetrics(SM_CXSIZE) / 2 + 1,
                            y + GetSystemMetrics(SM_CYSIZE) / 2 - 1};
                }
            }
        }
        ADD_FAILURE() << "no caption box " << hit;
        return {0, 0};
    }
    void clickMainWindowBox(int hit) {
        const POINT p = captionBox(shellState().mainWindow, hit);
        scenario.click(p.x, p.y);
        scenario.runFor(300);
    }
    void clickMinimiseBox() { clickMainWindowBox(HTMINBUTTON); }
    static bool above(HWND upper, HWND lower) {
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (h == upper || h == lower) {
                return h == upper;
            }
        }
        return false;
    }
    Opened openOverFiveItems() {
        start([] { testing::putWebItems(5); });
        Opened o;
        o.w = GetParam().open(*this);
        o.main = shellState().mainWindow;
        if (o.w) {
            o.spot = inside(o.w);
            o.shown = scenario.pixel(o.spot.x, o.spot.y);
        }
        return o;
    }
    // The middle of the window's client area, clear of the bar of the minimised main window.
    static POINT inside(HWND w) {
        RECT client{};
        GetClientRect(w, &client);
        POINT p{client.right / 2, client.bottom / 2};
        ClientToScreen(w, &p);
        return p;
    }
};

const OpenWindow kOpenWindows[] = {
    {"Listing",
     [](MinimisedMainWindow& m) {
         m.viewIndex();
         return FindWindow(kListingClass, nullptr);
     },
     true},
    {"ItemViewer",
     [](MinimisedMainWindow& m) {
         m.viewItem();
         m.typeItemNumber();
         return FindWindow("VelloryItemViewer", nullptr);
     },
     true},
    {"EntryForm",
     [](MinimisedMainWindow& m) {
         m.input();
         return FindWindow("VelloryEntryForm", nullptr);
     },
     true},
    {"LibraryTextInput",
     [](MinimisedMainWindow& m) {
         m.viewItem();
         return m.libraryDialog();
     },
     false},
};

TEST_P(MinimisedMainWindow, TakesItsOwnWindowsAlongAndBringsThemBack) {
    const auto [w, main, spot, shown] = openOverFiveItems();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(shown, kDesktop);

    clickMinimiseBox();
    ASSERT_TRUE(IsIconic(main));
    EXPECT_TRUE(IsWindow(w)) << "its loop still runs";
    EXPECT_FALSE(scenario.ended());
    scenario.screenshot(::testing::TempDir() + "minimised_" + GetParam().name + ".png");
    if (!GetParam().goesWithTheMainWindow) {
        EXPECT_TRUE(IsWindowVisible(w));
        EXPECT_EQ(scenario.pixel(spot.x, spot.y), shown);
        return;
    }
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_EQ(scenario.pixel(spot.x, spot.y), kDesktop);

    scenario.clearTrace();
    clickMinimiseBox(); // on the bar it restores
    ASSERT_FALSE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_TRUE(above(w, main));
    EXPECT_EQ(scenario.pixel(spot.x, spot.y), shown);
    scenario.screenshot(::testing::TempDir() + "restored_" + GetParam().name + ".png");
}

// With no taskbar, Alt+Tab is the keyboard's way back to the minimised main window: it comes
// back with its own windows; a library dialog is one Alt+Tab away again.
TEST_P(MinimisedMainWindow, AltTabBringsItBack) {
    const auto [w, main, spot, shown] = openOverFiveItems();
    ASSERT_NE(w, nullptr);
    clickMinimiseBox();
    ASSERT_TRUE(IsIconic(main));

    scenario.alt(VK_TAB);
    scenario.runFor(300);
    ASSERT_FALSE(IsIconic(main));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_FALSE(scenario.ended());
    scenario.screenshot(::testing::TempDir() + "alt_tab_restored_" + GetParam().name + ".png");
    if (GetParam().goesWithTheMainWindow) {
        EXPECT_TRUE(above(w, main));
        EXPECT_EQ(scenario.pixel(spot.x, spot.y), shown);
        return;
    }
    scenario.alt(VK_TAB);
    scenario.runFor(300);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_TRUE(above(w, main));
    EXPECT_EQ(scenario.pixel(spot.x, spot.y), shown);
}

INSTANTIATE_TEST_SUITE_P(Windows, MinimisedMainWindow, ::testing::ValuesIn(kOpenWindows),
                         [](const auto& info) { return std::string(info.param.name); });

// The listing keeps its loop while it is away: back again it draws its rows and takes its keys.
TEST_F(MinimisedMainWindow, TheListingComesBackWithItsRowsAndKeys) {
    start([] { testing::putWebItems(5); });
    viewIndex();
    HWND listing = FindWindow(kListingClass, nullptr);
    ASSERT_NE(listing, nullptr);
    clickMinimiseBox();
    ASSERT_FALSE(IsWindowVisible(listing));
    scenario.clearTrace();
    clickMinimiseBox();
    const auto rows = listingTexts();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front().substr(0, 11), "   1 Site 1");
    scenario.key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(listing));
    EXPECT_FALSE(scenario.ended());
    EXPECT_TRUE(answeredBoxes().empty());
}

// The program's message boxes disable the main window, so it is not minimised under one; one
// that comes while it is minimised (the quit question of its bar's close box) shows.
TEST_F(MinimisedMainWindow, TheProgramsMessageBoxesStayInSight) {
    start();
    HWND main = shellState().mainWindow;
    clickMinimiseBox();
    ASSERT_TRUE(IsIconic(main));
    clickMainWindowBox(HTCLOSE);
    HWND box = FindWindow("#32770", "Vellory v3.0");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(scenario.findChildByText(box, "Quit! Are you sure?"), nullptr);
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(GetActiveWindow(), box);
    scenario.screenshot(::testing::TempDir() + "minimised_quit_question.png");
    // Under the box the main window takes no click: its bar stays minimised.
    clickMinimiseBox();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_TRUE(IsWindowVisible(box));
    scenario.type("n");
    EXPECT_EQ(FindWindow("#32770", "Vellory v3.0"), nullptr);
    EXPECT_FALSE(scenario.ended());
    clickMinimiseBox();
    EXPECT_FALSE(IsIconic(main));
}

} // namespace
} // namespace vellory
