// The SDL host on SDL's own display-less video driver: input translation, integer scaling,
// presenting changed rectangles, the 1252 text conversion.
#include "ansi.h"

#include "platform/host.h"
#include "platform/screen.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::HostEvent;
using platform::HostEventType;

class SdlHostTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host = platform::createSdlHost();
        ASSERT_TRUE(host->open(320, 200, 2)) << SDL_GetError();
        platform::screen().create(320, 200);
    }
    void TearDown() override { host->close(); }

    std::vector<HostEvent> drain() {
        std::vector<HostEvent> out;
        HostEvent e;
        while (host->pollEvent(e))
            out.push_back(e);
        return out;
    }

    static void pushKey(SDL_Keycode key, SDL_Keymod mods) {
        SDL_SetModState(mods);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = static_cast<Uint16>(mods);
        SDL_PushEvent(&e);
    }

    static void pushText(const char* utf8, SDL_Keymod mods = KMOD_NONE) {
        SDL_SetModState(mods);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }

    std::unique_ptr<platform::Host> host;
};

std::vector<int> charsOf(const std::vector<HostEvent>& events) {
    std::vector<int> out;
    for (const auto& e : events)
        if (e.type == HostEventType::Char)
            out.push_back(e.ch);
    return out;
}

TEST_F(SdlHostTest, KeysBecomeVirtualKeyCodes) {
    const struct {
        SDL_Keycode key;
        int vk;
    } cases[] = {{SDLK_a, 'A'},     {SDLK_7, '7'},      {SDLK_F1, 0x70},       {SDLK_F12, 0x7B},
                 {SDLK_LEFT, 0x25}, {SDLK_HOME, 0x24},  {SDLK_PAGEDOWN, 0x22}, {SDLK_DELETE, 0x2E},
                 {SDLK_LALT, 0x12}, {SDLK_PERIOD, 0xBE}};
    for (const auto& c : cases) {
        pushKey(c.key, KMOD_NONE);
        auto events = drain();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front().type, HostEventType::KeyDown);
        EXPECT_EQ(events.front().vk, c.vk) << SDL_GetKeyName(c.key);
    }
}

TEST_F(SdlHostTest, CharactersAsWindowsGivesThem) {
    pushText("a\xC3\xA9\xE2\x82\xAC"); // a, e acute, euro sign
    EXPECT_EQ(charsOf(drain()), (std::vector<int>{'a', 0xE9, 0x80}));
    // Alt+letter is a system key, not a character. The host knows Alt is held from the key
    // events before the text, as a keyboard sends them.
    pushKey(SDLK_LALT, KMOD_LALT);
    pushText("a", KMOD_LALT);
    EXPECT_TRUE(charsOf(drain()).empty());
    pushKey(SDLK_LALT, KMOD_NONE);
    drain();
    pushKey(SDLK_c, KMOD_LCTRL); // Ctrl+C is the control character 3
    EXPECT_EQ(charsOf(drain()), std::vector<int>{3});
    pushKey(SDLK_RETURN, KMOD_NONE);
    EXPECT_EQ(charsOf(drain()), std::vector<int>{13});
    SDL_SetModState(KMOD_NONE);
}

// Keys that arrive in one batch keep the modifiers they were typed with, whatever SDL's
// state is by the time the host reads them.
TEST_F(SdlHostTest, AQuickAltLetterKeepsItsAlt) {
    pushKey(SDLK_LALT, KMOD_LALT);
    pushKey(SDLK_f, KMOD_LALT);
    pushText("f", KMOD_LALT);
    SDL_SetModState(KMOD_NONE); // Alt already released when the batch is read
    auto events = drain();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1].type, HostEventType::KeyDown);
    EXPECT_EQ(events[1].vk, 'F');
    EXPECT_NE(events[1].mods & platform::ModAlt, 0u);
    EXPECT_TRUE(charsOf(events).empty());
    pushKey(SDLK_LALT, KMOD_NONE);
    drain();
}

TEST_F(SdlHostTest, MouseInVirtualScreenPixelsAndTheCloseBoxAsQuit) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 101;
    e.motion.y = 51;
    SDL_PushEvent(&e);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    auto events = drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, HostEventType::MouseMove);
    EXPECT_EQ(events[0].x, 50); // scale 2
    EXPECT_EQ(events[0].y, 25);
    EXPECT_EQ(events[1].type, HostEventType::Quit);
}

TEST_F(SdlHostTest, ChangedRectanglesArePresentedScaled) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    host->present(platform::screen().takeDirty()); // the whole teal desktop first
    auto& s = platform::screen();
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 40; ++x)
            s.surface.row(y)[x] = 0xFF0000;
    s.markDirty({30, 10, 40, 20});
    host->present(s.takeDirty());
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    ASSERT_NE(shown, nullptr);
    auto at = [&](int x, int y) {
        Uint32 p = 0;
        std::memcpy(&p,
                    static_cast<Uint8*>(shown->pixels) + y * shown->pitch +
                        x * shown->format->BytesPerPixel,
                    shown->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, shown->format, &r, &g, &b);
        return (r << 16) | (g << 8) | b;
    };
    EXPECT_EQ(at(60, 20), 0xFF0000); // (30, 10) twice as large
    EXPECT_EQ(at(79, 39), 0xFF0000);
    EXPECT_EQ(at(80, 40), 0x008080);
    EXPECT_EQ(at(59, 19), 0x008080);
}

// A screen larger than the display opens shrunk into it, in its proportions, with the mouse
// still in screen pixels; at full size the main window's caption and menu lay off the display.
TEST(SdlHostWindow, AScreenLargerThanTheDisplayOpensShrunkIntoIt) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    struct Case {
        int width, height, scale;
    };
    for (Case c : {Case{usable.w * 4, usable.h * 2, 0}, Case{usable.w * 2, usable.h * 4, 1},
                   Case{usable.w + 1, usable.h, 3}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " scale " +
                     std::to_string(c.scale));
        auto host = platform::createSdlHost();
        ASSERT_TRUE(host->open(c.width, c.height, c.scale)) << SDL_GetError();
        SDL_Window* window = nullptr;
        for (Uint32 id = 1; id < 100 && !window; ++id)
            window = SDL_GetWindowFromID(id);
        ASSERT_NE(window, nullptr);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_LE(w, usable.w);
        EXPECT_LE(h, usable.h);
        EXPECT_TRUE(w == usable.w || h == usable.h) << w << " x " << h;
        EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(c.width) / c.height, 0.01);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = w - 1;
        e.motion.y = h - 1;
        SDL_PushEvent(&e);
        platform::HostEvent event;
        bool moved = false;
        while (!moved && host->pollEvent(event))
            moved = event.type == HostEventType::MouseMove;
        ASSERT_TRUE(moved);
        EXPECT_GT(event.x, c.width - c.width / w - 2);
        EXPECT_LT(event.x, c.width);
        EXPECT_GT(event.y, c.height - c.height / h - 2);
        EXPECT_LT(event.y, c.height);
        host->close();
    }
}

TEST_F(SdlHostTest, SilentButTimedSound) {
    platform::Sound sound;
    sound.rate = 1000;
    sound.samples.assign(200, 0);
    EXPECT_TRUE(host->playSound(sound));
    EXPECT_TRUE(host->soundPlaying());
    host->stopSound();
    EXPECT_FALSE(host->soundPlaying());
}

// SDL's audio thread runs while a device is open, fed silence or not. It names itself once
// it runs.
int audioThreads(int expected) {
    int n = -1;
    for (int tries = 0; tries < 100 && n != expected; ++tries) {
        if (n >= 0)
            SDL_Delay(10);
        n = 0;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream comm(task.path() / "comm");
            std::string name;
            std::getline(comm, name);
            n += name.starts_with("SDLAudio") ? 1 : 0;
        }
    }
    return n;
}

TEST_F(SdlHostTest, AQuietDeviceClosesAndTheNextSoundOpensItAgain) {
    platform::Sound sound;
    sound.rate = 8000;
    sound.samples.assign(800, 0);
    ASSERT_TRUE(host->playSound(sound));
    ASSERT_EQ(audioThreads(1), 1);
    const std::uint64_t start = host->milliseconds();
    HostEvent e;
    while (host->milliseconds() - start < 2300)
        host->waitEvent(e, 55);
    EXPECT_EQ(audioThreads(0), 0);
    EXPECT_TRUE(host->playSound(sound));
    EXPECT_TRUE(host->soundPlaying());
    EXPECT_EQ(audioThreads(1), 1);
}

TEST(Ansi, ConversionBothWays) {
    EXPECT_EQ(platform::utf8FromAnsi("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(platform::ansiFromUtf8("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 \x80");
    EXPECT_EQ(platform::ansiFromUtf8("\xE6\x97\xA5"), "?"); // no such character in 1252
    EXPECT_EQ(platform::ansiFromUtf8("a\xC3"), "a?");       // cut short
    EXPECT_EQ(platform::ansiFromUtf8("\xFF\xFE"), "??");
    EXPECT_EQ(platform::utf8FromAnsi("\x81"), "?"); // a hole of the code page
}

// STRING on the X11 clipboard is ISO 8859-1: 1252's 0x80..0x9F are not in it.
TEST(Latin1, ConversionBothWays) {
    EXPECT_EQ(platform::utf8FromLatin1("Caf\xE9 \xFF"), "Caf\xC3\xA9 \xC3\xBF");
    EXPECT_EQ(platform::latin1FromUtf8("Caf\xC3\xA9 \xC3\xBF"), "Caf\xE9 \xFF");
    EXPECT_EQ(platform::latin1FromUtf8("\xE2\x82\xAC 5"), "? 5"); // the euro sign
    EXPECT_EQ(platform::latin1FromUtf8("\xE6\x97\xA5"), "?");
}

} // namespace
