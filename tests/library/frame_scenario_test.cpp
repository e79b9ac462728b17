// The library frame on the headless host: exports, start-up, dialogs and their ways out,
// window numbers, signals and the error trap.
#include "filedeck3/exports.h"
#include "frame/dialog.h"
#include "frame/dos_calls.h"
#include "frame/grey_text.h"
#include "frame/library_state.h"
#include "frame/messages.h"
#include "frame/plain_window.h"
#include "frame/poll.h"
#include "frame/signals.h"
#include "frame/timed_notice.h"
#include "frame/trap.h"
#include "platform/trace.h"
#include "scenario_helpers.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>
#include <fstream>

namespace filedeck {
namespace {

using platform::Scenario;
using platform::ScenarioSetup;
using namespace filedeck::testing;

// The tests expect COLOR_GRAYTEXT to hold this colour again once a dialog has been left, by
// whichever way.
constexpr COLORREF LIGHT_GREY = RGB(192, 192, 192);
// Serves as the disabled-text colour in okCancelDialog and as a dialog background in the picture
// test; it must differ from LIGHT_GREY, or the checks for a restored colour would prove nothing.
constexpr COLORREF RED = RGB(255, 0, 0);

// The lookups run on the program thread and only collect addresses; the comparisons follow once
// the program has returned.
TEST(Exports, EveryExportIsReachableByNameAndByOrdinal) {
    // The position in this list sets the ordinal: names[0], DRVSEL, is ordinal 1 and names[12],
    // WEP, is ordinal 13. Reordering the entries changes which ordinal each name is compared with.
    const char* names[] = {"DRVSEL", "FREE", "INPUT_STRING", "CHK_VALU", "FILESELECT",
                           "METER",  "LIST", "KILL",         "RENAME",   "DIR",
                           "MAKE",   "COPY", "WEP"};
    struct Found {
        FARPROC byName;
        FARPROC byOrdinal;
    };
    std::vector<Found> found;
    FARPROC beyond = nullptr;
    Scenario s;
    ASSERT_TRUE(s.start([&] {
        HMODULE library = GetModuleHandle("filedeck3.dll");
        for (int ordinal = 1; ordinal <= 13; ++ordinal) {
            found.push_back({GetProcAddress(library, names[ordinal - 1]),
                             GetProcAddress(library, MAKEINTRESOURCE(ordinal))});
        }
        // One past the last ordinal, so an extra export would show up here.
        beyond = GetProcAddress(library, MAKEINTRESOURCE(14));
        return 0;
    })) << s.startError();
    // Must hold before the loop below indexes found[0] to found[12].
    ASSERT_EQ(found.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(names[i]);
        // Checked before the comparison, since two failed lookups would both give null and count
        // as equal.
        ASSERT_NE(found[i].byName, nullptr);
        EXPECT_EQ(found[i].byOrdinal, found[i].byName);
        // The address must also match what the dynamic linker finds under the plain, unmangled
        // name.
        EXPECT_EQ(reinterpret_cast<void*>(found[i].byName), dlsym(RTLD_DEFAULT, names[i]));
    }
    EXPECT_EQ(beyond, nullptr);
}

TEST(StartUp, BuildsTheDriveMaskFromTheDriveTable) {
    // Both drive entries can share one directory, because only the drive letters matter to the
    // mask. An existing directory from an earlier run is accepted.
    const auto d = std::filesystem::temp_directory_path() / "filedeck-drive-d";
    std::filesystem::create_directories(d);
    ScenarioSetup setup;
    setup.drives = {"D=" + d.string(), "F=" + d.string()};
    Scenario s(setup);
    char currentAfter = 0;
    bool fontsMade = false;
    ASSERT_TRUE(s.start([&] {
        // Read after the library has started: building the mask must leave C as the current drive.
        currentAfter = dos::currentDrive();
        // The fonts have to be looked at while the program runs, because the library lets go of
        // them when the program ends.
        fontsMade = libraryState().normalFont != nullptr && libraryState().boldFont != nullptr;
        return 0;
    })) << s.startError();
    // Bit 0 stands for A, so C, D and F give 4 + 8 + 32 = 44. C is expected although the setup
    // lists only D and F.
    EXPECT_EQ(libraryState().driveMask, (1u << 2) | (1u << 3) | (1u << 5));
    EXPECT_EQ(currentAfter, 'C');
    EXPECT_TRUE(fontsMade);
    EXPECT_EQ(libraryState().lineBreak, "\r\n");
    EXPECT_EQ(libraryState().findData, std::vector<BYTE>(FIND_DATA_SIZE, 0));
    EXPECT_EQ(libraryState().nearest.lightGrey, RGB(192, 192, 192));
}

TEST(ShutDown, WepReleasesTheWindowsAndFontsTheLibraryHolds) {
    Scenario s;
    HWND meterWindow = nullptr;
    ASSERT_TRUE(s.start([&] {
        METER(10, 60, 300, 24, RGB(128, 0, 0), RGB(0, 255, 255), RGB(0, 0, 255), 0, "Left open");
        // Kept to prove that the meter really opened; without it, the null checks after the end
        // would also pass for a window that never existed.
        meterWindow = plainWindow(METER_WINDOW);
        (void)openDialog(NOTICE_DIALOG, 0, 0, 200, 100, "Left open", "courier new", 13);
        return 0; // the program ends with both still open
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_NE(meterWindow, nullptr);
    // The handles are gone by now, so the trace is the evidence that each window was destroyed and
    // not just forgotten.
    EXPECT_TRUE(anyTraceLine(s, {"destroyed", PLAIN_CLASS}));
    EXPECT_TRUE(anyTraceLine(s, {"destroyed", DIALOG_CLASS}));
    EXPECT_EQ(plainWindow(METER_WINDOW), nullptr);
    EXPECT_EQ(dialogWindow(NOTICE_DIALOG), nullptr);
    EXPECT_EQ(libraryState().boldFont, nullptr);
}

TEST(StartUp, LeavesTheTitleToTheOperationsThatSetIt) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        // A value set beforehand that must survive all the calls below. CHK_VALU is not among
        // them, as it sets a title of its own.
        libraryState().currentTitle = "Free Space";
        // With a limit of 60 characters the 80 bytes leave room for the result and its terminating
        // zero.
        char text[80] = "default";
        INPUT_STRING("Caption", "Heading", "Prompt", text, 60, 400, 100);
        DRVSEL("Drive", 1024, 100, 'C');
        METER(10, 60, 300, 24, RGB(128, 0, 0), RGB(0, 255, 255), RGB(0, 0, 255), 0, "Meter");
        METER(10, 60, 300, 24, RGB(128, 0, 0), RGB(0, 255, 255), RGB(0, 0, 255), 100, nullptr);
        LIST(0, 0, 400, 300, 0, RGB(255, 255, 255), "C:\\NONE.TXT", 100);
        return 0;
    })) << s.startError();
    // The text input and the drive choice are left with Esc, a box with Enter.
    for (int guard = 0; guard < 8 && !s.ended(); ++guard) {
        // "#32770" is the system's dialog class, which message boxes use, so finding it means a
        // box is waiting. The limit of 8 rounds turns a program that never finishes into a failed
        // assertion instead of an endless loop.
        s.key(FindWindow("#32770", nullptr) != nullptr ? VK_RETURN : VK_ESCAPE);
        s.runFor(1000);
    }
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(libraryState().currentTitle, "Free Space");
}

// A dialog of the usual shape, built from the frame's helpers: a disabled label in the
// disabled-text colour, OK and Cancel, the shared ways out.
int okCancelDialog() {
    // The program's own window, below the dialog: its messages reach the dialog's loop too.
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "TestMain";
    RegisterClass(&wc);
    // It covers x 0 to 400 and y 500 to 700. The dialog ends at y 260, so the right click at (100,
    // 600) in waysOut lands here and not on the dialog.
    CreateWindow("TestMain", "Main", WS_POPUP | WS_VISIBLE, 0, 500, 400, 200, nullptr, nullptr,
                 nullptr, nullptr);
    // This changes a system colour, not one of the dialog's own, so it has to be undone with
    // restoreGreyText when the dialog is left.
    setGreyText(RED);
    auto opened =
        openDialog(INPUT_DIALOG, centredLeft(1024, 300), 100, 300, 160, "Test", "courier new", 13);
    if (!opened.ok()) {
        return -1;
    }
    // WS_DISABLED is what makes the label use the disabled-text colour and so appear red.
    addControl(ControlKind::LeftText, 100, "Label", 10, 10, 200, 20, SS_LEFT | WS_DISABLED);
    addControl(ControlKind::Edit, 101, "", 10, 40, 200, 24);
    addControl(ControlKind::PushButton, IDOK, "OK", 10, 80, 64, 40);
    addControl(ControlKind::PushButton, IDCANCEL, "Cancel", 100, 80, 64, 40);
    showDialog(INPUT_DIALOG);
    std::optional<DialogExit> exit;
    // The reaction stays empty for events that do not leave the dialog, so the loop keeps polling
    // until one of the ways out gives a value.
    while (!exit) {
        exit = okCancelReaction(pollEvent(), INPUT_DIALOG);
    }
    waitMouseRelease();
    closeDialog(INPUT_DIALOG);
    restoreGreyText();
    // The choice becomes the program's exit code, which the test compares with WayOut::result. The
    // -1 for a dialog that did not open matches neither.
    return *exit == DialogExit::Ok ? IDOK : IDCANCEL;
}

// One way to leave okCancelDialog. The act gets the dialog's handle because the button cases look
// up their control in it; the keyboard cases ignore it. The result is the exit code expected
// afterwards.
struct WayOut {
    const char* name;
    void (*act)(Scenario&, HWND dialog);
    int result;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the struct would appear as raw bytes.
void PrintTo(const WayOut& w, std::ostream* os) {
    *os << w.name;
}

// Each name also becomes a test name suffix, so it must be unique and made of letters, digits or
// underscores. The lambdas must not capture anything, or they would not convert to the plain
// function pointer in WayOut.
const WayOut waysOut[] = {
    {"OkButton", [](Scenario& s, HWND d) { clickOn(s, GetDlgItem(d, IDOK)); }, IDOK},
    {"CancelButton", [](Scenario& s, HWND d) { clickOn(s, GetDlgItem(d, IDCANCEL)); }, IDCANCEL},
    {"Enter", [](Scenario& s, HWND) { s.key(VK_RETURN); }, IDOK},
    {"Esc", [](Scenario& s, HWND) { s.key(VK_ESCAPE); }, IDCANCEL},
    {"AltO", [](Scenario& s, HWND) { s.alt('O'); }, IDOK},
    {"AltC", [](Scenario& s, HWND) { s.alt('C'); }, IDCANCEL},
    {"AltF4", [](Scenario& s, HWND) { s.alt(VK_F4); }, IDCANCEL},
    {"RightButtonOnTheMainWindow", [](Scenario& s, HWND) { s.rightClick(100, 600); }, IDCANCEL},
};

class DialogWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(DialogWayOut, LeavesTheDisabledTextLightGrey) {
    const WayOut& way = GetParam();
    Scenario s;
    ASSERT_TRUE(s.start(&okCancelDialog)) << s.startError();
    // This relies on start returning while the program waits in pollEvent with its dialog already
    // open.
    HWND dialog = FindWindow(DIALOG_CLASS, "Test");
    ASSERT_NE(dialog, nullptr);
    // Shows that the colour really was changed, so the light grey found at the end is a restored
    // value.
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RED);
    way.act(s, dialog);
    // Gives the program up to a second of scenario time to react, close the dialog and return.
    s.runFor(1000);
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), way.result);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
}

INSTANTIATE_TEST_SUITE_P(Frame, DialogWayOut, ::testing::ValuesIn(waysOut),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dialogs, ThePollReportsTheCommandInsteadOfTheQueuedMessage) {
    Scenario s;
    PolledEvent seen;
    HWND dialog = nullptr;
    ASSERT_TRUE(s.start([&] {
        auto opened = openDialog(KILL_DIALOG, 100, 100, 300, 160, "Poll", "courier new", 13);
        if (!opened.ok()) {
            return -1;
        }
        dialog = opened.value();
        addControl(ControlKind::PushButton, 55, "Go", 10, 10, 64, 40);
        showDialog(KILL_DIALOG);
        // Other events, such as mouse moves, may come out of the poll first and are passed over
        // until the command arrives.
        for (;;) {
            const PolledEvent e = pollEvent();
            if (e.is(WM_COMMAND)) {
                seen = e;
                return 0;
            }
        }
    })) << s.startError();
    clickOn(s, GetDlgItem(FindWindow(DIALOG_CLASS, "Poll"), 55));
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(seen.command(), 55);
    EXPECT_EQ(seen.notification(), BN_CLICKED);
    // A button's command is sent to its parent, so the event names the dialog and not the button.
    EXPECT_EQ(seen.window, dialog);
}

TEST(Dialogs, ReopeningANumberClosesTheOldDialogFirst) {
    Scenario s;
    bool firstGone = false;
    bool secondThere = false;
    bool secondHoldsTheNumber = false;
    ASSERT_TRUE(s.start([&] {
        HWND first = openDialog(NOTICE_DIALOG, 0, 0, 200, 100, "One", "courier new", 13).value();
        HWND second = openDialog(NOTICE_DIALOG, 0, 0, 200, 100, "Two", "courier new", 13).value();
        // All three answers are taken inside the program, because the library destroys its
        // remaining windows at shutdown and the second dialog would then look closed too.
        firstGone = !IsWindow(first);
        secondThere = IsWindow(second) != FALSE;
        secondHoldsTheNumber = dialogWindow(NOTICE_DIALOG) == second;
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondThere);
    EXPECT_TRUE(secondHoldsTheNumber);
}

// The file operations close their dialog and then work without polling (copying, deleting,
// their notices): what lay below must be drawn again at once, not when the next poll comes.
TEST(Dialogs, AClosedDialogLeavesNoPictureBehindBeforeTheNextPoll) {
    Scenario s;
    COLORREF whileOpen = 0;
    COLORREF afterClose = 0;
    ASSERT_TRUE(s.start([&] {
        if (!openDialog(COPY_DIALOG, 100, 100, 300, 160, "Gone", "courier new", 13).ok()) {
            return -1;
        }
        setDialogBackground(COPY_DIALOG, RED);
        showDialog(COPY_DIALOG);
        // Paints the red background at once, so the first pixel can be read without a poll.
        UpdateWindow(dialogWindow(COPY_DIALOG));
        HDC screen = GetDC(nullptr);
        // The dialog spans x 100 to 400 and y 100 to 260, so (250, 200) lies well inside it, and
        // no control was added that could cover the point.
        whileOpen = GetPixel(screen, 250, 200);
        // Nothing may be put between this call and the next read: a poll or an update here would
        // repaint the screen and hide a missing redraw in closeDialog.
        closeDialog(COPY_DIALOG);
        afterClose = GetPixel(screen, 250, 200);
        ReleaseDC(nullptr, screen);
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(whileOpen, RED);
    EXPECT_EQ(afterClose, RGB(0, 128, 128)); // the desktop
}

TEST(Signals, ThreeBeepsAreTonesOf3000HzOnTheSpeaker) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        threeBeeps();
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    int tones = 0;
    for (const std::string& line : s.trace()) {
        // The divisor 1193180 / 3000 gives the nearest tone the timer can make.
        const std::string tone = "tone " + std::to_string(BIOS_TIMER_HZ / (BIOS_TIMER_HZ / 3000));
        // In whole numbers, 1193180 / 3000 is 397 and 1193180 / 397 is 3005, so the lines sought
        // contain "tone 3005 Hz".
        if (line.find(tone + " Hz") != std::string::npos) {
            ++tones;
            // The length in milliseconds follows "Hz "; adding 3 steps over those characters, and
            // stoi stops at the first character that is not a digit.
            const int ms = std::stoi(line.substr(line.find("Hz ") + 3));
            // A tone lasts at least a millisecond and at most one clock tick of 55.
            EXPECT_GE(ms, 1);
            EXPECT_LE(ms, 55);
        }
    }
    EXPECT_EQ(tones, 3);
}

TEST(Signals, PauseWaitsItsTicksOnTheClock) {
    Scenario s;
    std::uint64_t before = 0;
    std::uint64_t after = 0;
    ASSERT_TRUE(s.start([&] {
        before = GetTickCount();
        pause(18);
        after = GetTickCount();
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    // 18 ticks of 55 ms make 990 ms. The wait may run over, but by less than one further tick.
    EXPECT_GE(after - before, 990u);
    EXPECT_LT(after - before, 990u + 55u);
}

TEST(Notices, ATimedNoticeShowsItsTextForItsTicksThenCloses) {
    Scenario s;
    std::uint32_t shownFor = 0;
    ASSERT_TRUE(s.start([&] {
        // The notice takes its caption from here, which is why the trace is searched for a created
        // dialog named "Copy".
        libraryState().currentTitle = "Copy";
        const DWORD start = GetTickCount();
        showTimedNotice(1024, 200, 18, "Copying ... DATA", RGB(255, 255, 0));
        shownFor = GetTickCount() - start;
        return 0;
    })) << s.startError();
    ASSERT_TRUE(s.ended());
    // Only the lower limit is checked, as opening and closing the notice adds to the 990 ms.
    EXPECT_GE(shownFor, 18u * 55u);
    EXPECT_TRUE(anyTraceLine(s, {"created", DIALOG_CLASS, "Copy"}));
    EXPECT_TRUE(anyTraceLine(s, {"destroyed", DIALOG_CLASS}));
    EXPECT_TRUE(anyTraceLine(s, {"text", "Copying ... DATA"}));
    EXPECT_EQ(dialogWindow(NOTICE_DIALOG), nullptr);
}

TEST(Notices, AMessageCarriesTheCurrentTitleAndIsCutTo255Characters) {
    Scenario s;
    ASSERT_TRUE(s.start([] {
        libraryState().currentTitle = "Value Check";
        // The answer to the box becomes the exit code, so the test can read it from outside the
        // program.
        return showMessage(std::string(300, 'x'), MessageKind::YesNo);
    })) << s.startError();
    // A key is typed only if the box still holds the program.
    if (!s.ended()) {
        s.type("Y");
    }
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), IDYES);
    EXPECT_EQ(libraryState().messageText, std::string(255, 'x'));
    // Style 36 is MB_YESNO (4) plus MB_ICONQUESTION (32).
    EXPECT_TRUE(anyTraceLine(s, {"msgbox", std::string(255, 'x'), "Value Check", "style 36"}));
    // A run of 255 characters is also found inside a longer one, so this second search is needed
    // to prove the cut.
    EXPECT_FALSE(anyTraceLine(s, {"msgbox", std::string(256, 'x')}));
}

TEST(Signals, CtrlBreakEndsAPauseEarly) {
    Scenario s;
    DWORD waited = 0;
    ASSERT_TRUE(s.start([&] {
        // Keys go to the window with the focus.
        HWND window = CreateWindow("Button", "Focus", WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, nullptr,
                                   nullptr, nullptr, nullptr);
        // Without the focus the key press would not reach this program's window and waitForKey
        // would not return.
        SetFocus(window);
        waitForKey(); // Ctrl+Break goes down and stays down
        const DWORD start = GetTickCount();
        // In full this would take 100 x 55 = 5500 ms; with the keys still held it must end within
        // the first tick.
        pause(100);
        waited = GetTickCount() - start;
        return 0;
    })) << s.startError();
    // Pressed without a release, so that the state is still there when pause looks for it after
    // waitForKey has returned.
    s.keyDown(VK_CANCEL, platform::ModCtrl);
    ASSERT_TRUE(s.ended());
    EXPECT_LT(waited, 55u);
}

// A trapped body: opens its dialog, changes the label colour, then a file operation fails.
Fault failingBody(HWND& dialog) {
    // White differs from both the red and the light grey, so finding light grey at the end shows
    // that the recovery restored the colour.
    setGreyText(RGB(255, 255, 255));
    auto opened = openDialog(DRVSEL_DIALOG, 100, 100, 236, 300, "Trap", "courier new", 16);
    if (!opened.ok()) {
        return opened.fault();
    }
    // Handed out through the parameter so that the test can check the window after the recovery.
    dialog = opened.value();
    showDialog(DRVSEL_DIALOG);
    // The directory is absent, which DOS reports as error 3, path not found, rather than 2, file
    // not found.
    auto file = DosFile::open("C:\\NOSUCH\\FILE.TXT");
    if (!file.ok()) {
        // Returns with the dialog open and the colour changed; putting both right is the task of
        // recoverFromFault.
        return file.fault();
    }
    return Fault::none();
}

TEST(ErrorTrap, AFailureClosesTheDialogAndShowsTheDosError) {
    Scenario s;
    HWND dialog = nullptr;
    ASSERT_TRUE(s.start([&] {
        libraryState().currentTitle = "Trap Test";
        // A fault counts as true when it carries an error, so Fault::none() skips the recovery and
        // gives exit code 0.
        if (const Fault fault = failingBody(dialog)) {
            recoverFromFault(fault, DRVSEL_DIALOG);
            return -1;
        }
        return 0;
    })) << s.startError();
    s.key(VK_RETURN); // the "Error #" box
    s.runUntilIdle();
    ASSERT_TRUE(s.ended());
    EXPECT_EQ(s.exitCode(), -1);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), LIGHT_GREY);
    // The trace writes the line break as the visible text \x0D\x0A, hence the doubled backslashes,
    // while messageText below holds the real two characters. Style 64 is the information icon with
    // a lone OK button.
    EXPECT_TRUE(anyTraceLine(
        s, {"msgbox", "Error #3\\x0D\\x0A", dos::errorText(3), "Trap Test", "style 64"}));
    EXPECT_EQ(libraryState().messageText, std::string("Error #3\r\n") + dos::errorText(3));
}

} // namespace
} // namespace filedeck
