// Lines of the trace channel "file": what was opened, created, written, renamed, deleted,
// and which folders were made and removed, with DOS paths.
#pragma once

#include <string>
#include <string_view>

namespace platform::dosfs {

// The DOS path to show for a path the program passed (its full form where it has one).
std::string tracedPath(std::string_view path);
// Writes "file: <verb> <path>[ <detail>]" when the channel is on.
void traceFileEvent(std::string_view verb, std::string_view path, std::string_view detail = {});
bool fileTraceOn();

} // namespace platform::dosfs
