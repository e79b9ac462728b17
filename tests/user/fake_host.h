// A small host for the window manager's tests: a queue of host events, a clock the test sets,
// and a record of what the window manager asked of it.
#pragma once

#include "platform/host.h"

#include <deque>
#include <functional>
#include <vector>

namespace usertest {

class FakeHost : public platform::Host {
  public:
    std::deque<platform::HostEvent> events;
    std::uint64_t clock = 1000;
    int waits = 0;
    std::vector<std::uint32_t> waitTimeouts;
    int presents = 0;
    bool advanceOnWait = false;            // a wait lets the clock run to its timeout
    std::function<void(FakeHost&)> onWait; // runs at every wait, as a test driver would
    platform::CursorShape cursor = platform::CursorShape::Arrow;
    bool cursorVisible = true;

    bool open(int, int, int) override { return true; }
    void close() override {}
    bool pollEvent(platform::HostEvent& out) override {
        if (events.empty())
            return false;
        out = events.front();
        events.pop_front();
        return true;
    }
    bool waitEvent(platform::HostEvent& out, std::uint32_t timeoutMs) override {
        ++waits;
        waitTimeouts.push_back(timeoutMs);
        if (onWait)
            onWait(*this);
        if (pollEvent(out))
            return true;
        if (advanceOnWait)
            clock += timeoutMs;
        return false;
    }
    void present(std::span<const RECT>) override { ++presents; }
    std::uint64_t milliseconds() override { return clock; }
    void sleep(std::uint32_t ms) override { clock += ms; }
    platform::LocalTime localTime() override { return {}; }
    void setCursor(platform::CursorShape shape, bool visible) override {
        cursor = shape;
        cursorVisible = visible;
    }
    bool hasPointer() override { return true; }
    std::uint64_t freeMemory() override { return 16u << 20; }
    bool playSound(const platform::Sound&) override { return false; }
    bool soundPlaying() override { return false; }
    void stopSound() override {}
    void tone(int, std::uint32_t) override {}
    bool setClipboardText(const std::string&) override { return false; }
    std::optional<std::string> clipboardText() override { return std::nullopt; }
};

} // namespace usertest
