#include "headless_host.h"

#include "platform/screen.h"
#include "platform/trace.h"
#include "win/kernel.h"

#if __has_include("platform/png.h")
#include "platform/png.h"
#define HEADLESS_HAS_PNG 1
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono;

// A program that reads the clock in a loop without ever waiting would never see it move;
// after this many reads in a row the clock creeps on by a millisecond per read.
constexpr std::uint64_t SPIN_READS = 100000;

std::int64_t civilMs(const LocalTime& t) {
    sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                  std::chrono::day{static_cast<unsigned>(t.day)}};
    auto ms = day.time_since_epoch() + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
              milliseconds{t.millisecond};
    return duration_cast<milliseconds>(ms).count();
}

LocalTime fromCivilMs(std::int64_t ms) {
    sys_time<milliseconds> at{milliseconds{ms}};
    sys_days day = floor<days>(at);
    year_month_day ymd{day};
    hh_mm_ss hms{at - day};
    LocalTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    t.hour = static_cast<int>(hms.hours().count());
    t.minute = static_cast<int>(hms.minutes().count());
    t.second = static_cast<int>(hms.seconds().count());
    t.millisecond = static_cast<int>(hms.subseconds().count());
    return t;
}

} // namespace

HeadlessHost::HeadlessHost(std::string screenshotPath, const LocalTime& start)
    : screenshot_(std::move(screenshotPath)) {
    setStartTime(start);
}

bool HeadlessHost::open(int, int, int) {
    return true;
}
void HeadlessHost::close() {}

bool HeadlessHost::pollEvent(HostEvent& out) {
    runPollHooks();
    if (inputCount_.load(std::memory_order_acquire) == 0)
        return false;
    std::lock_guard guard(inputLock_);
    if (input_.empty())
        return false;
    out = input_.front();
    input_.pop_front();
    countInput();
    return true;
}

bool HeadlessHost::waitEvent(HostEvent& out, std::uint32_t timeoutMs) {
    readsWithoutWait_ = 0;
    if (runPollHooks())
        return false;
    if (pollEvent(out))
        return true;
    // The end of a sound that was stopped is no longer a reason to move the clock.
    for (auto d = nextDeadline(); d && std::erase(stoppedSoundEnds_, *d) > 0; d = nextDeadline())
        takeDeadlineDue(*d);
    // A platform deadline (a sound's end) or input the test timed moves the clock instead of
    // making the program idle.
    std::optional<std::uint64_t> deadline = nextDeadline();
    if (auto typed = nextTimedInput(); typed && (!deadline || *typed < *deadline))
        deadline = typed;
    if (deadline) {
        std::uint64_t step =
            *deadline > now_ ? std::min<std::uint64_t>(timeoutMs, *deadline - now_) : 0;
        moveClock(now_ + step);
        runPollHooks();
        return false;
    }
    idle();
    return pollEvent(out);
}

void HeadlessHost::idle() {
    if (driver_) {
        driver_->yieldToTest();
        return;
    }
    if (!screenshot_.empty()) {
        errno = 0;
#ifdef HEADLESS_HAS_PNG
        bool written = writePng(screen().surface, screenshot_);
#else
        bool written = false;
#endif
        if (!written) {
            int error = errno;
            std::fprintf(stderr, "%s: cannot write the screenshot %s%s%s\n",
                         program_invocation_short_name, screenshot_.c_str(), error ? ": " : "",
                         error ? std::strerror(error) : "");
        }
        ExitProcess(written ? 0 : 2);
    }
    // Plain --headless: nothing drives the program, so idle passes in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(55));
    moveClock(now_ + 55);
}

void HeadlessHost::present(std::span<const RECT>) {}

std::uint64_t HeadlessHost::milliseconds() {
    if (++readsWithoutWait_ > SPIN_READS)
        moveClock(now_ + 1);
    return now_;
}

void HeadlessHost::sleep(std::uint32_t ms) {
    readsWithoutWait_ = 0;
    moveClock(now_ + ms);
}

// Read through milliseconds() so that a loop on the time of day counts as spinning too.
LocalTime HeadlessHost::localTime() {
    return fromCivilMs(startMs_ + static_cast<std::int64_t>(milliseconds()));
}

void HeadlessHost::moveClock(std::uint64_t to) {
    if (to > now_)
        now_ = to;
    while (takeDeadlineDue(now_)) {
    }
    if (timedCount_.load(std::memory_order_acquire) == 0)
        return;
    std::lock_guard guard(inputLock_);
    auto due = timedInput_.upper_bound(now_);
    for (auto it = timedInput_.begin(); it != due; ++it)
        input_.push_back(it->second);
    timedInput_.erase(timedInput_.begin(), due);
    countInput();
}

std::optional<std::uint64_t> HeadlessHost::nextTimedInput() {
    std::lock_guard guard(inputLock_);
    if (timedInput_.empty())
        return std::nullopt;
    return timedInput_.begin()->first;
}

void HeadlessHost::advanceClock(std::uint64_t ms) {
    moveClock(now_ + ms);
}

void HeadlessHost::setStartTime(const LocalTime& start) {
    startMs_ = civilMs(start) - static_cast<std::int64_t>(now_);
}

void HeadlessHost::inject(const HostEvent& event) {
    std::lock_guard guard(inputLock_);
    input_.push_back(event);
    if (!input_.back().time)
        input_.back().time = now_;
    countInput();
}

void HeadlessHost::injectAt(std::uint64_t atMs, const HostEvent& event) {
    if (atMs <= now_) {
        inject(event);
        return;
    }
    std::lock_guard guard(inputLock_);
    HostEvent timed = event;
    timed.time = atMs;
    timedInput_.emplace(atMs, timed);
    countInput();
}

void HeadlessHost::setCursor(CursorShape, bool) {}
bool HeadlessHost::hasPointer() {
    return pointer_;
}
std::uint64_t HeadlessHost::freeMemory() {
    return freeMemory_;
}

bool HeadlessHost::playSound(const Sound& sound) {
    soundEnd_ = now_ + sound.durationMs();
    addDeadline(soundEnd_);
    return true;
}

bool HeadlessHost::soundPlaying() {
    return now_ < soundEnd_;
}
void HeadlessHost::stopSound() {
    if (soundEnd_ > now_)
        stoppedSoundEnds_.push_back(soundEnd_);
    soundEnd_ = now_;
}

void HeadlessHost::tone(int hz, std::uint32_t ms) {
    if (traceOn(TraceChannel::Sound))
        traceWrite(TraceChannel::Sound,
                   "tone " + std::to_string(hz) + " Hz " + std::to_string(ms) + " ms");
}

bool HeadlessHost::setClipboardText(const std::string& ansi) {
    clipboard_ = ansi;
    return true;
}

std::optional<std::string> HeadlessHost::clipboardText() {
    return clipboard_;
}

bool HeadlessHost::startProgram(const std::vector<std::string>& argv, const std::string& folder) {
    std::string line = folder + ":";
    for (const std::string& a : argv)
        line += " " + a;
    started_.push_back(line);
    return true;
}

std::unique_ptr<Host> createHeadlessHost(const std::string& screenshotPath,
                                         const LocalTime& start) {
    return std::make_unique<HeadlessHost>(screenshotPath, start);
}

} // namespace platform
