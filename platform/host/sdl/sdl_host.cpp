#include "sdl_host.h"

#include "ansi.h"
#include "keymap.h"

#include "platform/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

unsigned modsOf(Uint16 m) {
    unsigned mods = 0;
    if (m & KMOD_SHIFT)
        mods |= ModShift;
    if (m & KMOD_CTRL)
        mods |= ModCtrl;
    if (m & KMOD_ALT)
        mods |= ModAlt;
    return mods;
}

std::string programName() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "program";
    path[n] = '\0';
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

SDL_SystemCursor systemCursor(CursorShape shape) {
    switch (shape) {
    case CursorShape::Wait:
        return SDL_SYSTEM_CURSOR_WAIT;
    case CursorShape::IBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case CursorShape::SizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case CursorShape::SizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case CursorShape::SizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case CursorShape::SizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case CursorShape::Cross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CursorShape::Hand:
        return SDL_SYSTEM_CURSOR_HAND;
    case CursorShape::Arrow:
        break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

// Nothing of SDL here: the host is destroyed by the exit handlers, which also run when Xlib
// ends the process because the display is gone, and SDL would then wait for it for ever.
// The platform's end closes the host before that.
SdlHost::~SdlHost() = default;

bool SdlHost::open(int width, int height, int scale) {
    // The window surface without a renderer: a software renderer on GL costs far more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM end the process as for any program, instead of becoming a close
    // request that waits for an answer to the quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("cannot start SDL: %s", SDL_GetError());
        return false;
    }
    width_ = width;
    height_ = height;
    scale = std::max(scale, 1);
    window_ =
        SDL_CreateWindow(programName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width * scale, height * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        SDL_Log("cannot open the window: %s", SDL_GetError());
        return false;
    }
    SDL_StartTextInput();
    startTicks_ = SDL_GetTicks64();
    layout();
    return true;
}

void SdlHost::close() {
    for (auto& [shape, cursor] : cursors_)
        SDL_FreeCursor(cursor);
    cursors_.clear();
    if (audio_)
        SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The video subsystem stays up until the process ends. Closing the display connections
    // reads the server's late replies, and an error among them (a wake-up sent to the window
    // just destroyed) would go to Xlib's default handler, which ends the process with code 1
    // in the middle of the shutdown.
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlHost::layout() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    scale_ = std::max(1, std::min(w / std::max(width_, 1), h / std::max(height_, 1)));
    offsetX_ = std::max(0, (w - width_ * scale_) / 2);
    offsetY_ = std::max(0, (h - height_ * scale_) / 2);
    needFullPresent_ = true;
}

void SdlHost::blit(const RECT& r, SDL_Surface* target) {
    const Surface& src = screen().surface;
    RECT c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, src.width),
           std::min(r.bottom, src.height)};
    if (c.left >= c.right || c.top >= c.bottom)
        return;
    bool direct = target->format->BytesPerPixel == 4 && target->format->Rmask == 0xFF0000 &&
                  target->format->Gmask == 0x00FF00 && target->format->Bmask == 0x0000FF;
    for (int y = c.top; y < c.bottom; ++y) {
        const std::uint32_t* row = src.row(y);
        for (int sy = 0; sy < scale_; ++sy) {
            int ty = offsetY_ + y * scale_ + sy;
            if (ty >= target->h)
                break;
            auto* out = reinterpret_cast<std::uint8_t*>(target->pixels) +
                        static_cast<std::ptrdiff_t>(ty) * target->pitch;
            for (int x = c.left; x < c.right; ++x) {
                std::uint32_t p = row[x];
                if (!direct)
                    p = SDL_MapRGB(target->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
                for (int sx = 0; sx < scale_; ++sx) {
                    int tx = offsetX_ + x * scale_ + sx;
                    if (tx >= target->w)
                        break;
                    if (target->format->BytesPerPixel == 4)
                        reinterpret_cast<std::uint32_t*>(out)[tx] = p;
                    else
                        std::memcpy(out + tx * target->format->BytesPerPixel, &p,
                                    target->format->BytesPerPixel);
                }
            }
        }
    }
}

// PLATFORM_SDL_SNAPSHOT=file.bmp: every present also writes what the window shows, read back
// from the window surface, so that a smoke test can check the real picture.
void SdlHost::writeSnapshot(SDL_Surface* target) {
    const char* path = std::getenv("PLATFORM_SDL_SNAPSHOT");
    if (!path || !*path)
        return;
    std::string temporary = std::string(path) + ".tmp";
    if (SDL_SaveBMP(target, temporary.c_str()) == 0)
        std::rename(temporary.c_str(), path);
}

void SdlHost::presentAll() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target)
        return;
    SDL_LockSurface(target);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    blit(RECT{0, 0, width_, height_}, target);
    SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(window_);
    writeSnapshot(target);
    needFullPresent_ = false;
}

void SdlHost::present(std::span<const RECT> dirty) {
    if (!window_)
        return;
    if (needFullPresent_) {
        presentAll();
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || dirty.empty())
        return;
    std::vector<SDL_Rect> rects;
    SDL_LockSurface(target);
    for (const RECT& r : dirty) {
        blit(r, target);
        SDL_Rect s{offsetX_ + r.left * scale_, offsetY_ + r.top * scale_,
                   (r.right - r.left) * scale_, (r.bottom - r.top) * scale_};
        SDL_Rect bounds{0, 0, target->w, target->h}, clipped;
        if (SDL_IntersectRect(&s, &bounds, &clipped))
            rects.push_back(clipped);
    }
    SDL_UnlockSurface(target);
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    writeSnapshot(target);
}

void SdlHost::pushMouse(HostEventType type, int wx, int wy, int button) {
    HostEvent e;
    e.type = type;
    e.x = std::clamp((wx - offsetX_) / scale_, 0, width_ - 1);
    e.y = std::clamp((wy - offsetY_) / scale_, 0, height_ - 1);
    e.button = button;
    e.mods = eventMods_;
    queue_.push_back(e);
}

void SdlHost::pushKey(const SDL_KeyboardEvent& key, bool down) {
    // The modifiers as they were when this key was pressed: SDL_GetModState() already knows
    // the keys that come after it, and Alt+F typed quickly would arrive as a plain F.
    eventMods_ = modsOf(key.keysym.mod);
    int vk = vkFromSdl(key.keysym.sym, key.keysym.scancode);
    if (!vk)
        return;
    HostEvent e;
    e.type = down ? HostEventType::KeyDown : HostEventType::KeyUp;
    e.vk = vk;
    e.mods = eventMods_;
    e.repeat = key.repeat != 0;
    queue_.push_back(e);
    if (!down)
        return;
    // The characters SDL's text input does not give: control keys and Ctrl+letter.
    int ch = 0;
    bool ctrl = (e.mods & ModCtrl) != 0, alt = (e.mods & ModAlt) != 0;
    if (vk == 0x08 || vk == 0x09 || vk == 0x0D || vk == 0x1B)
        ch = vk;
    else if (ctrl && !alt && vk >= 'A' && vk <= 'Z')
        ch = vk - 'A' + 1;
    if (ch && !alt) {
        HostEvent c;
        c.type = HostEventType::Char;
        c.ch = ch;
        c.mods = e.mods;
        queue_.push_back(c);
    }
}

void SdlHost::pushText(const char* utf8) {
    // Alt+letter is a system key, not a character; Ctrl+letter came with its key.
    if (eventMods_ & (ModAlt | ModCtrl))
        return;
    for (char c : ansiFromUtf8(utf8)) {
        HostEvent e;
        e.type = HostEventType::Char;
        e.ch = static_cast<unsigned char>(c);
        e.mods = eventMods_;
        if (e.ch >= 32)
            queue_.push_back(e);
    }
}

void SdlHost::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        queue_.push_back(HostEvent{HostEventType::Quit});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            queue_.push_back(HostEvent{HostEventType::Quit});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            layout();
            presentAll();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            presentAll();
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        pushKey(e.key, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        pushText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        pushMouse(HostEventType::MouseMove, e.motion.x, e.motion.y, 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = e.button.button == SDL_BUTTON_LEFT     ? 1
                     : e.button.button == SDL_BUTTON_RIGHT  ? 2
                     : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                            : 0;
        if (button)
            pushMouse(e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::ButtonDown
                                                    : HostEventType::ButtonUp,
                      e.button.x, e.button.y, button);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        pushMouse(HostEventType::Wheel, x, y, 0);
        queue_.back().wheel = e.wheel.y > 0 ? 1 : -1;
        break;
    }
    default:
        break;
    }
}

bool SdlHost::pollEvent(HostEvent& out) {
    runPollHooks();
    SDL_Event e;
    while (queue_.empty() && SDL_PollEvent(&e))
        translate(e);
    if (queue_.empty())
        return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

bool SdlHost::waitEvent(HostEvent& out, std::uint32_t timeoutMs) {
    bool posted = runPollHooks();
    if (pollEvent(out))
        return true;
    if (posted)
        return false;
    std::uint64_t until = milliseconds() + timeoutMs;
    if (auto deadline = nextDeadline())
        until = std::min(until, std::max(*deadline, milliseconds()));
    for (;;) {
        std::uint64_t now = milliseconds();
        if (now >= until)
            break;
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(until - now)))
            translate(e);
        if (!queue_.empty())
            break;
    }
    takeDeadlineDue(milliseconds());
    runPollHooks();
    return pollEvent(out);
}

std::uint64_t SdlHost::milliseconds() {
    return SDL_GetTicks64() - startTicks_;
}

void SdlHost::sleep(std::uint32_t ms) {
    // Input is queued for later; an exposed window is drawn again meanwhile.
    std::uint64_t until = milliseconds() + ms;
    for (std::uint64_t now = milliseconds(); now < until; now = milliseconds()) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(until - now)))
            translate(e);
    }
}

LocalTime SdlHost::localTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.dayOfWeek = tm.tm_wday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = std::min(tm.tm_sec, 59);
    t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
    return t;
}

void SdlHost::setCursor(CursorShape shape, bool visible) {
    SDL_Cursor*& cursor = cursors_[shape];
    if (!cursor)
        cursor = SDL_CreateSystemCursor(systemCursor(shape));
    if (cursor && SDL_GetCursor() != cursor)
        SDL_SetCursor(cursor);
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

std::uint64_t SdlHost::freeMemory() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::uint64_t kb = 0;
    std::string unit;
    while (in >> key >> kb >> unit)
        if (key == "MemAvailable:")
            return kb * 1024;
    return 16ull * 1024 * 1024;
}

bool SdlHost::openAudio(int rate, int channels) {
    if (audio_ && audioSpec_.freq == rate && audioSpec_.channels == channels)
        return true;
    if (audio_)
        SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (audioTried_)
            return false;
        audioTried_ = true;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &audioSpec_, 0);
    if (!audio_)
        return false;
    SDL_PauseAudioDevice(audio_, 0);
    return true;
}

bool SdlHost::playSound(const Sound& sound) {
    // Without a device the sound is silent but still lasts its length.
    if (openAudio(sound.rate, sound.channels)) {
        SDL_ClearQueuedAudio(audio_);
        SDL_QueueAudio(audio_, sound.samples.data(),
                       static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
    }
    soundEnd_ = milliseconds() + sound.durationMs();
    addDeadline(soundEnd_);
    return true;
}

bool SdlHost::soundPlaying() {
    return milliseconds() < soundEnd_;
}

void SdlHost::stopSound() {
    if (audio_)
        SDL_ClearQueuedAudio(audio_);
    soundEnd_ = milliseconds();
}

void SdlHost::tone(int hz, std::uint32_t ms) {
    if (hz <= 0 || !openAudio(audio_ ? audioSpec_.freq : 22050, audio_ ? audioSpec_.channels : 1))
        return;
    int rate = audioSpec_.freq;
    int channels = audioSpec_.channels;
    std::size_t frames = static_cast<std::size_t>(rate) * ms / 1000;
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // A square wave, as the speaker made it, at a bearable volume.
        std::int16_t v = (i * 2 * static_cast<std::size_t>(hz) / rate) % 2 ? 6000 : -6000;
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * 2));
}

bool SdlHost::setClipboardText(const std::string& ansi) {
    return SDL_SetClipboardText(utf8FromAnsi(ansi).c_str()) == 0;
}

std::optional<std::string> SdlHost::clipboardText() {
    if (!SDL_HasClipboardText())
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::nullopt;
    std::string ansi = ansiFromUtf8(text);
    SDL_free(text);
    return ansi;
}

bool SdlHost::startProgram(const std::vector<std::string>& argv, const std::string& folder) {
    if (argv.empty())
        return false;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Twice forked so that the program does not wait for it and leaves no zombie.
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (fork() == 0) {
            setsid();
            if (chdir(folder.c_str()) != 0 && chdir("/") != 0)
                _exit(127);
            execv(args[0], args.data());
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::unique_ptr<Host> createSdlHost() {
    return std::make_unique<SdlHost>();
}

} // namespace platform
