// Reading a RIFF wave file of PCM samples (8 or 16 bits, mono or stereo).
#pragma once

#include "platform/host.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The samples as 16-bit signed PCM; nothing (and the reason in `error`) when malformed.
std::optional<Sound> parseWave(std::span<const std::uint8_t> bytes, std::string& error);
// The part of a sound from `fromMs` to `toMs` (clipped to its length).
Sound soundPart(const Sound& sound, std::uint32_t fromMs, std::uint32_t toMs);

} // namespace platform
