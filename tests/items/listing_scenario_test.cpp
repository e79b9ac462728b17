// The listing window through View Index: its place and caption, the rows it draws, keys and
// scroll bars with their clamps, a resize, its ways out and its yellow-on-black pixels.
#include "items_fixture.h"
#include "store/index_store.h"
#include "views/listing.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vellory {
namespace {

using testing::ItemsTest;

constexpr const char* kWebListing = "View Index for Internet Web Sites";

class Listing : public ItemsTest {
  protected:
    HWND listing() const { return FindWindow(kListingClass, nullptr); }

    // Opens View Index over n web items.
    void openOver(int n) {
        start([n] { testing::putWebItems(n); });
        command(200);
        ASSERT_NE(listing(), nullptr);
    }

    std::vector<std::string> drawnLines() const { return listingTexts(); }

    // The row number at the start of the first line of the page drawn after the action.
    int topRowAfter(const std::function<void()>& act) {
        scenario.clearTrace();
        act();
        const auto drawn = drawnLines();
        if (drawn.empty()) {
            return 0;
        }
        return std::stoi(drawn.front().substr(0, 4));
    }

    int lineHeight() const {
        HDC dc = GetDC(listing());
        HGDIOBJ old = SelectObject(dc, shellState().fonts.listFont);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(listing(), dc);
        return tm.tmHeight + tm.tmExternalLeading;
    }

    // Sizes the window so that exactly `lines` whole lines fit.
    void fitLines(int lines) {
        RECT outer{};
        RECT client{};
        GetWindowRect(listing(), &outer);
        GetClientRect(listing(), &client);
        const int extra = (outer.bottom - outer.top) - client.bottom;
        MoveWindow(listing(), outer.left, outer.top, outer.right - outer.left,
                   extra + lines * lineHeight() + lineHeight() / 2, TRUE);
        scenario.runUntilIdle();
    }
};

TEST_F(Listing, ViewIndexOpensWindowTwoWithItsCaptionAndPlace) {
    openOver(3);
    HWND w = listing();
    EXPECT_EQ(scenario.windowText(w), kWebListing);
    EXPECT_EQ(shellState().operationName, kWebListing);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, (1024 - 640) / 2);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 640);
    EXPECT_EQ(r.bottom - r.top, 768 - 40);
    const auto style = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
    for (DWORD bit : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_THICKFRAME,
                      WS_VSCROLL, WS_HSCROLL}) {
        EXPECT_NE(style & bit, 0u) << bit;
    }
    int low = 0;
    int high = 0;
    GetScrollRange(w, SB_HORZ, &low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 245);
    GetScrollRange(w, SB_VERT, &low, &high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 2);
    EXPECT_FALSE(lines("ding").empty());
}

TEST_F(Listing, EachRowIsDrawnAfterItsNumber) {
    start([] {
        testing::putItems(IndexKind::EmailAddresses, {{"Ann", "ann@mail.example", "friend"}});
        indexStore().setActive(IndexKind::EmailAddresses);
    });
    scenario.clearTrace();
    command(200);
    ASSERT_EQ(scenario.windowText(listing()), "View Index for E-Mail Addresses");
    const auto drawn = drawnLines();
    ASSERT_FALSE(drawn.empty());
    const IndexEntry ann = makeEntry("Ann", "ann@mail.example", "friend");
    const std::string expected =
        "   1 " + std::string(ann.text().substr(0, drawn.front().size() - 5));
    EXPECT_EQ(drawn.front(), expected);
    EXPECT_GT(drawn.front().size(), 60u);
    EXPECT_EQ(drawn.size(), 1u);
}

// A record read from a file may hold a NUL. Its row is drawn whole over the row scrolled away:
// the NUL an empty cell of the listing's font, the text after it in place.
TEST_F(Listing, ARowHoldingANulIsDrawnWholeOverTheRowBefore) {
    const std::string longName(50, 'W');
    const std::string nulName("Bob\0", 4);
    start([&] {
        testing::putItems(IndexKind::WebSites, {{longName, "", "a friend"},
                                                {nulName, "http://bob.example/", ""},
                                                {"Cy", "http://cy.example/", ""}});
    });
    command(200);
    ASSERT_NE(listing(), nullptr);
    fitLines(2);
    scenario.clearTrace();
    scenario.key(VK_DOWN);
    const auto drawn = drawnLines();
    ASSERT_FALSE(drawn.empty());
    constexpr int kCell = 7;
    RECT client{};
    GetClientRect(listing(), &client);
    const IndexEntry bob = makeEntry(nulName, "http://bob.example/", "");
    EXPECT_EQ(drawn.front(), "   2 " + std::string(bob.text().substr(
                                           0, static_cast<std::size_t>(client.right / kCell))));

    POINT origin{0, 0};
    ClientToScreen(listing(), &origin);
    const auto cellX = [&](int column) { return origin.x + 2 + (5 + column - 1) * kCell; };
    int leftOver = 0;
    int address = 0;
    for (int y = origin.y; y < origin.y + lineHeight(); ++y) {
        for (int x = cellX(4); x < cellX(51); ++x) {
            leftOver += scenario.pixel(x, y) != 0x000000u ? 1 : 0;
        }
        for (int x = cellX(61); x < cellX(61 + 18); ++x) {
            address += scenario.pixel(x, y) != 0x000000u ? 1 : 0;
        }
    }
    EXPECT_EQ(leftOver, 0) << "the NUL and the blanks after it cover the Ws of row 1";
    EXPECT_GT(address, 50) << "the address after the NUL is drawn";
    scenario.screenshot(::testing::TempDir() + "listing_nul.png");
}

TEST_F(Listing, ThreeRowsInThirtyLinesNeverMove) {
    openOver(3);
    fitLines(30);
    for (int vk : {VK_END, VK_NEXT, VK_DOWN, VK_UP, VK_HOME}) {
        EXPECT_EQ(topRowAfter([&] { scenario.key(vk); }), 1) << vk;
        EXPECT_EQ(GetScrollPos(listing(), SB_VERT), 1);
    }
}

TEST_F(Listing, HundredRowsEndAndPageDown) {
    openOver(100);
    fitLines(30);
    EXPECT_EQ(topRowAfter([&] { scenario.key(VK_NEXT); }), 30);
    EXPECT_EQ(topRowAfter([&] { scenario.key(VK_END); }), 71);
    EXPECT_EQ(GetScrollPos(listing(), SB_VERT), 71);
    const auto page = drawnLines();
    ASSERT_EQ(page.size(), 30u);
    EXPECT_EQ(page.back().substr(0, 11), " 100 Site 1");
    EXPECT_EQ(topRowAfter([&] { scenario.key(VK_HOME); }), 1);
}

TEST_F(Listing, ResizingRecomputesThePage) {
    openOver(100);
    fitLines(30);
    EXPECT_EQ(topRowAfter([&] { scenario.key(VK_END); }), 71);
    scenario.clearTrace();
    fitLines(10);
    EXPECT_EQ(drawnLines().size(), 10u);
    EXPECT_EQ(topRowAfter([&] { scenario.key(VK_END); }), 91);
    EXPECT_EQ(topRowAfter([&] { scenario.key(VK_PRIOR); }), 82);
}

TEST_F(Listing, RightArrowStopsAtColumn245) {
    openOver(2);
    for (int i = 0; i < 250; ++i) {
        scenario.key(VK_RIGHT);
    }
    EXPECT_EQ(GetScrollPos(listing(), SB_HORZ), 245);
    const auto drawn = drawnLines();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().substr(0, 5), "   2 ");
    EXPECT_EQ(drawn.back().find_first_not_of(' ', 5), std::string::npos); // past the row's end
    for (int i = 0; i < 250; ++i) {
        scenario.key(VK_LEFT);
    }
    EXPECT_EQ(GetScrollPos(listing(), SB_HORZ), 1);
}

TEST_F(Listing, ScrollBarArrowsMoveThroughTheObserver) {
    openOver(100);
    fitLines(30);
    RECT r{};
    GetWindowRect(listing(), &r);
    RECT client{};
    GetClientRect(listing(), &client);
    POINT origin{0, 0};
    ClientToScreen(listing(), &origin);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // The down arrow at the foot of the vertical bar, just right of the client area.
    const int x = origin.x + client.right + bar / 2;
    const int downArrowY = origin.y + client.bottom - bar / 2;
    EXPECT_EQ(topRowAfter([&] { scenario.click(x, downArrowY); }), 2);
    EXPECT_EQ(GetScrollPos(listing(), SB_VERT), 2);
    // The trough below the thumb pages down.
    EXPECT_EQ(topRowAfter([&] { scenario.click(x, downArrowY - 3 * bar); }), 31);
    // The right arrow of the horizontal bar.
    const int rightArrowX = origin.x + client.right - bar / 2;
    const int hy = origin.y + client.bottom + bar / 2;
    scenario.click(rightArrowX, hy);
    EXPECT_EQ(GetScrollPos(listing(), SB_HORZ), 2);
}

TEST_F(Listing, OtherKeysBeep) {
    openOver(2);
    scenario.clearTrace();
    scenario.type("a");
    EXPECT_EQ(beeps(), 1);
    EXPECT_NE(listing(), nullptr);
}

struct ListingWayOut {
    const char* name;
    void (*act)(platform::Scenario&, HWND listing);
};

void PrintTo(const ListingWayOut& w, std::ostream* os) {
    *os << w.name;
}

const ListingWayOut kListingWaysOut[] = {
    {"Esc", [](platform::Scenario& s, HWND) { s.key(VK_ESCAPE); }},
    {"AltF4", [](platform::Scenario& s, HWND) { s.alt(VK_F4); }},
    {"RightButton",
     [](platform::Scenario& s, HWND w) {
         RECT r{};
         GetWindowRect(w, &r);
         s.rightClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
     }},
    {"CloseBox",
     [](platform::Scenario& s, HWND w) {
         RECT r{};
         GetWindowRect(w, &r);
         const int frame = GetSystemMetrics(SM_CXFRAME);
         s.click(r.right - frame - GetSystemMetrics(SM_CXSIZE) / 2 - 2,
                 r.top + frame + GetSystemMetrics(SM_CYSIZE) / 2);
     }},
};

class ListingExit : public Listing, public ::testing::WithParamInterface<ListingWayOut> {};

// Nothing of the way out reaches the main loop: no quit question, no end of the program.
TEST_P(ListingExit, ClosesTheListingOnly) {
    openOver(5);
    HWND w = listing();
    GetParam().act(scenario, w);
    scenario.runFor(300);
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(scenario.ended());
    EXPECT_TRUE(answeredBoxes().empty());
    EXPECT_EQ(FindWindow("#32770", nullptr), nullptr);
    EXPECT_EQ(indexStore().count(), 5);
    // The main loop takes commands again.
    command(5);
    EXPECT_FALSE(lines("\"Web Files in memory: 5  Room left: 4995\"").empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ListingExit, ::testing::ValuesIn(kListingWaysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Listing, RowsAreYellowOnBlack) {
    openOver(3);
    POINT origin{0, 0};
    ClientToScreen(listing(), &origin);
    const int h = lineHeight();
    int yellow = 0;
    int black = 0;
    for (int y = origin.y; y < origin.y + h; ++y) {
        for (int x = origin.x; x < origin.x + 300; ++x) {
            const std::uint32_t p = scenario.pixel(x, y);
            // Glyph edges may be smoothed: yellow is strong red and green without blue.
            yellow += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) < 0x40 ? 1 : 0;
            black += p == 0x000000u ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(black, yellow);
    // Below the last of the three rows the window stays black.
    EXPECT_EQ(scenario.pixel(origin.x + 100, origin.y + 10 * h), 0x000000u);
    scenario.screenshot(::testing::TempDir() + "listing.png");
}

} // namespace
} // namespace vellory
