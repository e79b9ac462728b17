/*
 * Writes surfaces to PNG files through libpng, either a rectangle in RGB or a whole surface with
 * transparency. The public functions check sizes and supply a callback that converts one row;
 * writeRows() owns the file and the libpng state and calls it from top to bottom. One row buffer
 * is reused throughout, so memory grows with the width and not with the height.
 */
#include "platform/png.h"

#include "platform/region.h"

#include <png.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Runs only for a file that was opened, as unique_ptr skips its deleter on null.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes width x height pixels of 8-bit channels, each row filled by `fill`.
bool writeRows(const std::string& path, int width, int height, int colourType, int channels,
               const std::function<void(int y, png_byte* row)>& fill) {
    // Opening for writing empties an existing file before any pixel is produced.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    // With null handlers libpng uses its default error handling, which jumps to the point set
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Made before the jump point is set, so an error jump skips no construction and the buffer is
    // still freed on return. The channel count must match the colour type, 3 for RGB and 4 for
    // RGBA, since libpng reads that many bytes per pixel.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels));
    // libpng reports errors by jumping back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Takes 0xRRGGBB and drops the top byte: 0xC0FF80 becomes C0, FF, 80.
void putRgb(std::uint32_t pixel, png_byte* out) {
    out[0] = static_cast<png_byte>((pixel >> 16) & 0xFF);
    out[1] = static_cast<png_byte>((pixel >> 8) & 0xFF);
    out[2] = static_cast<png_byte>(pixel & 0xFF);
}

} // namespace

// The area is cut to the surface first: columns -10 to 50 of a surface 40 wide give a picture 40
// wide. If nothing is left, no file is opened.
bool writePng(const Surface& surface, const RECT& area, const std::string& path) {
    RECT r = rectIntersect(area, RECT{0, 0, surface.width, surface.height});
    if (rectEmpty(r))
        return false;
    const int width = r.right - r.left;
    return writeRows(path, width, r.bottom - r.top, PNG_COLOR_TYPE_RGB, 3,
                     [&](int y, png_byte* row) {
                         // Row y counts from the top of the cut area, not of the surface.
                         const std::uint32_t* src = surface.row(r.top + y) + r.left;
                         for (int x = 0; x < width; ++x)
                             putRgb(src[x], row + static_cast<std::ptrdiff_t>(x) * 3);
                     });
}

bool writePngWithAlpha(const Surface& surface, std::span<const std::uint8_t> opaque,
                       const std::string& path) {
    const auto count = static_cast<std::size_t>(surface.width) * surface.height;
    // The signs are checked before the count is relied on, as a negative size would wrap to a huge
    // one.
    if (surface.width <= 0 || surface.height <= 0 || opaque.size() != count)
        return false;
    return writeRows(path, surface.width, surface.height, PNG_COLOR_TYPE_RGBA, 4,
                     [&](int y, png_byte* row) {
                         const std::uint32_t* src = surface.row(y);
                         for (int x = 0; x < surface.width; ++x) {
                             png_byte* out = row + static_cast<std::ptrdiff_t>(x) * 4;
                             putRgb(src[x], out);
                             const auto at = static_cast<std::size_t>(y) * surface.width + x;
                             // Coverage is all or nothing: any nonzero mask byte becomes full
                             // alpha.
                             out[3] = opaque[at] != 0 ? 255 : 0;
                         }
                     });
}

bool writePng(const Surface& surface, const std::string& path) {
    return writePng(surface, RECT{0, 0, surface.width, surface.height}, path);
}

} // namespace platform
