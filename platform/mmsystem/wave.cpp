/*
 * Decodes the bytes of a wave file into 16-bit samples and cuts time ranges out of a decoded
 * sound. parseWave first walks the chunk list, noting the format and where the sample data lies,
 * and converts samples only after the walk, so those two chunks may come in either order.
 * soundPart counts in frames, one sample for each channel, so a cut does not separate the channels
 * of a stereo sound.
 */
#include "wave.h"

#include <algorithm>

namespace platform {
namespace {

// The caller must make sure four bytes lie at `at`. The top byte is widened first because 128 or
// more shifted by 24 does not fit an int.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

} // namespace

std::optional<Sound> parseWave(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        error = "not a RIFF wave file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = le32(bytes, at + 4);
        std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap. A data
        // chunk that claims 1000 bytes with 600 left is read as 600.
        if (size > bytes.size() - body) {
            // A data chunk cut short is still playable as far as it goes.
            if (!tagIs(bytes, at, "data")) {
                error = "a chunk runs past the end of the file";
                return std::nullopt;
            }
            size = static_cast<std::uint32_t>(bytes.size() - body);
        }
        if (tagIs(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            Format f;
            std::uint16_t tag = le16(bytes, body);
            f.channels = le16(bytes, body + 2);
            // Capping before the cast keeps a huge unsigned rate from turning into a negative int.
            f.rate = static_cast<int>(std::min<std::uint32_t>(le32(bytes, body + 4), 1000000));
            f.blockAlign = le16(bytes, body + 12);
            f.bits = le16(bytes, body + 14);
            if (tag != 1) {
                error = "not PCM samples";
                return std::nullopt;
            }
            if ((f.channels != 1 && f.channels != 2) || (f.bits != 8 && f.bits != 16) ||
                f.rate < 1000 || f.blockAlign != f.channels * f.bits / 8) {
                error = "an unsupported sample format";
                return std::nullopt;
            }
            format = f;
        } else if (tagIs(bytes, at, "data")) {
            data = bytes.subspan(body, size);
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one pad byte that its
        // size leaves out.
        at = body + size + (size & 1);
    }
    if (!format || !data) {
        error = format ? "no sample data" : "no format chunk";
        return std::nullopt;
    }
    Sound sound;
    sound.rate = format->rate;
    sound.channels = format->channels;
    // Rounds down, so an incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
    std::size_t frames = data->size() / static_cast<std::size_t>(format->blockAlign);
    std::size_t count = frames * static_cast<std::size_t>(format->channels);
    sound.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        if (format->bits == 8)
            sound.samples.push_back(static_cast<std::int16_t>(((*data)[i] - 128) * 256));
        else
            sound.samples.push_back(static_cast<std::int16_t>(le16(*data, i * 2)));
    }
    return sound;
}

Sound soundPart(const Sound& sound, std::uint32_t fromMs, std::uint32_t toMs) {
    Sound part;
    part.rate = sound.rate;
    part.channels = sound.channels;
    std::size_t frames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    auto frameAt = [&](std::uint32_t ms) {
        // Multiplied in 64 bits so long times do not overflow; 500 ms at 22050 Hz is frame 11025.
        return std::min<std::size_t>(frames, static_cast<std::uint64_t>(ms) * sound.rate / 1000);
    };
    std::size_t first = frameAt(fromMs);
    // A range that ends before it starts gives an empty part.
    std::size_t last = std::max(first, frameAt(toMs));
    auto channels = static_cast<std::size_t>(sound.channels);
    part.samples.assign(sound.samples.begin() + static_cast<std::ptrdiff_t>(first * channels),
                        sound.samples.begin() + static_cast<std::ptrdiff_t>(last * channels));
    return part;
}

} // namespace platform
