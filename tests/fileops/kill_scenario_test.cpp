// KILL on the headless host: what is deleted and what stays on disk for the ways through
// the dialog, the questions and the safeguards.
#include "filedeck3/exports.h"
#include "fileops_fixture.h"
#include "frame/dialog.h"
#include "platform/trace.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

namespace filedeck {
namespace {

using platform::Scenario;
using namespace filedeck::testing;

// Puts the text in the form the trace gives its strings, so an expected path or message can be
// searched for in trace lines without spelling out the quoting in each test.
std::string q(std::string_view text) {
    return platform::traceQuote(text);
}

// A test first makes its files in s.folder(), which appears to the program as C:\, then calls
// startIn, marks lines and presses a key. Files made after startIn would come too late for the
// listing the dialog has already read. Results are then checked on the real disk and in the trace.
class Kill : public ::testing::Test {
  protected:
    // Starts KILL on a folder of drive C: and waits in its dialog.
    void startIn(const char* folder = "C:\\") {
        // The lambda captures this and reads folder_ when KILL is called, so the path has to sit
        // in a member and not in the parameter.
        folder_ = folder;
        // The ASSERT macros leave a function by a plain return, so startIn has to stay void.
        ASSERT_TRUE(s.start([this] { return static_cast<int>(KILL(folder_, 1024, 100)); }))
            << s.startError();
        ASSERT_NE(dialog(), nullptr);
    }
    // Looked up afresh on each call, so no handle is kept past the life of the window.
    HWND dialog() const { return FindWindow(DIALOG_CLASS, "Kill File(s)"); }
    HWND list() const { return GetDlgItem(dialog(), 1002); }
    // OK by Enter, then time for the notices.
    void ok() {
        // For runs that end without a question. Where a box opens, the tests press Enter
        // themselves and go on with answer().
        s.key(VK_RETURN);
        s.runFor(2000);
    }
    // Follows links: for a symbolic link this tells whether its target is there, not the link
    // itself.
    bool exists(const char* relative) const { return fs::exists(s.folder() / relative); }
    std::vector<std::string> deletions() const { return s.traceMatching("file: delete"); }

    Scenario s;
    const char* folder_ = "C:\\";
};

TEST_F(Kill, OkWithNothingSelectedEndsSilently) {
    makeFile(s.folder() / "keep.txt", "keep");
    startIn();
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(boxes(s).empty());
    EXPECT_TRUE(exists("keep.txt"));
    // The system's gray text colour has to stand at this value once KILL is over. The failing run
    // further down checks the same after an error.
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(192, 192, 192));
}

TEST_F(Kill, CancelSaysNothingWasChosen) {
    makeFile(s.folder() / "keep.txt", "keep");
    startIn();
    // With a line marked, the run shows that Escape outweighs a selection.
    ASSERT_TRUE(mark(list(), {"keep.txt"}));
    s.key(VK_ESCAPE);
    // The notice is still open here and holds the program until it is answered.
    ASSERT_FALSE(s.ended());
    answer(s, 'O');
    ASSERT_TRUE(s.ended());
    ASSERT_EQ(boxes(s).size(), 1u);
    EXPECT_TRUE(anyLineHas(boxes(s), q("Nothing chosen or Kill File(s) aborted!") +
                                         " caption \"Kill File(s)\""));
    EXPECT_TRUE(exists("keep.txt"));
}

TEST_F(Kill, OnlyTheParentEntryMarkedDeletesNothing) {
    makeFile(s.folder() / "DATA" / "keep.txt", "keep");
    startIn("C:\\DATA\\");
    ASSERT_EQ(linesOf(list()).front(), "..");
    // Marking ".." counts as a choice that yields no work: it ends without the notice Cancel
    // gives.
    ASSERT_TRUE(mark(list(), {".."}));
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(boxes(s).empty());
    EXPECT_TRUE(exists("DATA/keep.txt"));
}

TEST_F(Kill, OnePlainFileGoesWithoutAQuestion) {
    makeFile(s.folder() / "gone.txt", "gone");
    makeFile(s.folder() / "keep.txt", "keep");
    startIn();
    ASSERT_TRUE(mark(list(), {"gone.txt"}));
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(boxes(s).empty());
    EXPECT_FALSE(exists("gone.txt"));
    EXPECT_TRUE(exists("keep.txt"));
    // The notice gives the path in capitals, though the file on disk is gone.txt.
    EXPECT_FALSE(s.traceMatching(q("Deleting ... C:\\GONE.TXT!")).empty());
}

TEST_F(Kill, AFolderWithFilesGoesContentFirst) {
    makeFile(s.folder() / "OLD" / "one.txt", "1");
    makeFile(s.folder() / "OLD" / "IN" / "two.txt", "2");
    startIn();
    ASSERT_TRUE(mark(list(), {"OLD"}));
    s.key(VK_RETURN);
    ASSERT_FALSE(s.ended());
    answer(s, 'N'); // no question per item
    ASSERT_TRUE(s.ended());
    ASSERT_EQ(boxes(s).size(), 1u);
    // Style 36 is MB_YESNO (4) plus MB_ICONQUESTION (32).
    EXPECT_TRUE(anyLineHas(boxes(s), q("Do you wish to confirm each kill?") +
                                         " caption \"Kill File(s)\" style 36"));
    EXPECT_FALSE(exists("OLD"));
    // From the last item to the first: the deepest file, the inner folder, the outer file, the
    // folder.
    const auto removed = s.traceMatching("file: ");
    std::vector<std::string> order;
    for (const std::string& line : removed) {
        if (line.find("delete") != std::string::npos ||
            line.find("remove folder") != std::string::npos) {
            // Cuts off the words before the first quote, so file deletions and folder removals can
            // be compared as one sequence of paths.
            order.push_back(line.substr(line.find('"')));
        }
    }
    // This is the level-by-level order OLD, IN, one.txt, two.txt read backwards. So one.txt goes
    // before the folder IN, and each folder is empty when its turn comes.
    const std::vector<std::string> expected = {q("C:\\OLD\\IN\\two.txt"), q("C:\\OLD\\one.txt"),
                                               q("C:\\OLD\\IN"), q("C:\\OLD")};
    ASSERT_EQ(order.size(), expected.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Only the start is compared, since a trace line may carry more after the quoted path.
        EXPECT_EQ(order[i].substr(0, expected[i].size()), expected[i]) << order[i];
    }
}

TEST_F(Kill, CancelAtAQuestionKeepsThatItemAndAllBeforeIt) {
    makeFile(s.folder() / "OLD" / "a.txt", "a");
    makeFile(s.folder() / "OLD" / "b.txt", "b");
    startIn();
    ASSERT_TRUE(mark(list(), {"OLD"}));
    s.key(VK_RETURN);
    answer(s, 'Y'); // confirm each
    answer(s, 'Y'); // b.txt, the last item
    answer(s, 'C'); // a.txt: stop here
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), q("Kill 'C:\\OLD\\B.TXT'? [CANCEL to abort]")));
    // Style 35 is MB_YESNOCANCEL (3) plus MB_ICONQUESTION (32), and answer 2 is IDCANCEL.
    EXPECT_TRUE(anyLineHas(boxes(s), q("Kill 'C:\\OLD\\A.TXT'? [CANCEL to abort]") +
                                         " caption \"Kill File(s)\" style 35 answer 2"));
    EXPECT_FALSE(exists("OLD/b.txt"));
    EXPECT_TRUE(exists("OLD/a.txt"));
    EXPECT_TRUE(exists("OLD"));
    // The opening question, then one each for b.txt and a.txt. The folder OLD comes after them and
    // is never asked about.
    EXPECT_EQ(boxes(s).size(), 3u);
}

TEST_F(Kill, NoToAReadOnlyFileInsideAFolderKeepsItAndTheFolderRemovalFails) {
    makeFile(s.folder() / "OLD" / "locked.txt", "locked");
    makeFile(s.folder() / "OLD" / "free.txt", "free");
    makeReadOnly(s.folder() / "OLD" / "locked.txt");
    startIn();
    ASSERT_TRUE(mark(list(), {"OLD"}));
    s.key(VK_RETURN);
    answer(s, 'N'); // no question per item
    // The read-only question comes even though questions per item were declined.
    answer(s, 'N'); // the read-only file stays
    ASSERT_FALSE(s.ended());
    const auto asked = boxes(s);
    EXPECT_TRUE(anyLineHas(asked, q("'C:\\OLD\\LOCKED.TXT' is a READ ONLY file. Kill anyways?")));
    // With locked.txt kept, OLD is not empty, so removing it fails and a box reports the error.
    answer(s, 'O'); // the error report
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), "\"Error #"));
    EXPECT_TRUE(exists("OLD/locked.txt"));
    EXPECT_FALSE(exists("OLD/free.txt"));
    EXPECT_TRUE(exists("OLD"));
    // The error path too has to take the dialog down.
    EXPECT_EQ(FindWindow(DIALOG_CLASS, nullptr), nullptr);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(192, 192, 192));
}

TEST_F(Kill, AReadOnlyFileAllowedLosesItsBitAndGoes) {
    makeFile(s.folder() / "locked.txt", "locked");
    makeReadOnly(s.folder() / "locked.txt");
    startIn();
    ASSERT_TRUE(mark(list(), {"locked.txt"}));
    // A single marked file brings no question about confirming each kill, so the first box is the
    // read-only one.
    s.key(VK_RETURN);
    answer(s, 'Y');
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), q("'C:\\LOCKED.TXT' is a READ ONLY file. Kill anyways?") +
                                         " "
                                         "caption \"Kill File(s)\" style 36 answer 6"));
    EXPECT_FALSE(exists("locked.txt"));
}

TEST_F(Kill, TheRightButtonOverTheListSelectsEverythingThenNothing) {
    makeFile(s.folder() / "a.txt", "a");
    makeFile(s.folder() / "b.txt", "b");
    startIn();
    clickOn(s, list()); // focus, one line
    RECT r{};
    GetWindowRect(list(), &r);
    s.rightClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_FALSE(s.ended());
    const auto count = static_cast<int>(SendMessage(list(), LB_GETCOUNT, 0, 0));
    // The selection must cover the full line count, whatever the click before it had selected.
    EXPECT_EQ(SendMessage(list(), LB_GETSELCOUNT, 0, 0), count);
    s.rightClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_EQ(SendMessage(list(), LB_GETSELCOUNT, 0, 0), 0);
    s.rightClick(10, 700); // anywhere else cancels
    s.runFor(1000);
    answer(s, 'O');
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyLineHas(boxes(s), "aborted!"));
    EXPECT_TRUE(exists("a.txt"));
}

// The 56 characters shrink to 48: the root "C:\" (3), " ... " (5) and the last 40 of the path. The
// first 16, "C:\FOLDER01\FOLD", fall away apart from the root, so the cut lands inside FOLDER02
// and leaves "ER02".
TEST_F(Kill, ALongPathShowsInTheNoticeAs48Characters) {
    const std::string deep = "FOLDER01/FOLDER02/FOLDER03/FOLDER04/FOLDER05";
    makeFile(s.folder() / deep / "long.txt", "x");
    startIn("C:\\FOLDER01\\FOLDER02\\FOLDER03\\FOLDER04\\FOLDER05\\");
    ASSERT_TRUE(mark(list(), {"long.txt"}));
    ok();
    ASSERT_TRUE(s.ended());
    // C:\FOLDER01\FOLDER02\FOLDER03\FOLDER04\FOLDER05\LONG.TXT has 56 characters.
    EXPECT_FALSE(
        s.traceMatching(q("Deleting ... C:\\ ... ER02\\FOLDER03\\FOLDER04\\FOLDER05\\LONG.TXT!"))
            .empty());
    EXPECT_FALSE(exists((deep + "/long.txt").c_str()));
}

// The notice shows the name as it is; "&" was taken as a mnemonic ("A&B.TXT" drawn "AB.TXT").
TEST_F(Kill, TheNoticeShowsANameWithAnAmpersandWhole) {
    makeFile(s.folder() / "a&b.txt", "x");
    startIn();
    ASSERT_TRUE(mark(list(), {"a&b.txt"}));
    ok();
    ASSERT_TRUE(s.ended());
    // The "text: " in front narrows the search to trace lines of that kind, so the name has to
    // appear whole there.
    EXPECT_FALSE(s.traceMatching("text: " + q("Deleting ... C:\\A&B.TXT!")).empty());
    EXPECT_FALSE(exists("a&b.txt"));
}

TEST_F(Kill, ALinkGoesItselfAndNothingItPointsTo) {
    makeFile(s.folder() / "TARGET" / "keep.txt", "keep");
    fs::create_directory_symlink("TARGET", s.folder() / "LINK");
    fs::create_directories(s.folder() / "OLD");
    // A relative target is resolved from the folder that holds the link, so INNER, one level
    // deeper than LINK, needs the "../".
    fs::create_directory_symlink("../TARGET", s.folder() / "OLD" / "INNER");
    startIn();
    ASSERT_TRUE(mark(list(), {"LINK", "OLD"}));
    s.key(VK_RETURN);
    answer(s, 'N'); // no question per item
    ASSERT_TRUE(s.ended());
    // is_symlink looks at the link itself, where exists() would follow it and also say false for a
    // link left dangling.
    EXPECT_FALSE(fs::is_symlink(s.folder() / "LINK"));
    EXPECT_FALSE(exists("OLD"));
    EXPECT_EQ(fileBytes(s.folder() / "TARGET" / "keep.txt"), "keep");
    // No trace line may name the file at all, which would also catch an attempt that failed.
    EXPECT_TRUE(s.traceMatching("keep.txt").empty()) << "the link was entered";
}

// Host files that DOS would take for devices go by their aliases, and their folder with them.
TEST_F(Kill, FilesNamedLikeDevicesGoWithTheirFolder) {
    makeFile(s.folder() / "SRC" / "aux.c", "source");
    makeFile(s.folder() / "SRC" / "nul.txt", "notes");
    startIn();
    ASSERT_TRUE(mark(list(), {"SRC"}));
    s.key(VK_RETURN);
    answer(s, 'N'); // no question per item
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(boxes(s).size(), 1u); // that question alone: no refusal, no error
    EXPECT_FALSE(exists("SRC"));
}

TEST_F(Kill, ADoubleClickedFolderIsListedAndItsFileDeleted) {
    makeFile(s.folder() / "DATA" / "old.txt", "old");
    startIn();
    const int line = lineOf(list(), "DATA");
    ASSERT_GE(line, 0);
    RECT item{};
    // The rectangle is in the list's client coordinates, while doubleClick takes a point on the
    // screen.
    SendMessage(list(), LB_GETITEMRECT, line, reinterpret_cast<LPARAM>(&item));
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list(), &p);
    s.doubleClick(p.x, p.y);
    s.runFor(500);
    EXPECT_EQ(s.windowText(GetDlgItem(dialog(), 1001)), "c:\\data\\");
    EXPECT_EQ(linesOf(list()), (std::vector<std::string>{"..", "old.txt"}));
    // Index -1 addresses all lines, so nothing the double click left selected can join the
    // deletion.
    SendMessage(list(), LB_SETSEL, FALSE, -1);
    ASSERT_TRUE(mark(list(), {"old.txt"}));
    ok();
    ASSERT_TRUE(s.ended());
    EXPECT_FALSE(exists("DATA/old.txt"));
    EXPECT_TRUE(exists("DATA"));
}

} // namespace
} // namespace filedeck
