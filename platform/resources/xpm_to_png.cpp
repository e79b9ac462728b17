// Build tool: writes the picture of an XPM source file (as our art is drawn) as a PNG with
// transparency, enlarged by a whole factor, for the desktop's icon themes.
//
//     xpm_to_png icon_1.xpm icon.png 2
#include "platform/png.h"
#include "xpm.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The string literals of a C source, in order; XPM art holds no escapes.
std::vector<std::string> stringLiterals(const std::string& source) {
    std::vector<std::string> strings;
    std::size_t at = 0;
    while ((at = source.find('"', at)) != std::string::npos) {
        const std::size_t end = source.find('"', at + 1);
        // A quote without a partner ends the scan, and the strings found so far are kept.
        if (end == std::string::npos) {
            break;
        }
        strings.push_back(source.substr(at + 1, end - at - 1));
        // Moves past the closing quote, which would otherwise be taken as the start of the next
        // string.
        at = end + 1;
    }
    return strings;
}

// Repeats each pixel as a square of `factor` by `factor` without blending: at factor 2, output
// columns 0 and 1 both read source column 0, and 2 and 3 read column 1. The mask is copied by the
// same mapping, so it stays in step with the colours.
platform::resources::XpmImage enlarged(const platform::resources::XpmImage& image, int factor) {
    platform::resources::XpmImage out;
    const int w = image.pixels.width * factor;
    const int h = image.pixels.height * factor;
    out.pixels.resize(w, h, 0);
    out.opaque.assign(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x / factor;
            const int sy = y / factor;
            out.pixels.row(y)[x] = image.pixels.row(sy)[sx];
            out.opaque[static_cast<std::size_t>(y) * w + x] =
                image.opaque[static_cast<std::size_t>(sy) * image.pixels.width + sx];
        }
    }
    return out;
}

} // namespace

// Exits with 2 for a wrong number of arguments, 1 when reading, parsing or writing fails, and 0 on
// success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: xpm_to_png INPUT.xpm OUTPUT.png FACTOR\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, which the range check below rejects.
    const int factor = std::atoi(argv[3]);
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || factor < 1 || factor > 16) {
        std::fprintf(stderr, "xpm_to_png: cannot read %s or bad factor %s\n", argv[1], argv[3]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    const std::vector<std::string> strings = stringLiterals(source);
    // These pointers refer to the text inside `strings`, which must stay alive and unchanged until
    // the parse is done.
    std::vector<const char*> lines;
    for (const std::string& s : strings) {
        lines.push_back(s.c_str());
    }
    std::string error;
    // The fill colour is 0 here, and the mask tells transparent pixels from black ones.
    const auto image = platform::resources::parseXpm(lines, 0, error);
    if (!image) {
        std::fprintf(stderr, "xpm_to_png: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const auto big = enlarged(*image, factor);
    if (!platform::writePngWithAlpha(big.pixels, big.opaque, argv[2])) {
        std::fprintf(stderr, "xpm_to_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
