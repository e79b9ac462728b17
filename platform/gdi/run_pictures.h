// Pictures of text runs that a program draws again and again the same way: the clock in a
// status line is drawn at every timer tick although its text changes once a second.
#pragma once

#include "platform/screen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi {

// The runs of one font lately drawn opaque, by text and colours. A run seen once is only
// remembered; the second time its caller paints it into a picture of its cells, and from
// then on copies the picture instead of filling and blending again.
class RunPictures {
  public:
    enum class State { Seen, Made, Unsuitable };
    struct Run {
        std::size_t hash = 0;
        std::uint32_t fore = 0, back = 0;
        std::string text; // once the picture is made
        State state = State::Seen;
        Surface picture; // the cells, fore on back
        std::uint64_t used = 0;
    };

    // The run drawn before with this text and colours; nullptr the first time, when it is
    // remembered as Seen.
    Run* find(std::string_view text, std::uint32_t fore, std::uint32_t back);

  private:
    static constexpr std::size_t kept = 8;
    std::vector<Run> runs_;
    std::uint64_t clock_ = 0;
};

} // namespace platform::gdi
