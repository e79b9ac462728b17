// The event trace: PLATFORM_TRACE=text,msgbox,sound,window,file,print,input,command,clipboard
// (or all) writes one line per event to standard error or to PLATFORM_TRACE_FILE, each starting
// with the milliseconds since start (virtual under the headless host). A test may also capture
// lines.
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
    Input = 64,      // keys, characters and clicks as the program takes them, with their window
    Command = 128,   // commands as the program's dispatcher runs them
    Clipboard = 256, // what becomes of the program's text on the desktop's clipboard at the end
};

// Reads PLATFORM_TRACE and PLATFORM_TRACE_FILE; called once at start-up. Channel names are
// read without regard to case; unknown ones are named in `warning`. False with the reason in
// `error` when the trace file cannot be opened for writing.
bool traceConfigure(std::string& warning, std::string& error);
// Turns channels on for this process (bit mask of TraceChannel), as tests do.
void traceEnable(unsigned channels);
bool traceOn(TraceChannel channel);
// Writes "ms channel: line". Call only after traceOn() said yes, so that building the line
// costs nothing when tracing is off. A text line written out again within a second of the
// same line is left out there (a clock redrawn 18 times a second), not from what is kept.
void traceWrite(TraceChannel channel, std::string_view line);

// Lines written since start (or the last clear), kept for tests: "channel: line", and with
// the time first as they are written out.
std::vector<std::string> traceLines();
std::vector<std::string> traceTimedLines();
void traceClear();
void traceKeepLines(bool keep);

// Quotes a Windows-1252 text for a trace line: printable ASCII as is, others as \xNN.
std::string traceQuote(std::string_view ansi);

} // namespace platform
