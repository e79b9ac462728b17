#include "fileops/copy_run.h"

#include "filedeck3/exports.h"
#include "fileops/copy_file.h"
#include "fileops/deletion.h"
#include "fileops/keep_backup.h"
#include "fileops/marked_work_list.h"
#include "frame/dos_calls.h"
#include "frame/hourglass.h"
#include "frame/library_state.h"
#include "frame/library_text.h"
#include "frame/messages.h"
#include "frame/plain_window.h"
#include "frame/signals.h"
#include "frame/timed_notice.h"
#include "win/dos.h"
#include "win/mmsystem.h"
#include "win/resources.h"
#include "win/user.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace filedeck {

namespace {

constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF CYAN = RGB(0, 255, 255);
constexpr int METER_WIDTH = 558;
// A new folder needs at least this much room.
constexpr std::int64_t FOLDER_ROOM = 1025;

void showCursor(LPCSTR cursor) {
    SetCursor(LoadCursor(nullptr, cursor));
}

struct Run {
    const CopyChoice& choice;
    int screenWidth;
    int top;

    void notice(int ticks, const std::string& text, COLORREF colour) const {
        showTimedNotice(screenWidth, top, ticks, text, colour);
    }
};

enum class Step { Copied, Skipped, EndRun };

// Which work items were copied, and where each copy went. A later file's backup or overwrite
// can take a copy's place again (report.bak copied, then report.txt backed up over it): a
// move keeps the source of a copy that is no longer where it was put.
class Copies {
  public:
    explicit Copies(std::size_t items) : at_(items) {}

    void made(std::size_t item, const std::string& destination) { at_[item] = destination; }
    // The file at `destination` is about to be deleted, renamed or overwritten. Asked only at
    // the question about an existing file, so a look through the copies is cheap enough.
    void replacing(const std::string& destination) {
        for (std::optional<std::string>& at : at_) {
            if (at && sameText(*at, destination)) {
                at.reset();
            }
        }
    }
    bool copied(std::size_t item) const { return at_[item].has_value(); }

  private:
    static bool sameText(std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return upperAnsi(x) == upperAnsi(y); });
    }
    std::vector<std::optional<std::string>> at_; // where each copied item's copy went
};

bool folderExists(const std::string& path) {
    const auto attributes = dos::getAttributes(path);
    return attributes && (*attributes & dos::Folder) != 0;
}

std::string lastPart(const std::string& path) {
    const auto last = path.rfind('\\');
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string folderPart(const std::string& path) {
    const auto last = path.rfind('\\');
    return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

// The destination keeps the source's long name in its own case; the folders above it are
// found whatever their case.
std::string destinationOf(const CopyChoice& choice, const MarkedWorkItem& item) {
    const std::string rel = item.path.substr(choice.source.folder.size());
    // The listing that made the item knows the long name; else the entry is asked.
    std::string name = item.longName;
    dos::FindData found;
    if (name.empty() && dos::findFirst(item.path, dos::AllEntries, found)) {
        name = found.longName;
        dos::findClose(found);
    }
    // A long name that DOS takes for a device ("aux.c") cannot be made: the alias serves.
    if (name.empty() || dos::isDevice(name)) {
        name = lowerAnsi(lastPart(rel));
    }
    return lowerAnsi(choice.destination.folder + folderPart(rel)) + name;
}

Checked<Step> copyFolder(const Run& run, const std::string& rel, const std::string& dstFull) {
    if (folderExists(dstFull)) {
        return Step::Copied; // merged into the folder that is there
    }
    if (freeBytesOfDrive(run.choice.destination.folder) < FOLDER_ROOM) {
        MessageBeep(0);
        run.notice(35, "NOT enough room to create " + rel + "!", RED);
        return Step::Skipped;
    }
    run.notice(9, "Creating..." + upperAnsi(shortenPath(dstFull, 46)) + "!", LIGHT_GREY);
    if (const Fault fault = dosFault(dos::makeFolder(dstFull))) {
        return fault;
    }
    return Step::Copied;
}

// An existing file: kept under its backup name (Yes), overwritten (No) or left, and this
// file not copied (Cancel).
Checked<Step> askAboutExisting(const std::string& dstFull, Copies& copies) {
    showCursor(IDC_ARROW);
    threeBeeps();
    const int answer = showMessage("File already exists! Back it up?", MessageKind::YesNoCancel);
    showCursor(IDC_WAIT);
    if (answer == IDCANCEL) {
        return Step::Skipped;
    }
    copies.replacing(dstFull);
    if (answer == IDYES) {
        copies.replacing(folderPart(dstFull) + backupFileName(lastPart(dstFull)));
        if (const Fault fault = keepAsBackup(folderPart(dstFull), lastPart(dstFull))) {
            return fault;
        }
    }
    return Step::Copied;
}

Checked<Step> copyFile(const Run& run, const std::string& rel, const std::string& srcFull,
                       const std::string& dstFull, std::int64_t freeBytes, Copies& copies) {
    if (dos::exists(dstFull)) {
        auto asked = askAboutExisting(dstFull, copies);
        if (!asked.ok() || asked.value() == Step::Skipped) {
            return asked;
        }
    }
    auto source = DosFile::open(srcFull);
    if (!source.ok()) {
        return source.fault();
    }
    auto length = source.value().lengthAtOpen(); // no second look at the host
    if (!length.ok()) {
        return length.fault();
    }
    const std::int64_t len = length.value();
    if (len > freeBytes) {
        (void)source.value().close();
        showCursor(IDC_ARROW);
        MessageBeep(0);
        run.notice(35, "NOT enough room to copy " + rel + "!", RED);
        return Step::EndRun;
    }
    const std::string caption = "From: " + shortenPath(upperAnsi(srcFull), 42) + "|" +
                                "To: " + shortenPath(upperAnsi(dstFull), 42);
    const auto left = static_cast<std::int16_t>((run.screenWidth - METER_WIDTH) / 2);
    const auto top = static_cast<std::int16_t>(run.top);
    const auto meter = [&](int percentage) {
        METER(left, top, METER_WIDTH, 24, static_cast<LONG>(BLUE), static_cast<LONG>(CYAN),
              static_cast<LONG>(RED), static_cast<std::int16_t>(percentage), caption.c_str());
    };
    if (const Fault fault = copyFileContent(source.value(), len, dstFull, meter)) {
        // The error report follows; a meter left standing would never close.
        closePlainWindow(METER_WINDOW);
        libraryState().meter.barDrawn = false;
        return fault;
    }
    return Step::Copied;
}

// The move: from the last item to the first, only what was copied, with the safeguards of a
// deletion. What lies below a link stays; the link itself goes.
Fault deleteSources(const Run& run, MarkedWorkList& work, const Copies& copies) {
    for (std::size_t i = work.size(); i-- > 0;) {
        MarkedWorkItem& item = work[i];
        if (!copies.copied(i) || item.belowLink || !confirmDeletion(item)) {
            continue;
        }
        auto deleted = deleteWorkItem(item);
        if (!deleted.ok()) {
            return deleted.fault();
        }
        if (deleted.value() == Deletion::Deleted) {
            run.notice(1, "Deleting..." + shortenPath(upperAnsi(item.path), 42) + "!", RED);
        }
    }
    return Fault::none();
}

} // namespace

Fault runCopy(const CopyChoice& choice, int screenWidth, int top) {
    const Hourglass hourglass; // for the whole run, the arrow again however it ends
    const Run run{choice, screenWidth, top};
    auto built = buildMarkedWorkList(choice.source.folder, choice.source.listing, choice.marks,
                                     LinkRule::EnterOnce);
    if (!built.ok()) {
        return built.fault();
    }
    MarkedWorkList& work = built.value();
    Copies copies(work.size());
    for (std::size_t i = 0; i < work.size(); ++i) {
        const MarkedWorkItem& item = work[i];
        const std::int64_t freeBytes = freeBytesOfDrive(choice.destination.folder);
        const std::string rel = item.path.substr(choice.source.folder.size());
        const std::string srcFull = lowerAnsi(item.path);
        const std::string dstFull = destinationOf(choice, item);
        auto step = item.isFolder() ? copyFolder(run, rel, dstFull)
                                    : copyFile(run, rel, srcFull, dstFull, freeBytes, copies);
        if (!step.ok()) {
            return step.fault();
        }
        if (step.value() == Step::EndRun) {
            return Fault::none(); // nothing more, and nothing deleted
        }
        if (step.value() == Step::Copied) {
            copies.made(i, dstFull);
        }
    }
    if (choice.moveAfterCopy) {
        // The copies reach the disk before any source goes, so that a power loss during or
        // after the move finds each file in one place at least.
        if (const Fault fault = dosFault(dos::flushDisk(choice.destination.folder.front()))) {
            return fault;
        }
        if (const Fault fault = deleteSources(run, work, copies)) {
            return fault;
        }
    }
    threeBeeps();
    run.notice(18, "All Done!", LIGHT_GREY);
    return Fault::none();
}

} // namespace filedeck
