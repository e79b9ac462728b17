// PLATFORM_SDL_SNAPSHOT=file.bmp: every present also writes what the window shows, so that a
// test on a real display can check the picture. The file is written on a thread of its own:
// writing a whole screen to disk at every present made the program late in taking the
// display's news, and a key typed through a keyboard mapping that changes for each key (as
// desktop typing tools do for characters the keyboard lacks) was looked up after the mapping
// had changed back, and lost.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SnapshotWriter {
  public:
    // A writer for the file that the environment names; nothing when it names none.
    static std::unique_ptr<SnapshotWriter> fromEnvironment();
    explicit SnapshotWriter(std::string path);
    // Writes the picture last given, then ends the thread.
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    // Takes a copy of the surface's pixels; the newest copy replaces one not yet written.
    void put(SDL_Surface* surface);

  private:
    struct Picture {
        int width = 0, height = 0, pitch = 0;
        std::uint32_t format = 0;
        std::vector<std::uint8_t> pixels;
    };
    void run();
    void write(const Picture& picture) const;

    std::string path_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Picture> pending_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace platform
