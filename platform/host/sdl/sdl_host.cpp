#include "sdl_host.h"

#include "ansi.h"
#include "display_connection.h"
#include "keymap.h"

#include "platform/screen.h"
#include "platform/trace.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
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
// The platform's end closes the host before that. Nor is the clipboard's connection closed
// here: closing a connection to a display that is gone calls Xlib's handler again.
SdlHost::~SdlHost() {
    static_cast<void>(x11Clipboard_.release());
}

namespace {

constexpr const char* kHeadlessAdvice =
    "; use --headless --screenshot FILE for a picture without one";

HostEvent quitEvent() {
    HostEvent e;
    e.type = HostEventType::Quit;
    return e;
}

bool hasValue(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// The drivers that show a window to a user. SDL would otherwise fall back to its offscreen
// driver and run on invisibly.
bool isDisplayDriver(const char* driver) {
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

std::string displayName() {
    if (hasValue("DISPLAY"))
        return std::string("DISPLAY is \"") + std::getenv("DISPLAY") + "\"";
    return std::string("WAYLAND_DISPLAY is \"") + std::getenv("WAYLAND_DISPLAY") + "\"";
}

// Runs a call with standard error sent to /dev/null: the ALSA library prints its failures
// there itself when a machine has no sound card, and the sound is silent then anyway.
template <typename Call> auto withoutStderr(Call call) {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    auto result = call();
    std::fflush(stderr);
    if (saved >= 0 && null >= 0)
        dup2(saved, STDERR_FILENO);
    if (null >= 0)
        ::close(null);
    if (saved >= 0)
        ::close(saved);
    return result;
}

const char* handOverText(X11Clipboard::HandOver handOver) {
    switch (handOver) {
    case X11Clipboard::HandOver::NotOurs:
        return "no text of ours at the end";
    case X11Clipboard::HandOver::NoManager:
        return "no clipboard manager: our text ends with us";
    case X11Clipboard::HandOver::Kept:
        return "the clipboard manager keeps our text";
    case X11Clipboard::HandOver::Refused:
        return "the clipboard manager refused our text";
    case X11Clipboard::HandOver::Pending:
    case X11Clipboard::HandOver::Silent:
        break;
    }
    return "the clipboard manager gave no answer";
}

} // namespace

bool SdlHost::openVideo() {
    bool named = hasValue("SDL_VIDEODRIVER");
    if (!named && !hasValue("DISPLAY") && !hasValue("WAYLAND_DISPLAY")) {
        error_ = std::string("cannot open a display (DISPLAY is not set)") + kHeadlessAdvice;
        return false;
    }
    // Only the servers the environment names: probing Wayland without one prints a warning.
    if (!named)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                                hasValue("DISPLAY") && hasValue("WAYLAND_DISPLAY") ? "x11,wayland"
                                : hasValue("DISPLAY")                              ? "x11"
                                                                                   : "wayland",
                                SDL_HINT_OVERRIDE);
    // A display server that resets because its last client left (a bare Xvfb after a tool
    // such as xdotool) closes the connections it is still setting up: while the display's
    // server listens, it is asked again for about two seconds.
    const auto serverListens = [named] {
        const bool x11 = !named || SDL_strcasecmp(std::getenv("SDL_VIDEODRIVER"), "x11") == 0;
        return x11 && hasValue("DISPLAY") && localDisplayListens(std::getenv("DISPLAY"));
    };
    // A display that closes the connection while it is being set up would end the process
    // with SIGPIPE at Xlib's next write, before the display could be asked again; ignored, the
    // write fails and the open reports it.
    std::signal(SIGPIPE, SIG_IGN);
    int status = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    for (int tries = 0; status != 0 && tries < 8 && serverListens(); ++tries) {
        SDL_Delay(250);
        status = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (status != 0) {
        error_ =
            "cannot open a display (" +
            (named ? std::string("SDL_VIDEODRIVER is \"") + std::getenv("SDL_VIDEODRIVER") + "\""
                   : displayName()) +
            ": " + SDL_GetError() + ")" + kHeadlessAdvice;
        return false;
    }
    if (!named && !isDisplayDriver(SDL_GetCurrentVideoDriver())) {
        error_ = "cannot open a display (" + displayName() + ")" + kHeadlessAdvice;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

// The largest whole factor whose window fits the display's usable area, 1 when none does.
int SdlHost::fittingScale(int width, int height) const {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return 1;
    return std::clamp(std::min(usable.w / width, usable.h / height), 1, 8);
}

// A screen larger than the display even at its own size opens shrunk into the usable area,
// in its own proportions, as if the user had made the window smaller: at full size the
// window would be centred with the main window's caption and menu off the display.
SDL_Point SdlHost::firstWindowSize(int scale) const {
    SDL_Point size{width_ * scale, height_ * scale};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0 ||
        (size.x <= usable.w && size.y <= usable.h))
        return size;
    if (static_cast<long long>(usable.w) * height_ <= static_cast<long long>(usable.h) * width_)
        return {usable.w,
                std::max(1, static_cast<int>(static_cast<long long>(usable.w) * height_ / width_))};
    return {std::max(1, static_cast<int>(static_cast<long long>(usable.h) * width_ / height_)),
            usable.h};
}

bool SdlHost::open(int width, int height, int scale) {
    // The window surface without a renderer: a software renderer on GL costs far more.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM end the process as for any program, instead of becoming a close
    // request that waits for an answer to the quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!openVideo())
        return false;
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    int fit = fittingScale(width_, height_);
    int asked = scale;
    scale = scale <= 0 || scale > fit ? fit : scale;
    SDL_Point size = firstWindowSize(scale);
    if (asked > 0 && (asked > fit || size.x < width_ * scale)) {
        SDL_Rect usable{};
        SDL_GetDisplayUsableBounds(0, &usable);
        std::fprintf(stderr,
                     "%s: --scale %d makes a window larger than the display (%d x %d); "
                     "showing the screen at %d x %d\n",
                     program_invocation_short_name, asked, usable.w, usable.h, size.x, size.y);
    }
    window_ = SDL_CreateWindow(program_invocation_short_name, SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    displayFd_ = displayConnection(window_);
    x11Clipboard_ = X11Clipboard::open(window_);
    snapshot_ = SnapshotWriter::fromEnvironment();
    startTicks_ = SDL_GetTicks64();
    layout();
    return true;
}

void SdlHost::close() {
    for (auto& [shape, cursor] : cursors_)
        SDL_FreeCursor(cursor);
    cursors_.clear();
    // Our text on the clipboard would go with the program: the desktop's clipboard manager is
    // asked to keep it, once the window has gone from the screen. Nothing else needs an answer
    // by then, so the wait is a plain one.
    const X11Clipboard::Wait wait = [](int fd, int ms) {
        pollfd connection{fd, POLLIN, 0};
        ::poll(&connection, 1, ms);
    };
    auto handOver =
        x11Clipboard_ ? x11Clipboard_->prepareHandOver(wait) : X11Clipboard::HandOver::NotOurs;
    if (audio_)
        SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    if (window_)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    // The last picture is written before the end.
    snapshot_.reset();
    displayFd_ = -1;
    drained_ = false;
    if (handOver == X11Clipboard::HandOver::Pending)
        handOver = x11Clipboard_->handOver(wait);
    if (x11Clipboard_ && traceOn(TraceChannel::Clipboard))
        traceWrite(TraceChannel::Clipboard, handOverText(handOver));
    x11Clipboard_.reset();
    // The video subsystem stays up until the process ends. Closing the display connections
    // reads the server's late replies, and an error among them (a wake-up sent to the window
    // just destroyed) would go to Xlib's default handler, which ends the process with code 1
    // in the middle of the shutdown.
    if (SDL_WasInit(SDL_INIT_AUDIO))
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlHost::setWindowTitle(const std::string& ansi) {
    if (window_)
        SDL_SetWindowTitle(window_, utf8FromAnsi(ansi).c_str());
    drained_ = false;
}

void SdlHost::setWindowIcon(const Surface& pixels, std::span<const std::uint8_t> opaque) {
    if (!window_ || pixels.width <= 0 || pixels.height <= 0 ||
        opaque.size() != pixels.pixels.size())
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return;
    for (int y = 0; y < pixels.height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) +
                                                     static_cast<std::ptrdiff_t>(y) * icon->pitch);
        for (int x = 0; x < pixels.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * pixels.width + x;
            out[x] = opaque[i] ? (0xFF000000u | (pixels.pixels[i] & 0xFFFFFF)) : 0;
        }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    drained_ = false;
}

// The picture is the largest of the screen's proportions that fits the window, centred.
// Each window pixel of it shows the screen pixels under it: one at whole and larger
// factors, their average below one, so that thin lines and text stay readable.
void SdlHost::layout() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (static_cast<long long>(w) * height_ <= static_cast<long long>(h) * width_) {
        pictureW_ = w;
        pictureH_ = std::max(1, static_cast<int>(static_cast<long long>(w) * height_ / width_));
    } else {
        pictureH_ = h;
        pictureW_ = std::max(1, static_cast<int>(static_cast<long long>(h) * width_ / height_));
    }
    offsetX_ = (w - pictureW_) / 2;
    offsetY_ = (h - pictureH_) / 2;
    auto spans = [](int picture, int screen, std::vector<int>& starts) {
        starts.resize(static_cast<std::size_t>(picture) + 1);
        for (int t = 0; t <= picture; ++t)
            starts[static_cast<std::size_t>(t)] =
                static_cast<int>(static_cast<long long>(t) * screen / picture);
    };
    spans(pictureW_, width_, columnStart_);
    spans(pictureH_, height_, rowStart_);
    needFullPresent_ = true;
}

// The window pixels that show the screen rectangle r (screen pixels), in window coordinates.
SDL_Rect SdlHost::pictureRect(const RECT& r) const {
    auto down = [](int v, int picture, int screen) {
        return static_cast<int>(static_cast<long long>(v) * picture / screen);
    };
    auto up = [](int v, int picture, int screen) {
        return static_cast<int>((static_cast<long long>(v) * picture + screen - 1) / screen);
    };
    // A window pixel below one screen pixel's size also takes in its neighbours.
    int grow = pictureW_ < width_ ? 1 : 0;
    int x0 = std::max(0, down(r.left, pictureW_, width_) - grow);
    int y0 = std::max(0, down(r.top, pictureH_, height_) - grow);
    int x1 = std::min(pictureW_, up(r.right, pictureW_, width_) + grow);
    int y1 = std::min(pictureH_, up(r.bottom, pictureH_, height_) + grow);
    return SDL_Rect{offsetX_ + x0, offsetY_ + y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::uint32_t SdlHost::picturePixel(int tx, int ty) const {
    const Surface& src = screen().surface;
    int x0 = columnStart_[static_cast<std::size_t>(tx)];
    int x1 = std::max(x0 + 1, columnStart_[static_cast<std::size_t>(tx) + 1]);
    int y0 = rowStart_[static_cast<std::size_t>(ty)];
    int y1 = std::max(y0 + 1, rowStart_[static_cast<std::size_t>(ty) + 1]);
    x1 = std::min(x1, src.width);
    y1 = std::min(y1, src.height);
    if (x1 - x0 == 1 && y1 - y0 == 1)
        return src.at(x0, y0);
    unsigned r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = src.at(x, y);
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
            ++n;
        }
    return ((r / n) << 16) | ((g / n) << 8) | (b / n);
}

void SdlHost::blit(const SDL_Rect& area, SDL_Surface* target) {
    const Surface& src = screen().surface;
    if (src.width != width_ || src.height != height_)
        return;
    bool direct = target->format->BytesPerPixel == 4 && target->format->Rmask == 0xFF0000 &&
                  target->format->Gmask == 0x00FF00 && target->format->Bmask == 0x0000FF;
    int bytes = target->format->BytesPerPixel;
    for (int wy = std::max(area.y, 0); wy < std::min(area.y + area.h, target->h); ++wy) {
        int ty = wy - offsetY_;
        if (ty < 0 || ty >= pictureH_)
            continue;
        auto* out = static_cast<std::uint8_t*>(target->pixels) +
                    static_cast<std::ptrdiff_t>(wy) * target->pitch;
        for (int wx = std::max(area.x, 0); wx < std::min(area.x + area.w, target->w); ++wx) {
            int tx = wx - offsetX_;
            if (tx < 0 || tx >= pictureW_)
                continue;
            std::uint32_t p = picturePixel(tx, ty);
            if (!direct)
                p = SDL_MapRGB(target->format, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            if (bytes == 4)
                reinterpret_cast<std::uint32_t*>(out)[wx] = p;
            else
                std::memcpy(out + static_cast<std::ptrdiff_t>(wx) * bytes, &p,
                            static_cast<std::size_t>(bytes));
        }
    }
}

void SdlHost::presentAll() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target)
        return;
    shown_ = screen().surface;
    SDL_LockSurface(target);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    blit(SDL_Rect{offsetX_, offsetY_, pictureW_, pictureH_}, target);
    SDL_UnlockSurface(target);
    SDL_UpdateWindowSurface(window_);
    drained_ = false;
    if (snapshot_)
        snapshot_->put(target);
    needFullPresent_ = false;
}

// The part of r whose pixels differ from what was last shown, which is brought up to date.
// The clock is drawn 18 times a second and changes once: the other 17 cost no present.
std::optional<RECT> SdlHost::changedPart(const RECT& r) {
    const Surface& now = screen().surface;
    RECT c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, now.width),
           std::min(r.bottom, now.height)};
    if (c.left >= c.right || c.top >= c.bottom || shown_.width != now.width ||
        shown_.height != now.height)
        return std::nullopt;
    RECT changed{c.right, c.bottom, c.left, c.top};
    auto width = static_cast<std::size_t>(c.right - c.left);
    for (int y = c.top; y < c.bottom; ++y) {
        const std::uint32_t* a = now.row(y) + c.left;
        std::uint32_t* b = shown_.row(y) + c.left;
        if (std::memcmp(a, b, width * sizeof *a) == 0)
            continue;
        int first = 0, last = static_cast<int>(width) - 1;
        while (a[first] == b[first])
            ++first;
        while (a[last] == b[last])
            --last;
        changed.left = std::min<LONG>(changed.left, c.left + first);
        changed.right = std::max<LONG>(changed.right, c.left + last + 1);
        changed.top = std::min<LONG>(changed.top, y);
        changed.bottom = y + 1;
        std::memcpy(b + first, a + first, static_cast<std::size_t>(last - first + 1) * sizeof *a);
    }
    if (changed.left >= changed.right)
        return std::nullopt;
    return changed;
}

void SdlHost::present(std::span<const RECT> dirty) {
    if (!window_)
        return;
    if (needFullPresent_) {
        presentAll();
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const RECT& r : dirty)
        if (auto changed = changedPart(r)) {
            SDL_Rect area = pictureRect(*changed);
            if (area.w > 0 && area.h > 0)
                rects.push_back(area);
        }
    if (rects.empty())
        return;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target)
        return;
    SDL_LockSurface(target);
    for (const SDL_Rect& area : rects)
        blit(area, target);
    SDL_UnlockSurface(target);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
    drained_ = false;
    if (snapshot_)
        snapshot_->put(target);
}

void SdlHost::pushMouse(HostEventType type, int wx, int wy, int button) {
    HostEvent e;
    e.type = type;
    auto onScreen = [](int v, int offset, int picture, int screen) {
        long long at = static_cast<long long>(v - offset) * screen;
        int pixel = static_cast<int>(at >= 0 ? at / picture : -1);
        return std::clamp(pixel, 0, screen - 1);
    };
    e.x = onScreen(wx, offsetX_, pictureW_, width_);
    e.y = onScreen(wy, offsetY_, pictureH_, height_);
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
    const std::size_t before = queue_.size();
    translateInto(e);
    // Stamped as they come: the program may take them much later (after a hold).
    for (std::size_t i = before; i < queue_.size(); ++i)
        if (!queue_[i].time)
            queue_[i].time = milliseconds();
}

void SdlHost::translateInto(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        queue_.push_back(quitEvent());
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            queue_.push_back(quitEvent());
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

// Asking the display for news is a system call; a loop that posts and peeks messages would
// make one per message. The display is asked at most once a millisecond here, and whenever
// the program waits.
void SdlHost::takeSdlEvents() {
    std::uint64_t now = SDL_GetTicks64();
    if (now != lastPump_) {
        lastPump_ = now;
        askDisplay(now);
    }
    SDL_Event e;
    while (queue_.empty() && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        translate(e);
}

bool SdlHost::pollEvent(HostEvent& out) {
    runPollHooks();
    if (queue_.empty())
        takeSdlEvents();
    if (queue_.empty())
        return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

// Once the display has been asked and everything it sent taken, news can only come through
// its connection, until the host speaks to the display again (drawing, a title, the
// clipboard) and a reply may bring events along. A look at the socket then answers for SDL's
// pump: one system call where the pump makes four and takes Xlib's locks. SDL also does
// timed work in its pump (focus changes it holds back, the screen saver), so it still runs a
// few times a second.
void SdlHost::askDisplay(std::uint64_t now) {
    constexpr std::uint64_t pumpEveryMs = 250;
    if (drained_ && now - lastFullPump_ < pumpEveryMs) {
        pollfd connection{displayFd_, POLLIN, 0};
        if (::poll(&connection, 1, 0) == 0)
            return;
    }
    SDL_PumpEvents();
    lastFullPump_ = now;
    drained_ = displayFd_ >= 0;
}

// The program wakes at every timer tick: SDL's own wait asks the display three times before it
// sleeps and once more after, where one look before the sleep is enough.
void SdlHost::waitForDisplay(std::uint64_t until) {
    bool ask = !drained_;
    for (;;) {
        bool translated = false;
        if (ask) {
            lastPump_ = SDL_GetTicks64();
            askDisplay(lastPump_);
            SDL_Event e;
            while (queue_.empty() &&
                   SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
                translate(e);
                translated = true;
            }
            if (!queue_.empty())
                return;
        }
        std::uint64_t now = milliseconds();
        if (now >= until)
            return;
        // A window event just translated may have drawn, and drawing reads the connection.
        ask = translated;
        if (ask)
            continue;
        pollfd connection{displayFd_, POLLIN, 0};
        if (::poll(&connection, 1, static_cast<int>(until - now)) != 0) {
            drained_ = false;
            ask = true;
        } else {
            // The socket was just seen quiet: the polls of this millisecond need not look.
            lastPump_ = SDL_GetTicks64();
        }
    }
}

// Any other video driver: SDL's own wait.
void SdlHost::waitForSdl(std::uint64_t until) {
    for (;;) {
        std::uint64_t now = milliseconds();
        if (now >= until)
            return;
        SDL_Event e;
        bool got = SDL_WaitEventTimeout(&e, static_cast<int>(until - now)) != 0;
        lastPump_ = SDL_GetTicks64(); // the wait asked the display itself
        if (got)
            translate(e);
        if (!queue_.empty())
            return;
    }
}

bool SdlHost::waitEvent(HostEvent& out, std::uint32_t timeoutMs) {
    bool posted = runPollHooks();
    if (pollEvent(out))
        return true;
    if (posted)
        return false;
    closeQuietAudio();
    std::uint64_t until = milliseconds() + timeoutMs;
    if (auto deadline = nextDeadline())
        until = std::min(until, std::max(*deadline, milliseconds()));
    if (displayFd_ >= 0)
        waitForDisplay(until);
    else
        waitForSdl(until);
    takeDeadlineDue(milliseconds());
    runPollHooks();
    return pollEvent(out);
}

std::uint64_t SdlHost::milliseconds() {
    return SDL_GetTicks64() - startTicks_;
}

void SdlHost::sleep(std::uint32_t ms) {
    drained_ = false;
    // Input is queued for later; an exposed window is drawn again meanwhile.
    std::uint64_t until = milliseconds() + ms;
    for (std::uint64_t now = milliseconds(); now < until; now = milliseconds()) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(until - now)))
            translate(e);
    }
}

// The clock asks 18 times a second; the calendar is worked out once a second.
LocalTime SdlHost::localTime() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (!localSecond_ || *localSecond_ != ts.tv_sec) {
        std::tm tm{};
        localtime_r(&ts.tv_sec, &tm);
        local_.year = tm.tm_year + 1900;
        local_.month = tm.tm_mon + 1;
        local_.day = tm.tm_mday;
        local_.dayOfWeek = tm.tm_wday;
        local_.hour = tm.tm_hour;
        local_.minute = tm.tm_min;
        local_.second = std::min(tm.tm_sec, 59);
        localSecond_ = ts.tv_sec;
    }
    LocalTime t = local_;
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
    drained_ = false;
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
        if (withoutStderr([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0)
            return false;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    audio_ = withoutStderr([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &audioSpec_, 0); });
    if (!audio_)
        return false;
    SDL_PauseAudioDevice(audio_, 0);
    return true;
}

// An open device keeps SDL's audio thread feeding it silence 20 times a second: it is closed
// once it has been quiet for a while, and the next sound opens it again.
void SdlHost::closeQuietAudio() {
    constexpr std::uint64_t quietMs = 2000;
    if (audio_ && milliseconds() >= audioUntil_ + quietMs && SDL_GetQueuedAudioSize(audio_) == 0) {
        SDL_CloseAudioDevice(audio_);
        audio_ = 0;
    }
}

bool SdlHost::playSound(const Sound& sound) {
    // Without a device the sound is silent but still lasts its length.
    if (openAudio(sound.rate, sound.channels)) {
        SDL_ClearQueuedAudio(audio_);
        SDL_QueueAudio(audio_, sound.samples.data(),
                       static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
    }
    soundEnd_ = milliseconds() + sound.durationMs();
    audioUntil_ = soundEnd_;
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
    if (traceOn(TraceChannel::Sound))
        traceWrite(TraceChannel::Sound,
                   "tone " + std::to_string(hz) + " Hz " + std::to_string(ms) + " ms");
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
    audioUntil_ = std::max(audioUntil_, milliseconds()) + ms;
}

bool SdlHost::setClipboardText(const std::string& ansi) {
    drained_ = false;
    std::string utf8 = utf8FromAnsi(ansi);
    if (SDL_SetClipboardText(utf8.c_str()) != 0)
        return false;
    if (x11Clipboard_)
        x11Clipboard_->tookOver(std::move(utf8));
    return true;
}

// Waiting for the clipboard's owner holds the screen as a sleep does: input is queued for
// later, an exposed window is presented again.
void SdlHost::waitForClipboard(int fd, int ms) {
    constexpr int pumpEveryMs = 100; // SDL's timed work in its pump
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        translate(e);
    drained_ = false;
    pollfd connections[2]{{fd, POLLIN, 0}, {displayFd_, POLLIN, 0}};
    ::poll(connections, displayFd_ >= 0 ? 2 : 1, std::min(ms, pumpEveryMs));
}

std::optional<std::string> SdlHost::clipboardText() {
    drained_ = false;
    if (x11Clipboard_) {
        auto utf8 = x11Clipboard_->text([this](int fd, int ms) { waitForClipboard(fd, ms); });
        if (!utf8)
            return std::nullopt;
        return ansiFromUtf8(*utf8);
    }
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
            std::signal(SIGPIPE, SIG_DFL); // as a program started from a shell has it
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
