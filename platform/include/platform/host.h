// What a host (the real SDL window, or the headless test host) gives the platform:
// input, the clock, presenting the virtual screen, cursor, audio, clipboard.
// The window manager only talks to this interface; no other code asks which host runs.
#pragma once

#include "win/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Surface;

enum class HostEventType { KeyDown, KeyUp, Char, MouseMove, ButtonDown, ButtonUp, Wheel, Quit };

enum HostModifier : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

struct HostEvent {
    HostEventType type = HostEventType::MouseMove;
    int vk = 0;        // KeyDown/KeyUp: Windows virtual-key code (VK_*)
    int ch = 0;        // Char: Windows-1252 byte 1..255
    int x = 0, y = 0;  // mouse: virtual-screen pixels
    int button = 0;    // 1 left, 2 right, 3 middle
    int wheel = 0;     // Wheel: +1 up, -1 down
    unsigned mods = 0; // HostModifier bits held at the time
    bool repeat = false;
    // When the host saw it, on its milliseconds() clock; unset: when the platform routes it.
    // Input routed late (after a hold) keeps its own time, so that a double click stays one.
    std::optional<std::uint64_t> time;
};

struct LocalTime {
    int year = 1997, month = 1, day = 1; // month 1..12
    int dayOfWeek = 0;                   // 0 = Sunday
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

enum class CursorShape { Arrow, Wait, IBeam, SizeWE, SizeNS, SizeNWSE, SizeNESW, Cross, Hand };

// One buffer of 16-bit signed PCM, mono or stereo.
struct Sound {
    int rate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::uint32_t durationMs() const {
        return rate > 0 && channels > 0
                   ? static_cast<std::uint32_t>(samples.size() * 1000ull / channels / rate)
                   : 0;
    }
};

class Host {
  public:
    virtual ~Host() = default;

    // Opens the display for a virtual screen of width x height pixels shown `scale` times
    // (0: as large as fits). False with the reason in openError().
    virtual bool open(int width, int height, int scale) = 0;
    virtual std::string openError() const { return "cannot open the display"; }
    virtual void close() = 0;

    // Takes the next host event without waiting.
    virtual bool pollEvent(HostEvent& out) = 0;
    // Waits at most timeoutMs for an event. Reaching this with nothing to do is what the
    // headless host calls idle: it hands control to the test driver there.
    virtual bool waitEvent(HostEvent& out, std::uint32_t timeoutMs) = 0;
    // Shows the changed rectangles of screen() on the display.
    virtual void present(std::span<const RECT> dirty) = 0;

    // Monotonic milliseconds since the platform started (virtual on the headless host).
    virtual std::uint64_t milliseconds() = 0;
    // The same for a trace line: reading it is not the program looking at the clock.
    virtual std::uint64_t traceMilliseconds() { return milliseconds(); }
    // Blocks without taking messages; input that arrives meanwhile stays queued and the
    // display is kept alive.
    virtual void sleep(std::uint32_t ms) = 0;
    virtual LocalTime localTime() = 0;

    // The host's own window: its title (Windows-1252) and icon (a mask byte per pixel,
    // non-zero where opaque). A host without a window of its own ignores them.
    virtual void setWindowTitle(const std::string& ansi) { (void)ansi; }
    virtual void setWindowIcon(const Surface& pixels, std::span<const std::uint8_t> opaque) {
        (void)pixels;
        (void)opaque;
    }

    virtual void setCursor(CursorShape shape, bool visible) = 0;
    virtual bool hasPointer() = 0;
    virtual std::uint64_t freeMemory() = 0;

    // Sound: false when it could not start. Without a device playback is silent but the
    // sound still lasts its length. The completion is reported through soundPlaying().
    virtual bool playSound(const Sound& sound) = 0;
    virtual bool soundPlaying() = 0;
    virtual void stopSound() = 0;
    virtual void tone(int hz, std::uint32_t ms) = 0; // PC speaker

    virtual bool setClipboardText(const std::string& ansi) = 0;
    virtual std::optional<std::string> clipboardText() = 0;

    // Starts a host program in a host folder without waiting (WinExec). The headless host
    // only records it.
    virtual bool startProgram(const std::vector<std::string>& argv, const std::string& folder) {
        (void)argv;
        (void)folder;
        return false;
    }
};

Host& host();
void setHost(std::unique_ptr<Host> h);
bool hostInstalled();

// A one-shot deadline of the platform (a sound's end): the headless host moves its virtual
// clock to the earliest one instead of calling the program idle. Periodic timers are not
// deadlines: under the headless host they run only as far as the test advances the clock.
void addDeadline(std::uint64_t atMs);
std::optional<std::uint64_t> takeDeadlineDue(std::uint64_t nowMs);
std::optional<std::uint64_t> nextDeadline();

// Platform work that runs while the program polls (a sound's end notification). Both hosts
// call runPollHooks() in pollEvent and waitEvent; a hook returns true when it posted something,
// and waitEvent then returns at once so that PeekMessage finds it.
void addPollHook(std::function<bool()> hook);
bool runPollHooks();

// The two hosts. The kernel picks one from the command line.
std::unique_ptr<Host> createSdlHost();
// Without a test driver: in screenshot mode the first idle writes the PNG and ends the
// process with 0; otherwise idle waits in real time. The clock starts at `start`.
std::unique_ptr<Host> createHeadlessHost(const std::string& screenshotPath, const LocalTime& start);

} // namespace platform
