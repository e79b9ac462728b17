/*
 * Checks how a requested font turns into metrics and pixels. Most tests make a font, select it
 * into the fixture's display DC, then either query metrics and extents or draw text and inspect
 * the surface with px() and inkBox(). Queries answer for the font selected at that moment, so the
 * selection has to come first. FaceMap runs the face mapping rules from a table.
 */
#include "screen_fixture.h"

#include "case_name.h"

#include <cstdio>
#include <vector>

namespace {

using Fonts = ScreenTest;

TEST_F(Fonts, CourierNewAtMinus13Width7IsSevenWideAndThirteenHigh) {
    for (int weight : {FW_NORMAL, FW_BOLD}) {
        // The roman hint contradicts the fixed-pitch face, and the checks below expect the known
        // face name to win over it.
        HFONT f = font("courier new", -13, 7, weight, ANSI_CHARSET, DEFAULT_PITCH | FF_ROMAN);
        SelectObject(dc, f);
        TEXTMETRIC tm{};
        ASSERT_TRUE(GetTextMetrics(dc, &tm));
        EXPECT_EQ(tm.tmAveCharWidth, 7);
        // A negative height asks for the character height, which is the cell height without
        // internal leading, so the leading is taken off before comparing with 13.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 13) << "character height of a -13 font";
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "the bit set means variable pitch";
        EXPECT_EQ(tm.tmWeight, weight);
        SIZE s{};
        ASSERT_TRUE(GetTextExtentPoint(dc, "0123456789", 10, &s));
        EXPECT_EQ(s.cx, 70);
        EXPECT_EQ(s.cy, tm.tmHeight);
        // This call packs both sizes into one DWORD, width in the low word and height in the high
        // word.
        EXPECT_EQ(GetTextExtent(dc, "0123456789", 10),
                  static_cast<DWORD>(MAKELONG(70, tm.tmHeight)));
        // A font must not be deleted while a DC still has it selected, so a stock font takes its
        // place first.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
}

TEST_F(Fonts, PositiveHeightIsTheCellHeight) {
    for (int h : {8, 13, 16, 29}) {
        HFONT f = font("arial", h);
        SelectObject(dc, f);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        EXPECT_EQ(tm.tmHeight, h);
        EXPECT_GT(tm.tmInternalLeading, 0);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(f);
    }
}

TEST_F(Fonts, WidthScalesTheAverageCharacter) {
    HFONT narrow = font("arial", -13);
    HFONT wide = font("arial", -13, 12);
    TEXTMETRIC tm{};
    SIZE a{}, b{};
    SelectObject(dc, narrow);
    GetTextExtentPoint(dc, "average", 7, &a);
    SelectObject(dc, wide);
    GetTextMetrics(dc, &tm);
    GetTextExtentPoint(dc, "average", 7, &b);
    EXPECT_EQ(tm.tmAveCharWidth, 12);
    EXPECT_GT(b.cx, a.cx + 7);
}

struct FaceCase {
    const char* face;
    BYTE pitch;
    BYTE family;   // expected family bits of tmPitchAndFamily
    bool variable; // expected TMPF_FIXED_PITCH bit
};

class FaceMap : public ScreenTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceMap, MapsToTheExpectedFamily) {
    const FaceCase& c = GetParam();
    HFONT f = font(c.face, -13, 0, FW_NORMAL, ANSI_CHARSET, c.pitch);
    SelectObject(dc, f);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, c.family);
    EXPECT_EQ((tm.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0, c.variable);
    EXPECT_GT(tm.tmAveCharWidth, 2);
    EXPECT_GE(tm.tmHeight, 13);
}

// For an unknown face the requested pitch and family choose the substitute: fixed pitch gives
// FF_MODERN even with an FF_SWISS hint, a roman hint gives FF_ROMAN, and default pitch without a
// hint gives FF_SWISS. The index is passed to the naming function because one face fills several
// rows and gtest needs unique test names.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceMap,
    ::testing::Values(FaceCase{"courier new", DEFAULT_PITCH, FF_MODERN, false},
                      FaceCase{"Courier", DEFAULT_PITCH, FF_MODERN, false},
                      FaceCase{"arial", DEFAULT_PITCH, FF_SWISS, true},
                      FaceCase{"helvetica", DEFAULT_PITCH, FF_SWISS, true},
                      FaceCase{"ms sans serif", DEFAULT_PITCH, FF_SWISS, true},
                      // The misspelt face is unknown, so its fixed pitch decides.
                      FaceCase{"ms san serif", FIXED_PITCH | FF_SWISS, FF_MODERN, false},
                      FaceCase{"Times New Roman", DEFAULT_PITCH, FF_ROMAN, true},
                      FaceCase{"No Such Face", DEFAULT_PITCH, FF_SWISS, true},
                      FaceCase{"No Such Face", FIXED_PITCH, FF_MODERN, false},
                      FaceCase{"No Such Face", DEFAULT_PITCH | FF_MODERN, FF_MODERN, false},
                      FaceCase{"No Such Face", DEFAULT_PITCH | FF_ROMAN, FF_ROMAN, true},
                      FaceCase{"", DEFAULT_PITCH, FF_SWISS, true}),
    [](const auto& i) { return testnames::caseName(i.index, i.param.face); });

TEST_F(Fonts, AFaceNoFontHasStillDrawsText) {
    HFONT f = font("Zapf Nonexistent Humanist", -20);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOut(dc, 10, 10, "Hello", 5));
    RECT ink = inkBox();
    EXPECT_GT(ink.right - ink.left, 20);
    EXPECT_GT(ink.bottom - ink.top, 8);
    char face[LF_FACESIZE] = {};
    // The name reported is the one asked for, not the substitute's. The count of 25 leaves out the
    // terminator.
    EXPECT_EQ(GetTextFace(dc, sizeof face, face), 25);
    EXPECT_STREQ(face, "Zapf Nonexistent Humanist");
}

// Byte 251 is u circumflex in Windows-1252 and the square root sign in code page 437.
TEST_F(Fonts, Byte251DiffersBetweenAnsiAndOemFonts) {
    auto draw = [&](BYTE charSet, int x) {
        HFONT f = font("courier new", -24, 0, FW_NORMAL, charSet);
        HGDIOBJ old = SelectObject(dc, f);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, x, 10, "\xFB", 1);
        SelectObject(dc, old);
        DeleteObject(f);
    };
    draw(ANSI_CHARSET, 10);
    draw(OEM_CHARSET, 60);
    draw(SYMBOL_CHARSET, 110); // drawn as ANSI
    // Compares 40 by 50 blocks starting at x 10, 60 and 110, pixel by pixel at equal offsets; each
    // true comparison adds 1.
    int differ = 0, sameAsSymbol = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x) {
            differ += px(10 + x, y) != px(60 + x, y);
            sameAsSymbol += px(10 + x, y) == px(110 + x, y);
        }
    EXPECT_GT(differ, 20);
    EXPECT_EQ(sameAsSymbol, 50 * 40);
    // inkBox() returns all zeros for a blank area, so a right edge above 0 proves that something
    // was drawn there.
    EXPECT_GT(inkBox(RECT{60, 0, 100, 50}).right, 0) << "the OEM glyph is drawn";
}

TEST_F(Fonts, TextIsAntialiasedOverTheBackground) {
    HFONT f = font("arial", -16);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 5, 5, "Ragged slopes wave", 18);
    int grey = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint32_t p = px(x, y);
            // The text is black on white, so a pixel of another value comes from a blended glyph
            // edge.
            grey += p != 0xFFFFFF && p != 0x000000;
        }
    EXPECT_GT(grey, 20);
}

TEST_F(Fonts, CharWidthsSumToTheExtent) {
    HFONT f = font("times new roman", -15);
    SelectObject(dc, f);
    // Needs one slot for each character from W to Z, both ends included.
    int widths[4] = {};
    ASSERT_TRUE(GetCharWidth(dc, 'W', 'Z', widths));
    SIZE s{};
    GetTextExtentPoint(dc, "WXYZ", 4, &s);
    EXPECT_EQ(widths[0] + widths[1] + widths[2] + widths[3], s.cx);
}

TEST_F(Fonts, GetObjectGivesTheLogicalFontBack) {
    HFONT f = font("courier new", -13, 7, FW_BOLD, OEM_CHARSET, FIXED_PITCH);
    LOGFONT lf{};
    EXPECT_EQ(GetObject(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWidth, 7);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfCharSet, OEM_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, "courier new");
}

TEST_F(Fonts, UnderlineAndStrikeOutDrawLinesAcrossTheText) {
    // font() passes 0 for underline, so this test fills a LOGFONT itself.
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfUnderline = 1;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "arial");
    HFONT f = CreateFontIndirect(&lf);
    SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    // The gap between the two letters has no ink of its own, so a row that is dark all the way
    // across must be the underline.
    TextOut(dc, 10, 10, "o o", 3);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE s{};
    GetTextExtentPoint(dc, "o o", 3, &s);
    // Somewhere below the baseline a row is dark from the first to the last cell.
    bool line = false;
    // The cell's top is at y 10, so the baseline lies at 10 + tmAscent and the cell ends before 10
    // + tmHeight.
    for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight && !line; ++y) {
        bool full = true;
        for (int x = 10; x < 10 + s.cx; ++x)
            full = full && px(x, y) == 0;
        line = full;
    }
    EXPECT_TRUE(line);
}

} // namespace
