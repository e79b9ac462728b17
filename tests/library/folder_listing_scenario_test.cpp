// The folder listing on the headless host: what a folder lists, in which order, with which
// filter, the 4096 limit, and a dialog's pane filled from it.
#include "folder_fixture.h"
#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace filedeck {
namespace {

namespace fs = std::filesystem;
using platform::Scenario;
using platform::ScenarioSetup;
using namespace filedeck::testing;

// The shared tree and a hidden file in the root.
void makeListingTree(const fs::path& c) {
    makeTree(c);
    // The leading dot is what makes the host file hidden; the root test expects its line to carry
    // an 'H'.
    makeFile(c / ".profile", 1);
}

// Keeps the order of the entries, so comparing the result with a list of names checks the sorting
// as well as the contents.
std::vector<std::string> displayNames(const FolderListing& listing) {
    std::vector<std::string> names;
    for (const ListingEntry& e : listing.entries) {
        names.push_back(e.displayName());
    }
    return names;
}

// Returns the first entry whose display name matches exactly, case included, or nullptr. The
// pointer refers into the listing passed in, so that listing must outlive it and must not change
// meanwhile.
const ListingEntry* entryShown(const FolderListing& listing, std::string_view displayName) {
    for (const ListingEntry& e : listing.entries) {
        if (e.displayName() == displayName) {
            return &e;
        }
    }
    return nullptr;
}

// What one run leaves behind for checking. A fault that tests false means success; if entering the
// folder fails, the fault is that of enterFolder and the listing is whatever the library state
// held.
struct ListingRun {
    FolderListing listing;
    Fault fault;
};

// Lists one folder with a filter on the program thread.
ListingRun listOnce(Scenario& s, std::string folder, std::string filter) {
    ListingRun run;
    // The body captures run by reference and fills it on the program thread, so run is read only
    // after the scenario has gone idle.
    EXPECT_TRUE(s.start([&] {
        libraryState().currentFolder = folder;
        libraryState().extensionFilter = filter;
        run.fault = enterFolder(folder);
        // Listing is tried only after the folder was entered, so the first failure is the one
        // reported.
        if (!run.fault) {
            run.fault = listFolder();
        }
        // Taken into run here so that the tests can go on looking at entries after the program has
        // ended.
        run.listing = libraryState().listing;
        return 0;
    })) << s.startError();
    s.runUntilIdle();
    EXPECT_TRUE(s.ended());
    return run;
}

TEST(ListFolder, TheRootListsNoParentAndFoldersBeforeFiles) {
    Scenario s;
    makeListingTree(s.folder());
    const ListingRun run = listOnce(s, "C:\\", "*");
    ASSERT_FALSE(run.fault);
    // The expected order agrees with plain byte order of the shown names: '.' (46) sorts before
    // 'D' (68), which sorts before the lower-case letters (from 97). That is why .profile stands
    // ahead of the folder DATA, and the folder, shown in capitals, ahead of the lower-case file
    // names.
    EXPECT_EQ(displayNames(run.listing),
              (std::vector<std::string>{".profile", "DATA", "notes for 1997.txt", "readme",
                                        "web.bak", "web.idx"}));
    const ListingEntry* data = entryShown(run.listing, "DATA");
    ASSERT_NE(data, nullptr);
    // The mark fills columns 16 to 20, so it ends in the same column as the nine-wide size field,
    // which covers 12 to 20.
    EXPECT_EQ(data->line.substr(16, 5), "<Dir>");
    EXPECT_EQ(data->attributes & FOLDER_BIT, FOLDER_BIT);
    const ListingEntry* idx = entryShown(run.listing, "web.idx");
    ASSERT_NE(idx, nullptr);
    EXPECT_EQ(idx->shortName(), "web.idx");
    // The 484 bytes written by makeTree, right-aligned in nine columns: six spaces and three
    // digits.
    EXPECT_EQ(idx->line.substr(12, 9), "      484");
    // Each attribute letter has a column of its own. The tests here pin 'A' at 42, 'D' at 43, 'N'
    // at 44, 'H' at 46 and 'P' at 47.
    EXPECT_EQ(idx->line[42], 'A');
    const ListingEntry* notes = entryShown(run.listing, "notes for 1997.txt");
    ASSERT_NE(notes, nullptr);
    // Twelve is the longest 8.3 name: eight characters, the dot and three more. The long name has
    // eighteen, so the short one has to differ.
    EXPECT_LE(notes->shortName().size(), 12u);
    EXPECT_NE(notes->shortName(), "notes for 1997.txt");
    EXPECT_EQ(entryShown(run.listing, ".profile")->line[46], 'H');
}

TEST(ListFolder, ASubfolderListsItsParentFirst) {
    Scenario s;
    makeListingTree(s.folder());
    const ListingRun run = listOnce(s, "C:\\DATA\\", "*");
    ASSERT_FALSE(run.fault);
    EXPECT_EQ(displayNames(run.listing), (std::vector<std::string>{"..", "SUB", "a.idx"}));
    const ListingEntry& parent = run.listing.entries[0];
    // The parent entry shows a size of 0 where the DATA folder in the root shows its <Dir> mark.
    EXPECT_EQ(parent.line.substr(12, 9), "        0");
    EXPECT_EQ(parent.line[43], 'D');
    EXPECT_EQ(attributeClass(parent.attributes), 5);
}

struct FilterCase {
    const char* name;
    const char* filter;
    std::vector<std::string> listed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages instead
// of the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class ListFolderFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(ListFolderFilter, ListsFoldersAndTheFilesOfTheFilter) {
    Scenario s;
    makeListingTree(s.folder());
    // An upper-case name on the host, listed as web2.idx. With the filter given once as idx and
    // once as IDX, it shows that case matters neither in the filter nor in the file name.
    makeFile(s.folder() / "WEB2.IDX", 0);
    const ListingRun run = listOnce(s, "C:\\", GetParam().filter);
    ASSERT_FALSE(run.fault);
    EXPECT_EQ(displayNames(run.listing), GetParam().listed);
}

// DATA appears in every case because the filter applies to files, not folders; with doc it is all
// that remains. The filter readme matches a file without an extension by its whole name.
INSTANTIATE_TEST_SUITE_P(
    Filters, ListFolderFilter,
    ::testing::Values(FilterCase{"Idx", "idx", {"DATA", "web.idx", "web2.idx"}},
                      FilterCase{"UpperCaseIdx", "IDX", {"DATA", "web.idx", "web2.idx"}},
                      FilterCase{"WholeNameWithoutExtension", "readme", {"DATA", "readme"}},
                      FilterCase{"NoMatch", "doc", {"DATA"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListFolder, TheVolumeLabelIsListedInTheRoot) {
    // The process id keeps test processes running at the same time apart, and the removal that
    // follows clears a folder left by an earlier process with the same id.
    const auto d = fs::temp_directory_path() / ("filedeck-label-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "DOCS");
    ScenarioSetup setup;
    setup.drives = {"D=" + d.string() + ",MYDISK"};
    Scenario s(setup);
    // The label is expected although it does not match idx, so the filter must leave it alone.
    const ListingRun run = listOnce(s, "D:\\", "idx");
    // Removed before the first ASSERT, which would return from the test and leave the folder
    // behind. The listing is already held in run.
    fs::remove_all(d);
    ASSERT_FALSE(run.fault);
    EXPECT_EQ(displayNames(run.listing), (std::vector<std::string>{"DOCS", "MYDISK"}));
    const ListingEntry* label = entryShown(run.listing, "MYDISK");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->line.substr(15, 6), "<Name>");
    EXPECT_EQ(label->line[44], 'N');
    EXPECT_EQ(attributeClass(label->attributes), 4);
}

TEST(ListFolder, AReadOnlyFileShowsItsLetter) {
    Scenario s;
    makeFile(s.folder() / "fixed.txt", 1);
    // Replaces the permissions with read bits only; having no write bit is what makes the file
    // read-only.
    fs::permissions(s.folder() / "fixed.txt", fs::perms::owner_read | fs::perms::group_read);
    const ListingRun run = listOnce(s, "C:\\", "*");
    ASSERT_EQ(run.listing.entryCount(), 1);
    EXPECT_EQ(run.listing.entries[0].line[47], 'P');
    EXPECT_EQ(attributeClass(run.listing.entries[0].attributes), 1);
}

TEST(ListFolder, AFolderThatIsNotThereFails) {
    Scenario s;
    ListingRun run;
    // Calls listFolder without enterFolder, so the error 3, path not found, comes from the listing
    // itself.
    ASSERT_TRUE(s.start([&] {
        libraryState().currentFolder = "C:\\GONE\\";
        run.fault = listFolder();
        return 0;
    })) << s.startError();
    EXPECT_EQ(run.fault.error, 3);
}

TEST(ListFolder, ListsTheFirst4096OfMoreAndSaysSo) {
    Scenario s;
    // 5000 files are 904 more than the limit of 4096, so the listing has to be cut short.
    for (int i = 0; i < 5000; ++i) {
        makeFile(s.folder() / ("f" + std::to_string(i) + ".txt"));
    }
    int count = 0;
    bool sorted = false;
    ASSERT_TRUE(s.start([&] {
        libraryState().currentTitle = "Listing";
        libraryState().currentFolder = "C:\\";
        libraryState().extensionFilter = "*";
        (void)listFolder();
        const auto names = displayNames(libraryState().listing);
        count = libraryState().listing.entryCount();
        sorted = std::is_sorted(names.begin(), names.end());
        return 0;
    })) << s.startError();
    // The three beeps before the box (which sounds a note of its own): 3000 Hz as the timer
    // makes it.
    EXPECT_EQ(s.traceMatching("tone 3005 Hz").size(), 3u);
    // The program waits in the message box until this key closes it. Only then does the body go on
    // to set count and sorted, so both are checked after the scenario has ended.
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "First 4096 entries only!", "Listing", "style 64"}));
    EXPECT_EQ(count, 4096);
    EXPECT_TRUE(sorted);
}

TEST(LongNameOf, FindsTheLongNameOfAnEntryOfTheCurrentFolder) {
    Scenario s;
    makeListingTree(s.folder());
    std::string known, unknown, ofData;
    ASSERT_TRUE(s.start([&] {
        libraryState().currentFolder = "C:\\";
        libraryState().extensionFilter = "*";
        (void)listFolder();
        const ListingEntry* notes = nullptr;
        for (const ListingEntry& e : libraryState().listing.entries) {
            if (e.displayName() == "notes for 1997.txt") {
                notes = &e;
            }
        }
        // The short name is made by the host, so it is taken from the listing rather than written
        // out. The result has the capital N of the file on disk, which the display name has lost.
        known = notes != nullptr ? longNameOf(notes->shortName()) : "";
        unknown = longNameOf("NOSUCH.TXT");
        // With a folder given, the search leaves the current one, and A.IDX finds a.idx whatever
        // the case.
        ofData = longNameOf("A.IDX", "C:\\DATA\\");
        return 0;
    })) << s.startError();
    EXPECT_EQ(known, "Notes for 1997.txt");
    EXPECT_EQ(unknown, "");
    EXPECT_EQ(ofData, "a.idx");
}

// A dialog with a standard pane: folder box, list, drive box and name field.
void openPaneDialog(int number, DWORD listStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER) {
    (void)openDialog(number, 0, 0, 340, 308, "Pane", "courier new", 12);
    addControl(ControlKind::LeftText, FOLDER_BOX, "", 60, 4, 260, 18);
    addControl(ControlKind::ListBox, FOLDER_LIST, "", 4, 48, 232, 236, listStyle);
    addControl(ControlKind::ComboBox, DRIVE_BOX, "", 244, 72, 64, 400,
               CBS_DROPDOWNLIST | WS_VSCROLL);
    // The marker text lets a test tell a field that the fill left alone from one that it emptied.
    addControl(ControlKind::Edit, NAME_FIELD, "untouched", 72, 26, 228, 18);
    showDialog(number);
}

struct Pane {
    std::vector<std::string> lines;
    std::vector<std::string> drives;
    std::string folderBox;
    std::string nameField;
    // Differs from LB_ERR, which is -1, so a value never read cannot pass for a list without a
    // selection.
    int selected = -2;
    FolderListing listing;
    std::optional<std::string> processFolder;
};

Pane fillPane(Scenario& s, int number, std::string folder) {
    Pane pane;
    EXPECT_TRUE(s.start([&] {
        openPaneDialog(number);
        libraryState().currentFolder = folder;
        libraryState().extensionFilter = "*";
        // Starts away from 0 so that the check further down proves that filling the pane resets
        // it.
        libraryState().selectedIndex = 7;
        EXPECT_FALSE(fillFolderPane(number));
        // The controls are read before closeDialog, while their windows still exist.
        pane.lines = listLines(dialogControl(number, FOLDER_LIST));
        HWND drives = dialogControl(number, DRIVE_BOX);
        for (int i = 0; i < SendMessage(drives, CB_GETCOUNT, 0, 0); ++i) {
            char text[20] = {};
            SendMessage(drives, CB_GETLBTEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(text));
            pane.drives.emplace_back(text);
        }
        EXPECT_EQ(SendMessage(drives, CB_GETCURSEL, 0, 0), CB_ERR);
        char text[300] = {};
        GetWindowText(dialogControl(number, FOLDER_BOX), text, sizeof text);
        pane.folderBox = text;
        GetWindowText(dialogControl(number, NAME_FIELD), text, sizeof text);
        pane.nameField = text;
        pane.selected =
            static_cast<int>(SendMessage(dialogControl(number, FOLDER_LIST), LB_GETCURSEL, 0, 0));
        pane.listing = libraryState().listing;
        pane.processFolder = dos::currentFolder();
        EXPECT_EQ(libraryState().selectedIndex, 0);
        closeDialog(number);
        return 0;
    })) << s.startError();
    s.runUntilIdle();
    EXPECT_TRUE(s.ended());
    return pane;
}

TEST(FillFolderPane, ShowsTheListingLineForLineAndEntersTheFolder) {
    Scenario s;
    makeListingTree(s.folder());
    const Pane pane = fillPane(s, FILESELECT_DIALOG, "C:\\DATA\\");
    EXPECT_EQ(pane.lines, displayNames(pane.listing));
    EXPECT_EQ(pane.lines, (std::vector<std::string>{"..", "SUB", "a.idx"}));
    EXPECT_EQ(pane.drives, (std::vector<std::string>{"[-c-]"}));
    EXPECT_EQ(pane.folderBox, "c:\\data\\");
    EXPECT_EQ(pane.nameField, "..");
    EXPECT_EQ(pane.selected, 0);
    // The process folder comes back without the trailing backslash that the library state keeps.
    EXPECT_EQ(pane.processFolder, "C:\\DATA");
}

TEST(FillFolderPane, TheDirDialogShowsFortySevenColumnsWithoutTheReadOnlyLetter) {
    Scenario s;
    makeFile(s.folder() / "fixed.txt", 1);
    fs::permissions(s.folder() / "fixed.txt", fs::perms::owner_read);
    const Pane pane = fillPane(s, DIR_DIALOG, "C:\\");
    ASSERT_EQ(pane.lines.size(), 1u);
    // Columns 0 to 46 are shown, which cuts off just the 'P' in column 47.
    EXPECT_EQ(pane.lines[0], pane.listing.entries[0].line.substr(0, 47));
    EXPECT_EQ(pane.listing.entries[0].line[47], 'P');
    EXPECT_EQ(pane.nameField, "fixed.txt");
}

TEST(FillFolderPane, TheKillDialogKeepsItsNameField) {
    Scenario s;
    makeListingTree(s.folder());
    const Pane pane = fillPane(s, KILL_DIALOG, "C:\\");
    EXPECT_EQ(pane.nameField, "untouched");
    EXPECT_EQ(pane.lines.size(), 6u);
}

TEST(FillFolderPane, AnEmptyRootLeavesTheNameFieldEmpty) {
    Scenario s;
    // The root has no parent entry, so an empty drive gives a list without a single line.
    const Pane pane = fillPane(s, FILESELECT_DIALOG, "C:\\");
    EXPECT_TRUE(pane.lines.empty());
    EXPECT_EQ(pane.nameField, "");
}

TEST(FillFolderPane, ALongFolderShowsItsFirstThreeAndLastThirtyCharacters) {
    Scenario s;
    fs::create_directories(s.folder() / "DOCUMENT" / "INDEXES" / "NINETEEN" / "SEVENTY");
    const Pane pane = fillPane(s, FILESELECT_DIALOG, "C:\\DOCUMENT\\INDEXES\\NINETEEN\\SEVENTY\\");
    const std::string whole = "c:\\document\\indexes\\nineteen\\seventy\\";
    ASSERT_GT(whole.size(), 36u);
    EXPECT_EQ(pane.folderBox, "c:\\..." + whole.substr(whole.size() - 30));
}

TEST(ReadSelection, GivesTheEntryOfTheCurrentLine) {
    Scenario s;
    makeListingTree(s.folder());
    std::string picked;
    int index = -1;
    bool emptyGivesNothing = false;
    int indexAfterEmpty = -1;
    ASSERT_TRUE(s.start([&] {
        openPaneDialog(FILESELECT_DIALOG);
        libraryState().currentFolder = "C:\\";
        libraryState().extensionFilter = "*";
        (void)fillFolderPane(FILESELECT_DIALOG);
        // Lines count from 0: .profile, DATA, then the long-named file at 2.
        SendMessage(dialogControl(FILESELECT_DIALOG, FOLDER_LIST), LB_SETCURSEL, 2, 0);
        if (const ListingEntry* e = readSelection(FILESELECT_DIALOG)) {
            picked = e->displayName();
        }
        index = libraryState().selectedIndex;
        // An index of -1 clears the selection. readSelection then returns nullptr and leaves
        // selectedIndex at the 2 of the earlier call.
        SendMessage(dialogControl(FILESELECT_DIALOG, FOLDER_LIST), LB_SETCURSEL,
                    static_cast<WPARAM>(-1), 0);
        emptyGivesNothing = readSelection(FILESELECT_DIALOG) == nullptr;
        indexAfterEmpty = libraryState().selectedIndex;
        closeDialog(FILESELECT_DIALOG);
        return 0;
    })) << s.startError();
    EXPECT_EQ(picked, "notes for 1997.txt");
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(emptyGivesNothing);
    EXPECT_EQ(indexAfterEmpty, 2);
}

// DOS error 3 is path not found and 15 is invalid drive. The last call shows that a lower-case
// drive letter is accepted.
TEST(EnterFolder, FailsWithTheDosErrorOfAMissingFolderOrDrive) {
    Scenario s;
    Fault missing, noDrive, fine;
    ASSERT_TRUE(s.start([&] {
        missing = enterFolder("C:\\GONE\\");
        noDrive = enterFolder("Q:\\");
        fine = enterFolder("c:\\");
        return 0;
    })) << s.startError();
    EXPECT_EQ(missing.error, 3);
    EXPECT_EQ(noDrive.error, 15);
    EXPECT_FALSE(fine);
}

} // namespace
} // namespace filedeck
