// FILESELECT on the headless host: what the selector lists, how the user walks through
// folders and drives, what every way out hands back, the error trap and the colour schemes.
#include "filedeck3/exports.h"
#include "folder_fixture.h"
#include "frame/dialog.h"
#include "frame/folder_listing.h"
#include "frame/library_state.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace filedeck {
namespace {

namespace fs = std::filesystem;
using platform::Scenario;
using platform::ScenarioSetup;
using namespace filedeck::testing;

constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);

// One call of the selector and what it handed back.
struct Call {
    std::string folder = "C:\\";
    std::string name;
    std::string caption = "Pick";
    std::string filter = "*";
    int scheme = 2;

    std::string folderOut;
    std::string nameOut;
    LONG result = -99;
    COLORREF greyDuring = 0;
};

void startSelector(Scenario& s, Call& c, int calls = 1) {
    ASSERT_TRUE(s.start([&c, calls] {
        for (int i = 0; i < calls; ++i) {
            std::vector<char> folder(261, '\0');
            std::vector<char> name(311, '\0');
            c.folder.copy(folder.data(), 260);
            c.name.copy(name.data(), 310);
            c.result = FILESELECT(folder.data(), name.data(), c.caption.c_str(), c.filter.c_str(),
                                  1024, 60, static_cast<std::int16_t>(c.scheme));
            c.folderOut = folder.data();
            c.nameOut = name.data();
        }
        return 0;
    })) << s.startError();
}

HWND selector(const Scenario& s, const Call& c) {
    return s.findWindow(DIALOG_CLASS, c.caption.c_str());
}

HWND control(const Scenario& s, const Call& c, int id) {
    return s.findChild(selector(s, c), id);
}

std::vector<std::string> lines(const Scenario& s, const Call& c) {
    return listLines(control(s, c, FOLDER_LIST));
}

std::string textOf(const Scenario& s, const Call& c, int id) {
    return s.windowText(control(s, c, id));
}

int indexOf(const Scenario& s, const Call& c, std::string_view line) {
    const auto all = lines(s, c);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == line) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no line " << line;
    return 0;
}

POINT linePoint(const Scenario& s, const Call& c, int index) {
    HWND list = control(s, c, FOLDER_LIST);
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 20, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

void clickLine(Scenario& s, const Call& c, std::string_view line) {
    const POINT p = linePoint(s, c, indexOf(s, c, line));
    s.click(p.x, p.y);
}

void doubleClickLine(Scenario& s, const Call& c, std::string_view line) {
    const POINT p = linePoint(s, c, indexOf(s, c, line));
    s.doubleClick(p.x, p.y);
}

int selectedLine(const Scenario& s, const Call& c) {
    return static_cast<int>(SendMessage(control(s, c, FOLDER_LIST), LB_GETCURSEL, 0, 0));
}

TEST(FileSelect, TheRootListsNoParentAndASubfolderListsItFirst) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    startSelector(s, c);
    ASSERT_NE(selector(s, c), nullptr);
    EXPECT_EQ(lines(s, c), (std::vector<std::string>{"DATA", "notes for 1997.txt", "readme",
                                                     "web.bak", "web.idx"}));
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "c:\\");
    EXPECT_EQ(textOf(s, c, NAME_FIELD), "DATA");
    EXPECT_EQ(GetFocus(), control(s, c, FOLDER_LIST));
    doubleClickLine(s, c, "DATA");
    EXPECT_EQ(lines(s, c), (std::vector<std::string>{"..", "SUB", "a.idx"}));
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "c:\\data\\");
    EXPECT_EQ(textOf(s, c, NAME_FIELD), "..");
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.ended());
}

TEST(FileSelect, ListsFoldersAndTheFilesOfTheFilter) {
    const std::pair<const char*, std::vector<std::string>> filters[] = {
        {"idx", {"DATA", "web.idx"}},
        {"readme", {"DATA", "readme"}}, // a name without extension is compared whole
    };
    for (const auto& [filter, listed] : filters) {
        SCOPED_TRACE(filter);
        Scenario s;
        makeTree(s.folder());
        Call c;
        c.filter = filter;
        startSelector(s, c);
        EXPECT_EQ(lines(s, c), listed);
        s.key(VK_ESCAPE);
        EXPECT_TRUE(s.ended());
    }
}

TEST(FileSelect, ADoubleClickOnTheParentListsIt) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.folder = "C:\\DATA\\SUB\\";
    startSelector(s, c);
    EXPECT_EQ(lines(s, c), (std::vector<std::string>{"..", "deep.txt"}));
    doubleClickLine(s, c, "..");
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "c:\\data\\");
    EXPECT_EQ(lines(s, c), (std::vector<std::string>{"..", "SUB", "a.idx"}));
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.folderOut, "C:\\DATA\\");
}

TEST(FileSelect, ADoubleClickOnAFileListsTheSameFolderAgain) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    startSelector(s, c);
    clickLine(s, c, "readme");
    EXPECT_EQ(textOf(s, c, NAME_FIELD), "readme");
    doubleClickLine(s, c, "web.idx");
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "c:\\");
    EXPECT_EQ(selectedLine(s, c), 0);
    EXPECT_EQ(textOf(s, c, NAME_FIELD), "DATA");
    EXPECT_EQ(libraryState().selectedIndex, 0);
    s.key(VK_ESCAPE);
}

TEST(FileSelect, TheDriveBoxListsTheChosenDrivesRootAndBeepsWithoutAChoice) {
    const auto d = fs::temp_directory_path() / ("filedeck-sel-d-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "ARCHIVE");
    makeFile(d / "old.idx");
    ScenarioSetup setup;
    setup.drives = {"D=" + d.string()};
    Scenario s(setup);
    makeTree(s.folder());
    Call c;
    c.folder = "C:\\DATA\\";
    startSelector(s, c);
    HWND drives = control(s, c, DRIVE_BOX);
    RECT face{};
    GetWindowRect(drives, &face);
    s.clearTrace();
    s.click((face.left + face.right) / 2, (face.top + face.bottom) / 2);
    EXPECT_FALSE(s.traceMatching("beep 0").empty()) << "opening the empty box";
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "c:\\data\\");
    // The open list lies below the face (CB_GETDROPPEDCONTROLRECT holds both).
    int h = static_cast<int>(SendMessage(drives, CB_GETITEMHEIGHT, 0, 0));
    h = h > 0 ? h : 16;
    s.click(face.left + 10, face.bottom + 1 + h + h / 2); // the second drive, [-d-]
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "d:\\");
    EXPECT_EQ(lines(s, c), (std::vector<std::string>{"ARCHIVE", "old.idx"}));
    EXPECT_EQ(SendMessage(drives, CB_GETCURSEL, 0, 0), CB_ERR);
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    fs::remove_all(d);
    EXPECT_EQ(c.folderOut, "D:\\");
    EXPECT_EQ(c.nameOut, "ARCHIVE");
    EXPECT_EQ(c.result, 5);
}

TEST(FileSelect, SchemeOneReturnsTheTypedTextCutToTwelveAndTrimmed) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.scheme = 1;
    startSelector(s, c);
    s.clickWindow(control(s, c, NAME_FIELD));
    s.key(VK_HOME);
    s.key(VK_END, platform::ModShift);
    s.key(VK_DELETE);
    s.type("  my web list.idx");
    EXPECT_EQ(textOf(s, c, NAME_FIELD), "  my web list.idx");
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.nameOut, "my web lis");
    EXPECT_EQ(c.folderOut, "C:\\");
}

TEST(FileSelect, OkOnTheParentReturnsAnEmptyNameAndTheFolderClass) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.folder = "C:\\DATA\\";
    c.name = "web.idx";
    startSelector(s, c);
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.nameOut, "");
    EXPECT_EQ(c.result, 5);
}

TEST(FileSelect, CancelReturnsTheNamePassedTheFolderShownAndTheClassSelectedLast) {
    Scenario s;
    makeTree(s.folder());
    makeFile(s.folder() / "DATA" / "fixed.txt");
    fs::permissions(s.folder() / "DATA" / "fixed.txt", fs::perms::owner_read);
    Call c;
    c.name = "keep.me";
    startSelector(s, c);
    doubleClickLine(s, c, "DATA");
    clickLine(s, c, "fixed.txt");
    EXPECT_EQ(textOf(s, c, NAME_FIELD), "fixed.txt");
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.nameOut, "keep.me");
    EXPECT_EQ(c.folderOut, "C:\\DATA\\");
    EXPECT_EQ(c.result, 1);
}

TEST(FileSelect, SchemeThreeReturnsTheWholeListingLine) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.scheme = 3;
    startSelector(s, c);
    clickLine(s, c, "web.idx");
    const std::string expected = libraryState().listing.entries[4].line;
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    ASSERT_EQ(c.nameOut.size(), 310u);
    EXPECT_EQ(c.nameOut, expected);
    EXPECT_EQ(c.nameOut.substr(0, 12), "web.idx     ");
    EXPECT_EQ(c.nameOut.substr(12, 9), "      484");
}

// Opens the selector of the call, picks the line and confirms it with Enter.
void pickAndConfirm(Scenario& s, Call& c, const std::string& line) {
    startSelector(s, c);
    clickLine(s, c, line);
    EXPECT_EQ(textOf(s, c, NAME_FIELD), line);
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
}

TEST(FileSelect, APickedLongNameComesBackWholeSoThatTheFolderAndNameOpenIt) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.scheme = 1;
    pickAndConfirm(s, c, "notes for 1997.txt");
    EXPECT_EQ(c.nameOut, "notes for 1997.txt");
    EXPECT_TRUE(dos::exists(c.folderOut + c.nameOut));
}

// A long name with characters that DOS cannot spell is shown with "_" for them and leads
// nowhere; the entry picked comes back under its 8.3 name, which opens it.
TEST(FileSelect, APickedNameThatDosCannotSpellComesBackAsTheShortName) {
    Scenario s;
    std::ofstream(s.folder() / "0.idx") << "first"; // the line selected at the start
    std::ofstream(s.folder() / "\xe6\x97\xa5\xe6\x9c\xac.idx") << "picked";
    Call c;
    pickAndConfirm(s, c, "__.idx");
    EXPECT_NE(c.nameOut, "__.idx");
    const int handle = dos::open(c.folderOut + c.nameOut, dos::Access::Read);
    ASSERT_GE(handle, 0) << c.nameOut;
    std::array<char, 16> bytes{};
    EXPECT_EQ(dos::read(handle, bytes), 6);
    dos::close(handle);
}

struct ClassCase {
    const char* name;
    const char* line;
    LONG expected;
};

void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.name;
}

class FileSelectClass : public ::testing::TestWithParam<ClassCase> {};

TEST_P(FileSelectClass, IsTheClassOfTheEntryChosen) {
    Scenario s;
    makeTree(s.folder());
    makeFile(s.folder() / ".secret");
    fs::permissions(s.folder() / ".secret", fs::perms::owner_read);
    Call c;
    startSelector(s, c);
    clickLine(s, c, GetParam().line);
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.result, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, FileSelectClass,
                         ::testing::Values(ClassCase{"ReadOnlyAndHidden", ".secret", 2},
                                           ClassCase{"ArchiveOnly", "web.idx", 0},
                                           ClassCase{"Folder", "DATA", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileSelect, AFolderTextLongerThan36ShowsItsEnds) {
    Scenario s;
    fs::create_directories(s.folder() / "DOCUMENT" / "INDEXES" / "NINETEEN" / "SEVENTY");
    Call c;
    c.folder = "C:\\DOCUMENT\\INDEXES\\NINETEEN\\SEVENTY\\";
    startSelector(s, c);
    EXPECT_EQ(textOf(s, c, FOLDER_BOX), "c:\\...ment\\indexes\\nineteen\\seventy\\");
    s.key(VK_ESCAPE);
}

TEST(FileSelect, AFolderThatIsGoneEndsInTheErrorBoxWithTheStartFolderBack) {
    Scenario s;
    Call c;
    c.folder = "C:\\GONE\\";
    c.name = "web.idx";
    c.caption = "Read [Web Sites]";
    startSelector(s, c);
    s.key(VK_RETURN); // the "Error #" box
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "Error #3", "Read [Web Sites]"}));
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(c.folderOut, "C:\\GONE\\");
    EXPECT_EQ(c.nameOut, "");
    EXPECT_EQ(libraryState().currentFolder, "C:\\GONE\\");
    EXPECT_EQ(dialogWindow(FILESELECT_DIALOG), nullptr);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

TEST(FileSelect, ADoubleClickIntoAFolderThatWentAwayEndsInTheErrorBox) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.folder = "C:\\DATA\\";
    startSelector(s, c);
    fs::remove_all(s.folder() / "DATA" / "SUB");
    doubleClickLine(s, c, "SUB");
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", "Error #3"}));
    EXPECT_EQ(c.folderOut, "C:\\DATA\\");
    EXPECT_EQ(libraryState().currentFolder, "C:\\DATA\\SUB\\");
}

struct WayOut {
    const char* name;
    std::function<void(Scenario&, HWND)> act;
    bool ok;
};

void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

class FileSelectWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(FileSelectWayOut, EndsAsOkOrCancel) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.name = "given.txt";
    startSelector(s, c);
    clickLine(s, c, "readme");
    GetParam().act(s, selector(s, c));
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.nameOut, GetParam().ok ? "readme" : "given.txt");
    EXPECT_EQ(c.result, 0);
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, FileSelectWayOut,
    ::testing::Values(
        WayOut{"Enter", [](Scenario& s, HWND) { s.key(VK_RETURN); }, true},
        WayOut{"AltO", [](Scenario& s, HWND) { s.alt('O'); }, true},
        WayOut{"OkButton", [](Scenario& s, HWND d) { s.clickWindow(s.findChild(d, IDOK)); }, true},
        WayOut{"Esc", [](Scenario& s, HWND) { s.key(VK_ESCAPE); }, false},
        WayOut{"AltC", [](Scenario& s, HWND) { s.alt('C'); }, false},
        WayOut{"AltF4", [](Scenario& s, HWND) { s.alt(VK_F4); }, false},
        WayOut{"CancelButton", [](Scenario& s, HWND d) { s.clickWindow(s.findChild(d, IDCANCEL)); },
               false},
        WayOut{"RightButton", [](Scenario& s, HWND) { s.rightClick(900, 700); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

DWORD buttonType(const Scenario& s, const Call& c, int id) {
    return static_cast<DWORD>(GetWindowLong(control(s, c, id), GWL_STYLE)) & BS_TYPEMASK;
}

// The heavy frame of the default button marks where Enter goes: it follows the focus to Cancel
// and comes back to OK when the focus leaves the buttons.
TEST(FileSelect, TheDefaultFrameFollowsTheFocusAsEnterDoes) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.name = "given.txt";
    startSelector(s, c);
    EXPECT_EQ(buttonType(s, c, IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    s.key(VK_TAB); // the drive box
    s.key(VK_TAB); // OK
    s.key(VK_TAB); // Cancel
    ASSERT_EQ(GetFocus(), control(s, c, IDCANCEL));
    EXPECT_EQ(buttonType(s, c, IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(buttonType(s, c, IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
    s.key(VK_TAB); // the list again
    ASSERT_EQ(GetFocus(), control(s, c, FOLDER_LIST));
    EXPECT_EQ(buttonType(s, c, IDCANCEL), static_cast<DWORD>(BS_PUSHBUTTON));
    EXPECT_EQ(buttonType(s, c, IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    clickLine(s, c, "readme");
    s.key(VK_RETURN);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(c.nameOut, "readme");
}

// The dialog's client point, on the screen.
POINT clientPoint(HWND dialog, int x, int y) {
    POINT p{x, y};
    ClientToScreen(dialog, &p);
    return p;
}

bool anyPixelIn(const Scenario& s, HWND dialog, RECT r, COLORREF colour) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const POINT p = clientPoint(dialog, x, y);
            if (s.pixel(p.x, p.y) == pixelOf(colour)) {
                return true;
            }
        }
    }
    return false;
}

struct SchemeCase {
    const char* name;
    int scheme;
    COLORREF label;
    COLORREF background;
};

void PrintTo(const SchemeCase& c, std::ostream* os) {
    *os << c.name;
}

class FileSelectScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(FileSelectScheme, PaintsTheLabelsAndTheBackgroundInItsColours) {
    Scenario s;
    makeTree(s.folder());
    Call c;
    c.scheme = GetParam().scheme;
    startSelector(s, c);
    HWND dialog = selector(s, c);
    ASSERT_NE(dialog, nullptr);
    s.screenshot(fs::path(::testing::TempDir()) /
                 (std::string("fileselect-") + GetParam().name + ".png"));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), GetParam().label);
    const POINT free = clientPoint(dialog, 320, 120);
    EXPECT_EQ(s.pixel(free.x, free.y), pixelOf(GetParam().background));
    for (RECT label : {RECT{4, 6, 56, 22}, RECT{244, 54, 304, 70}, RECT{4, 28, 70, 44}}) {
        EXPECT_TRUE(anyPixelIn(s, dialog, label, GetParam().label))
            << "label at " << label.left << "," << label.top;
    }
    // Scheme 1 types the name into a scrolling edit; the others show it in a bordered text.
    HWND nameField = control(s, c, NAME_FIELD);
    char kind[32] = {};
    GetClassName(nameField, kind, sizeof kind);
    EXPECT_STREQ(kind, GetParam().scheme == 1 ? "edit" : "Static");
    if (GetParam().scheme == 1) {
        EXPECT_NE(GetWindowLong(nameField, GWL_STYLE) & ES_AUTOHSCROLL, 0);
    }
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, FileSelectScheme,
    ::testing::Values(SchemeCase{"DarkRedOnGrey", 1, RGB(128, 0, 0), RGB(128, 128, 128)},
                      SchemeCase{"BlueOnLightGrey", 2, RGB(0, 0, 255), RGB(192, 192, 192)},
                      SchemeCase{"BlueOnGreen", 3, RGB(0, 0, 255), RGB(0, 128, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSelect, AnotherSchemeNumberKeepsTheColoursOfThePreviousCall) {
    Scenario s;
    Call c;
    c.scheme = 3;
    startSelector(s, c, 2);
    s.key(VK_ESCAPE);
    c.scheme = 9; // read by the second call
    ASSERT_FALSE(s.ended());
    HWND dialog = selector(s, c);
    const POINT free = clientPoint(dialog, 320, 120);
    EXPECT_EQ(s.pixel(free.x, free.y), pixelOf(RGB(0, 128, 0)));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(0, 0, 255));
    s.key(VK_ESCAPE);
    ASSERT_TRUE(s.ended());
}

TEST(FileSelect, SetsTheTitleAndFilterItWasGiven) {
    Scenario s;
    Call c;
    c.caption = "Write [E-Mail]";
    c.filter = "idx";
    startSelector(s, c);
    EXPECT_EQ(s.windowText(selector(s, c)), "Write [E-Mail]");
    RECT r{};
    GetWindowRect(selector(s, c), &r);
    EXPECT_EQ(r.left, (1024 - 340) / 2);
    EXPECT_EQ(r.top, 60);
    EXPECT_EQ(r.right - r.left, 340);
    EXPECT_EQ(r.bottom - r.top, 308);
    s.key(VK_ESCAPE);
    EXPECT_EQ(libraryState().currentTitle, "Write [E-Mail]");
    EXPECT_EQ(libraryState().extensionFilter, "idx");
}

} // namespace
} // namespace filedeck
