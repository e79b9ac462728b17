// The clipboard's text as a Windows program puts and takes it, for the desktop clipboard
// tests' programs.
#pragma once

#include "win/windows.h"

#include <cstring>
#include <optional>
#include <string>

namespace cliptest {

// Hands text over as a movable block, terminating null included, and takes it back as a copied
// string. The taker gives nothing when there is no CF_TEXT or the clipboard does not open.
inline bool putText(const char* text) {
    std::size_t size = std::strlen(text) + 1;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    if (memory == nullptr) {
        return false;
    }
    std::memcpy(GlobalLock(memory), text, size);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        // The clipboard has not taken the block yet, so it is still ours to free.
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_TEXT, memory) != nullptr;
    CloseClipboard();
    return ok;
}

inline std::optional<std::string> takeText() {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* p = static_cast<const char*>(GlobalLock(data))) {
            // Copied while locked, up to the first null.
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace cliptest
