// The clipboard interface of Windows over the host's clipboard: CF_TEXT only, handed around
// in global memory blocks.
#include "clipboard_text.h"
#include "win/kernel.h"
#include "win/user.h"

#include <cstring>

namespace platform {

namespace {

struct Clipboard {
    bool open = false;
    HWND openedBy = nullptr;
    HWND owner = nullptr;
    HGLOBAL handed = nullptr; // the block GetClipboardData gave out; freed on the next change
};

Clipboard& clipboard() {
    static Clipboard c;
    return c;
}

void dropHanded() {
    auto& c = clipboard();
    if (c.handed != nullptr) {
        GlobalFree(c.handed);
        c.handed = nullptr;
    }
}

bool isText(UINT format) {
    return format == CF_TEXT || format == CF_OEMTEXT;
}

} // namespace

} // namespace platform

using platform::clipboard;

BOOL OpenClipboard(HWND owner) {
    auto& c = clipboard();
    if (c.open) {
        return FALSE;
    }
    c.open = true;
    c.openedBy = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    auto& c = clipboard();
    if (!c.open) {
        return FALSE;
    }
    c.open = false;
    c.openedBy = nullptr;
    return TRUE;
}

BOOL EmptyClipboard() {
    auto& c = clipboard();
    if (!c.open) {
        return FALSE;
    }
    platform::dropHanded();
    platform::putClipboardText(c.openedBy, "");
    c.owner = c.openedBy;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    auto& c = clipboard();
    if (!c.open || !platform::isText(format) || data == nullptr) {
        return nullptr;
    }
    auto* bytes = static_cast<const char*>(GlobalLock(data));
    if (bytes == nullptr) {
        return nullptr;
    }
    // The text ends at its NUL or at the end of the block, whichever comes first.
    std::size_t size = GlobalSize(data);
    const void* nul = std::memchr(bytes, 0, size);
    std::size_t length =
        nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : size;
    std::string text(bytes, length);
    GlobalUnlock(data);
    platform::dropHanded();
    platform::putClipboardText(c.openedBy, text);
    c.owner = c.openedBy;
    // The block is the clipboard's now, freed when the clipboard next changes.
    c.handed = data;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    auto& c = clipboard();
    if (!c.open || !platform::isText(format)) {
        return nullptr;
    }
    auto text = platform::takeClipboardText(c.openedBy);
    if (!text || text->empty()) {
        return nullptr;
    }
    platform::dropHanded();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text->size() + 1));
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (bytes == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, text->c_str(), text->size() + 1);
    GlobalUnlock(block);
    c.handed = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (!platform::isText(format)) {
        return FALSE;
    }
    auto text = platform::takeClipboardText(nullptr);
    return text && !text->empty() ? TRUE : FALSE;
}

int CountClipboardFormats() {
    return IsClipboardFormatAvailable(CF_TEXT) ? 1 : 0;
}

HWND GetClipboardOwner() {
    return clipboard().owner;
}
