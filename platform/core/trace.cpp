#include "platform/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

struct TraceState {
    unsigned channels = 0;     // everything on
    unsigned envChannels = 0;  // written out
    std::FILE* out = nullptr;
    bool keep = false;
    std::vector<std::string> lines;
    std::mutex lock;
};

TraceState& state() {
    static TraceState s;
    return s;
}

const char* channelName(TraceChannel c) {
    switch (c) {
    case TraceChannel::Text:
        return "text";
    case TraceChannel::MsgBox:
        return "msgbox";
    case TraceChannel::Sound:
        return "sound";
    case TraceChannel::Window:
        return "window";
    case TraceChannel::File:
        return "file";
    case TraceChannel::Print:
        return "print";
    }
    return "?";
}

} // namespace

void traceConfigure() {
    TraceState& s = state();
    const char* spec = std::getenv("PLATFORM_TRACE");
    if (!spec)
        return;
    std::string all(spec);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        std::string word = all.substr(start, end - start);
        if (word == "all")
            s.envChannels |= 0xFFFF;
        for (unsigned bit = 1; bit <= 32; bit <<= 1)
            if (word == channelName(static_cast<TraceChannel>(bit)))
                s.envChannels |= bit;
        start = end + 1;
    }
    if (const char* file = std::getenv("PLATFORM_TRACE_FILE"); file && *file)
        s.out = std::fopen(file, "a");
    s.channels |= s.envChannels;
}

// Channels turned on here are kept for traceLines() but not written out.
void traceEnable(unsigned channels) {
    state().channels |= channels;
    state().keep = true;
}

bool traceOn(TraceChannel channel) { return (state().channels & static_cast<unsigned>(channel)) != 0; }

void traceWrite(TraceChannel channel, std::string_view line) {
    TraceState& s = state();
    std::string full = std::string(channelName(channel)) + ": " + std::string(line);
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.envChannels & static_cast<unsigned>(channel)) {
        std::FILE* f = s.out ? s.out : stderr;
        std::fprintf(f, "%s\n", full.c_str());
        std::fflush(f);
    }
    if (s.keep)
        s.lines.push_back(std::move(full));
}

std::vector<std::string> traceLines() {
    std::lock_guard<std::mutex> guard(state().lock);
    return state().lines;
}

void traceClear() {
    std::lock_guard<std::mutex> guard(state().lock);
    state().lines.clear();
}

void traceKeepLines(bool keep) { state().keep = keep; }

std::string traceQuote(std::string_view ansi) {
    std::string out = "\"";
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
