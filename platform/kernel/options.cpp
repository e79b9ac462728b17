// The host options of every program on this platform.
#include "platform/program.h"

#include <charconv>

namespace platform {
namespace {

std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool parseScreen(std::string_view text, Options& options) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    auto w = parseInt(text.substr(0, x), 320, 8192);
    auto h = parseInt(text.substr(x + 1), 200, 8192);
    if (!w || !h)
        return false;
    options.screenWidth = *w;
    options.screenHeight = *h;
    return true;
}

bool validDrive(std::string_view spec) {
    if (spec.size() < 3 || spec[1] != '=')
        return false;
    char letter = spec[0];
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

} // namespace

std::string helpText() {
    return "Options:\n"
           "  --screen WxH       size of the virtual screen (default 1024x768)\n"
           "  --scale N          show the screen N times enlarged (1 to 8)\n"
           "  --drive L=/path    map a host folder as drive L: (repeatable; L=/path,LABEL\n"
           "                     names its volume)\n"
           "  --lpt1 PATH        send what is printed to \"lpt1:\" to this host file\n"
           "                     instead of the default printer\n"
           "  --headless         run without a display\n"
           "  --screenshot FILE  with --headless: write the screen as PNG when the program\n"
           "                     is first idle, then end\n"
           "  --help             this text\n";
}

std::optional<ParsedOptions> parseOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--screen") {
            if (!value(v))
                return std::nullopt;
            if (!parseScreen(v, o)) {
                error = "bad screen size \"" + v + "\" (expected WxH, e.g. 800x600)";
                return std::nullopt;
            }
        } else if (arg == "--scale") {
            if (!value(v))
                return std::nullopt;
            auto scale = parseInt(v, 1, 8);
            if (!scale) {
                error = "bad scale \"" + v + "\" (expected 1 to 8)";
                return std::nullopt;
            }
            o.scale = *scale;
        } else if (arg == "--drive") {
            if (!value(v))
                return std::nullopt;
            if (!validDrive(v)) {
                error = "bad drive \"" + v + "\" (expected L=/path)";
                return std::nullopt;
            }
            o.drives.push_back(v);
        } else if (arg == "--lpt1") {
            if (!value(o.lpt1))
                return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(v))
                return std::nullopt;
            o.screenshot = v;
        } else if (arg.starts_with("--")) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else {
            parsed.programArgs.push_back(arg);
        }
    }
    if (!o.screenshot.empty() && !o.headless) {
        error = "--screenshot needs --headless";
        return std::nullopt;
    }
    return parsed;
}

} // namespace platform
