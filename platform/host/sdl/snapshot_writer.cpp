/*
 * Passes pictures from put to a background thread through one slot, pending_, which mutex_ guards
 * together with ending_. put fills the slot and signals changed_; run empties it and saves the
 * picture as a BMP after releasing the lock, so a slow disk does not hold up put.
 */
#include "snapshot_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

std::unique_ptr<SnapshotWriter> SnapshotWriter::fromEnvironment() {
    const char* path = std::getenv("PLATFORM_SDL_SNAPSHOT");
    if (path == nullptr || *path == '\0')
        return nullptr;
    return std::make_unique<SnapshotWriter>(path);
}

SnapshotWriter::SnapshotWriter(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] { run(); });
}

SnapshotWriter::~SnapshotWriter() {
    {
        // Without the lock, the change could fall between run's test and its sleep, and the join
        // would hang.
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void SnapshotWriter::put(SDL_Surface* surface) {
    if (surface == nullptr || surface->pixels == nullptr)
        return;
    Picture picture;
    {
        std::lock_guard lock(mutex_);
        // The buffer of a picture not yet written is used again.
        if (pending_) {
            picture = std::move(*pending_);
            pending_.reset();
        }
    }
    picture.width = surface->w;
    picture.height = surface->h;
    picture.pitch = surface->pitch;
    picture.format = surface->format->format;
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    // Copied outside the lock, by pitch, which includes any row padding: pitch 7680 and height
    // 1080 make 8294400 bytes.
    picture.pixels.assign(bytes, bytes + static_cast<std::size_t>(surface->pitch) * surface->h);
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(picture);
    }
    changed_.notify_one();
}

void SnapshotWriter::run() {
    for (;;) {
        Picture picture;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return pending_ || ending_; });
            // Tests pending_, not ending_: a picture still waiting at the end is written first,
            // and the next round returns.
            if (!pending_)
                return;
            picture = std::move(*pending_);
            pending_.reset();
        }
        write(picture);
    }
}

// Written beside the file and renamed over it, so that a reader never sees half a picture.
void SnapshotWriter::write(const Picture& picture) const {
    // This surface borrows the picture's pixels; SDL_FreeSurface leaves them to the vector.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.pixels.data()), picture.width, picture.height,
        SDL_BITSPERPIXEL(picture.format), picture.pitch, picture.format);
    if (surface == nullptr)
        return;
    const std::string temporary = path_ + ".tmp";
    // A failed save leaves the previous picture in place.
    if (SDL_SaveBMP(surface, temporary.c_str()) == 0)
        std::rename(temporary.c_str(), path_.c_str());
    SDL_FreeSurface(surface);
}

} // namespace platform
