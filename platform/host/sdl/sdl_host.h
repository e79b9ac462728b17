// The real screen: one SDL window showing the virtual screen through its window surface.
#pragma once

#include "platform/host.h"
#include "platform/screen.h"
#include "snapshot_writer.h"
#include "x11_clipboard.h"

#include <SDL.h>
#include <ctime>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SdlHost final : public Host {
  public:
    ~SdlHost() override;

    bool open(int width, int height, int scale) override;
    std::string openError() const override { return error_; }
    void close() override;
    bool pollEvent(HostEvent& out) override;
    bool waitEvent(HostEvent& out, std::uint32_t timeoutMs) override;
    void present(std::span<const RECT> dirty) override;
    std::uint64_t milliseconds() override;
    void sleep(std::uint32_t ms) override;
    LocalTime localTime() override;
    void setWindowTitle(const std::string& ansi) override;
    void setWindowIcon(const Surface& pixels, std::span<const std::uint8_t> opaque) override;
    void setCursor(CursorShape shape, bool visible) override;
    bool hasPointer() override { return true; }
    std::uint64_t freeMemory() override;
    bool playSound(const Sound& sound) override;
    bool soundPlaying() override;
    void stopSound() override;
    void tone(int hz, std::uint32_t ms) override;
    bool setClipboardText(const std::string& ansi) override;
    std::optional<std::string> clipboardText() override;
    bool startProgram(const std::vector<std::string>& argv, const std::string& folder) override;

  private:
    // Turns an SDL event into host events (queued); handles window events itself.
    void translate(const SDL_Event& e);
    void translateInto(const SDL_Event& e);
    void pushKey(const SDL_KeyboardEvent& key, bool down);
    void pushText(const char* utf8);
    void pushMouse(HostEventType type, int wx, int wy, int button);
    void takeSdlEvents();
    void askDisplay(std::uint64_t now);
    void waitForDisplay(std::uint64_t until);
    void waitForSdl(std::uint64_t until);
    void closeQuietAudio();
    void waitForClipboard(int fd, int ms);
    bool openVideo();
    int fittingScale(int width, int height) const;
    SDL_Point firstWindowSize(int scale) const;
    void layout();     // the picture's size and margins for the window's size
    void presentAll(); // margins and the whole picture, after a resize or an expose
    std::optional<RECT> changedPart(const RECT& r);
    SDL_Rect pictureRect(const RECT& r) const;
    std::uint32_t picturePixel(int tx, int ty) const;
    void blit(const SDL_Rect& area, SDL_Surface* target);
    bool openAudio(int rate, int channels);

    SDL_Window* window_ = nullptr;
    int width_ = 0, height_ = 0;
    int pictureW_ = 1, pictureH_ = 1, offsetX_ = 0, offsetY_ = 0;
    // Screen pixels under each window pixel of the picture: column t spans columnStart_[t]
    // to columnStart_[t + 1].
    std::vector<int> columnStart_, rowStart_;
    bool needFullPresent_ = true;
    Surface shown_; // the screen as last presented
    std::uint64_t lastPump_ = 0;
    int displayFd_ = -1;   // the X11 connection, waited on directly; -1: SDL's own wait
    bool drained_ = false; // all the display sent is taken; nothing spoke to it since
    std::uint64_t lastFullPump_ = 0;
    std::string error_ = "cannot open the display";
    std::deque<HostEvent> queue_;
    unsigned eventMods_ = 0; // modifiers as of the last key event translated
    std::uint64_t startTicks_ = 0;
    SDL_AudioDeviceID audio_ = 0;
    bool audioTried_ = false;
    SDL_AudioSpec audioSpec_{};
    std::uint64_t soundEnd_ = 0;
    std::uint64_t audioUntil_ = 0; // the end of the last sound or tone queued
    std::map<CursorShape, SDL_Cursor*> cursors_;
    std::unique_ptr<X11Clipboard> x11Clipboard_; // on X11; SDL's clipboard otherwise
    std::unique_ptr<SnapshotWriter> snapshot_;   // when the environment asks for one
    std::optional<time_t> localSecond_;          // the second local_ was worked out for
    LocalTime local_;
};

} // namespace platform
