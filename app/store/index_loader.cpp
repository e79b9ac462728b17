/*
 * Turns the file named by the store's current file into the contents of one index. The raw lines
 * go into the shared work list, are verified there under the meter, and only when all of them pass
 * are they parsed into entries that replace the index's items. The work list is scratch space, so
 * each read discards what the one before left in it. The current file must be set before loading:
 * it is the path to open and, when the caller names no index, it also decides which index receives
 * the entries.
 */
#include "store/index_loader.h"

#include "filedeck3/exports.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/status_line.h"
#include "store/file_error.h"
#include "store/file_names.h"
#include "store/index_lines.h"
#include "store/index_store.h"
#include "win/dos.h"

#include <array>
#include <string>
#include <vector>

namespace vellory {

namespace {

constexpr int kCorruptHoldTicks = 35;
constexpr int kLoadedHoldTicks = 18;

} // namespace

// The work list is emptied before the file is opened, so after a failed open it holds nothing,
// while a read error midway leaves the lines taken so far.
int readFileLines(const std::string& path, IndexStore& store) {
    store.workList.create(store.capacity);
    const int handle = dos::open(path, dos::Access::Read);
    if (handle < 0) {
        return dos::lastError();
    }
    IndexLineReader reader(store.workList);
    std::array<char, 16384> buffer;
    for (;;) {
        const std::int64_t n = dos::read(handle, buffer);
        if (n < 0) {
            // The error number is fetched before the close, so that the close cannot change what
            // is reported.
            const int error = dos::lastError();
            dos::close(handle);
            return error;
        }
        // Both ends count as success: 0 bytes is the end of the file, and false from the reader
        // means the work list is full, so the tail of a longer file is left out without an error.
        if (n == 0 || !reader.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            break;
        }
    }
    dos::close(handle);
    return dos::NoError;
}

void showReadMeter(const ShellState& shell, int percent, const std::string& caption) {
    const Palette& c = shell.colours;
    METER(10, static_cast<std::int16_t>(shell.clientTop + 40),
          static_cast<std::int16_t>(shell.screenWidth - 20), 24, static_cast<LONG>(c.darkRed),
          static_cast<LONG>(c.cyan), static_cast<LONG>(c.blue), static_cast<std::int16_t>(percent),
          caption.c_str());
}

namespace {

// The paths are compared as plain strings, so another spelling of the web index's path, even in
// letter case alone, selects the e-mail index. When both indexes have the same path, the web index
// receives the file.
IndexKind receivingKind(const IndexStore& store) {
    return store.currentFile == store.filePath(IndexKind::WebSites) ? IndexKind::WebSites
                                                                    : IndexKind::EmailAddresses;
}

std::vector<IndexEntry> entriesOf(const WorkList& lines) {
    std::vector<IndexEntry> entries;
    entries.reserve(static_cast<std::size_t>(lines.count()));
    for (const std::string& line : lines.lines()) {
        // A line that yields no entry is skipped, so the result may be shorter than the work list.
        if (auto entry = IndexEntry::fromRecord(line)) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

} // namespace

IndexFileRead readAndVerifyIndexFile(const ShellState& shell, IndexStore& store) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (const int error = readFileLines(store.currentFile, store); error != dos::NoError) {
        // The verdict is only a filler here; callers look at the error number first.
        return {error, IndexFileVerdict::Empty};
    }
    const std::string caption = "Reading/Verifying ... " + displayName(store.currentFile);
    showReadMeter(shell, 0, caption);
    const IndexFileVerdict verdict = verifyIndexLines(
        store.workList.lines(), [&](int percent) { showReadMeter(shell, percent, caption); });
    // The pass reports before each line, so four lines end at 3 * 100 / 4 = 75 percent; this call
    // fills the meter.
    showReadMeter(shell, 100, caption);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return {dos::NoError, verdict};
}

void loadIndexFile(ShellState& shell, IndexStore& store, std::optional<IndexKind> into) {
    const IndexFileRead read = readAndVerifyIndexFile(shell, store);
    if (read.dosError != dos::NoError) {
        reportFileError(shell, read.dosError, shell.chosenFolder);
        return;
    }
    // Name and kind are worked out before the switch because two of its branches clear the current
    // file, from which both may come.
    const std::string name = displayName(store.currentFile);
    const IndexKind kind = into.value_or(receivingKind(store));
    switch (read.verdict) {
    case IndexFileVerdict::Corrupted:
        MessageBeep(0);
        repaintMainWindow();
        showStatusMessage(name + "is corrupted!", shell.colours.red, kCorruptHoldTicks,
                          shell.icons.hand);
        store.currentFile.clear();
        store.clear(kind);
        break;
    case IndexFileVerdict::Empty:
        MessageBeep(0);
        repaintMainWindow();
        showStatusMessage(name + " is empty!", shell.colours.red, kCorruptHoldTicks,
                          shell.icons.hand);
        // Unlike the corrupted case, the items and path of the index stay as they are.
        store.currentFile.clear();
        break;
    case IndexFileVerdict::Valid: {
        const std::vector<IndexEntry> entries = entriesOf(store.workList);
        // The flag is false because the items now match the file. The work list has the same room
        // as an index, so nothing is cut off here.
        store.replaceAll(entries, false, kind);
        playDing();
        repaintMainWindow();
        showStatusMessage(name + " contains " + std::to_string(entries.size()) + " items!",
                          shell.colours.blue, kLoadedHoldTicks, shell.icons.asterisk);
        break;
    }
    }
}

} // namespace vellory
