// The library's one shared record: lives from load to unload and is shared by every export.
// No export resets a field that it does not set itself.
#pragma once

#include "frame/listing_entry.h"
#include "frame/window_numbers.h"
#include "platform/screen_watch.h"
#include "win/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace filedeck {

// The palette entries nearest to the colours the dialogs give the disabled-text colour.
struct NearestColours {
    COLORREF white = RGB(255, 255, 255);
    COLORREF lightGrey = RGB(192, 192, 192);
    COLORREF blue = RGB(0, 0, 255);
    COLORREF darkRed = RGB(128, 0, 0);
    COLORREF red = RGB(255, 0, 0);
};

// Kept from the call that opens the meter to the call that closes it.
struct MeterState {
    int width = 0;
    int barHeight = 0;
    COLORREF percentColour = 0;
    COLORREF panelColour = 0;
    COLORREF captionColour = 0;
    int percentage = 0;
    int panelHeight = 0;
    int lineHeight = 0;
    // What the window shows now; a call that would draw the same again draws nothing.
    bool barDrawn = false;
    std::string firstLine;
    std::string secondLine;
};

// A picture of meter pixels that every opening (or every full bar) draws alike, for the size
// and colours it was painted for.
struct MeterPicture {
    HDC dc = nullptr; // a memory DC holding the bitmap
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
    RECT area{0, 0, 0, 0}; // where it goes in the meter
    int width = 0;
    int panelHeight = 0;
    int barHeight = 0;
    COLORREF panelColour = 0;
    bool usable = false; // its paint leaves no pixel of the area as it was
    // The picture's rows top to bottom in runs: a run of rows alike is drawn by stretching its
    // first row, so that a copy reads a few rows of the picture rather than all of them.
    struct Rows {
        int top = 0;
        int count = 0;
        bool alike = false;
    };
    std::vector<Rows> rows;
};

struct MeterPictures {
    MeterPicture opened;
    MeterPicture full;
};

// What the last meter left on the screen when nothing covered it: a meter opened again in its
// place, with nothing drawn there since, finds all of its panel there already but for the old
// captions and the bar.
struct MeterShown {
    platform::ScreenWatch watch = 0; // 0: nothing known
    RECT client{0, 0, 0, 0};         // the meter's inside on the screen
    int width = 0;
    int panelHeight = 0;
    int barHeight = 0;
    COLORREF panelColour = 0;
    RECT captionInk[2]{}; // where the caption lines may have left ink, within the meter
};

// The file selector's colours, kept between calls; before the first scheme the label colour
// is palette entry 0 and no background is set.
struct SelectorColours {
    COLORREF label = 0;
    std::optional<COLORREF> background;
};

// The long names of one folder's entries by 8.3 name (upper case), from one search of it.
struct LongNameTable {
    std::string folder; // upper case, without a closing "\" but at the root
    std::unordered_map<std::string, std::string> byShortName;
};

constexpr std::size_t FIND_DATA_SIZE = 318;

struct LibraryState {
    std::string currentTitle;
    std::string messageText;
    std::string lineBreak;
    HFONT normalFont = nullptr;
    HFONT boldFont = nullptr;
    std::uint32_t driveMask = 0; // bit i: drive letter A + i existed at load
    HMODULE bwccLibrary = nullptr;
    std::vector<BYTE> findData; // the system's find-data record; long name at byte 44
    NearestColours nearest;

    // Folder listing state: the folder being listed ("C:\DATA\", always ending with "\"),
    // the extension filter ("*" or an extension without its dot), the position of the line
    // selected last in a pane and the listing of the last listFolder.
    std::string currentFolder;
    std::string extensionFilter = "*";
    int selectedIndex = 0;
    FolderListing listing;
    LongNameTable longNames;

    SelectorColours selectorColours;
    MeterState meter;
    MeterPictures meterPictures;
    MeterShown meterShown;
    HFONT meterFont = nullptr; // the font the meter's line height was measured in
    int meterLineHeight = 0;

    // The window handling: numbered windows, the dialog that controls are added to, and
    // what the poll in progress reports instead of its queued message.
    WindowNumbers windows;
    int buildingDialog = 0;
    std::optional<MSG> pollReport;
    bool classesRegistered = false;
};

LibraryState& libraryState();

inline bool driveExisted(const LibraryState& state, char letter) {
    const int i = letter - 'A';
    return i >= 0 && i < 26 && (state.driveMask >> i & 1u) != 0;
}

} // namespace filedeck
