#include "kernel/dosfs/file_trace.h"

#include "kernel/dosfs/current.h"
#include "platform/trace.h"

namespace platform::dosfs {

bool fileTraceOn() {
    return traceOn(TraceChannel::File);
}

std::string tracedPath(std::string_view path) {
    int error = 0;
    std::optional<std::string> full = fullDosPath(path, error);
    return full ? *full : std::string(path);
}

void traceFileEvent(std::string_view verb, std::string_view path, std::string_view detail) {
    if (!fileTraceOn())
        return;
    std::string line(verb);
    line += ' ';
    line += traceQuote(tracedPath(path));
    if (!detail.empty()) {
        line += ' ';
        line += detail;
    }
    traceWrite(TraceChannel::File, line);
}

} // namespace platform::dosfs
