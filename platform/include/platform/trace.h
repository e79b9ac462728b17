// The event trace: PLATFORM_TRACE=text,msgbox,sound,window,file (or all) writes one line
// per event to standard error or to PLATFORM_TRACE_FILE. A test may also capture lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TraceChannel : unsigned {
    Text = 1,
    MsgBox = 2,
    Sound = 4,
    Window = 8,
    File = 16,
    Print = 32,
};

// Reads PLATFORM_TRACE and PLATFORM_TRACE_FILE; called once at start-up.
void traceConfigure();
// Turns channels on for this process (bit mask of TraceChannel), as tests do.
void traceEnable(unsigned channels);
bool traceOn(TraceChannel channel);
// Writes "channel: line". Call only after traceOn() said yes, so that building the line
// costs nothing when tracing is off.
void traceWrite(TraceChannel channel, std::string_view line);

// Lines written since start (or the last clear), kept for tests.
std::vector<std::string> traceLines();
void traceClear();
void traceKeepLines(bool keep);

// Quotes a Windows-1252 text for a trace line: printable ASCII as is, others as \xNN.
std::string traceQuote(std::string_view ansi);

} // namespace platform
