// One file of a copy, the meter moved on after each block of 32000 bytes. The bytes go to a file
// without a name (on a host that keeps none, a new file beside the destination), which takes the
// destination's name only once every byte is written, so that a failed copy leaves no partial
// file under that name. A new file of one block is made whole under its name in one DOS call
// once its bytes are read.
#pragma once

#include "frame/dos_calls.h"

#include <cstdint>
#include <functional>
#include <string>

namespace filedeck {

constexpr std::int64_t COPY_BLOCK = 32000;

// The percentage the meter shows when `done` of `length` bytes are copied.
int copiedPercentage(std::int64_t done, std::int64_t length);

// Copies the open source of `length` bytes to `destination`, replacing a file of that name
// when the copy is complete. `meter` gets 0 first, then the percentage after each full
// block but the last, then 100.
Fault copyFileContent(DosFile& source, std::int64_t length, const std::string& destination,
                      const std::function<void(int)>& meter);

} // namespace filedeck
