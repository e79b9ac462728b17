// The "edit" class, single line: caret, selection by mouse and keys, the clipboard keys,
// the typing limit and horizontal scrolling.
#include "clipboard_text.h"
#include "controls/control_common.h"
#include "controls/controls.h"
#include "controls/edit_text.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

constexpr int kMargin = 1;

// Text, caret and anchor at one moment: what undo goes back to.
struct EditSnapshot {
    std::string text;
    int caret = 0;
    int anchor = 0;
};

// State of one edit field. The model holds text, caret and anchor; a change to it is followed by
// changed() or moved(), or by the same steps written out in undo and WM_SETTEXT, so that stable,
// the scroll, the caret on screen and the painting keep up with it.
struct EditState {
    EditText model;
    EditSnapshot stable;              // as the field was after the last change or move
    std::optional<EditSnapshot> undo; // the one level of undo a single-line field has
    bool typingRun = false;           // typed characters in a row undo together
    HFONT font = nullptr;
    int scroll = 0; // pixels of text hidden at the left
    bool focus = false;
    bool dragging = false;
    bool modified = false;
};

ControlTable<EditState>& edits() {
    static ControlTable<EditState> table;
    return table;
}

int fieldWidth(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(0, r.right - r.left - 2 * kMargin);
}

// A password shows one star per byte, so caret and selection positions mean the same in the shown
// text as in the model.
std::string shownText(HWND hwnd, const EditState& s) {
    if (hasStyle(hwnd, ES_PASSWORD)) {
        return std::string(s.model.text().size(), '*');
    }
    return s.model.text();
}

int textTop(HWND hwnd, int lineHeight) {
    RECT r;
    GetClientRect(hwnd, &r);
    return std::max(0, (r.bottom - r.top - lineHeight) / 2);
}

// Keeps the caret inside the visible field by scrolling a quarter of the field at a time.
void scrollToCaret(HWND hwnd, EditState& s) {
    ControlDC dc(hwnd, s.font);
    std::string text = shownText(hwnd, s);
    int caretX = dc.width(std::string_view(text).substr(0, s.model.caret()));
    int width = fieldWidth(hwnd);
    // Without ES_AUTOHSCROLL the field stays unscrolled; typeText checks typed text against the
    // width instead.
    if (!hasStyle(hwnd, ES_AUTOHSCROLL)) {
        s.scroll = 0;
        return;
    }
    if (caretX < s.scroll) {
        s.scroll = std::max(0, caretX - width / 4);
    } else if (caretX > s.scroll + width - 1) {
        // In a field 100 wide with scroll 0, a caret at 130 gives 130 - 100 + 1 + 25 = 56. If the
        // text also ends at 130, the next line cuts this to 31: the caret sits in the last column
        // and no empty space is scrolled in.
        s.scroll = caretX - width + 1 + width / 4;
        s.scroll = std::min(s.scroll, std::max(0, dc.width(text) - width + 1));
    }
}

void placeCaret(HWND hwnd, EditState& s) {
    // The caret is shared by the whole message queue, so a field without the focus would move
    // another window's caret.
    if (!s.focus) {
        return;
    }
    ControlDC dc(hwnd, s.font);
    std::string text = shownText(hwnd, s);
    int x = kMargin - s.scroll + dc.width(std::string_view(text).substr(0, s.model.caret()));
    SetCaretPos(x, textTop(hwnd, dc.lineHeight()));
}

EditSnapshot snapshot(const EditText& model) {
    return {model.text(), model.caret(), model.anchor()};
}

// Completes an edit. Call it after the model has changed, and only if it did, or the one undo step
// is overwritten with an unchanged field.
void changed(HWND hwnd, EditState& s, bool notify, bool typing = false) {
    // stable still holds the field from before this change. Typing c and d into "ab": c saves "ab"
    // for undo, d continues the run and keeps it, so one undo returns to "ab". The test of s.undo
    // makes typing start a new step after EM_EMPTYUNDOBUFFER.
    if (!(typing && s.typingRun && s.undo)) {
        s.undo = s.stable;
    }
    s.typingRun = typing;
    s.stable = snapshot(s.model);
    s.modified = true;
    // Sending WM_SETTEXT here would come back to editProc and throw the undo state away.
    storeWindowText(hwnd, s.model.text());
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    placeCaret(hwnd, s);
    // Sent last, so a parent that reads the text in its handler gets the new one.
    if (notify) {
        notifyParent(hwnd, EN_UPDATE);
        notifyParent(hwnd, EN_CHANGE);
    }
}

// Completes a move of the caret or selection. It ends the typing run, so what is typed next is an
// undo step of its own, and undoing that step brings back the caret as it is now.
void moved(HWND hwnd, EditState& s) {
    s.typingRun = false;
    s.stable = snapshot(s.model);
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    placeCaret(hwnd, s);
}

void onPaint(HWND hwnd, EditState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr) {
        return;
    }
    // The caret must be off while the pixels under it are redrawn. Hide calls add up, so the
    // ShowCaret below runs only when this one succeeded.
    bool caretHidden = s.focus && HideCaret(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    bool enabled = IsWindowEnabled(hwnd);
    HBRUSH brush = controlColors(hwnd, dc, CTLCOLOR_EDIT);
    FillRect(dc, &r, brush);
    HGDIOBJ old = SelectObject(dc, controlFont(s.font));
    if (!enabled) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    std::string text = shownText(hwnd, s);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int y = textTop(hwnd, tm.tmHeight);
    int x = kMargin - s.scroll;
    RECT clip{r.left + kMargin, r.top, r.right - kMargin, r.bottom};
    // The whole text is drawn first; the selected part is then painted over it in highlight
    // colours.
    ExtTextOut(dc, x, y, ETO_CLIPPED, &clip, text.data(), static_cast<UINT>(text.size()), nullptr);
    bool showSelection = s.model.hasSelection() && (s.focus || hasStyle(hwnd, ES_NOHIDESEL));
    if (showSelection) {
        std::string_view all(text);
        int from = x + textWidth(dc, all.substr(0, s.model.selStart()));
        auto part = all.substr(s.model.selStart(), s.model.selEnd() - s.model.selStart());
        RECT band{from, y, from + textWidth(dc, part), y + tm.tmHeight};
        // In a scrolled field the selection can begin left of the margin or end beyond the right
        // one; the opaque band must stay inside the clip.
        IntersectRect(&band, &band, &clip);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOut(dc, from, y, ETO_CLIPPED | ETO_OPAQUE, &band, part.data(),
                   static_cast<UINT>(part.size()), nullptr);
    }
    SelectObject(dc, old);
    if (caretHidden) {
        ShowCaret(hwnd);
    }
    EndPaint(hwnd, &ps);
}

// Finds the text position for a client x by measuring longer and longer beginnings of the shown
// text. An x left of the text gives 0, one past its end gives the length.
int positionFromX(HWND hwnd, EditState& s, int x) {
    ControlDC dc(hwnd, s.font);
    std::string text = shownText(hwnd, s);
    int target = x - kMargin + s.scroll;
    int previous = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        int w = dc.width(std::string_view(text).substr(0, i));
        // The middle of a character decides. One that spans 10 to 16 has its limit at 13: 12 falls
        // before it, 13 after it. An odd width rounds the middle up, so 10 to 17 gives 14.
        if (target < (previous + w) / 2 + (w - previous) % 2) {
            return static_cast<int>(i - 1);
        }
        previous = w;
    }
    return static_cast<int>(text.size());
}

// Measures the text as it is shown, so a password is measured in stars.
bool fitsField(HWND hwnd, EditState& s, std::string_view candidate) {
    ControlDC dc(hwnd, s.font);
    if (hasStyle(hwnd, ES_PASSWORD)) {
        return dc.width(std::string(candidate.size(), '*')) <= fieldWidth(hwnd);
    }
    return dc.width(candidate) <= fieldWidth(hwnd);
}

// The common path of typed and pasted text, with the read-only test, the case conversion and the
// width check. EM_REPLACESEL goes straight to the model, so none of the three applies to it.
void typeText(HWND hwnd, EditState& s, std::string_view input) {
    if (hasStyle(hwnd, ES_READONLY)) {
        return;
    }
    EditText::FitsFn fits;
    // The check captures hwnd and s by reference and is used within this call; with ES_AUTOHSCROLL
    // it stays empty.
    if (!hasStyle(hwnd, ES_AUTOHSCROLL)) {
        fits = [&](std::string_view t) { return fitsField(hwnd, s, t); };
    }
    std::string converted(input);
    if (hasStyle(hwnd, ES_UPPERCASE) || hasStyle(hwnd, ES_LOWERCASE)) {
        bool upper = hasStyle(hwnd, ES_UPPERCASE);
        for (char& c : converted) {
            auto u = static_cast<unsigned char>(c);
            // Accented letters lie 32 apart as ASCII ones do: 228 becomes 196. 247 and 215 are the
            // division and multiplication signs, and 255 has no capital 32 below it, so these stay
            // as they are.
            if (upper && ((u >= 'a' && u <= 'z') || (u >= 224 && u != 247 && u != 255))) {
                c = static_cast<char>(u - 32);
            } else if (!upper && ((u >= 'A' && u <= 'Z') || (u >= 192 && u <= 222 && u != 215))) {
                c = static_cast<char>(u + 32);
            }
        }
    }
    bool truncated = false;
    if (s.model.replaceSelection(converted, fits, &truncated)) {
        // A single character can join the typing run; longer input is an undo step of its own.
        changed(hwnd, s, true, input.size() == 1);
    }
    // Tested apart from the change, so text that went in only in part can report both EN_CHANGE
    // and EN_MAXTEXT.
    if (truncated) {
        notifyParent(hwnd, EN_MAXTEXT);
    }
}

void copySelection(HWND hwnd, EditState& s) {
    if (s.model.hasSelection() && !hasStyle(hwnd, ES_PASSWORD)) {
        putClipboardText(hwnd, s.model.selectedText());
    }
}

// A password is neither copied nor cut away.
void cutSelection(HWND hwnd, EditState& s) {
    if (hasStyle(hwnd, ES_READONLY) || hasStyle(hwnd, ES_PASSWORD) || !s.model.hasSelection()) {
        return;
    }
    copySelection(hwnd, s);
    if (s.model.clearSelection()) {
        changed(hwnd, s, true);
    }
}

void paste(HWND hwnd, EditState& s) {
    if (auto text = takeClipboardText(hwnd)) {
        typeText(hwnd, s, *text);
    }
}

// Undo swaps the field with the state before the last change, so a second undo redoes.
bool undo(HWND hwnd, EditState& s) {
    if (!s.undo || hasStyle(hwnd, ES_READONLY)) {
        return false;
    }
    // Copied first, because the next line overwrites the undo state with the present field.
    EditSnapshot back = *s.undo;
    s.undo = snapshot(s.model);
    s.model.setText(back.text);
    s.model.setSelection(back.anchor, back.caret);
    s.typingRun = false;
    // Must match the restored text, or the next change would save the wrong state for undo.
    s.stable = back;
    s.modified = true;
    storeWindowText(hwnd, s.model.text());
    scrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    placeCaret(hwnd, s);
    notifyParent(hwnd, EN_UPDATE);
    notifyParent(hwnd, EN_CHANGE);
    return true;
}

// Caret keys run on to the moved() at the end, with Shift extending the selection. Delete and
// Insert return before it, since their helpers call changed() themselves. Other keys return too,
// so pressing Shift alone does not end a typing run.
void onKeyDown(HWND hwnd, EditState& s, WPARAM vk) {
    bool shift = keyHeld(VK_SHIFT);
    bool ctrl = keyHeld(VK_CONTROL);
    bool readOnly = hasStyle(hwnd, ES_READONLY);
    switch (vk) {
    case VK_LEFT:
        s.model.left(shift, ctrl);
        break;
    case VK_RIGHT:
        s.model.right(shift, ctrl);
        break;
    case VK_HOME:
        s.model.home(shift);
        break;
    case VK_END:
        s.model.end(shift);
        break;
    case VK_DELETE:
        if (shift) {
            cutSelection(hwnd, s);
        } else if (!readOnly && s.model.deleteForward()) {
            changed(hwnd, s, true);
        }
        return;
    case VK_INSERT:
        if (shift) {
            paste(hwnd, s);
        } else if (ctrl) {
            copySelection(hwnd, s);
        }
        return;
    default:
        return;
    }
    moved(hwnd, s);
}

// Ctrl with a letter arrives as the letter's place in the alphabet, so Ctrl+C is 3 and Ctrl+Z is
// 26.
void onChar(HWND hwnd, EditState& s, WPARAM ch) {
    switch (ch) {
    case 3: // Ctrl+C
        copySelection(hwnd, s);
        return;
    case 22: // Ctrl+V
        paste(hwnd, s);
        return;
    case 24: // Ctrl+X
        cutSelection(hwnd, s);
        return;
    case 26: // Ctrl+Z
        undo(hwnd, s);
        return;
    case 8:
        // Backspace does not pass through typeText, so read-only is tested here.
        if (!hasStyle(hwnd, ES_READONLY) && s.model.backspace()) {
            changed(hwnd, s, true);
        }
        return;
    default:
        break;
    }
    if (ch < 32 || ch > 255) {
        return; // Tab, Enter, Esc and other control characters are the dialog's
    }
    char c = static_cast<char>(ch);
    typeText(hwnd, s, std::string_view(&c, 1));
}

void onLButtonDown(HWND hwnd, EditState& s, LPARAM lParam) {
    if (!s.focus) {
        // WM_SETFOCUS is handled before SetFocus returns, so the caret exists and s.focus is set
        // by the time moved() places it below.
        SetFocus(hwnd);
    }
    int pos = positionFromX(hwnd, s, GET_X_LPARAM(lParam));
    s.model.moveTo(pos, keyHeld(VK_SHIFT));
    s.dragging = true;
    // The capture keeps mouse moves coming when the pointer leaves the field, so a selection can
    // be dragged past its edge.
    SetCapture(hwnd);
    moved(hwnd, s);
}

void onMouseMove(HWND hwnd, EditState& s, LPARAM lParam) {
    if (!s.dragging) {
        return;
    }
    // Extends the selection from the anchor; a position beyond the visible text makes moved()
    // scroll to it.
    s.model.moveTo(positionFromX(hwnd, s, GET_X_LPARAM(lParam)), true);
    moved(hwnd, s);
}

// Selects the run without blanks around the position: in "foo bar", 5 gives 4 to 7. At the blank,
// position 3, it takes the word before, 0 to 3; between two blanks the selection is empty.
void selectWordAt(HWND hwnd, EditState& s, LPARAM lParam) {
    int pos = positionFromX(hwnd, s, GET_X_LPARAM(lParam));
    const auto& t = s.model.text();
    int start = pos, end = pos;
    while (start > 0 && t[start - 1] != ' ') {
        --start;
    }
    while (end < static_cast<int>(t.size()) && t[end] != ' ') {
        ++end;
    }
    s.model.setSelection(start, end);
    moved(hwnd, s);
}

void onSetFocus(HWND hwnd, EditState& s) {
    s.focus = true;
    ControlDC dc(hwnd, s.font);
    // A new caret starts hidden, so it is put in its place first and shown afterwards.
    CreateCaret(hwnd, nullptr, 1, dc.lineHeight());
    placeCaret(hwnd, s);
    ShowCaret(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    notifyParent(hwnd, EN_SETFOCUS);
}

// The caret belongs to the message queue and must be destroyed before another window makes its
// own. Ending the drag keeps later mouse moves from changing the selection.
void onKillFocus(HWND hwnd, EditState& s) {
    s.focus = false;
    s.dragging = false;
    HideCaret(hwnd);
    DestroyCaret();
    InvalidateRect(hwnd, nullptr, FALSE);
    notifyParent(hwnd, EN_KILLFOCUS);
}

// Either pointer may be null. The pointers get the full positions, while the return value has 16
// bits for each and caps them at 65535: a selection from 3 to 7 gives 3 in the low word and 7 in
// the high word.
LRESULT onGetSel(const EditState& s, WPARAM wParam, LPARAM lParam) {
    if (auto* start = reinterpret_cast<DWORD*>(wParam)) {
        *start = static_cast<DWORD>(s.model.selStart());
    }
    if (auto* end = reinterpret_cast<DWORD*>(lParam)) {
        *end = static_cast<DWORD>(s.model.selEnd());
    }
    return MAKELONG(std::min(s.model.selStart(), 0xFFFF), std::min(s.model.selEnd(), 0xFFFF));
}

// The record is made at WM_NCCREATE; messages before that go to DefWindowProc.
LRESULT editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    EditState* s = edits().find(hwnd);
    if (s == nullptr) {
        if (msg == WM_NCCREATE) {
            auto& created = edits().create(hwnd);
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            // The window name can be a resource number instead of a pointer, which must not be
            // read as a string.
            if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
                created.model.setText(cs->lpszName);
            }
            // Without this the first undo would go back to an empty field instead of the initial
            // text.
            created.stable = snapshot(created.model);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    switch (msg) {
    case WM_NCDESTROY:
        // The record is gone after this; DefWindowProc still runs below, but s must not be used.
        edits().erase(hwnd);
        break;
    case WM_PAINT:
        onPaint(hwnd, *s);
        return 0;
    case WM_ERASEBKGND:
        // onPaint fills the whole client area itself; erasing before it would only flicker.
        return 1;
    case WM_SETFOCUS:
        onSetFocus(hwnd, *s);
        return 0;
    case WM_KILLFOCUS:
        onKillFocus(hwnd, *s);
        return 0;
    case WM_LBUTTONDOWN:
        onLButtonDown(hwnd, *s, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        selectWordAt(hwnd, *s, lParam);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(hwnd, *s, lParam);
        return 0;
    case WM_LBUTTONUP:
        if (s->dragging) {
            s->dragging = false;
            if (GetCapture() == hwnd) {
                ReleaseCapture();
            }
        }
        return 0;
    case WM_KEYDOWN:
        onKeyDown(hwnd, *s, wParam);
        return 0;
    case WM_CHAR:
        onChar(hwnd, *s, wParam);
        return 1;
    case WM_SYSCHAR:
        if (wParam == VK_BACK) { // Alt+Backspace undoes, as Ctrl+Z does
            undo(hwnd, *s);
            return 0;
        }
        break;
    case WM_GETDLGCODE:
        // DLGC_HASSETSEL tells the dialog manager that the field understands EM_SETSEL, which it
        // uses to select the text when the user tabs here.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // Text set by the program starts afresh, unmodified and with nothing to undo; a null pointer
    // empties the field. The parent is still told of the change.
    case WM_SETTEXT: {
        s->model.setText(textParam(lParam));
        s->scroll = 0;
        s->modified = false;
        s->undo.reset();
        s->typingRun = false;
        s->stable = snapshot(s->model);
        storeWindowText(hwnd, s->model.text());
        InvalidateRect(hwnd, nullptr, FALSE);
        placeCaret(hwnd, *s);
        notifyParent(hwnd, EN_UPDATE);
        notifyParent(hwnd, EN_CHANGE);
        return TRUE;
    }
    case WM_GETTEXT:
        return copyToBuffer(s->model.text(), reinterpret_cast<LPSTR>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(s->model.text().size());
    case WM_SETFONT:
        s->font = reinterpret_cast<HFONT>(wParam);
        if (s->focus) {
            onSetFocus(hwnd, *s);
        }
        if (LOWORD(lParam) != 0) {
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s->font);
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SIZE:
        // A new width can leave the caret outside the field, so the scroll is worked out again.
        moved(hwnd, *s);
        return 0;
    case WM_COPY:
        copySelection(hwnd, *s);
        return 0;
    case WM_CUT:
        cutSelection(hwnd, *s);
        return 0;
    case WM_PASTE:
        paste(hwnd, *s);
        return 0;
    case WM_CLEAR:
        if (!hasStyle(hwnd, ES_READONLY) && s->model.clearSelection()) {
            changed(hwnd, *s, true);
        }
        return 0;
    case EM_GETSEL:
        return onGetSel(*s, wParam, lParam);
    case EM_SETSEL:
        // Cut to LONG so that a 32-bit -1 reaches the model as a negative number.
        s->model.setSelection(static_cast<int>(static_cast<LONG>(wParam)),
                              static_cast<int>(static_cast<LONG>(lParam)));
        moved(hwnd, *s);
        return 0;
    case EM_REPLACESEL: {
        bool truncated = false;
        if (s->model.replaceSelection(textParam(lParam), {}, &truncated)) {
            changed(hwnd, *s, true);
        }
        if (truncated) {
            notifyParent(hwnd, EN_MAXTEXT);
        }
        return 0;
    }
    case EM_LIMITTEXT:
        s->model.setLimit(static_cast<std::size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(s->model.limit());
    case EM_GETMODIFY:
        return s->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        s->modified = wParam != 0;
        return 0;
    case EM_SETREADONLY: {
        DWORD style = windowStyle(hwnd);
        // The edit functions read the style afresh, so the new setting applies from the next key
        // on.
        style = wParam != 0 ? (style | ES_READONLY) : (style & ~ES_READONLY);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG_PTR>(style));
        return TRUE;
    }
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINELENGTH:
        // The field has one line, so the position in wParam makes no difference.
        return static_cast<LRESULT>(s->model.text().size());
    case EM_CANUNDO:
        return s->undo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        return undo(hwnd, *s) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        s->undo.reset();
        return 0;
    case EM_SCROLLCARET:
        moved(hwnd, *s);
        return TRUE;
    default:
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void registerEditClass() {
    registerControlClass("edit", editProc, IDC_IBEAM, CS_DBLCLKS);
}

} // namespace platform
