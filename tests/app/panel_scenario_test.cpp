// drawPanel's frame styles, drawn on the main window after the real start-up.
#include "scenario_support.h"

#include "shell/shell_state.h"
#include "shell/status_line.h"

#include "win/windows.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vellory {
namespace {

using testing::startUpThen;
using testing::toScreen;

constexpr std::uint32_t W = 0xFFFFFF; // light colour
constexpr std::uint32_t G = 0x828282; // dark colour
constexpr std::uint32_t LightGrey = 0xC0C0C0;
constexpr std::uint32_t Black = 0x000000;

// The panel (100, 100)-(200, 140) in client coordinates and what chosen pixels show.
struct PanelCase {
    int style;
    // Line styles: the lines 3 pixels in on each side; box styles: both outlines.
    std::vector<std::pair<POINT, std::uint32_t>> pixels;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << "style " << c.style;
}

std::vector<std::pair<POINT, std::uint32_t>> lines(std::uint32_t light, std::uint32_t dark) {
    return {{{103, 120}, dark}, {{150, 103}, dark}, {{150, 137}, light}, {{197, 120}, light}};
}

std::vector<std::pair<POINT, std::uint32_t>> box(std::uint32_t light, std::uint32_t dark) {
    return {{{103, 120}, light}, {{150, 103}, light}, {{199, 120}, light}, {{150, 139}, light},
            {{100, 120}, dark},  {{196, 120}, dark},  {{150, 136}, dark}};
}

class PanelTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelTest, DrawsItsFrameOnLightGreyWithBlackLinesAlongTopAndBottom) {
    platform::Scenario scenario;
    testing::putDing(scenario);
    const int style = GetParam().style;
    ASSERT_TRUE(testing::startPastAbout(scenario, startUpThen([style] {
                                            // The paint that the About box left behind is
                                            // taken first, so the loop's repaint does not
                                            // wipe the panel.
                                            UpdateWindow(shellState().mainWindow);
                                            HDC dc = GetDC(shellState().mainWindow);
                                            drawPanel(dc, 100, 100, 200, 140, style);
                                            ReleaseDC(shellState().mainWindow, dc);
                                        })));
    const ShellState& s = shellState();
    const auto at = [&](int x, int y) {
        const auto p = toScreen(s, x, y);
        return scenario.pixel(p.x, p.y);
    };
    EXPECT_EQ(at(150, 120), LightGrey);
    EXPECT_EQ(at(150, 100), Black);
    EXPECT_EQ(at(150, 140), Black);
    for (const auto& [point, colour] : GetParam().pixels) {
        EXPECT_EQ(at(point.x, point.y), colour) << point.x << "," << point.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, PanelTest,
                         ::testing::Values(PanelCase{0, lines(G, W)}, PanelCase{1, lines(G, W)},
                                           PanelCase{2, lines(W, G)}, PanelCase{3, box(G, W)},
                                           PanelCase{4, box(W, G)}),
                         [](const auto& i) { return "Style" + std::to_string(i.param.style); });

} // namespace
} // namespace vellory
