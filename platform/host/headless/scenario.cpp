// The test driver: the program on its own thread, the test on the caller's, taking turns.
#include "platform/scenario.h"

#include "driver.h"
#include "headless_host.h"

#include "platform/screen.h"
#include "platform/trace.h"
#include "win/bios.h"
#include "win/kernel.h"

#if __has_include("platform/png.h")
#include "platform/png.h"
#define SCENARIO_HAS_PNG 1
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace platform {

struct Scenario::State {
    ScenarioSetup setup;
    std::filesystem::path root;  // temporary; holds the C: folder and the printer capture
    std::filesystem::path drive; // root / "c"
    std::string lpt1;            // the capture file of "lpt1:", or empty
    HeadlessHost* host = nullptr;
    Driver driver;
    std::thread program;
    std::string startError;
};

namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("scenario: mkdtemp");
        std::abort();
    }
    return pattern;
}

constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
              VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20;

struct KeyOf {
    int vk = 0;
    bool shift = false;
};

// The key of a US keyboard that types this byte; none for bytes beyond ASCII.
KeyOf keyOf(unsigned char c) {
    if (c >= 'a' && c <= 'z')
        return {c - 'a' + 'A', false};
    if (c >= 'A' && c <= 'Z')
        return {c, true};
    if (c >= '0' && c <= '9')
        return {c, false};
    switch (c) {
    case ' ':
        return {VK_SPACE, false};
    case '\r':
    case '\n':
        return {VK_RETURN, false};
    case '\t':
        return {VK_TAB, false};
    case '\b':
        return {VK_BACK, false};
    case 27:
        return {VK_ESCAPE, false};
    }
    static constexpr struct {
        char plain, shifted;
        int vk;
    } oem[] = {{';', ':', 0xBA},  {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD},
               {'.', '>', 0xBE},  {'/', '?', 0xBF}, {'`', '~', 0xC0}, {'[', '{', 0xDB},
               {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE}};
    for (const auto& k : oem) {
        if (c == static_cast<unsigned char>(k.plain))
            return {k.vk, false};
        if (c == static_cast<unsigned char>(k.shifted))
            return {k.vk, true};
    }
    static constexpr char shiftedDigits[] = ")!@#$%^&*(";
    for (int d = 0; d < 10; ++d)
        if (c == static_cast<unsigned char>(shiftedDigits[d]))
            return {'0' + d, true};
    return {};
}

HostEvent keyEvent(HostEventType type, int vk, unsigned mods) {
    HostEvent e;
    e.type = type;
    e.vk = vk;
    e.mods = mods;
    return e;
}

// A key down, the character and the key up per byte, with Shift around those that need it.
std::vector<HostEvent> typedEvents(std::string_view ansi) {
    std::vector<HostEvent> events;
    for (char c : ansi) {
        auto byte = static_cast<unsigned char>(c == '\n' ? '\r' : c);
        KeyOf k = keyOf(byte);
        unsigned mods = k.shift ? unsigned{ModShift} : 0u;
        if (k.shift)
            events.push_back(keyEvent(HostEventType::KeyDown, VK_SHIFT, mods));
        if (k.vk)
            events.push_back(keyEvent(HostEventType::KeyDown, k.vk, mods));
        HostEvent ch;
        ch.type = HostEventType::Char;
        ch.ch = byte;
        ch.mods = mods;
        events.push_back(ch);
        if (k.vk)
            events.push_back(keyEvent(HostEventType::KeyUp, k.vk, mods));
        if (k.shift)
            events.push_back(keyEvent(HostEventType::KeyUp, VK_SHIFT, 0));
    }
    return events;
}

HostEvent mouseEvent(HostEventType type, int x, int y, int button) {
    HostEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

} // namespace

Scenario::Scenario(ScenarioSetup setup) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.setup = std::move(setup);
    s.root = makeTemporaryFolder();
    s.drive = s.root / "c";
    std::filesystem::create_directory(s.drive);
    for (const auto& file : s.setup.files) {
        std::error_code ec;
        std::filesystem::copy_file(file, s.drive / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec)
            std::fprintf(stderr, "scenario: cannot copy %s: %s\n", file.c_str(),
                         ec.message().c_str());
    }
    // The DOS view takes the process's folder as the current one: C:\.
    std::filesystem::current_path(s.drive);

    auto host = std::make_unique<HeadlessHost>();
    s.host = host.get();
    s.host->setStartTime(s.setup.start);
    s.host->setFreeMemory(s.setup.freeMemory);
    s.host->setPointer(s.setup.mouse);
    s.host->attachDriver(&s.driver);
    setHost(std::move(host));
    // PLATFORM_TRACE still prints while a test is being looked into.
    std::string traceWarning, traceError;
    if (!traceConfigure(traceWarning, traceError) || !traceWarning.empty())
        std::fprintf(stderr, "%s%s\n", traceError.c_str(), traceWarning.c_str());
    traceEnable(s.setup.traceChannels);
    traceClear(); // lines of an earlier scenario in this process are not this one's
    if (s.setup.lpt1Capture)
        s.lpt1 = (s.root / "lpt1.out").string();
    setLptCapture(s.lpt1);
    std::string cups =
        s.setup.cupsServer.empty() ? (s.root / "no-cups.sock").string() : s.setup.cupsServer;
    setenv("CUPS_SERVER", cups.c_str(), 1);
}

Scenario::~Scenario() {
    State& s = *state_;
    if (s.program.joinable()) {
        s.driver.cancel();
        s.program.join();
    }
    // The host outlives the scenario (the platform owns it); it must not reach our driver.
    if (hostInstalled() && &host() == s.host)
        s.host->attachDriver(nullptr);
    std::error_code ec;
    std::filesystem::current_path(s.root.parent_path(), ec);
    std::filesystem::remove_all(s.root, ec);
}

const std::filesystem::path& Scenario::folder() const {
    return state_->drive;
}

bool Scenario::start(WinMainProc entry, std::string commandLine) {
    return start([entry, commandLine]() mutable {
        return entry(GetModuleHandle(nullptr), nullptr, commandLine.data(), 1);
    });
}

bool Scenario::start(std::function<int()> entry) {
    State& s = *state_;
    if (s.program.joinable())
        return false;
    Options options;
    options.screenWidth = s.setup.screenWidth;
    options.screenHeight = s.setup.screenHeight;
    options.headless = true;
    options.drives.push_back("C=" + s.drive.string());
    options.drives.insert(options.drives.end(), s.setup.drives.begin(), s.setup.drives.end());
    options.lpt1 = s.lpt1;
    s.driver.runProgram([&s, options, entry = std::move(entry)] {
        s.program = std::thread([&s, options, entry] {
            int code = -1;
            try {
                std::string error;
                if (startPlatform(options, error)) {
                    code = runEntry(entry, true);
                    endPlatform();
                } else {
                    s.startError = error.empty() ? "the platform did not start" : error;
                }
            } catch (const ProgramEnd& end) {
                code = end.code; // cancelled by the driver's end
            } catch (const std::exception& e) {
                s.startError = std::string("the program failed: ") + e.what();
            }
            s.driver.programEnded(code);
        });
    });
    return s.startError.empty();
}

const std::string& Scenario::startError() const {
    return state_->startError;
}

void Scenario::runUntilIdle() {
    // Before the start, or with no program at all, only the clock moves.
    if (state_->program.joinable())
        state_->driver.runProgram();
}

void Scenario::advance(std::uint32_t ms) {
    state_->host->advanceClock(ms);
    runUntilIdle();
}

void Scenario::runFor(std::uint32_t ms) {
    constexpr std::uint32_t tick = 55;
    while (ms > 0 && !ended()) {
        std::uint32_t step = std::min(ms, tick);
        advance(step);
        ms -= step;
    }
}

std::uint64_t Scenario::now() const {
    return state_->host->milliseconds();
}

void Scenario::inject(const HostEvent& event) {
    state_->host->inject(event);
}

void Scenario::keyDown(int vk, unsigned mods) {
    inject(keyEvent(HostEventType::KeyDown, vk, mods));
    runUntilIdle();
}

void Scenario::keyUp(int vk, unsigned mods) {
    inject(keyEvent(HostEventType::KeyUp, vk, mods));
    runUntilIdle();
}

void Scenario::key(int vk, unsigned mods) {
    inject(keyEvent(HostEventType::KeyDown, vk, mods));
    inject(keyEvent(HostEventType::KeyUp, vk, mods));
    runUntilIdle();
}

void Scenario::type(std::string_view ansi) {
    for (const HostEvent& e : typedEvents(ansi))
        inject(e);
    runUntilIdle();
}

void Scenario::typeAt(std::uint64_t atMs, std::string_view ansi) {
    for (const HostEvent& e : typedEvents(ansi))
        state_->host->injectAt(atMs, e);
}

void Scenario::alt(int vk) {
    inject(keyEvent(HostEventType::KeyDown, VK_MENU, ModAlt));
    inject(keyEvent(HostEventType::KeyDown, vk, ModAlt));
    inject(keyEvent(HostEventType::KeyUp, vk, ModAlt));
    inject(keyEvent(HostEventType::KeyUp, VK_MENU, 0));
    runUntilIdle();
}

void Scenario::ctrl(int vk) {
    inject(keyEvent(HostEventType::KeyDown, VK_CONTROL, ModCtrl));
    inject(keyEvent(HostEventType::KeyDown, vk, ModCtrl));
    if (vk >= 'A' && vk <= 'Z') {
        HostEvent ch;
        ch.type = HostEventType::Char;
        ch.ch = vk - 'A' + 1;
        ch.mods = ModCtrl;
        inject(ch);
    }
    inject(keyEvent(HostEventType::KeyUp, vk, ModCtrl));
    inject(keyEvent(HostEventType::KeyUp, VK_CONTROL, 0));
    runUntilIdle();
}

void Scenario::mouseMove(int x, int y) {
    inject(mouseEvent(HostEventType::MouseMove, x, y, 0));
    runUntilIdle();
}

static void pressAndRelease(Scenario& s, int x, int y, int button) {
    s.inject(mouseEvent(HostEventType::MouseMove, x, y, 0));
    s.inject(mouseEvent(HostEventType::ButtonDown, x, y, button));
    s.inject(mouseEvent(HostEventType::ButtonUp, x, y, button));
}

void Scenario::click(int x, int y) {
    pressAndRelease(*this, x, y, 1);
    runUntilIdle();
}

void Scenario::rightClick(int x, int y) {
    pressAndRelease(*this, x, y, 2);
    runUntilIdle();
}

void Scenario::doubleClick(int x, int y) {
    pressAndRelease(*this, x, y, 1);
    inject(mouseEvent(HostEventType::ButtonDown, x, y, 1));
    inject(mouseEvent(HostEventType::ButtonUp, x, y, 1));
    runUntilIdle();
}

void Scenario::drag(int x1, int y1, int x2, int y2) {
    inject(mouseEvent(HostEventType::MouseMove, x1, y1, 0));
    inject(mouseEvent(HostEventType::ButtonDown, x1, y1, 1));
    constexpr int steps = 4;
    for (int i = 1; i <= steps; ++i)
        inject(mouseEvent(HostEventType::MouseMove, x1 + (x2 - x1) * i / steps,
                          y1 + (y2 - y1) * i / steps, 0));
    inject(mouseEvent(HostEventType::ButtonUp, x2, y2, 1));
    runUntilIdle();
}

void Scenario::closeRequest() {
    HostEvent e;
    e.type = HostEventType::Quit;
    inject(e);
    runUntilIdle();
}

void Scenario::setClipboard(const std::string& ansi) {
    state_->host->setClipboardText(ansi);
}

bool Scenario::ended() const {
    return state_->driver.ended();
}
int Scenario::exitCode() const {
    return state_->driver.exitCode();
}

bool Scenario::screenshot(const std::filesystem::path& png) const {
#ifdef SCENARIO_HAS_PNG
    return writePng(screen().surface, png.string());
#else
    (void)png;
    return false;
#endif
}

std::uint32_t Scenario::pixel(int x, int y) const {
    const Surface& s = screen().surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return 0xFFFFFFFF;
    return s.at(x, y);
}

std::vector<std::string> Scenario::trace() const {
    return traceLines();
}
std::vector<std::string> Scenario::timedTrace() const {
    return traceTimedLines();
}
void Scenario::clearTrace() {
    traceClear();
}

std::vector<std::string> Scenario::traceMatching(std::string_view text) const {
    std::vector<std::string> out;
    for (std::string& line : traceLines())
        if (line.find(text) != std::string::npos)
            out.push_back(std::move(line));
    return out;
}

std::optional<std::string> Scenario::clipboard() const {
    return state_->host->clipboardText();
}

std::string Scenario::printedToLpt() const {
    std::ifstream in(state_->root / "lpt1.out", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::string> Scenario::startedPrograms() const {
    return state_->host->startedPrograms();
}

} // namespace platform
