// The command table: menu identifiers, typed characters and toolbar commands share one
// number space, and each number starts its row's command.
#include "shell_fixture.h"

#include "store/index_store.h"

#include "win/windows.h"

#include <gtest/gtest.h>

namespace vellory {
namespace {

using testing::ShellTest;

// Sends numbers to the running shell as commands, typed characters or key presses and compares
// what becomes visible with a table of expected outcomes. A row travels from the table through the
// parameterised fixture into one switch that sends the input and a second that checks the outcome
// and, for most outcomes, closes what was opened. A smaller table does the same for letters typed
// into the utilities pop-up, and a last test feeds the codes 0 to 255 to a single session. The
// seeded item count has to agree with the expected texts and counts.
enum class Way { Command, Character, Key };

// Selects the branch of checks in NumberStartsItsCommand and with it the meaning of a row's text.
// About, DosBox, BubbleOff and Nothing ignore the text, so their rows leave it out.
enum class Outcome {
    Beep,       // an entry point still to be built
    Popup,      // the choice pop-up with `text` as its title
    OrderPopup, // a pop-up with `text` as its title whose dismissal changes nothing, silently
    Status,     // `text` in the status line
    Question,   // a message box with `text`
    Utility,    // a dialog of the library captioned `text`, left by Esc
    Window,     // a window with the caption `text`, closed again by Esc
    Selector,   // the file selector captioned `text`; Esc leaves it and the command is aborted
    About,
    DosBox,
    BubbleOff,
    Nothing,
};

// An aggregate filled by position, so reordering the fields breaks the table below.
struct Row {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters
    // and digits; a row for '!' therefore spells the character out.
    const char* name;
    Way way;
    // Read according to `way`: a command identifier, a character code or a virtual key code. The
    // value 8 appears as all three, and asks the quit question each time.
    int number;
    Outcome outcome;
    const char* text = "";
};

// GoogleTest finds this overload through the namespace of Row and prints the name for a failing
// parameter instead of the raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Tied to the 12 items the test seeds: 12 + 4988 = 5000, so another seed count changes both
// numbers.
constexpr const char* kSize = "Web Files in memory: 12  Room left: 4988";
constexpr const char* kToEmail = "Set for E-MAIL ADDRESS!";
constexpr const char* kToWeb = "Set for Web SITE!";
constexpr const char* kQuit = "Quit! Are you sure?";
constexpr const char* kKlear = "Klear WEB.IDX from Memory?";
constexpr const char* kLoadAscii = "Load ASCII";
constexpr const char* kNoHelp = "Can't find VELLORY.HLP!";
constexpr const char* kInputForm = "Vellory v3.0 - INPUT [Web Sites]";
constexpr const char* kWebListing = "View Index for Internet Web Sites";
constexpr const char* kFindInput = "Find [Web Sites]";
constexpr const char* kModifyInput = "Modify [Web Sites]";
constexpr const char* kReadSelector = "Read [Web Sites]";
// Holds because the seeded index counts as unmodified when the write command arrives.
constexpr const char* kUnchanged = "WEB.IDX has NOT been modified! Save anyways?";

// Control characters and punctuation meet the menu numbers here: Ctrl+A is character 1 and reads
// like menu 1, '!' is 33 and opens the DOS box, '"' is 34 and loads ASCII. The Key rows press the
// real key, so Enter (13) must arrive at the row of command 13. The last rows pick numbers in the
// gaps and just past the toolbar's range, such as 919 after 918, which must do nothing.
const Row kRows[] = {
    {"ReadMenu", Way::Command, 1, Outcome::Utility, kReadSelector},
    {"ReadR", Way::Character, 'R', Outcome::Utility, kReadSelector},
    {"Readr", Way::Character, 'r', Outcome::Utility, kReadSelector},
    {"ReadButton", Way::Command, 901, Outcome::Utility, kReadSelector},
    {"ReadCtrlA", Way::Character, 1, Outcome::Utility, kReadSelector},
    {"WriteMenu", Way::Command, 2, Outcome::Question, kUnchanged},
    {"Writew", Way::Character, 'w', Outcome::Question, kUnchanged},
    {"WriteButton", Way::Command, 902, Outcome::Question, kUnchanged},
    {"ViewIndexMenu", Way::Command, 200, Outcome::Window, kWebListing},
    {"ViewItemMenu", Way::Command, 201, Outcome::Utility, "View Item [Web Sites]"},
    {"ViewCharacter200", Way::Character, 200, Outcome::Window, kWebListing},
    {"ViewCharacter201", Way::Character, 201, Outcome::Utility, "View Item [Web Sites]"},
    {"ViewV", Way::Character, 'V', Outcome::Popup, "VIEW"},
    {"Viewv", Way::Character, 'v', Outcome::Popup, "VIEW"},
    {"ViewButton", Way::Command, 903, Outcome::Popup, "VIEW"},
    {"PrintIndexMenu", Way::Command, 230, Outcome::Status, "Printer Probs!!!"}, // no CUPS here
    {"PrintItemMenu", Way::Command, 231, Outcome::Utility, "Print Item [Web Sites]"},
    {"Printp", Way::Character, 'p', Outcome::Popup, "PRINT"},
    {"PrintButton", Way::Command, 904, Outcome::Popup, "PRINT"},
    {"SizeMenu", Way::Command, 5, Outcome::Status, kSize},
    {"SizeZ", Way::Character, 'Z', Outcome::Status, kSize},
    {"Sizez", Way::Character, 'z', Outcome::Status, kSize},
    {"SizeButton", Way::Command, 905, Outcome::Status, kSize},
    {"KlearMenu", Way::Command, 6, Outcome::Question, kKlear},
    {"Kleark", Way::Character, 'k', Outcome::Question, kKlear},
    {"KlearButton", Way::Command, 906, Outcome::Question, kKlear},
    {"BubbleMenu", Way::Command, 7, Outcome::BubbleOff},
    {"BubbleB", Way::Character, 'B', Outcome::BubbleOff},
    {"Bubbleb", Way::Character, 'b', Outcome::BubbleOff},
    {"BubbleCtrlG", Way::Character, 7, Outcome::BubbleOff},
    {"QuitMenu", Way::Command, 8, Outcome::Question, kQuit},
    {"QuitEsc", Way::Character, 27, Outcome::Question, kQuit},
    {"QuitQ", Way::Character, 'Q', Outcome::Question, kQuit},
    {"QuitX", Way::Character, 'X', Outcome::Question, kQuit},
    {"Quitq", Way::Character, 'q', Outcome::Question, kQuit},
    {"Quitx", Way::Character, 'x', Outcome::Question, kQuit},
    {"QuitButton", Way::Command, 918, Outcome::Question, kQuit},
    {"QuitBackspace", Way::Character, 8, Outcome::Question, kQuit},
    {"QuitBackspaceKey", Way::Key, VK_BACK, Outcome::Question, kQuit},
    {"QuitEscapeKey", Way::Key, VK_ESCAPE, Outcome::Question, kQuit},
    {"SwitchButton", Way::Command, 900, Outcome::Status, kToEmail},
    {"WebMenu", Way::Command, 10, Outcome::Status, kToWeb},
    {"WebN", Way::Character, 'N', Outcome::Status, kToWeb},
    {"Webn", Way::Character, 'n', Outcome::Status, kToWeb},
    {"EmailMenu", Way::Command, 11, Outcome::Status, kToEmail},
    {"EmailE", Way::Character, 'E', Outcome::Status, kToEmail},
    {"Emaile", Way::Character, 'e', Outcome::Status, kToEmail},
    {"InputMenu", Way::Command, 12, Outcome::Window, kInputForm},
    {"Inputi", Way::Character, 'i', Outcome::Window, kInputForm},
    {"InputButton", Way::Command, 907, Outcome::Window, kInputForm},
    {"InputCtrlL", Way::Character, 12, Outcome::Window, kInputForm},
    {"ModifyNameMenu", Way::Command, 220, Outcome::Window, kModifyInput},
    {"ModifyAddressMenu", Way::Command, 221, Outcome::Window, kModifyInput},
    {"ModifyM", Way::Character, 'M', Outcome::Popup, "MODIFY"},
    {"ModifyButton", Way::Command, 908, Outcome::Popup, "MODIFY"},
    {"FindNameMenu", Way::Command, 240, Outcome::Window, kFindInput},
    {"FindWhatMenu", Way::Command, 242, Outcome::Window, kFindInput},
    {"Findf", Way::Character, 'f', Outcome::Popup, "FIND"},
    {"FindButton", Way::Command, 909, Outcome::Popup, "FIND"},
    {"SortNameMenu", Way::Command, 210, Outcome::OrderPopup, "SORT Order"},
    {"SortAddressMenu", Way::Command, 211, Outcome::OrderPopup, "SORT Order"},
    {"SortS", Way::Character, 'S', Outcome::Popup, "SORT ON"},
    {"SortButton", Way::Command, 910, Outcome::Popup, "SORT ON"},
    {"ToClipboardMenu", Way::Command, 13, Outcome::Utility, "ClipBoard [Web Sites]"},
    {"ToClipboardButton", Way::Command, 914, Outcome::Utility, "ClipBoard [Web Sites]"},
    {"ToClipboardEnterKey", Way::Key, VK_RETURN, Outcome::Utility, "ClipBoard [Web Sites]"},
    {"FromClipboardMenu", Way::Command, 14, Outcome::Status, "ClipBoard does NOT hold anything!"},
    {"FromClipboardButton", Way::Command, 915, Outcome::Status,
     "ClipBoard does NOT hold anything!"},
    {"FreeSpaceMenu", Way::Command, 20, Outcome::Utility, "Free Space"},
    {"CopyMenu", Way::Command, 21, Outcome::Utility, "Copy/Move File(s)"},
    {"KillMenu", Way::Command, 22, Outcome::Utility, "Kill File(s)"},
    {"RenameMenu", Way::Command, 23, Outcome::Utility, "ReName File"},
    {"MakeFolderMenu", Way::Command, 24, Outcome::Utility, "Create Folder IN"},
    {"DirectoryMenu", Way::Command, 25, Outcome::Utility,
     "Directory [Change - OK in NEW directory]"},
    {"UtilitiesCtrlZ", Way::Character, 26, Outcome::Nothing},
    {"UtilitiesU", Way::Character, 'U', Outcome::Popup, "UTILITIES"},
    {"UtilitiesButton", Way::Command, 911, Outcome::Popup, "UTILITIES"},
    {"HelpMenu", Way::Command, 30, Outcome::Status, kNoHelp},
    {"Helpc", Way::Character, 'c', Outcome::Status, kNoHelp},
    {"HelpButton", Way::Command, 916, Outcome::Status, kNoHelp},
    {"AboutMenu", Way::Command, 32, Outcome::About},
    {"AboutA", Way::Character, 'A', Outcome::About},
    {"AboutButton", Way::Command, 912, Outcome::About},
    {"AboutSpace", Way::Character, 32, Outcome::About},
    {"AboutSpaceKey", Way::Key, VK_SPACE, Outcome::About},
    {"DosMenu", Way::Command, 33, Outcome::DosBox},
    {"Dosd", Way::Character, 'd', Outcome::DosBox},
    {"DosButton", Way::Command, 913, Outcome::DosBox},
    {"DosExclamationMark", Way::Character, '!', Outcome::DosBox},
    {"LoadAsciiMenu", Way::Command, 34, Outcome::Selector, kLoadAscii},
    {"LoadAsciiL", Way::Character, 'L', Outcome::Selector, kLoadAscii},
    {"LoadAsciiButton", Way::Command, 917, Outcome::Selector, kLoadAscii},
    {"LoadAsciiQuote", Way::Character, '"', Outcome::Selector, kLoadAscii},
    {"NumberZero", Way::Character, 0, Outcome::Nothing},
    {"UnusedMenuNumber", Way::Command, 9, Outcome::Nothing},
    {"UnusedLetter", Way::Character, 'G', Outcome::Nothing},
    {"Character255", Way::Character, 255, Outcome::Nothing},
    {"ToolbarControlId", Way::Command, 999, Outcome::Nothing},
    {"PastTheLastButton", Way::Command, 919, Outcome::Nothing},
    {"BetweenViewAndSort", Way::Command, 202, Outcome::Nothing},
};

// Esc leaves a utility's dialog; Enter then takes the box that says it was left.
void leaveUtility(platform::Scenario& scenario) {
    // Must come first: the loop below looks for any standard dialog, whatever its caption.
    scenario.key(VK_ESCAPE);
    // Gives the program time to put up its follow-up box before the loop looks for one.
    scenario.runFor(1000);
    // "#32770" is the Windows class of dialogs and message boxes, and the null caption matches any
    // of them. Three rounds are the limit, so a box that refuses to close leads to a failed check
    // in the caller, not an endless loop. With no box open, no Enter is sent to the main window,
    // where it would start the clipboard command.
    for (int guard = 0; guard < 3 && FindWindow("#32770", nullptr) != nullptr; ++guard) {
        scenario.key(VK_RETURN);
        scenario.runFor(500);
    }
}

// GoogleTest builds a new fixture for each row, so no row sees what an earlier one changed.
class CommandTable : public ShellTest, public ::testing::WithParamInterface<Row> {};

TEST_P(CommandTable, NumberStartsItsCommand) {
    const Row& row = GetParam();
    // Without items the size command reports that there is no data, so the Size rows depend on
    // this seed.
    start([] { testing::putWebItems(12); });
    // Taken after start-up and before the input, so a later difference comes from the command
    // itself.
    const std::size_t windowsBefore = scenario.topWindows().size();
    switch (row.way) {
    case Way::Command:
        command(row.number);
        break;
    case Way::Character:
        character(row.number);
        break;
    case Way::Key:
        // Goes in as a key press, so the program's own translation to a character is covered too.
        scenario.key(row.number);
        break;
    }
    // Holds for the quit rows as well: at this point they have only asked their question.
    ASSERT_FALSE(scenario.ended());
    // The trace shows drawn texts in quote marks. Including both marks asks for the whole text, so
    // "PRINT" is not satisfied by a longer text that starts with it.
    const std::string quoted = std::string("\"") + row.text + "\"";
    switch (row.outcome) {
    case Outcome::Beep:
        EXPECT_EQ(beeps(), 1);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(scenario.topWindows().size(), windowsBefore);
        break;
    case Outcome::Popup:
        // Stops here on failure, because an Esc without a pop-up would reach the main window and
        // raise the quit question.
        ASSERT_NE(popup(), nullptr);
        EXPECT_FALSE(lines(quoted).empty()) << "title line " << quoted;
        EXPECT_EQ(beeps(), 0);
        // Dismissed, it beeps and nothing else happens.
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(popup(), nullptr);
        // There was no beep while the pop-up stood open, so this one belongs to the dismissal.
        EXPECT_EQ(beeps(), 1);
        break;
    case Outcome::OrderPopup:
        ASSERT_NE(popup(), nullptr);
        EXPECT_FALSE(lines(quoted).empty()) << "title line " << quoted;
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(beeps(), 0);
        // The seeded index is unmodified, so a set flag would mean that the dismissal had been
        // taken as a choice of order.
        EXPECT_FALSE(indexStore().modified(IndexKind::WebSites));
        break;
    case Outcome::Status:
        EXPECT_FALSE(lines(quoted).empty()) << quoted;
        // Reporting a status must leave the seeded items in memory.
        EXPECT_EQ(indexStore().count(IndexKind::WebSites), 12);
        break;
    case Outcome::Question: {
        // A box is recorded once it has been answered; this one is still waiting.
        EXPECT_TRUE(answeredBoxes().empty());
        // No is the answer that lets every question row share one check: the program does not
        // quit, clear or write.
        scenario.type("n");
        ASSERT_FALSE(scenario.ended());
        const auto boxes = answeredBoxes();
        // Has to stop the test on a mismatch, since the next lines index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(quoted), std::string::npos) << boxes[0];
        // 7 is the Windows value IDNO, which proves that the box was closed by No and not by
        // another button.
        EXPECT_NE(boxes[0].find("answer 7"), std::string::npos) << boxes[0];
        break;
    }
    case Outcome::Utility:
        EXPECT_NE(window(row.text), nullptr) << row.text;
        EXPECT_EQ(popup(), nullptr);
        leaveUtility(scenario);
        EXPECT_EQ(window(row.text), nullptr) << row.text;
        break;
    case Outcome::Window:
        // An assertion, because the Esc below would otherwise go to the main window and ask about
        // quitting.
        ASSERT_NE(window(row.text), nullptr) << row.text;
        EXPECT_EQ(popup(), nullptr);
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(window(row.text), nullptr);
        ASSERT_FALSE(scenario.ended());
        // Leaving an untouched form or listing must not raise a question.
        EXPECT_TRUE(answeredBoxes().empty());
        break;
    case Outcome::Selector:
        // Class and caption are both checked, so another kind of window with the same title does
        // not pass.
        ASSERT_NE(FindWindow("Filedeck3Dialog", row.text), nullptr) << row.text;
        EXPECT_EQ(beeps(), 0);
        scenario.key(VK_ESCAPE);
        EXPECT_EQ(window(row.text), nullptr);
        // For Load ASCII this looks for "Nothing marked or Load ASCII aborted!" with its quote
        // marks.
        EXPECT_FALSE(lines("\"Nothing marked or " + std::string(row.text) + " aborted!\"").empty());
        EXPECT_EQ(beeps(), 1);
        break;
    case Outcome::About:
        EXPECT_NE(window(testing::kAboutCaption), nullptr);
        break;
    case Outcome::DosBox:
        // The launch is recorded by the scenario, and exactly one is expected for one command.
        EXPECT_EQ(scenario.startedPrograms().size(), 1u);
        EXPECT_EQ(beeps(), 0);
        break;
    case Outcome::BubbleOff:
        // The flag is on after start-up, as the Nothing branch confirms, so off means that the
        // command switched it.
        EXPECT_FALSE(shellState().bubbleOn);
        EXPECT_EQ(beeps(), 0);
        break;
    case Outcome::Nothing:
        // Having no single sign to look for, this branch rules out the effects the other branches
        // look for: sound, pop-up, new window, answered box, started program, switched bubble flag
        // and changed item count.
        EXPECT_EQ(beeps(), 0);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(scenario.topWindows().size(), windowsBefore);
        EXPECT_TRUE(answeredBoxes().empty());
        EXPECT_TRUE(scenario.startedPrograms().empty());
        EXPECT_TRUE(shellState().bubbleOn);
        EXPECT_EQ(indexStore().count(IndexKind::WebSites), 12);
        break;
    }
}

// A new row in kRows becomes a test without further registration. The first one is named
// Rows/CommandTable.NumberStartsItsCommand/ReadMenu.
INSTANTIATE_TEST_SUITE_P(Rows, CommandTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs a letter typed inside the open pop-up with the dialog expected from it.
struct PopupChoice {
    const char* name;
    char letter;
    const char* caption; // of the dialog it opens; empty for a beep
};

// Chosen by parameter type beside the overload for Row.
void PrintTo(const PopupChoice& c, std::ostream* os) {
    *os << c.name;
}

// The captions equal those of menu commands 20 to 25 in kRows, since both routes lead to the same
// utilities; a renamed dialog has to be changed in both tables.
const PopupChoice kPopupChoices[] = {
    {"FreeSpace", 'F', "Free Space"},
    {"Copy", 'C', "Copy/Move File(s)"},
    {"Kill", 'K', "Kill File(s)"},
    {"Rename", 'N', "ReName File"},
    {"MakeFolder", 'M', "Create Folder IN"},
    {"Directory", 'D', "Directory [Change - OK in NEW directory]"},
};

class UtilitiesPopup : public ShellTest, public ::testing::WithParamInterface<PopupChoice> {};

// A choice from the pop-up runs its utility; only a dismissal (the table's rows) beeps.
TEST_P(UtilitiesPopup, AChoiceRunsItsUtility) {
    const PopupChoice& c = GetParam();
    start();
    character('U');
    // The letters mean something else to the main window: 'N' switches to the web index and 'M'
    // opens the MODIFY pop-up. Typing on without the pop-up would test the wrong thing.
    ASSERT_NE(popup(), nullptr);
    // Drops what opening the pop-up recorded, so that the trace from here on belongs to the
    // choice.
    scenario.clearTrace();
    scenario.type(std::string(1, c.letter));
    scenario.runFor(500);
    EXPECT_EQ(popup(), nullptr);
    if (*c.caption != 0) {
        EXPECT_NE(window(c.caption), nullptr);
        EXPECT_EQ(beeps(), 0);
        leaveUtility(scenario);
        EXPECT_EQ(window(c.caption), nullptr);
    } else {
        EXPECT_EQ(beeps(), 1); // still to be built
    }
    ASSERT_FALSE(scenario.ended());
}

INSTANTIATE_TEST_SUITE_P(Choices, UtilitiesPopup, ::testing::ValuesIn(kPopupChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character code does what its row says, or nothing; none ends or breaks the program
// except through the quit question, which is answered No here.
TEST_F(ShellTest, EveryCharacterCodeIsSafe) {
    start([] { testing::putWebItems(3); });
    // One session takes all 256 codes, so switches made by earlier codes, such as the active
    // index, carry over. That is why the loop checks survival and not the outcome of each code.
    // The int counter can pass 255 and end the loop, which an 8-bit one could not.
    for (int code = 0; code <= 255; ++code) {
        // Adds the current code to any failure message inside the loop.
        SCOPED_TRACE(code);
        character(code);
        // Whatever the code opened is closed again: a pop-up by Esc, About by Enter, a question
        // by No.
        for (int guard = 0; guard < 4; ++guard) {
            // Closing one window may reveal or raise another, so up to four are handled per code,
            // and the state is looked at afresh each round.
            if (popup()) {
                scenario.key(VK_ESCAPE);
            } else if (window(testing::kAboutCaption)) {
                scenario.key(VK_RETURN);
            } else if (FindWindow("#32770", "Value Check")) {
                // Has to stand before the general "#32770" test, which would also match this box
                // and type "n" where Enter is wanted.
                scenario.key(VK_RETURN);
            } else if (FindWindow("#32770", nullptr)) {
                scenario.type("n");
            } else if (FindWindow("VelloryEntryForm", nullptr) ||
                       FindWindow("VelloryListing", nullptr) ||
                       FindWindow("Filedeck3Dialog", nullptr)) {
                // Tested after the dialogs, so a box lying over a form or listing is dealt with
                // first.
                scenario.key(VK_ESCAPE);
            } else {
                break;
            }
        }
        ASSERT_FALSE(scenario.ended());
    }
    // Shows that the clear question was really answered No along the way: the three seeded items
    // are still there.
    EXPECT_EQ(indexStore().count(IndexKind::WebSites), 3);
}

} // namespace
} // namespace vellory
