// DIR and MAKE on the headless host: the folders they walk, what OK and every way of Cancel
// give back, the folders made on the disk, and names that are refused before anything is made.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace filedeck {
namespace {

namespace fs = std::filesystem;
using platform::Scenario;
using namespace filedeck::testing;

constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLUE = RGB(0, 0, 255);

void makeFile(const fs::path& path) {
    std::ofstream(path, std::ios::binary) << "x";
}

// C:\ holds DATA (with SUB and a file), "Long folder name", a file and an empty folder.
void makeTree(const fs::path& c) {
    fs::create_directories(c / "DATA" / "SUB");
    fs::create_directories(c / "Long folder name");
    fs::create_directories(c / "FILES");
    makeFile(c / "web.idx");
    makeFile(c / "DATA" / "a.idx");
    makeFile(c / "FILES" / "only.txt");
}

std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string text(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), '\0');
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        lines.push_back(text);
    }
    return lines;
}

// The index of the listed entry with this 8.3 name (or display name).
int lineOf(std::string_view shortName) {
    const auto& entries = libraryState().listing.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].shortName() == shortName || entries[i].displayName() == shortName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

POINT lineCentre(HWND list, int index) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

void doubleClickLine(Scenario& s, HWND list, std::string_view shortName) {
    const int index = lineOf(shortName);
    ASSERT_GE(index, 0) << shortName;
    const POINT p = lineCentre(list, index);
    s.doubleClick(p.x, p.y);
}

// ---- DIR ----

struct DirCall {
    std::string start = "C:\\";
    std::string result;
    bool returned = false;

    void run(Scenario& s) {
        ASSERT_TRUE(s.start([this] {
            std::array<char, 260> buffer;
            buffer.fill(' ');
            std::memcpy(buffer.data(), start.c_str(), start.size() + 1);
            DIR(buffer.data(), 1024, 60);
            result = buffer.data();
            returned = true;
            return 0;
        })) << s.startError();
    }
};

HWND dirDialog() {
    return FindWindow(DIALOG_CLASS, "Directory [Change - OK in NEW directory]");
}

TEST(Dir, ShowsTheFolderInLinesOf47ColumnsWithTheFirstNameAndWhiteLabels) {
    Scenario s;
    makeTree(s.folder());
    DirCall call;
    call.run(s);
    HWND dialog = dirDialog();
    ASSERT_NE(dialog, nullptr);
    RECT r{};
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.right - r.left, 452);
    EXPECT_EQ(r.left, (1024 - 452) / 2);
    EXPECT_EQ(r.top, 60);
    const auto lines = listLines(GetDlgItem(dialog, FOLDER_LIST));
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), 47u) << line;
    }
    EXPECT_EQ(lines[0].substr(0, 4), "DATA"); // folders first; a root has no ".."
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, NAME_FIELD)), "DATA");
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, FOLDER_BOX)), "c:\\");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, FOLDER_LIST));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), WHITE);
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, "C:\\");
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
    EXPECT_EQ(dirDialog(), nullptr);
}

TEST(Dir, ASingleClickShowsTheLongNameAndADoubleClickOnAFileChangesNothing) {
    Scenario s;
    makeTree(s.folder());
    DirCall call;
    call.run(s);
    HWND dialog = dirDialog();
    HWND list = GetDlgItem(dialog, FOLDER_LIST);
    const int longOne = lineOf("LONGFO~1");
    ASSERT_GE(longOne, 0);
    POINT p = lineCentre(list, longOne);
    s.click(p.x, p.y);
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, NAME_FIELD)), "LONG FOLDER NAME");
    doubleClickLine(s, list, "web.idx");
    EXPECT_EQ(libraryState().currentFolder, "C:\\");
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    s.key(VK_ESCAPE);
    EXPECT_EQ(call.result, "C:\\");
}

struct DirExit {
    const char* name;
    void (*leave)(Scenario&, HWND dialog);
    const char* result;
};

const DirExit dirExits[] = {
    {"Enter", [](Scenario& s, HWND) { s.key(VK_RETURN); }, "C:\\DATA\\SUB\\"},
    {"AltO", [](Scenario& s, HWND) { s.alt('O'); }, "C:\\DATA\\SUB\\"},
    {"OkButton", [](Scenario& s, HWND d) { s.clickWindow(GetDlgItem(d, IDOK)); },
     "C:\\DATA\\SUB\\"},
    {"Escape", [](Scenario& s, HWND) { s.key(VK_ESCAPE); }, "C:\\"},
    {"AltC", [](Scenario& s, HWND) { s.alt('C'); }, "C:\\"},
    {"AltF4", [](Scenario& s, HWND) { s.alt(VK_F4); }, "C:\\"},
    {"CancelButton", [](Scenario& s, HWND d) { s.clickWindow(GetDlgItem(d, IDCANCEL)); }, "C:\\"},
    {"RightButton", [](Scenario& s, HWND) { s.rightClick(5, 5); }, "C:\\"},
};

class DirWayOut : public ::testing::TestWithParam<DirExit> {};

TEST_P(DirWayOut, OkGivesTheFolderShownAndCancelTheStartFolder) {
    Scenario s;
    makeTree(s.folder());
    DirCall call;
    call.run(s);
    HWND dialog = dirDialog();
    HWND list = GetDlgItem(dialog, FOLDER_LIST);
    doubleClickLine(s, list, "DATA");
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, FOLDER_BOX)), "c:\\data\\");
    EXPECT_EQ(listLines(list).front().substr(0, 2), "..");
    doubleClickLine(s, list, "SUB");
    GetParam().leave(s, dialog);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, GetParam().result);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

INSTANTIATE_TEST_SUITE_P(Exits, DirWayOut, ::testing::ValuesIn(dirExits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dir, TheParentOfAFolderBelowTheRootIsTheRoot) {
    Scenario s;
    makeTree(s.folder());
    DirCall call;
    call.start = "C:\\DATA\\";
    call.run(s);
    doubleClickLine(s, GetDlgItem(dirDialog(), FOLDER_LIST), "..");
    EXPECT_EQ(libraryState().currentFolder, "C:\\");
    s.key(VK_RETURN);
    EXPECT_EQ(call.result, "C:\\");
}

TEST(Dir, AStartFolderThatIsGoneEndsThroughTheErrorTrapWithTheStartFolder) {
    Scenario s;
    DirCall call;
    call.start = "C:\\GONE\\";
    call.run(s);
    s.key(VK_RETURN); // the error box
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "Error #3", "Directory [Change"}));
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(call.result, "C:\\GONE\\");
    EXPECT_EQ(dirDialog(), nullptr);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

// ---- MAKE ----

// One call of an export that takes a start folder, the screen width and the top.
template <LONG (*Export)(LPCSTR, LONG, LONG)> struct FolderCall {
    std::string start = "C:\\";
    bool returned = false;

    void run(Scenario& s) {
        ASSERT_TRUE(s.start([this] {
            Export(start.c_str(), 1024, 60);
            returned = true;
            return 0;
        })) << s.startError();
    }
};

using MakeCall = FolderCall<MAKE>;

HWND makeDialog() {
    return FindWindow(DIALOG_CLASS, "Create Folder IN");
}

HWND nameInput() {
    return FindWindow(DIALOG_CLASS, "Create Folder");
}

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Make, ListsOnlyFoldersByLongNameWithBlueLabels) {
    Scenario s;
    makeTree(s.folder());
    MakeCall call;
    call.run(s);
    HWND dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, FOLDER_LIST);
    EXPECT_EQ(listLines(list), (std::vector<std::string>{"DATA", "FILES", "LONG FOLDER NAME"}));
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, 1005)), "[Choose a Path for NEW folder]");
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), BLUE);
    doubleClickLine(s, list, "FILES");
    EXPECT_EQ(listLines(list), (std::vector<std::string>{".."}));
    EXPECT_EQ(s.windowText(GetDlgItem(dialog, FOLDER_BOX)), "c:\\files\\");
    s.key(VK_ESCAPE);
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(
        s, {"msgbox", "Nothing chosen or \\x0D\\x0ACreate Folder aborted!", "Create Folder"}));
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

TEST(Make, MakesTheTypedFolderInTheFolderShownAndReportsIt) {
    Scenario s;
    makeTree(s.folder());
    MakeCall call;
    call.run(s);
    doubleClickLine(s, GetDlgItem(makeDialog(), FOLDER_LIST), "DATA");
    s.key(VK_RETURN);
    ASSERT_NE(nameInput(), nullptr);
    EXPECT_EQ(s.windowText(GetDlgItem(nameInput(), 1000)), "Location ... c:\\data\\");
    s.type("New one");
    s.key(VK_RETURN);
    EXPECT_TRUE(fs::is_directory(s.folder() / "DATA" / "New one"));
    // Longer than 26 characters: its first 3, "..." and its last 20, in upper case.
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "C:\\\\DATA\\\\NEW ONE\\x0D\\x0A created!"}));
    ASSERT_TRUE(call.returned);
}

TEST(Make, ALongNewPathIsReportedShortened) {
    Scenario s;
    MakeCall call;
    call.run(s);
    s.key(VK_RETURN);
    s.type("a folder with a long name");
    s.key(VK_RETURN);
    EXPECT_TRUE(fs::is_directory(s.folder() / "a folder with a long name"));
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "C:\\\\...DER WITH A LONG NAME\\x0D\\x0A created!"}));
    ASSERT_TRUE(call.returned);
}

TEST(Make, NothingTypedMakesNothing) {
    Scenario s;
    makeTree(s.folder());
    const auto before = entriesOf(s.folder());
    MakeCall call;
    call.run(s);
    s.key(VK_RETURN);
    s.key(VK_RETURN);
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "NO name entered!", "Create Folder"}));
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(entriesOf(s.folder()), before);
}

struct BadName {
    const char* name;
    std::string typed;
    const char* message;
};

const BadName badNames[] = {
    {"Backslash", "..\\OUT", "A name cannot contain"},
    {"Slash", "a/b", "A name cannot contain"},
    {"DotDot", "..", "is not a name of its own!"},
    {"Wildcard", "new*", "A name cannot contain"},
    {"TooLong", std::string(258, 'n'), "is too long"},
};

class MakeBadName : public ::testing::TestWithParam<BadName> {};

TEST_P(MakeBadName, IsRefusedWithAMessageAndNothingIsMade) {
    Scenario s;
    makeTree(s.folder());
    const auto before = entriesOf(s.folder());
    const auto dataBefore = entriesOf(s.folder() / "DATA");
    MakeCall call;
    call.start = "C:\\DATA\\";
    call.run(s);
    s.key(VK_RETURN);
    HWND field = GetDlgItem(nameInput(), 1002);
    ASSERT_NE(field, nullptr);
    // Typed or pasted, the field holds the text.
    SetWindowText(field, GetParam().typed.c_str());
    s.key(VK_RETURN);
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", GetParam().message, "Create Folder"}));
    EXPECT_TRUE(s.traceMatching("created!").empty());
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(entriesOf(s.folder()), before);
    EXPECT_EQ(entriesOf(s.folder() / "DATA"), dataBefore);
}

INSTANTIATE_TEST_SUITE_P(Names, MakeBadName, ::testing::ValuesIn(badNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Make, AnExistingFolderEndsThroughTheErrorTrap) {
    Scenario s;
    makeTree(s.folder());
    MakeCall call;
    call.run(s);
    s.key(VK_RETURN);
    s.type("DATA");
    s.key(VK_RETURN);
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "Error #", "Create Folder"}));
    EXPECT_TRUE(s.traceMatching("created!").empty());
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

TEST(Make, ShowsTheFirst4096Of5000FoldersAndSaysSoOnce) {
    Scenario s;
    for (int i = 0; i < 5000; ++i) {
        fs::create_directory(s.folder() / ("d" + std::to_string(i)));
    }
    MakeCall call;
    call.run(s);
    s.key(VK_RETURN);
    EXPECT_EQ(s.traceMatching("msgbox").size(), 1u);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "First 4096 entries only", "Create Folder"}));
    EXPECT_EQ(listLines(GetDlgItem(makeDialog(), FOLDER_LIST)).size(), 4096u);
    s.key(VK_ESCAPE);
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
}

// ---- RENAME ----

using RenameCall = FolderCall<RENAME>;

HWND renameSelector() {
    return FindWindow(DIALOG_CLASS, "ReName File");
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Picks the entry in the selector and confirms it; the input box is open then.
void pick(Scenario& s, std::string_view shortName) {
    HWND list = GetDlgItem(renameSelector(), FOLDER_LIST);
    ASSERT_NE(list, nullptr);
    const int index = lineOf(shortName);
    ASSERT_GE(index, 0) << shortName;
    const POINT p = lineCentre(list, index);
    s.click(p.x, p.y);
    s.key(VK_RETURN);
}

// Types the new name over the default in the input box and confirms it.
void answerNewName(Scenario& s, std::string_view oldName, const std::string& newName) {
    HWND input = FindWindow(DIALOG_CLASS, ("ReName File ... " + std::string(oldName)).c_str());
    ASSERT_NE(input, nullptr);
    HWND field = GetDlgItem(input, 1002);
    EXPECT_EQ(s.windowText(field), oldName);
    SetWindowText(field, newName.c_str());
    s.key(VK_RETURN);
}

// Writes a.txt ("alpha"), starts RENAME, picks a.txt and asks for the new name.
void renameAlphaTo(Scenario& s, RenameCall& call, const std::string& newName) {
    writeFile(s.folder() / "a.txt", "alpha");
    call.run(s);
    pick(s, "a.txt");
    answerNewName(s, "a.txt", newName);
}

TEST(Rename, RenamesTheChosenFileAndSaysSo) {
    Scenario s;
    writeFile(s.folder() / "a.txt", "alpha");
    RenameCall call;
    call.run(s);
    pick(s, "a.txt");
    answerNewName(s, "a.txt", "c.txt");
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "A.TXT renamed C.TXT!", "ReName File", "style 64"}));
    EXPECT_EQ(bytesOf(s.folder() / "c.txt"), "alpha");
    EXPECT_FALSE(fs::exists(s.folder() / "a.txt"));
}

struct TargetCase {
    const char* name;
    int key;          // the answer to "already exists! Back it up?"
    const char* bTxt; // b.txt afterwards
    const char* bBak; // b.bak afterwards ("" when there is none)
    bool aTxtLeft;    // whether a.txt is still there
};

const TargetCase targetCases[] = {
    {"YesKeepsTheOldOneAsBackup", 'Y', "alpha", "beta", false},
    {"NoReplacesIt", 'N', "alpha", "old backup", false},
    {"CancelChangesNothing", VK_ESCAPE, "beta", "old backup", true},
};

class RenameOntoExisting : public ::testing::TestWithParam<TargetCase> {};

TEST_P(RenameOntoExisting, AsksWhetherToBackItUp) {
    const TargetCase& c = GetParam();
    Scenario s;
    writeFile(s.folder() / "b.txt", "beta");
    writeFile(s.folder() / "b.bak", "old backup");
    RenameCall call;
    renameAlphaTo(s, call, "b.txt");
    s.key(c.key);
    if (!call.returned) {
        s.key(VK_RETURN); // the result message
    }
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "B.TXT already exists! Back it up?", "style 35"}));
    EXPECT_EQ(bytesOf(s.folder() / "b.txt"), c.bTxt);
    EXPECT_EQ(bytesOf(s.folder() / "b.bak"), c.bBak);
    EXPECT_EQ(fs::exists(s.folder() / "a.txt"), c.aTxtLeft);
    EXPECT_EQ(s.traceMatching("renamed B.TXT!").empty(), c.aTxtLeft);
}

INSTANTIATE_TEST_SUITE_P(Answers, RenameOntoExisting, ::testing::ValuesIn(targetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name that is its own backup name (x.bak) cannot keep the old file under it: deleting
// "the older backup" first deleted the very file the user wanted kept.
TEST(Rename, YesOntoAFileThatIsItsOwnBackupNameKeepsIt) {
    Scenario s;
    writeFile(s.folder() / "b.bak", "old backup");
    RenameCall call;
    renameAlphaTo(s, call, "b.bak");
    s.key('Y');
    s.key(VK_RETURN); // the error box
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "Error #80", "ReName File"}));
    EXPECT_EQ(bytesOf(s.folder() / "b.bak"), "old backup");
    EXPECT_EQ(bytesOf(s.folder() / "a.txt"), "alpha");
}

// The chosen file is itself the backup name of the new one (b.bak renamed b.txt): Yes keeps
// the old b.txt as b.bak and the chosen file becomes b.txt, where deleting "the older backup"
// first deleted the chosen file.
TEST(Rename, YesWhenTheChosenFileIsTheBackupNameSwapsTheTwo) {
    Scenario s;
    writeFile(s.folder() / "b.bak", "chosen");
    writeFile(s.folder() / "b.txt", "beta");
    RenameCall call;
    call.run(s);
    pick(s, "b.bak");
    answerNewName(s, "b.bak", "b.txt");
    s.key('Y');
    s.key(VK_RETURN); // the result message
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "B.BAK renamed B.TXT!", "ReName File"}));
    EXPECT_EQ(bytesOf(s.folder() / "b.txt"), "chosen");
    EXPECT_EQ(bytesOf(s.folder() / "b.bak"), "beta");
}

TEST(Rename, AFolderIsRefusedWithItsKindOnALineOfItsOwn) {
    Scenario s;
    makeTree(s.folder());
    RenameCall call;
    call.run(s);
    pick(s, "DATA");
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(
        s, {"msgbox", "DATA is a \\x0D\\x0Adirectory.\\x0D\\x0ACannot ReName File!", "style 64"}));
    EXPECT_TRUE(fs::is_directory(s.folder() / "DATA"));
}

class RenameReadOnly : public ::testing::TestWithParam<bool> {};

TEST_P(RenameReadOnly, IsRenamedOnlyAfterYes) {
    const bool yes = GetParam();
    Scenario s;
    writeFile(s.folder() / "ro.txt", "kept");
    fs::permissions(s.folder() / "ro.txt", fs::perms::owner_read | fs::perms::group_read);
    RenameCall call;
    call.run(s);
    pick(s, "ro.txt");
    s.key(yes ? 'Y' : 'N');
    if (yes) {
        answerNewName(s, "ro.txt", "rw.txt");
        s.key(VK_RETURN);
    }
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(
        s, {"msgbox", "RO.TXT is a \\x0D\\x0Aread only file.\\x0D\\x0AAre you sure?", "style 36"}));
    EXPECT_EQ(fs::exists(s.folder() / "rw.txt"), yes);
    EXPECT_EQ(fs::exists(s.folder() / "ro.txt"), !yes);
}

INSTANTIATE_TEST_SUITE_P(Answers, RenameReadOnly, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

struct ProtectedCase {
    const char* name;
    const char* pickName; // the 8.3 name of the entry picked
    const char* message;  // the kind and the end of the message
    const char* style;
};

const ProtectedCase protectedCases[] = {
    // The first line is picked already, so the name field still holds its 8.3 name.
    {"HiddenIsQuestioned", ".hidden", "HIDDEN~1 is a \\x0D\\x0Ahidden file.\\x0D\\x0AAre you sure?",
     "style 36"},
    {"SystemIsRefused", "pipe", "PIPE is a \\x0D\\x0Asystem file.\\x0D\\x0ACannot ReName File!",
     "style 64"},
    {"DiskNameIsRefused", "DISK1", "DISK1 is a \\x0D\\x0Adisk name.\\x0D\\x0ACannot ReName File!",
     "style 64"},
};

class RenameProtected : public ::testing::TestWithParam<ProtectedCase> {};

TEST_P(RenameProtected, IsQuestionedOrRefusedByItsClass) {
    const auto d = fs::temp_directory_path() / ("filedeck-rename-d-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    writeFile(d / ".hidden", "h");
    ASSERT_EQ(mkfifo((d / "pipe").c_str(), 0644), 0);
    platform::ScenarioSetup setup;
    setup.drives = {"D=" + d.string() + ",DISK1"};
    Scenario s(setup);
    RenameCall call;
    call.start = "D:\\";
    call.run(s);
    pick(s, GetParam().pickName);
    // No to the question, OK to the information.
    s.key(std::string_view(GetParam().style) == "style 36" ? 'N' : VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", GetParam().message, GetParam().style}));
    EXPECT_TRUE(s.traceMatching("renamed").empty());
    EXPECT_TRUE(fs::exists(d / ".hidden"));
    EXPECT_TRUE(fs::exists(d / "pipe"));
    fs::remove_all(d);
}

INSTANTIATE_TEST_SUITE_P(Classes, RenameProtected, ::testing::ValuesIn(protectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rename, ClosingTheSelectorWithoutAChoiceSaysSo) {
    Scenario s;
    writeFile(s.folder() / "a.txt", "alpha");
    RenameCall call;
    call.run(s);
    s.key(VK_ESCAPE);
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "Nothing chosen or ReName File aborted!"}));
}

TEST(Rename, AnEmptyNewNameSaysSo) {
    Scenario s;
    writeFile(s.folder() / "a.txt", "alpha");
    RenameCall call;
    call.run(s);
    pick(s, "a.txt");
    answerNewName(s, "a.txt", "");
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "NO name entered or ReName File aborted!"}));
    EXPECT_EQ(bytesOf(s.folder() / "a.txt"), "alpha");
}

TEST(Rename, TheSameNameInAnotherCaseChangesNothingAndSaysNothing) {
    Scenario s;
    writeFile(s.folder() / "a.txt", "alpha");
    RenameCall call;
    call.run(s);
    pick(s, "a.txt");
    answerNewName(s, "a.txt", "A.TXT");
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(s.traceMatching("msgbox").empty());
    EXPECT_EQ(entriesOf(s.folder()), std::vector<std::string>{"a.txt"});
}

// The file's own 8.3 name names the same file: there is no other file to make way, and
// "No" at the backup question deleted the very file that was to be renamed.
TEST(Rename, ItsOwnShortNameNamesTheSameFileAndChangesNothing) {
    Scenario s;
    writeFile(s.folder() / "a.txt", "alpha"); // the first line: picking the second selects it
    writeFile(s.folder() / "my long name.txt", "precious");
    RenameCall call;
    call.run(s);
    const int index = lineOf("my long name.txt");
    ASSERT_GE(index, 0);
    const std::string alias =
        libraryState().listing.entries[static_cast<std::size_t>(index)].shortName();
    ASSERT_NE(alias, "my long name.txt");
    pick(s, "my long name.txt");
    answerNewName(s, "my long name.txt", alias);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(s.traceMatching("msgbox").empty());
    EXPECT_EQ(bytesOf(s.folder() / "my long name.txt"), "precious");
}

TEST(Rename, TheNewNameTakesTwelveCharactersAtMost) {
    Scenario s;
    writeFile(s.folder() / "a.txt", "alpha");
    RenameCall call;
    call.run(s);
    pick(s, "a.txt");
    HWND input = FindWindow(DIALOG_CLASS, "ReName File ... a.txt");
    ASSERT_NE(input, nullptr);
    HWND field = GetDlgItem(input, 1002);
    SetWindowText(field, "");
    s.type(std::string(300, 'n'));
    EXPECT_EQ(s.windowText(field), std::string(12, 'n'));
    s.key(VK_RETURN);
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_EQ(bytesOf(s.folder() / std::string(12, 'n')), "alpha");
}

class RenameBadName : public ::testing::TestWithParam<BadName> {};

TEST_P(RenameBadName, IsRefusedAndTheFolderStaysAsItWas) {
    Scenario s;
    makeTree(s.folder());
    writeFile(s.folder() / "DATA" / "b.txt", "beta");
    const auto rootBefore = entriesOf(s.folder());
    const auto dataBefore = entriesOf(s.folder() / "DATA");
    RenameCall call;
    call.start = "C:\\DATA\\";
    call.run(s);
    pick(s, "b.txt");
    answerNewName(s, "b.txt", GetParam().typed);
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", GetParam().message, "ReName File"}));
    EXPECT_TRUE(s.traceMatching("renamed").empty());
    EXPECT_EQ(entriesOf(s.folder()), rootBefore);
    EXPECT_EQ(entriesOf(s.folder() / "DATA"), dataBefore);
}

// The input box takes 12 characters at most, so a name too long cannot be typed here.
INSTANTIATE_TEST_SUITE_P(Names, RenameBadName,
                         ::testing::ValuesIn(std::begin(badNames), std::end(badNames) - 1),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Folders near the longest path ----

// C:\DEEP\D0000001\...\D0000027\ (251 characters) holds ABCDE: entered, its listing would be
// searched as a path of 260 characters, longer than any path.
struct DeepTree {
    std::string folder; // as DOS names it
    fs::path host;
};

DeepTree makeDeepTree(const fs::path& c) {
    fs::path host = c / "DEEP";
    std::string folder = "C:\\DEEP\\";
    for (int i = 1; i <= 27; ++i) {
        const std::string name =
            "D" + std::string(7 - std::to_string(i).size(), '0') + std::to_string(i);
        host /= name;
        folder += name + "\\";
    }
    fs::create_directories(host / "ABCDE");
    return {folder, host};
}

// A dialog that walks folders, started at a folder.
struct FolderDialog {
    const char* name;
    void (*call)(Scenario&, const std::string& start, bool& returned);
    const char* caption; // of the dialog that walks
};

template <LONG (*Export)(LPCSTR, LONG, LONG)>
void callWithFolder(Scenario& s, const std::string& start, bool& returned) {
    ASSERT_TRUE(s.start([start, &returned] {
        Export(start.c_str(), 1024, 60);
        returned = true;
        return 0;
    })) << s.startError();
}

void callDir(Scenario& s, const std::string& start, bool& returned) {
    ASSERT_TRUE(s.start([start, &returned] {
        std::array<char, 260> buffer{};
        std::memcpy(buffer.data(), start.c_str(), start.size() + 1);
        DIR(buffer.data(), 1024, 60);
        returned = true;
        return 0;
    })) << s.startError();
}

// Esc, and OK to MAKE's and RENAME's "Nothing chosen"; the call has returned then.
void cancelWalk(Scenario& s, const bool& returned) {
    s.key(VK_ESCAPE);
    s.key(VK_RETURN);
    EXPECT_TRUE(returned);
}

const FolderDialog folderDialogs[] = {
    {"Directory", callDir, "Directory [Change - OK in NEW directory]"},
    {"MakeFolder", callWithFolder<MAKE>, "Create Folder IN"},
    {"RenameSelector", callWithFolder<RENAME>, "ReName File"},
};

class TooDeep : public ::testing::TestWithParam<FolderDialog> {};

// A folder whose listing could not be searched is not entered: the user is told why and
// the pane stays where it was, where the listing's failure closed the dialog with
// "Path not found" for a folder that is there.
TEST_P(TooDeep, AFolderTooDeepToListIsNotEnteredAndTheDialogStays) {
    Scenario s;
    const std::string start = makeDeepTree(s.folder()).folder;
    ASSERT_EQ(start.size(), 251u);
    bool returned = false;
    GetParam().call(s, start, returned);
    HWND dialog = FindWindow(DIALOG_CLASS, GetParam().caption);
    ASSERT_NE(dialog, nullptr);
    doubleClickLine(s, GetDlgItem(dialog, FOLDER_LIST), "ABCDE");
    s.key(VK_RETURN); // the message
    EXPECT_TRUE(anyTraceLine(s, {"msgbox",
                                 "ABCDE lies too deep:\\x0D\\x0Aa folder path holds at most "
                                 "256 characters!",
                                 "style 64"}));
    EXPECT_TRUE(s.traceMatching("Error #").empty());
    EXPECT_EQ(FindWindow(DIALOG_CLASS, GetParam().caption), dialog);
    EXPECT_EQ(libraryState().currentFolder, start);
    cancelWalk(s, returned);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TooDeep, ::testing::ValuesIn(folderDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// A new folder whose own listing could not be searched is not made.
TEST(Make, AFolderTooDeepToListIsNotMade) {
    Scenario s;
    const DeepTree tree = makeDeepTree(s.folder());
    MakeCall call;
    call.start = tree.folder;
    call.run(s);
    s.key(VK_RETURN);
    s.type("ABCDEFGH"); // 259 characters: a path, but not a folder that can be listed
    s.key(VK_RETURN);
    s.key(VK_RETURN);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox",
                                 "ABCDEFGH\\x0D\\x0Ais too long: a folder path holds at most "
                                 "256 characters!",
                                 "Create Folder"}));
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(s.traceMatching("created!").empty());
    EXPECT_FALSE(fs::exists(tree.host / "ABCDEFGH"));
}

// ---- Names with an ampersand ----

// A text drawn as it stands: a static that took "&" as a mnemonic showed "a&b.txt" as "ab.txt"
// with the b underlined, a name that is not there.
bool drawnWhole(const Scenario& s, std::string_view text) {
    return !s.traceMatching("text: \"" + std::string(text) + "\" at").empty();
}

class Ampersand : public ::testing::TestWithParam<FolderDialog> {};

TEST_P(Ampersand, TheFolderBoxShowsTheFolderAsItIsNamed) {
    Scenario s;
    fs::create_directories(s.folder() / "R&D" / "Q&A");
    bool returned = false;
    GetParam().call(s, "C:\\R&D\\", returned);
    ASSERT_NE(FindWindow(DIALOG_CLASS, GetParam().caption), nullptr);
    EXPECT_TRUE(drawnWhole(s, "c:\\\\r&d\\\\"));
    EXPECT_FALSE(drawnWhole(s, "c:\\\\rd\\\\"));
    cancelWalk(s, returned);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, Ampersand, ::testing::ValuesIn(folderDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rename, ANameWithAnAmpersandShowsWholeInTheSelectorAndTheInputBox) {
    Scenario s;
    const fs::path folder = s.folder() / "R&D";
    fs::create_directories(folder);
    writeFile(folder / "a.txt", "alpha"); // the first line: picking the second selects it
    writeFile(folder / "b&c.txt", "bc");
    RenameCall call;
    call.start = "C:\\R&D\\";
    call.run(s);
    pick(s, "b&c.txt");
    EXPECT_FALSE(drawnWhole(s, "bc.txt"));
    ASSERT_NE(FindWindow(DIALOG_CLASS, "ReName File ... b&c.txt"), nullptr);
    EXPECT_TRUE(drawnWhole(s, "Location ... c:\\\\r&d\\\\"));
    answerNewName(s, "b&c.txt", "d&e.txt");
    s.key(VK_RETURN);
    ASSERT_TRUE(call.returned);
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "B&C.TXT renamed D&E.TXT!"}));
    EXPECT_EQ(bytesOf(folder / "d&e.txt"), "bc");
}

TEST(Make, TheLocationOfAFolderWithAnAmpersandShowsWhole) {
    Scenario s;
    fs::create_directories(s.folder() / "R&D");
    MakeCall call;
    call.start = "C:\\R&D\\";
    call.run(s);
    s.key(VK_RETURN);
    ASSERT_NE(nameInput(), nullptr);
    EXPECT_TRUE(drawnWhole(s, "Location ... c:\\\\r&d\\\\"));
    s.key(VK_ESCAPE);
    s.key(VK_RETURN); // "NO name entered!"
    ASSERT_TRUE(call.returned);
}

} // namespace
} // namespace filedeck
