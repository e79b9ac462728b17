#include "shell/toolbar.h"

#include "shell/shell_state.h"

#include "win/windows.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vellory {

namespace {

// The button record as the 16-bit control reads it: image and command as int16, the state
// and style bytes, data as int32 and the string index as int16, packed little-endian.
constexpr std::size_t kRecordSize = 12;

struct ButtonRecords {
    std::vector<std::array<BYTE, kRecordSize>> records;

    void add(std::int16_t image, std::int16_t command, BYTE state, BYTE style, std::int32_t data,
             std::int16_t stringIndex) {
        std::array<BYTE, kRecordSize> r{};
        const auto put16 = [&](std::size_t at, std::int16_t v) {
            r[at] = static_cast<BYTE>(v & 0xFF);
            r[at + 1] = static_cast<BYTE>((v >> 8) & 0xFF);
        };
        put16(0, image);
        put16(2, command);
        r[4] = state;
        r[5] = style;
        for (std::size_t i = 0; i < 4; ++i) {
            r[6 + i] = static_cast<BYTE>((static_cast<std::uint32_t>(data) >> (8 * i)) & 0xFF);
        }
        put16(10, stringIndex);
        records.push_back(r);
    }
};

} // namespace

void createToolbar() {
    ShellState& s = shellState();
    const ToolbarConstants& bar = s.toolbar;
    ButtonRecords buttons;
    for (int i = 0; i < bar.buttonCount; ++i) {
        buttons.add(static_cast<std::int16_t>(i),
                    static_cast<std::int16_t>(kFirstButtonCommand + i), TBSTATE_ENABLED,
                    TBSTYLE_BUTTON, 0, 1);
    }
    // The control reads the records byte by byte, by the size it is given.
    const auto* records = reinterpret_cast<LPCTBBUTTON>(buttons.records.data());
    // No strings and no answers to tip requests: the bubble help explains the buttons.
    s.toolbarWindow =
        CreateToolbarEx(s.mainWindow, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS,
                        static_cast<UINT>(bar.controlId), bar.buttonCount, nullptr,
                        reinterpret_cast<std::uintptr_t>(s.bitmaps.toolbarStrip), records,
                        bar.buttonCount, 0, 0, bar.imageSize, bar.imageSize, kRecordSize);
    if (s.toolbarWindow) {
        SendMessage(s.toolbarWindow, WM_SIZE, 0, 0);
    }
}

} // namespace vellory
