// The host options of every program on this platform.
#include "platform/program.h"

#include <charconv>
#include <span>

namespace platform {
namespace {

constexpr int kMinWidth = 320, kMaxWidth = 8192, kMinHeight = 200, kMaxHeight = 8192;
constexpr int kMaxScale = 8;

std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Numbers of fixed width between separators: "1997-01-05" as 1997, 1, 5.
bool parseFields(std::string_view text, char separator, std::span<const int> widths,
                 std::span<int> out) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        if (i > 0 && (at >= text.size() || text[at++] != separator))
            return false;
        auto width = static_cast<std::size_t>(widths[i]);
        if (at + width > text.size())
            return false;
        auto value = parseInt(text.substr(at, width), 0, 9999);
        if (!value)
            return false;
        out[i] = *value;
        at += width;
    }
    return at == text.size();
}

bool parseDate(std::string_view text, StartTime& start) {
    static constexpr int widths[] = {4, 2, 2};
    int f[3] = {};
    if (!parseFields(text, '-', widths, f) || f[0] < 1980 || f[0] > 2099 || f[1] < 1 || f[1] > 12)
        return false;
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (f[0] % 4 == 0 && f[0] % 100 != 0) || f[0] % 400 == 0;
    int days = f[1] == 2 && !leap ? 28 : monthDays[f[1] - 1];
    if (f[2] < 1 || f[2] > days)
        return false;
    start.year = f[0];
    start.month = f[1];
    start.day = f[2];
    return true;
}

bool parseTime(std::string_view text, StartTime& start) {
    static constexpr int widths[] = {2, 2, 2};
    int f[3] = {};
    if (!parseFields(text, ':', widths, f) || f[0] > 23 || f[1] > 59 || f[2] > 59)
        return false;
    start.hour = f[0];
    start.minute = f[1];
    start.second = f[2];
    return true;
}

bool parseScreen(std::string_view text, Options& options) {
    std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return false;
    auto w = parseInt(text.substr(0, x), kMinWidth, kMaxWidth);
    auto h = parseInt(text.substr(x + 1), kMinHeight, kMaxHeight);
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
           "  --screen WxH       size of the virtual screen (default 1024x768; width 320 to\n"
           "                     8192, height 200 to 8192)\n"
           "  --scale N          show the screen N times enlarged (1 to 8; default: the\n"
           "                     largest that fits the display; a screen larger than the\n"
           "                     display opens shrunk to fit it)\n"
           "  --drive L=/path    map a host folder as drive L: (repeatable; L=/path,LABEL\n"
           "                     names its volume)\n"
           "  --lpt1 PATH        send what is printed to \"lpt1:\" to this host file\n"
           "                     instead of the default printer\n"
           "  --headless --screenshot FILE\n"
           "                     run without a display and write the screen as PNG when\n"
           "                     the program is first idle, then end\n"
           "  --date YYYY-MM-DD  with --headless: the date to start at (default 1997-01-05)\n"
           "  --time HH:MM:SS    with --headless: the time to start at (default 09:05:03)\n"
           "  --help             this text\n"
           "\n"
           "A headless run does not read the host: its clock starts at the date and time\n"
           "above and it reports 16 MB of free memory, so that its pictures repeat.\n"
           "\n"
           "PLATFORM_TRACE=text,msgbox,sound,window,file,print,input,command,clipboard (or\n"
           "all) writes what happens to standard error, or to the file PLATFORM_TRACE_FILE\n"
           "names.\n";
}

std::optional<ParsedOptions> parseOptions(const std::vector<std::string>& args, std::string& error,
                                          ProgramArguments arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    bool dateOrTime = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value left out makes the next option look like one ("--lpt1 --headless" would
        // print into a file named --headless); a file of such a name is still ./--name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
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
                error = "bad screen size \"" + v +
                        "\" (expected WxH, width 320 to 8192, height 200 to 8192, e.g. 800x600)";
                return std::nullopt;
            }
        } else if (arg == "--scale") {
            if (!value(v))
                return std::nullopt;
            auto scale = parseInt(v, 1, kMaxScale);
            if (!scale) {
                error = "bad scale \"" + v + "\" (expected 1 to 8)";
                return std::nullopt;
            }
            o.scale = *scale;
        } else if (arg == "--drive") {
            if (!value(v))
                return std::nullopt;
            if (!validDrive(v)) {
                error = "bad drive \"" + v + "\" (expected L=/path, L a letter)";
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
        } else if (arg == "--date") {
            if (!value(v))
                return std::nullopt;
            if (!parseDate(v, o.start)) {
                error = "bad date \"" + v + "\" (expected YYYY-MM-DD, 1980 to 2099)";
                return std::nullopt;
            }
            dateOrTime = true;
        } else if (arg == "--time") {
            if (!value(v))
                return std::nullopt;
            if (!parseTime(v, o.start)) {
                error = "bad time \"" + v + "\" (expected HH:MM:SS, 00:00:00 to 23:59:59)";
                return std::nullopt;
            }
            dateOrTime = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (arguments == ProgramArguments::Passed) {
            parsed.programArgs.push_back(arg);
        } else {
            error = "unexpected argument \"" + arg + "\" (the program takes only options)";
            return std::nullopt;
        }
    }
    if (parsed.help)
        return parsed;
    if (!o.screenshot.empty() && !o.headless) {
        error = "--screenshot needs --headless";
        return std::nullopt;
    }
    if (o.headless && o.screenshot.empty()) {
        error = "--headless needs --screenshot FILE (nothing else would end the run)";
        return std::nullopt;
    }
    if (dateOrTime && !o.headless) {
        error = "--date and --time are for headless runs; a run on the display takes the "
                "host's clock";
        return std::nullopt;
    }
    return parsed;
}

} // namespace platform
