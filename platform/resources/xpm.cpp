/*
 * Turns the lines of an XPM array into pixels and a mask of opaque ones. parseXpm checks the
 * values line, then reads the colour lines into a palette with a table from pixel code to palette
 * index, and last looks up each pixel through that table. colourSpec picks the value to use from a
 * colour line and colourValue converts it to 0xRRGGBB. Any error ends the parse with a message and
 * no image.
 */
#include "xpm.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <unordered_map>

namespace platform::resources {
namespace {

// Bounds an image to 16777216 pixels, so a bad values line cannot ask for a huge allocation.
constexpr int MAX_SIDE = 4096;

std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Returns -1 for anything that is not a hex digit, which colourValue takes as a colour not
// understood.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// A colour value of an XPM colour line: "None", "#RGB", "#RRGGBB", "#RRRRGGGGBBBB" or a name.
// Returns nullopt for a colour not understood, and sets `none` for transparency.
std::optional<std::uint32_t> colourValue(const std::string& text, bool& none) {
    none = false;
    std::string v = lower(text);
    if (v == "none" || v == "transparent") {
        none = true;
        // The zero only says that the text was understood; the caller must look at `none` to know
        // that the pixel is transparent.
        return 0u;
    }
    if (!v.empty() && v[0] == '#') {
        std::size_t digits = v.size() - 1;
        if (digits != 3 && digits != 6 && digits != 12)
            return std::nullopt;
        // One, two or four digits per channel, for the three lengths let through above.
        std::size_t per = digits / 3;
        std::uint32_t out = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            int value = 0;
            for (std::size_t i = 0; i < per; ++i) {
                int h = hexValue(v[1 + k * per + i]);
                if (h < 0)
                    return std::nullopt;
                value = value * 16 + h;
            }
            // Each channel is brought to 8 bits. One digit is doubled, so "f" gives 255 and "8"
            // gives 136; of four digits the upper two are kept, so "a52a" gives 0xA5. "#f80" thus
            // becomes 0xFF8800.
            if (per == 1)
                value *= 17;
            else if (per == 4)
                value >>= 8;
            out = (out << 8) | static_cast<std::uint32_t>(value);
        }
        return out;
    }
    // Keys must be in lower case, as the text was lowered before the lookup.
    static const std::unordered_map<std::string, std::uint32_t> names = {
        {"black", 0x000000},     {"white", 0xFFFFFF},      {"red", 0xFF0000},
        {"green", 0x00FF00},     {"lime", 0x00FF00},       {"blue", 0x0000FF},
        {"yellow", 0xFFFF00},    {"cyan", 0x00FFFF},       {"aqua", 0x00FFFF},
        {"magenta", 0xFF00FF},   {"fuchsia", 0xFF00FF},    {"gray", 0x808080},
        {"grey", 0x808080},      {"silver", 0xC0C0C0},     {"lightgray", 0xC0C0C0},
        {"lightgrey", 0xC0C0C0}, {"light gray", 0xC0C0C0}, {"darkgray", 0x404040},
        {"darkgrey", 0x404040},  {"navy", 0x000080},       {"maroon", 0x800000},
        {"olive", 0x808000},     {"purple", 0x800080},     {"teal", 0x008080},
        {"darkgreen", 0x008000}, {"orange", 0xFFA500},     {"brown", 0xA52A2A}};
    if (auto it = names.find(v); it != names.end())
        return it->second;
    return std::nullopt;
}

// Keys are matched exactly and in lower case, so one of these words always ends the value before
// it.
bool isKey(const std::string& w) {
    return w == "c" || w == "m" || w == "g" || w == "g4" || w == "s";
}

// The colour of a colour line after its code: pairs of a key (c, m, g4, g, s) and a value.
// The "c" value is preferred, then m, g4 or g; "s" is only a symbolic name.
std::optional<std::string> colourSpec(const std::string& rest) {
    std::istringstream in(rest);
    std::vector<std::string> words;
    // Splitting at white space and joining with single spaces lets a name with wider gaps still
    // match the colour table.
    for (std::string w; in >> w;)
        words.push_back(w);
    std::optional<std::string> colour, other;
    std::size_t i = 0;
    while (i < words.size()) {
        // Only the first word can fail here, as later rounds start at a key.
        if (!isKey(words[i]))
            return std::nullopt;
        std::size_t j = i + 1;
        std::string value;
        // A value runs until the next key ("light gray" is one value).
        for (; j < words.size() && !isKey(words[j]); ++j)
            value += (value.empty() ? "" : " ") + words[j];
        if (value.empty())
            return std::nullopt;
        // For "s border m black c red" the result is "red"; without the "c" pair it is "black".
        // Among the other keys the first one in the line wins, whatever its kind.
        if (words[i] == "c")
            colour = value;
        else if (words[i] != "s" && !other)
            other = value;
        i = j;
    }
    // A line with only an "s" pair gives nothing, and so does an empty one.
    return colour ? colour : other;
}

} // namespace

std::optional<XpmImage> parseXpm(std::span<const char* const> lines, std::uint32_t transparentFill,
                                 std::string& error) {
    auto line = [&](std::size_t i) -> const char* { return i < lines.size() ? lines[i] : nullptr; };
    const char* values = line(0);
    if (!values) {
        error = "no values line";
        return std::nullopt;
    }
    int width = 0, height = 0, colours = 0, cpp = 0;
    // Fields after the first four are ignored.
    if (std::sscanf(values, "%d %d %d %d", &width, &height, &colours, &cpp) != 4) {
        error = "values line \"" + std::string(values) + "\" is not width height colours chars";
        return std::nullopt;
    }
    // At most two characters per pixel keeps every code within the 65536 entries of the table
    // below.
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE || colours < 1 ||
        colours > 65536 || cpp < 1 || cpp > 2) {
        error = "values line \"" + std::string(values) + "\" is out of range";
        return std::nullopt;
    }
    // "16 16 4 1" needs 1 + 4 + 16 = 21 lines; extra ones at the end are not read.
    std::size_t need = 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height);
    if (lines.size() < need) {
        error = "has " + std::to_string(lines.size()) + " lines, needs " + std::to_string(need);
        return std::nullopt;
    }
    // Codes index a table directly: one or two bytes.
    std::vector<std::int32_t> table(cpp == 1 ? 256 : 65536, -1);
    // `palette` and `clear` grow together, so one index serves both.
    std::vector<std::uint32_t> palette;
    std::vector<bool> clear;
    for (int c = 0; c < colours; ++c) {
        const char* text = line(1 + static_cast<std::size_t>(c));
        if (!text || std::strlen(text) < static_cast<std::size_t>(cpp)) {
            error = "colour line " + std::to_string(c + 1) + " is missing or short";
            return std::nullopt;
        }
        // The bytes are taken as unsigned so that those above 127 cannot give a negative index.
        // With two characters, a space and "." make 32 * 256 + 46 = 8238.
        unsigned code = static_cast<unsigned char>(text[0]);
        if (cpp == 2)
            code = code * 256 + static_cast<unsigned char>(text[1]);
        std::optional<std::string> spec = colourSpec(text + cpp);
        bool none = false;
        std::optional<std::uint32_t> value = spec ? colourValue(*spec, none) : std::nullopt;
        if (!value) {
            error = "colour line \"" + std::string(text) + "\" has no colour understood";
            return std::nullopt;
        }
        // If two lines define the same code, the later one is used. Codes not defined stay at -1.
        table[code] = static_cast<std::int32_t>(palette.size());
        palette.push_back(*value);
        clear.push_back(none);
    }
    XpmImage image;
    // Each pixel starts as transparent, so the loop below writes only the opaque ones.
    image.pixels.resize(width, height, transparentFill);
    image.opaque.assign(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const char* row = line(1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(y));
        // Checked before the row is read, so the loop needs no test of its own; characters past
        // the width are ignored.
        if (!row || std::strlen(row) < static_cast<std::size_t>(width) * cpp) {
            error = "pixel row " + std::to_string(y + 1) + " is missing or short";
            return std::nullopt;
        }
        for (int x = 0; x < width; ++x) {
            const char* at = row + static_cast<std::size_t>(x) * cpp;
            unsigned code = static_cast<unsigned char>(at[0]);
            if (cpp == 2)
                code = code * 256 + static_cast<unsigned char>(at[1]);
            std::int32_t index = table[code];
            if (index < 0) {
                error = "pixel row " + std::to_string(y + 1) + " uses a code with no colour";
                return std::nullopt;
            }
            // The pixel keeps the fill colour and its 0 in the mask.
            if (clear[static_cast<std::size_t>(index)])
                continue;
            image.pixels.row(y)[x] = palette[static_cast<std::size_t>(index)];
            image.opaque[static_cast<std::size_t>(y) * width + x] = 1;
        }
    }
    return image;
}

} // namespace platform::resources
