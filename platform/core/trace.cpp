/*
 * Keeps diagnostic lines grouped by channel, writing them to a file or stderr, holding them in
 * memory, or both. Everything shares one TraceState: traceConfigure sets the written channels from
 * the environment, while traceEnable turns channels on for keeping only. traceOn tells a caller
 * whether a channel is wanted; traceWrite does not consult that mask itself, so a caller that
 * wants filtering asks first. traceWrite stamps the line, folds repeated text on its way out, then
 * queues it for traceLines and traceTimedLines, which return copies.
 */
#include "platform/trace.h"

#include "platform/host.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Channel {
    TraceChannel channel;
    const char* name;
};

// One table serves parsing, line prefixes and the list in the warning, so a new channel needs its
// entry here and the array size raised with it.
constexpr std::array<Channel, 9> kChannels{{
    {TraceChannel::Text, "text"},
    {TraceChannel::MsgBox, "msgbox"},
    {TraceChannel::Sound, "sound"},
    {TraceChannel::Window, "window"},
    {TraceChannel::File, "file"},
    {TraceChannel::Print, "print"},
    {TraceChannel::Input, "input"},
    {TraceChannel::Command, "command"},
    {TraceChannel::Clipboard, "clipboard"},
}};

// A text drawn again exactly as before (the clock and the date, 18 times a second) is
// written out once in this many milliseconds.
constexpr std::uint64_t kFoldMs = 1000;

struct TimedLine {
    std::uint64_t ms = 0;
    std::string line;
};

// `channels` answers traceOn, while `envChannels` decides output; a channel that is only in the
// first can be kept but is not printed. A null `out` means stderr.
struct TraceState {
    unsigned channels = 0;    // kept or written
    unsigned envChannels = 0; // written out
    std::FILE* out = nullptr;
    bool keep = false;
    std::deque<TimedLine> lines; // grows for as long as a test runs: never moved as a whole
    std::unordered_map<std::string, std::uint64_t> lastWritten; // text lines, for folding
    std::mutex lock;
};

TraceState& state() {
    static TraceState s;
    return s;
}

// A channel missing from the table still gets a printable prefix, "?", so traceWrite need not
// handle a null name.
const char* channelName(TraceChannel c) {
    for (const Channel& k : kChannels)
        if (k.channel == c)
            return k.name;
    return "?";
}

std::string lowerCase(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return word;
}

// The channels a PLATFORM_TRACE value names; the words it does not know go to `unknown`.
unsigned parseChannels(const std::string& spec, std::vector<std::string>& unknown) {
    unsigned bits = 0;
    std::size_t start = 0;
    while (start <= spec.size()) {
        // With no comma left, find returns npos and min turns it into the end of the string. The
        // loop runs while start <= size, so "text," also yields a last, empty word, and substr
        // accepts that position.
        std::size_t end = std::min(spec.find(',', start), spec.size());
        std::string word = spec.substr(start, end - start);
        word.erase(0, word.find_first_not_of(' '));
        word.erase(word.find_last_not_of(' ') + 1);
        std::string lower = lowerCase(word);
        // Empty words count as known, so "text,,file" or a trailing comma gives no warning.
        bool known = lower.empty();
        if (lower == "all") {
            for (const Channel& k : kChannels)
                bits |= static_cast<unsigned>(k.channel);
            known = true;
        }
        for (const Channel& k : kChannels)
            if (lower == k.name) {
                bits |= static_cast<unsigned>(k.channel);
                known = true;
            }
        if (!known)
            unknown.push_back(word);
        start = end + 1;
    }
    return bits;
}

// Without an installed host the time is 0, which also means that a repeated text line stays
// folded, since no second ever passes.
std::uint64_t traceClock() {
    return hostInstalled() ? host().traceMilliseconds() : 0;
}

// Folding keeps the first of a run of identical text lines, then one a second.
bool folded(TraceState& s, TraceChannel channel, const std::string& line, std::uint64_t ms) {
    if (channel != TraceChannel::Text)
        return false;
    // The stamp moves only when a line is let through. A line first seen at 100 ms is folded up to
    // 1099 ms, written at 1100 ms, and then folded again from there.
    auto [it, inserted] = s.lastWritten.try_emplace(line, ms);
    if (!inserted) {
        if (ms - it->second < kFoldMs)
            return true;
        it->second = ms;
    }
    // Entries at least a second old would be let through anyway, so dropping them changes no
    // output and keeps texts that no longer appear from piling up.
    if (s.lastWritten.size() > 512)
        std::erase_if(s.lastWritten, [ms](const auto& e) { return ms - e.second >= kFoldMs; });
    return false;
}

} // namespace

// An unset PLATFORM_TRACE leaves everything as it was. Unknown words only fill `warning` and the
// known ones still apply; false with `error` set is returned only when the trace file cannot be
// opened.
bool traceConfigure(std::string& warning, std::string& error) {
    TraceState& s = state();
    const char* spec = std::getenv("PLATFORM_TRACE");
    if (!spec)
        return true;
    std::vector<std::string> unknown;
    s.envChannels |= parseChannels(spec, unknown);
    if (!unknown.empty()) {
        warning = "PLATFORM_TRACE: unknown channel";
        warning += unknown.size() > 1 ? "s" : "";
        for (std::size_t i = 0; i < unknown.size(); ++i)
            warning += (i ? ", \"" : " \"") + unknown[i] + "\"";
        warning += " (the channels are";
        for (const Channel& k : kChannels)
            warning += std::string(" ") + k.name + ",";
        warning += " or all)";
    }
    // The file is opened only if some channel will write to it, and in append mode, so earlier
    // runs are kept. On failure the written channels are cleared before they reach `channels`.
    if (const char* file = std::getenv("PLATFORM_TRACE_FILE"); file && *file && s.envChannels) {
        s.out = std::fopen(file, "a");
        if (!s.out) {
            error =
                std::string("cannot write the trace file ") + file + ": " + std::strerror(errno);
            s.envChannels = 0;
            return false;
        }
    }
    s.channels |= s.envChannels;
    return true;
}

// Channels turned on here are kept for traceLines() but not written out.
void traceEnable(unsigned channels) {
    state().channels |= channels;
    state().keep = true;
}

bool traceOn(TraceChannel channel) {
    return (state().channels & static_cast<unsigned>(channel)) != 0;
}

void traceWrite(TraceChannel channel, std::string_view line) {
    TraceState& s = state();
    std::string_view name = channelName(channel);
    std::string full;
    full.reserve(name.size() + 2 + line.size());
    full.append(name).append(": ").append(line);
    std::uint64_t ms = traceClock();
    std::lock_guard<std::mutex> guard(s.lock);
    // The output test comes first, so a channel that is only kept leaves the folding table alone.
    // Folding affects the output only: the kept lines below include every repeat.
    if ((s.envChannels & static_cast<unsigned>(channel)) && !folded(s, channel, full, ms)) {
        std::FILE* f = s.out ? s.out : stderr;
        std::fprintf(f, "%llu %s\n", static_cast<unsigned long long>(ms), full.c_str());
        // Flushed line by line, so what was traced before a crash has already left the stdio
        // buffer.
        std::fflush(f);
    }
    if (s.keep)
        s.lines.push_back(TimedLine{ms, std::move(full)});
}

std::vector<std::string> traceLines() {
    std::lock_guard<std::mutex> guard(state().lock);
    std::vector<std::string> out;
    out.reserve(state().lines.size());
    for (const TimedLine& t : state().lines)
        out.push_back(t.line);
    return out;
}

std::vector<std::string> traceTimedLines() {
    std::lock_guard<std::mutex> guard(state().lock);
    std::vector<std::string> out;
    out.reserve(state().lines.size());
    for (const TimedLine& t : state().lines)
        out.push_back(std::to_string(t.ms) + " " + t.line);
    return out;
}

// Drops the kept lines but not the folding stamps, so a text written just before is still folded
// afterwards.
void traceClear() {
    std::lock_guard<std::mutex> guard(state().lock);
    state().lines.clear();
}

// Changes only whether new lines are queued; the channels stay on and lines already kept remain
// until traceClear.
void traceKeepLines(bool keep) {
    state().keep = keep;
}

// The result is printable ASCII on one line: a newline becomes \x0A and byte 0xE9 becomes \xE9.
// The loop variable is unsigned because a negative char would be widened and printed as FFFFFFE9.
std::string traceQuote(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + 2);
    out += '"';
    for (unsigned char c : ansi) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    out += '"';
    return out;
}

} // namespace platform
