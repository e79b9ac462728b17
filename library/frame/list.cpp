// LIST: a text file shown read-only in window 1, one file line per screen line, scrolled by
// the keys and the window's scroll bars until the user closes it.
#include "filedeck3/exports.h"
#include "frame/dos_calls.h"
#include "frame/library_state.h"
#include "frame/list_lines.h"
#include "frame/list_view.h"
#include "frame/messages.h"
#include "frame/plain_window.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "win/dos.h"
#include "win/gdi.h"
#include "win/mmsystem.h"
#include "win/user.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace filedeck {

namespace {

constexpr DWORD VIEWER_STYLE = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;
// DOS "insufficient memory": the window cannot be created.
constexpr int NO_WINDOW_ERROR = 8;
constexpr int TEXT_LEFT = 2;

// A file of any attributes (read-only, hidden and system ones can be viewed without harm), but
// not a folder or the disk's name, and never a pattern.
bool fileExists(const std::string& name) {
    if (name.empty() || name.find_first_of("*?") != std::string::npos) {
        return false;
    }
    dos::FindData found;
    if (!dos::findFirst(name, dos::ReadOnly | dos::Hidden | dos::System | dos::Archive, found)) {
        return false;
    }
    dos::findClose(found);
    return true;
}

Checked<std::vector<std::string>> readLines(const std::string& name, std::int64_t most) {
    auto file = DosFile::open(name);
    if (!file.ok()) {
        return file.fault();
    }
    ListLineReader reader(most);
    std::array<char, 16384> buffer;
    for (;;) {
        auto got = file.value().read(buffer);
        if (!got.ok()) {
            return got.fault();
        }
        if (got.value() == 0 || !reader.feed(std::string_view(buffer.data(), got.value()))) {
            break;
        }
    }
    return reader.finish();
}

struct LineMetrics {
    int lineHeight = 0;
    int charWidth = 0;
};

LineMetrics measure(HDC dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return {tm.tmHeight + tm.tmExternalLeading, tm.tmAveCharWidth};
}

// A DC of the viewer with the library's fixed-pitch font and the viewer's colours.
class ViewerDc {
  public:
    ViewerDc(HWND window, COLORREF text, COLORREF background)
        : window_(window), dc_(GetDC(window)),
          oldFont_(SelectObject(dc_, libraryState().normalFont)) {
        SetTextColor(dc_, text);
        SetBkColor(dc_, background);
        SetBkMode(dc_, OPAQUE);
    }
    ~ViewerDc() {
        SelectObject(dc_, oldFont_);
        ReleaseDC(window_, dc_);
    }
    ViewerDc(const ViewerDc&) = delete;
    ViewerDc& operator=(const ViewerDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
    HGDIOBJ oldFont_;
};

class Viewer final : public PlainWindowOwner {
  public:
    Viewer(HWND window, std::vector<std::string> lines, COLORREF text, COLORREF background)
        : window_(window), lines_(std::move(lines)), text_(text), background_(background),
          brush_(CreateSolidBrush(background)) {
        view_.lineCount = static_cast<int>(lines_.size());
    }
    ~Viewer() {
        setPlainWindowOwner(window_, nullptr);
        DeleteObject(brush_);
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    void open();
    void run();

    void scrolled(UINT message, int code, int thumbPosition) override;
    void eraseBackground(HDC dc) override;

  private:
    void showPosition();
    void drawPage();

    HWND window_;
    std::vector<std::string> lines_;
    COLORREF text_;
    COLORREF background_;
    HBRUSH brush_;
    ListView view_;
    int clientHeight_ = 0;
};

void Viewer::open() {
    // Set up while hidden, then shown and drawn once.
    RECT client{};
    GetClientRect(window_, &client);
    // Measured once: a window made larger later shows no more lines than fitted now.
    clientHeight_ = client.bottom - client.top;
    SetScrollRange(window_, SB_VERT, 1, std::max(view_.lineCount - 1, 1), FALSE);
    SetScrollRange(window_, SB_HORZ, 1, LAST_LEFT_COLUMN, FALSE);
    SetScrollPos(window_, SB_VERT, view_.topLine, FALSE);
    SetScrollPos(window_, SB_HORZ, view_.leftColumn, FALSE);
    setPlainWindowOwner(window_, this);
    ShowWindow(window_, SW_SHOW);
    SetFocus(window_);
    {
        ViewerDc dc(window_, text_, background_);
        GetClientRect(window_, &client);
        FillRect(dc.get(), &client, brush_);
        const int lineHeight = measure(dc.get()).lineHeight;
        view_.linesPerPage = lineHeight > 0 ? clientHeight_ / lineHeight : 0;
    }
    threeBeeps();
    drawPage();
    // The page is on the screen: the paint that showing the window asked for has nothing to add.
    ValidateRect(window_, nullptr);
}

void Viewer::showPosition() {
    SetScrollPos(window_, SB_VERT, view_.topLine, TRUE);
    SetScrollPos(window_, SB_HORZ, view_.leftColumn, TRUE);
    drawPage();
}

void Viewer::scrolled(UINT message, int code, int thumbPosition) {
    if (message == WM_VSCROLL) {
        view_.scrollVertical(code, GetScrollPos(window_, SB_VERT), thumbPosition);
    } else {
        view_.scrollHorizontal(code, GetScrollPos(window_, SB_HORZ), thumbPosition);
    }
    showPosition();
}

void Viewer::eraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(window_, &client);
    FillRect(dc, &client, brush_);
}

void Viewer::drawPage() {
    ShowCursor(FALSE);
    {
        ViewerDc dc(window_, text_, background_);
        const LineMetrics m = measure(dc.get());
        RECT client{};
        GetClientRect(window_, &client);
        const int columns = m.charWidth > 0 ? (client.right - client.left) / m.charWidth : 0;
        // Only whole lines, and only as many as fitted when the window opened.
        int y = m.lineHeight;
        for (int i = view_.topLine - 1;
             m.lineHeight > 0 && i < view_.lineCount && y <= clientHeight_;
             ++i, y += m.lineHeight) {
            const std::string shown =
                screenLine(lines_[static_cast<std::size_t>(i)], view_.leftColumn, columns);
            TextOut(dc.get(), TEXT_LEFT, y - m.lineHeight, shown.data(),
                    static_cast<int>(shown.size()));
        }
    }
    ShowCursor(TRUE);
}

void Viewer::run() {
    for (;;) {
        const PolledEvent event = pollEvent();
        if (!event.any) {
            continue;
        }
        switch (event.message) {
        case WM_KEYDOWN:
            switch (view_.key(static_cast<int>(event.wParam))) {
            case ViewKey::Moved:
                showPosition();
                break;
            case ViewKey::Leave:
                // Typed into another window (the viewer minimised or the program's window
                // clicked), the Esc would end the program too.
                dropCharacterOf(event);
                return;
            case ViewKey::Unknown:
                MessageBeep(0);
                break;
            }
            break;
        case WM_RBUTTONDOWN:
            waitMouseRelease();
            return;
        case WM_CLOSE:
            if (event.window == window_) {
                return;
            }
            break;
        case WM_PAINT:
            if (event.window == window_) {
                drawPage();
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

} // namespace filedeck

LONG LIST(LONG left, LONG top, LONG width, LONG height, LONG textColour, LONG backgroundColour,
          LPCSTR fileName, LONG maxLines) {
    using namespace filedeck;
    const std::string name = fileName != nullptr ? fileName : "";
    if (!fileExists(name)) {
        MessageBeep(0);
        (void)showMessage("Can NOT find " + name + "!", MessageKind::Information);
        return 0;
    }
    auto lines = readLines(name, static_cast<std::int64_t>(maxLines) + 1);
    if (!lines.ok()) {
        showErrorBox(lines.fault().error);
        return 0;
    }
    // Positions and sizes are 16-bit values.
    HWND window = openPlainWindow(LIST_WINDOW, VIEWER_STYLE, static_cast<std::int16_t>(left),
                                  static_cast<std::int16_t>(top), static_cast<std::int16_t>(width),
                                  static_cast<std::int16_t>(height), name.c_str());
    if (window == nullptr) {
        showErrorBox(NO_WINDOW_ERROR);
        return 0;
    }
    {
        Viewer viewer(window, std::move(lines.value()), static_cast<COLORREF>(textColour),
                      static_cast<COLORREF>(backgroundColour));
        viewer.open();
        viewer.run();
    }
    closePlainWindow(LIST_WINDOW);
    return 0;
}
