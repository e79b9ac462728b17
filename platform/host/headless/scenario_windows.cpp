// The test driver's finders, through the public USER calls as any program would use them.
#include "platform/scenario.h"

#include "win/user.h"

namespace platform {
namespace {

struct ChildSearch {
    int id = 0;
    std::string_view text;
    bool byText = false;
    HWND found = nullptr;
};

BOOL collectTop(HWND hwnd, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

std::string textOf(HWND window) {
    int length = GetWindowTextLength(window);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    int n = GetWindowText(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(n, 0)));
    return text;
}

// EnumChildWindows visits descendants at every depth.
BOOL matchChild(HWND hwnd, LPARAM search) {
    auto* s = reinterpret_cast<ChildSearch*>(search);
    bool match = s->byText ? textOf(hwnd) == s->text : GetDlgCtrlID(hwnd) == s->id;
    if (match) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HWND Scenario::findWindow(LPCSTR className, LPCSTR title) const {
    return FindWindow(className, title);
}

std::vector<HWND> Scenario::topWindows() const {
    std::vector<HWND> list;
    EnumWindows(collectTop, reinterpret_cast<LPARAM>(&list));
    return list;
}

std::string Scenario::windowText(HWND window) const {
    return textOf(window);
}

HWND Scenario::findChild(HWND parent, int id) const {
    ChildSearch search;
    search.id = id;
    EnumChildWindows(parent, matchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Scenario::findChildByText(HWND parent, std::string_view text) const {
    ChildSearch search;
    search.text = text;
    search.byText = true;
    EnumChildWindows(parent, matchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Scenario::clickWindow(HWND window) {
    RECT r{};
    if (!GetWindowRect(window, &r))
        return;
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace platform
