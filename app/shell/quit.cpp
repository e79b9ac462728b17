#include "shell/quit.h"

#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/working_folder.h"
#include "store/index_kind.h"
#include "store/index_store.h"

#include "win/windows.h"

#include <optional>
#include <string_view>

namespace vellory {

namespace {

constexpr DWORD kTickMs = 55;
constexpr int kFlashes = 10;

// The web index is asked about first; with both modified only its warning is shown.
std::optional<std::string_view> quitQuestion(const IndexStore& store, bool askAlways) {
    for (IndexKind kind : {IndexKind::WebSites, IndexKind::EmailAddresses}) {
        if (store.modified(kind)) {
            return vocabularyOf(kind).unsavedDataWarning;
        }
    }
    if (askAlways) {
        return "Quit! Are you sure?";
    }
    return std::nullopt;
}

template <typename Handle> void deleteObject(Handle& handle) {
    if (handle) {
        DeleteObject(handle);
        handle = nullptr;
    }
}

void freeResources(ShellState& s) {
    deleteObject(s.fonts.messageFont);
    deleteObject(s.fonts.clockFont);
    deleteObject(s.fonts.tipFont);
    deleteObject(s.fonts.printFont);
    KillTimer(s.mainWindow, kClockTimer);
    if (s.menu) {
        SetMenu(s.mainWindow, nullptr);
        DestroyMenu(s.menu);
        s.menu = nullptr;
    }
    deleteObject(s.bitmaps.toolbarStrip);
    if (s.icons.program) {
        DestroyIcon(s.icons.program);
        s.icons.program = nullptr;
    }
    for (auto* table : {&s.bitmaps.viewerFirst, &s.bitmaps.viewerSecond}) {
        for (HBITMAP& image : *table) {
            deleteObject(image);
        }
    }
}

[[noreturn]] void endProgram(ShellState& s) {
    freeResources(s);
    DestroyWindow(s.mainWindow);
    s.mainWindow = nullptr;
    s.toolbarWindow = nullptr;
    restoreStartFolder(s);
    // The process end unloads filedeck3, whose WEP gives back what the library holds.
    ExitProcess(0);
}

void flashCaption(HWND window) {
    for (int i = 0; i < kFlashes; ++i) {
        FlashWindow(window, TRUE);
        Sleep(kTickMs);
    }
}

} // namespace

void confirmQuit(bool askAlways) {
    ShellState& s = shellState();
    playDing();
    const std::optional<std::string_view> question = quitQuestion(indexStore(), askAlways);
    if (question) {
        const std::string text(*question);
        if (BWCCMessageBox(s.mainWindow, text.c_str(), s.title.c_str(), s.boxStyles.question) !=
            IDYES) {
            flashCaption(s.mainWindow);
            return;
        }
    }
    endProgram(s);
}

} // namespace vellory
