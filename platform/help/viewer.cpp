// The viewer's frame window: menu, button bar, the title of the topic shown, and the topic
// view below them; and the moves between topics (links, Contents, Index, Back).
#include "viewer.h"
#include "platform/tasks.h"

#include "win/controls.h"
#include "win/gdi.h"
#include "win/menu.h"
#include "win/mmsystem.h"
#include "win/resources.h"
#include "win/user.h"

#include <algorithm>
#include <cstdint>

namespace platform::help {

namespace {

constexpr const char* frameClass = "MS_WINHELP";
constexpr int exitCommand = 201;
constexpr int helpOnHelpCommand = 202;

constexpr int buttonTop = 4;
constexpr int buttonHeight = 23;
constexpr int buttonGap = 4;
constexpr int barHeight = buttonTop + buttonHeight + buttonTop + 1; // with the line under it

struct ButtonDef {
    int id;
    const char* label;
};
constexpr ButtonDef buttonDefs[] = {{ContentsButton, "&Contents"},
                                    {IndexButton, "&Index"},
                                    {BackButton, "&Back"},
                                    {ExitButton, "E&xit"}};

HFONT makeFont(int height, int weight, bool underline, const char* face = "Arial") {
    return CreateFont(height, 0, 0, 0, weight, 0, underline ? 1 : 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      VARIABLE_PITCH | FF_SWISS, face);
}

ViewerFonts makeFonts() {
    ViewerFonts f;
    f.text = makeFont(-13, FW_NORMAL, false);
    f.bold = makeFont(-13, FW_BOLD, false);
    f.link = makeFont(-13, FW_NORMAL, true);
    f.boldLink = makeFont(-13, FW_BOLD, true);
    f.heading = makeFont(-15, FW_BOLD, false);
    f.title = makeFont(-16, FW_BOLD, false);
    f.button = makeFont(-11, FW_NORMAL, false, "MS Sans Serif");
    return f;
}

void deleteFonts(ViewerFonts& f) {
    for (HFONT font : {f.text, f.bold, f.link, f.boldLink, f.heading, f.title, f.button}) {
        if (font != nullptr) {
            DeleteObject(font);
        }
    }
    f = {};
}

int fontHeight(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    return tm.tmHeight + tm.tmExternalLeading;
}

// The band under the buttons that holds the topic's title.
int titleBandHeight() {
    HDC dc = GetDC(viewer().frame);
    int h = fontHeight(dc, viewer().fonts.title) + 14;
    ReleaseDC(viewer().frame, dc);
    return h;
}

std::string caption(const HelpDocument& d) {
    return d.title.empty() ? "Windows Help" : d.title + " Help";
}

void layoutChildren(HWND frame) {
    RECT client{};
    GetClientRect(frame, &client);
    HDC dc = GetDC(frame);
    HGDIOBJ old = SelectObject(dc, viewer().fonts.button);
    int x = buttonGap;
    for (const auto& def : buttonDefs) {
        SIZE size{};
        std::string label = def.label;
        label.erase(std::remove(label.begin(), label.end(), '&'), label.end());
        GetTextExtentPoint32(dc, label.c_str(), static_cast<int>(label.size()), &size);
        int w = std::max(60, size.cx + 20);
        MoveWindow(GetDlgItem(frame, def.id), x, buttonTop, w, buttonHeight, TRUE);
        x += w + buttonGap;
    }
    SelectObject(dc, old);
    ReleaseDC(frame, dc);
    int top = barHeight + titleBandHeight();
    MoveWindow(viewer().view, 0, top, client.right, std::max(0, client.bottom - top), TRUE);
}

void paintFrame(HWND frame) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(frame, &ps);
    RECT client{};
    GetClientRect(frame, &client);
    RECT bar{0, 0, client.right, barHeight - 1};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_BTNFACE));
    RECT line{0, barHeight - 1, client.right, barHeight};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
    int bandBottom = barHeight + titleBandHeight();
    RECT band{0, barHeight, client.right, bandBottom - 1};
    FillRect(dc, &band, GetSysColorBrush(COLOR_WINDOW));
    RECT under{0, bandBottom - 1, client.right, bandBottom};
    FillRect(dc, &under, GetSysColorBrush(COLOR_BTNSHADOW));
    if (viewer().frame != nullptr) {
        const std::string& title = currentTopic().title;
        HGDIOBJ old = SelectObject(dc, viewer().fonts.title);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT text{8, barHeight, client.right - 8, bandBottom - 1};
        DrawText(dc, title.c_str(), static_cast<int>(title.size()), &text,
                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(dc, old);
    }
    EndPaint(frame, &ps);
}

void onCommand(HWND frame, int id) {
    switch (id) {
    case ContentsButton:
        showTopic(viewer().document.contentsId, true);
        break;
    case IndexButton:
        showTopic(indexTopicId, true);
        break;
    case BackButton:
        goBack();
        break;
    case ExitButton:
    case exitCommand:
        DestroyWindow(frame);
        return;
    case helpOnHelpCommand:
        showHelpOnHelp();
        break;
    default:
        return;
    }
    if (IsWindow(viewer().view)) {
        SetFocus(viewer().view);
    }
}

LRESULT frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE:
        if (viewer().view != nullptr) {
            layoutChildren(hwnd);
        }
        return 0;
    case WM_PAINT:
        paintFrame(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_COMMAND:
        onCommand(hwnd, GET_WM_COMMAND_ID(wParam, lParam));
        return 0;
    case WM_SETFOCUS:
        if (viewer().view != nullptr) {
            SetFocus(viewer().view);
        }
        return 0;
    case WM_DESTROY:
        if (viewer().frame == hwnd) {
            deleteFonts(viewer().fonts);
            viewer() = ViewerState{};
        }
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

bool registerFrame() {
    WNDCLASS known{};
    if (GetClassInfo(nullptr, frameClass, &known)) {
        return true;
    }
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = frameProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_QUESTION);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = frameClass;
    return RegisterClass(&wc) != 0;
}

HMENU makeMenu() {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenu(file, MF_STRING, exitCommand, "E&xit");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    HMENU help = CreatePopupMenu();
    AppendMenu(help, MF_STRING, helpOnHelpCommand, "&How to Use Help");
    AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
    return bar;
}

bool createWindow() {
    if (!registerFrame() || !registerTopicView()) {
        return false;
    }
    int screenW = GetSystemMetrics(SM_CXSCREEN);
    int screenH = GetSystemMetrics(SM_CYSCREEN);
    int w = std::min(520, screenW);
    int h = std::min(600, std::max(200, screenH - 40));
    int x = std::max(0, screenW - w - 16);
    int y = std::max(0, std::min(16, screenH - h));
    ViewerState& v = viewer();
    v.fonts = makeFonts();
    HWND frame =
        CreateWindow(frameClass, caption(v.document).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                     x, y, w, h, nullptr, makeMenu(), nullptr, nullptr);
    if (frame == nullptr) {
        deleteFonts(v.fonts);
        return false;
    }
    v.frame = frame;
    // WinHelp is a program of its own: its input never reaches the caller's loop.
    platform::setOwnTask(frame);
    for (const auto& def : buttonDefs) {
        HWND b = CreateWindow(
            "Button", def.label, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 60, buttonHeight,
            frame, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(def.id)), nullptr, nullptr);
        SendMessage(b, WM_SETFONT, reinterpret_cast<WPARAM>(v.fonts.button), FALSE);
    }
    v.view = CreateWindow(topicViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 10, 10,
                          frame, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(TopicViewId)),
                          nullptr, nullptr);
    layoutChildren(frame);
    return v.view != nullptr;
}

} // namespace

ViewerState& viewer() {
    static ViewerState state;
    return state;
}

Topic makeIndexTopic(const HelpDocument& document) {
    Topic index;
    index.id = indexTopicId;
    index.title = "Index";
    std::vector<const Topic*> order;
    for (const Topic& t : document.topics) {
        order.push_back(&t);
    }
    std::stable_sort(order.begin(), order.end(), [](const Topic* a, const Topic* b) {
        return lowerAscii(a->title) < lowerAscii(b->title);
    });
    index.blocks.push_back(
        Block{BlockKind::Paragraph, {Run{"Every topic of this file, by its title:"}}});
    for (const Topic* t : order) {
        int link = static_cast<int>(index.links.size());
        index.links.push_back(t->id);
        index.blocks.push_back(Block{BlockKind::Bullet, {Run{t->title, false, link}}});
    }
    return index;
}

const Topic& currentTopic() {
    ViewerState& v = viewer();
    if (v.topicId == indexTopicId) {
        return v.index;
    }
    return v.document.find(v.topicId) != nullptr ? *v.document.find(v.topicId)
                                                 : v.document.contents();
}

void showTopic(std::string_view id, bool remember) {
    ViewerState& v = viewer();
    if (v.frame == nullptr) {
        return;
    }
    std::string target(id);
    if (target != indexTopicId) {
        const Topic* t = v.document.find(target);
        target = t != nullptr ? t->id : v.document.contents().id;
    }
    if (remember && !v.topicId.empty()) {
        constexpr std::size_t mostRemembered = 200;
        if (v.history.size() >= mostRemembered) {
            v.history.erase(v.history.begin());
        }
        v.history.push_back(HistoryEntry{v.topicId, v.scroll});
    }
    v.topicId = target;
    v.focusLink = -1;
    v.pressedLink = -1;
    relayoutView(false);
    EnableWindow(GetDlgItem(v.frame, BackButton), v.history.empty() ? FALSE : TRUE);
    InvalidateRect(v.frame, nullptr, FALSE);
    InvalidateRect(v.view, nullptr, TRUE);
}

void goBack() {
    ViewerState& v = viewer();
    if (v.history.empty()) {
        MessageBeep(0);
        return;
    }
    HistoryEntry entry = v.history.back();
    v.history.pop_back();
    showTopic(entry.topicId, false);
    scrollViewTo(entry.scroll);
}

namespace {

// A window of an earlier run of the platform in this process is gone with it.
bool viewerAlive() {
    ViewerState& v = viewer();
    if (v.frame == nullptr) {
        return false;
    }
    char name[32] = {};
    if (IsWindow(v.frame) && GetClassName(v.frame, name, sizeof name) > 0 &&
        std::string_view(name) == frameClass) {
        return true;
    }
    v = ViewerState{};
    return false;
}

} // namespace

bool openViewer(HelpDocument document, const std::string& file) {
    ViewerState& v = viewer();
    viewerAlive();
    bool sameFile = v.frame != nullptr && v.file == file;
    v.document = std::move(document);
    v.index = makeIndexTopic(v.document);
    v.file = file;
    if (!sameFile) {
        v.history.clear();
        v.topicId.clear();
    }
    if (v.frame == nullptr && !createWindow()) {
        if (v.frame != nullptr) {
            DestroyWindow(v.frame);
        }
        viewer() = ViewerState{};
        return false;
    }
    SetWindowText(v.frame, caption(v.document).c_str());
    if (IsIconic(v.frame)) {
        ShowWindow(v.frame, SW_RESTORE);
    }
    ShowWindow(v.frame, SW_SHOW);
    SetActiveWindow(v.frame);
    SetFocus(v.view);
    return true;
}

void closeViewer() {
    if (viewerAlive()) {
        DestroyWindow(viewer().frame);
    }
}

} // namespace platform::help
