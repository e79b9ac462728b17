// The host without a display: a virtual clock, input from the test, silent but timed sound.
#pragma once

#include "driver.h"

#include "platform/host.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace platform {

class HeadlessHost final : public Host {
  public:
    // The clock of a scenario starts where its setup says; of a run, where the options say.
    explicit HeadlessHost(std::string screenshotPath = {},
                          const LocalTime& start = LocalTime{1997, 1, 5, 0, 9, 5, 3, 0});

    bool open(int width, int height, int scale) override;
    void close() override;
    bool pollEvent(HostEvent& out) override;
    bool waitEvent(HostEvent& out, std::uint32_t timeoutMs) override;
    void present(std::span<const RECT> dirty) override;
    std::uint64_t milliseconds() override;
    std::uint64_t traceMilliseconds() override { return now_; }
    void sleep(std::uint32_t ms) override;
    LocalTime localTime() override;
    void setCursor(CursorShape shape, bool visible) override;
    bool hasPointer() override;
    std::uint64_t freeMemory() override;
    bool playSound(const Sound& sound) override;
    bool soundPlaying() override;
    void stopSound() override;
    void tone(int hz, std::uint32_t ms) override;
    bool setClipboardText(const std::string& ansi) override;
    std::optional<std::string> clipboardText() override;
    bool startProgram(const std::vector<std::string>& argv, const std::string& folder) override;

    // The test's side.
    void attachDriver(Driver* driver) { driver_ = driver; }
    void inject(const HostEvent& event);
    // Input that arrives when the clock reaches atMs, also while the program holds the screen
    // (sleeps): until then the program is not idle, its clock moves on towards it.
    void injectAt(std::uint64_t atMs, const HostEvent& event);
    void advanceClock(std::uint64_t ms);
    void setStartTime(const LocalTime& start);
    void setPointer(bool present) { pointer_ = present; }
    void setFreeMemory(std::uint64_t bytes) { freeMemory_ = bytes; }
    std::vector<std::string> startedPrograms() const { return started_; }

  private:
    void moveClock(std::uint64_t to);
    std::optional<std::uint64_t> nextTimedInput();
    void idle();

    Driver* driver_ = nullptr;
    std::string screenshot_;
    std::mutex inputLock_;
    std::deque<HostEvent> input_;
    std::multimap<std::uint64_t, HostEvent> timedInput_; // by arrival time, in order given
    // Their sizes, written under the lock: a program polling while nothing was injected (a
    // pause checking its keys every tick) does not take the lock.
    std::atomic<std::size_t> inputCount_ = 0;
    std::atomic<std::size_t> timedCount_ = 0;
    void countInput() {
        inputCount_.store(input_.size(), std::memory_order_release);
        timedCount_.store(timedInput_.size(), std::memory_order_release);
    }
    std::uint64_t now_ = 0;
    std::int64_t startMs_ = 0; // the start time as milliseconds of the civil calendar
    std::uint64_t readsWithoutWait_ = 0;
    std::uint64_t soundEnd_ = 0;
    std::vector<std::uint64_t> stoppedSoundEnds_;
    bool pointer_ = true;
    std::uint64_t freeMemory_ = 16ull * 1024 * 1024;
    std::optional<std::string> clipboard_;
    std::vector<std::string> started_;
};

} // namespace platform
