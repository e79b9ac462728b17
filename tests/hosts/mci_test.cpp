/*
 * Plays a short sound through MCI command strings and checks replies, error numbers, timing and
 * the sound trace. The main tests run playDing, which opens, plays with notify, pumps messages
 * until the notice and closes, and leaves its findings in a DingRun. The others send single
 * commands, where order matters: an alias must be opened before it can be played, queried or
 * closed. Time is virtual, so a sound's length shows as an exact difference of tick counts.
 */
#include "recorder.h"

#include "platform/scenario.h"
#include "platform/trace.h"
#include "win/kernel.h"
#include "win/mmsystem.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Filled in by the program and read by the test afterwards. The starting values stand for failure,
// so a step that was not reached cannot look like a success.
struct DingRun {
    BOOL opened = FALSE;
    // Zero means success for mciSendString, hence the start at 1.
    MCIERROR played = 1;
    BOOL closed = FALSE;
    DWORD playedAt = 0;
    DWORD notifiedAt = 0;
    // The wParam of the notice, which tells whether the play ended or was aborted.
    WPARAM how = 0;
    // Tells whether the message loop was entered at all.
    bool waited = false;
};

// The program's ding: open, play from 1 with notify, take messages until the notice, close.
int playDing(DingRun& run) {
    HWND hwnd = hosts_test::createRecorder();
    // mciExecute reports failure in a message box of its own and returns FALSE, while
    // mciSendString only returns an error number.
    run.opened = mciExecute("open ding.wav alias ding");
    char reply[256];
    run.played = mciSendString("play ding from 1 notify", reply, sizeof reply, hwnd);
    run.playedAt = GetTickCount();
    // A play that was refused sends no notice, so entering the loop then would never end.
    if (run.played == 0) {
        run.waited = true;
        MSG msg{};
        for (;;) {
            if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                continue;
            // The notice is dispatched before the loop ends, so the window receives it too. msg
            // still holds it afterwards, and its wParam is read below.
            DispatchMessage(&msg);
            if (msg.message == MM_MCINOTIFY)
                break;
        }
        run.notifiedAt = GetTickCount();
        run.how = msg.wParam;
    }
    // Runs even when the open failed, which then brings up a second error box.
    run.closed = mciExecute("close ding");
    return 0;
}

platform::ScenarioSetup withDing() {
    platform::ScenarioSetup setup;
    setup.files.push_back(DING_WAV);
    return setup;
}

std::vector<std::string> soundLines(const platform::Scenario& scenario) {
    std::vector<std::string> out;
    // Only lines that begin with the prefix are kept, in trace order, so a comparison with a whole
    // list also proves the order and that nothing else sounded.
    for (const std::string& line : scenario.trace())
        if (line.starts_with("sound: "))
            out.push_back(line);
    return out;
}

TEST(Ding, OpenPlayNotifyAfterTheSoundsLengthClose) {
    platform::Scenario scenario(withDing());
    DingRun run;
    ASSERT_TRUE(scenario.start([&] { return playDing(run); })) << scenario.startError();
    EXPECT_TRUE(scenario.ended());
    EXPECT_TRUE(run.opened);
    EXPECT_EQ(run.played, 0u);
    EXPECT_TRUE(run.closed);
    EXPECT_EQ(run.how, MCI_NOTIFY_SUCCESSFUL);
    // 400 ms of sound played from 1 ms: the notice comes 399 ms later on the virtual clock.
    EXPECT_EQ(run.notifiedAt - run.playedAt, 399u);
    EXPECT_EQ(soundLines(scenario),
              (std::vector<std::string>{"sound: mci \"open ding.wav alias ding\" -> 0",
                                        "sound: mci \"play ding from 1 notify\" -> 0",
                                        "sound: mci: ding played to its end",
                                        "sound: mci \"close ding\" -> 0"}));
}

TEST(Ding, MissingFileFailsEveryStepAndNothingWaits) {
    platform::Scenario scenario; // an empty C:
    DingRun run;
    ASSERT_TRUE(scenario.start([&] { return playDing(run); }));
    // The open's error box, then the close's; play fails in between and nothing waits.
    for (int box = 0; box < 2 && !scenario.ended(); ++box)
        scenario.key(0x0D); // Enter: OK
    EXPECT_TRUE(scenario.ended());
    EXPECT_FALSE(run.opened);
    // The failed open left no alias behind, so play does not know the name "ding".
    EXPECT_EQ(run.played, MCIERR_INVALID_DEVICE_NAME);
    EXPECT_FALSE(run.closed);
    EXPECT_FALSE(run.waited);
    auto lines = soundLines(scenario);
    ASSERT_GE(lines.size(), 5u);
    // 275 is MCIERR_FILE_NOT_FOUND, that is MCIERR_BASE, 256, plus 19.
    EXPECT_EQ(lines[0], "sound: mci \"open ding.wav alias ding\" -> 275");
    EXPECT_EQ(scenario.traceMatching("mci error box").size(), 2u);
    auto boxes = scenario.traceMatching("msgbox: ");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("cannot be found"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("caption"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("MCI"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("not open"), std::string::npos) << boxes[1];
}

TEST(Mci, StatusLengthAndErrorNumbers) {
    platform::Scenario scenario(withDing());
    ASSERT_TRUE(scenario.start([] {
        char reply[32] = "";
        EXPECT_EQ(mciSendString("open ding.wav alias ding", reply, sizeof reply, nullptr), 0u);
        EXPECT_EQ(mciSendString("status ding length", reply, sizeof reply, nullptr), 0u);
        EXPECT_STREQ(reply, "400");
        // The alias is still in use from the first open, and the refusal leaves that one working
        // for the commands below.
        EXPECT_EQ(mciSendString("open ding.wav alias ding", nullptr, 0, nullptr),
                  MCIERR_DUPLICATE_ALIAS);
        // The sound is 400 ms long, so a start at 401 lies just past its end.
        EXPECT_EQ(mciSendString("play ding from 401", nullptr, 0, nullptr), MCIERR_OUTOFRANGE);
        EXPECT_EQ(mciSendString("play ding from x", nullptr, 0, nullptr), MCIERR_BAD_INTEGER);
        EXPECT_EQ(mciSendString("dance ding", nullptr, 0, nullptr), MCIERR_UNRECOGNIZED_COMMAND);
        EXPECT_EQ(mciSendString("status ding colour", nullptr, 0, nullptr),
                  MCIERR_UNRECOGNIZED_KEYWORD);
        EXPECT_EQ(mciSendString("open nothere.wav alias x", nullptr, 0, nullptr),
                  MCIERR_FILE_NOT_FOUND);
        // The quote is opened but not closed.
        EXPECT_EQ(mciSendString("open \"ding.wav", nullptr, 0, nullptr), MCIERR_EXTRA_CHARACTERS);
        EXPECT_EQ(mciSendString("close ding", nullptr, 0, nullptr), 0u);
        // The first close removed the alias, so the second finds nothing under that name.
        EXPECT_EQ(mciSendString("close ding", nullptr, 0, nullptr), MCIERR_INVALID_DEVICE_NAME);

        char text[128];
        EXPECT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, text, sizeof text));
        EXPECT_NE(std::strstr(text, "cannot be found"), nullptr);
        return 0;
    }));
    EXPECT_TRUE(scenario.ended());
}

// The sound file of the current folder is read as the program reads its files, through the
// DOS view; a pipe named like it is no file there and is not waited on.
TEST(Mci, TheSoundFileIsReadThroughTheDosView) {
    platform::Scenario scenario(withDing());
    // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here, so
    // a plain open would hang the test.
    ASSERT_EQ(mkfifo((scenario.folder() / "pipe.wav").c_str(), 0644), 0);
    ASSERT_TRUE(scenario.start([] {
        EXPECT_EQ(mciSendString("open ding.wav alias ding", nullptr, 0, nullptr), 0u);
        EXPECT_EQ(mciSendString("close ding", nullptr, 0, nullptr), 0u);
        EXPECT_EQ(mciSendString("open pipe.wav alias pipe", nullptr, 0, nullptr),
                  MCIERR_FILE_NOT_FOUND);
        return 0;
    }));
    EXPECT_TRUE(scenario.ended());
    // The full name in the trace shows that the bare file name was resolved against the current
    // folder.
    EXPECT_EQ(scenario.traceMatching("file: open " + platform::traceQuote("C:\\ding.wav")).size(),
              1u);
}

TEST(Mci, BadInputIsRefusedWithoutHarm) {
    platform::Scenario scenario(withDing());
    ASSERT_TRUE(scenario.start([] {
        EXPECT_EQ(mciSendString(nullptr, nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
        EXPECT_EQ(mciSendString("", nullptr, 0, nullptr), MCIERR_MISSING_COMMAND_STRING);
        EXPECT_EQ(mciSendString("open ding.wav alias ding", nullptr, 0, nullptr), 0u);

        // Buffers of size 0 and 1 are never written past their size.
        char reply[4] = {'#', '#', '#', '#'};
        // The reply does not fit, yet the command succeeds. Size 0 leaves the buffer alone; size 1
        // leaves room for the ending zero only, so the second # stays.
        EXPECT_EQ(mciSendString("status ding length", reply, 0, nullptr), 0u);
        EXPECT_EQ(reply[0], '#');
        EXPECT_EQ(mciSendString("status ding length", reply, 1, nullptr), 0u);
        EXPECT_EQ(reply[0], '\0');
        EXPECT_EQ(reply[1], '#');
        char small[2];
        // Here size 0 is a failure, while size 1 succeeds with an empty text.
        EXPECT_FALSE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, small, 0));
        EXPECT_TRUE(mciGetErrorString(MCIERR_FILE_NOT_FOUND, small, 1));
        EXPECT_EQ(small[0], '\0');

        // Notify without a window: the play ends quietly.
        EXPECT_EQ(mciSendString("play ding notify", nullptr, 0, nullptr), 0u);
        // 500 ms is longer than the 400 ms sound, so the play has ended on the virtual clock
        // before the status is asked.
        Sleep(500);
        EXPECT_EQ(mciSendString("status ding mode", reply, sizeof reply, nullptr), 0u);
        EXPECT_EQ(mciSendString("close ding", nullptr, 0, nullptr), 0u);
        return 0;
    }));
    EXPECT_TRUE(scenario.ended());
}

TEST(Mci, AStoppedPlayNoLongerMovesTheClock) {
    platform::Scenario scenario(withDing());
    ASSERT_TRUE(scenario.start([] {
        HWND hwnd = hosts_test::createRecorder();
        mciSendString("open ding.wav alias ding", nullptr, 0, nullptr);
        mciSendString("play ding notify", nullptr, 0, hwnd);
        // The stop follows the play at once, so the notice to the window reports an abort and not
        // a finished sound.
        mciSendString("stop ding", nullptr, 0, nullptr);
        return hosts_test::pumpUntilQuit();
    }));
    // Idle at once, with the clock where the stop left it; the window heard of the abort.
    EXPECT_FALSE(scenario.ended());
    // Had the play still been pending, the clock could have run on towards its end at 400 ms; it
    // stays below a single 55 ms tick.
    EXPECT_LT(scenario.now(), 55u);
    bool aborted = false;
    for (const auto& s : hosts_test::seen())
        aborted = aborted || (s.message == MM_MCINOTIFY && s.wParam == MCI_NOTIFY_ABORTED);
    EXPECT_TRUE(aborted);
}

TEST(Beep, MessageBeepIsTracedAndSounded) {
    platform::Scenario scenario;
    // No program is started; the calls come from the test itself. Each beep leaves two trace
    // lines, one for the beep and one for its tone.
    MessageBeep(0);
    MessageBeep(0x10);
    EXPECT_EQ(scenario.traceMatching("sound: beep").size(), 2u);
    EXPECT_EQ(scenario.traceMatching("sound: tone").size(), 2u);
}

} // namespace
