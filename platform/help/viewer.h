// The help viewer: one window for the whole process, shared by every WinHelp call.
#pragma once

#include "help_format.h"
#include "help_layout.h"
#include "win/types.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::help {

// Control identifiers of the viewer's buttons.
enum ViewerButton : int {
    TopicViewId = 100, // the topic view, a child like the buttons
    ContentsButton = 101,
    IndexButton = 102,
    BackButton = 103,
    ExitButton = 104,
};

// The id the generated index of topics is shown under; no file can name it.
inline constexpr std::string_view indexTopicId = "(index)";

struct ViewerFonts {
    HFONT text = nullptr;
    HFONT bold = nullptr;
    HFONT link = nullptr;     // underlined
    HFONT boldLink = nullptr; // underlined
    HFONT heading = nullptr;
    HFONT title = nullptr;
    HFONT button = nullptr;
};

struct HistoryEntry {
    std::string topicId;
    int scroll = 0;
};

// The single record of the viewer; frame is null while no window is open.
struct ViewerState {
    HWND frame = nullptr;
    HWND view = nullptr;
    std::string file; // as the caller named it, to tell a new file from the one shown
    HelpDocument document;
    Topic index; // every topic, by title
    std::string topicId;
    std::vector<HistoryEntry> history;
    TopicLayout layout;
    int scroll = 0;
    int focusLink = -1;   // the link Tab reached, -1 for none
    int pressedLink = -1; // the link under the pressed mouse button
    ViewerFonts fonts;
};

ViewerState& viewer();

// Opens the window, or reuses it, for a document; a new file starts a new history.
bool openViewer(HelpDocument document, const std::string& file);
void closeViewer();
// Opens the viewer's own help, built in.
bool showHelpOnHelp();

const Topic& currentTopic();
// Shows a topic (its id, or indexTopicId); `remember` puts the one shown now into the history.
void showTopic(std::string_view id, bool remember);
void goBack();

// A built index of every topic of a document, ordered by title.
Topic makeIndexTopic(const HelpDocument& document);

// The topic view's class; registered by openViewer.
inline constexpr const char* topicViewClass = "HelpTopic";
bool registerTopicView();
// Lays the current topic out for the view's width and resets the scroll bar.
void relayoutView(bool keepScroll);
void scrollViewTo(int position);

} // namespace platform::help
