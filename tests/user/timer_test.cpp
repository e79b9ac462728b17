// Timers on the 55 ms tick of the platform, under the test's clock.
#include "user_fixture.h"

using namespace usertest;

namespace {

class TimerTest : public UserTest {
  protected:
    // Takes the timer messages due at the present clock without dispatching them, and returns how
    // many there were. Time moves when the test changes host->clock.
    int timersNow(HWND w) {
        int n = 0;
        MSG m;
        while (PeekMessage(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE))
            ++n;
        return n;
    }
};

TEST_F(TimerTest, TenMillisecondsTickEveryFiftyFive) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    ASSERT_NE(SetTimer(w, 1, 10, nullptr), 0u);
    int total = 0;
    std::vector<std::uint64_t> at;
    // 110 steps of 5 ms make 550 ms, which is ten ticks of 55. Since 5 divides 55, each tick falls
    // exactly on a step and the distance between two messages can be compared exactly.
    for (int ms = 0; ms < 550; ms += 5) {
        host->clock += 5;
        int n = timersNow(w);
        total += n;
        if (n)
            at.push_back(host->clock);
    }
    EXPECT_EQ(total, 10);
    ASSERT_GE(at.size(), 2u);
    EXPECT_EQ(at[1] - at[0], 55u);
}

// The period asked for and the time after which the first message must come, both in milliseconds.
struct Rounding {
    UINT requested;
    std::uint64_t firstAfter;
};

class TimerRounding : public TimerTest, public ::testing::WithParamInterface<Rounding> {};

TEST_P(TimerRounding, PeriodIsAWholeNumberOfTicks) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    SetTimer(w, 1, GetParam().requested, nullptr);
    // Stops one millisecond short to show that nothing comes early, then the last millisecond must
    // bring the message.
    host->clock += GetParam().firstAfter - 1;
    EXPECT_EQ(timersNow(w), 0);
    host->clock += 1;
    EXPECT_EQ(timersNow(w), 1);
}

// Periods round up to whole ticks: 56 needs two, so 110, and 1000 / 55 is a little over 18, so 19
// ticks or 1045.
INSTANTIATE_TEST_SUITE_P(Periods, TimerRounding,
                         ::testing::Values(Rounding{1, 55}, Rounding{10, 55}, Rounding{55, 55},
                                           Rounding{56, 110}, Rounding{1000, 1045}),
                         [](const ::testing::TestParamInfo<Rounding>& i) {
                             return "Ask" + std::to_string(i.param.requested) + "Get" +
                                    std::to_string(i.param.firstAfter);
                         });

TEST_F(TimerTest, LateTimerGivesOneMessage) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    SetTimer(w, 1, 10, nullptr);
    // More than 36 periods pass unread, but missed ticks do not pile up: one message comes, and
    // the next needs a further tick.
    host->clock += 2000;
    EXPECT_EQ(timersNow(w), 1);
    EXPECT_EQ(timersNow(w), 0);
    host->clock += 55;
    EXPECT_EQ(timersNow(w), 1);
}

TEST_F(TimerTest, NoRemoveLeavesTheTimerDue) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    SetTimer(w, 4, 55, nullptr);
    host->clock += 55;
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, w, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 4u);
    EXPECT_EQ(timersNow(w), 1);
}

TEST_F(TimerTest, KillTimerStopsIt) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    SetTimer(w, 1, 55, nullptr);
    EXPECT_TRUE(KillTimer(w, 1));
    // The first call removed the timer, so there is nothing left to kill and the result is FALSE.
    EXPECT_FALSE(KillTimer(w, 1));
    host->clock += 500;
    EXPECT_EQ(timersNow(w), 0);
}

// Kept outside the test because a timer procedure is a plain function pointer and cannot capture
// local variables.
int procCalls = 0;
UINT procId = 0;
void onTimer(HWND, UINT, UINT id, DWORD) {
    ++procCalls;
    procId = id;
}

TEST_F(TimerTest, TimerProcIsCalledByDispatch) {
    // With no window the id passed in is ignored and a new one is returned, which the procedure
    // must later receive. The 100 ms period rounds up to two ticks, hence the clock step of 110.
    UINT_PTR id = SetTimer(nullptr, 0, 100, onTimer);
    ASSERT_NE(id, 0u);
    host->clock += 110;
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TIMER);
    // Taking the message does not run the procedure. DispatchMessage calls it, and does so in
    // place of a window procedure.
    DispatchMessage(&m);
    EXPECT_EQ(procCalls, 1);
    EXPECT_EQ(procId, id);
}

TEST_F(TimerTest, DestroyedWindowLosesItsTimers) {
    HWND w = make(WS_OVERLAPPED, {0, 0, 100, 100});
    SetTimer(w, 1, 55, nullptr);
    DestroyWindow(w);
    host->clock += 100;
    MSG m;
    // The search is not tied to the destroyed window, so a timer message left over for it would
    // still be found.
    EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

} // namespace
