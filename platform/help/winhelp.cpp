// WinHelp: reads the help file through the DOS view of the disk and shows the asked topic in
// the viewer; a file that cannot be read or is no help file is told in a message box.
#include "help_file.h"
#include "viewer.h"

#include "win/controls.h"
#include "win/help.h"
#include "win/user.h"

#include <cstdint>

namespace platform::help {

namespace {

// The topic a keyword leads to: a title that is the word, an id that is, a title that begins
// with it, a title that holds it; the index when none does.
std::string topicForKey(const HelpDocument& document, std::string_view key) {
    std::string word = lowerAscii(key);
    if (word.empty()) {
        return std::string(indexTopicId);
    }
    for (const Topic& t : document.topics) {
        if (lowerAscii(t.title) == word || sameId(t.id, word)) {
            return t.id;
        }
    }
    for (const Topic& t : document.topics) {
        if (lowerAscii(t.title).starts_with(word)) {
            return t.id;
        }
    }
    for (const Topic& t : document.topics) {
        if (lowerAscii(t.title).find(word) != std::string::npos) {
            return t.id;
        }
    }
    return std::string(indexTopicId);
}

bool show(HelpDocument document, const std::string& file, std::string_view topicId) {
    bool shown = viewer().frame != nullptr && IsWindow(viewer().frame) && viewer().file == file;
    if (!openViewer(std::move(document), file)) {
        return false;
    }
    showTopic(topicId, shown);
    return true;
}

} // namespace

bool showHelpOnHelp() {
    static const ParseResult builtIn = parseHelpFile(helpOnHelpText());
    if (!builtIn.document) {
        return false; // the text is ours; its test keeps it valid
    }
    return show(*builtIn.document, "(help on help)", builtIn.document->contentsId);
}

} // namespace platform::help

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, std::uintptr_t data) {
    using namespace platform::help;
    if (command == HELP_QUIT) {
        closeViewer();
        return TRUE;
    }
    if (command == HELP_HELPONHELP) {
        return showHelpOnHelp() ? TRUE : FALSE;
    }
    if (command != HELP_CONTENTS && command != HELP_CONTEXT && command != HELP_KEY &&
        command != HELP_PARTIALKEY) {
        return FALSE;
    }
    if (owner != nullptr && !IsWindow(owner)) {
        owner = nullptr;
    }
    std::string name = helpFileName(helpFile);
    HelpFileRead read = readHelpFile(name);
    if (!read.document) {
        MessageBox(owner, read.message.c_str(), "Windows Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    HelpDocument& document = *read.document;
    std::string topic = document.contentsId;
    if (command == HELP_CONTEXT) {
        if (const Topic* t = document.findContext(static_cast<long>(data & 0x7FFFFFFF))) {
            topic = t->id;
        }
    } else if (command == HELP_KEY || command == HELP_PARTIALKEY) {
        const char* key = reinterpret_cast<const char*>(data);
        topic = topicForKey(document, key != nullptr ? key : "");
    }
    return show(std::move(document), read.fullPath, topic) ? TRUE : FALSE;
}
