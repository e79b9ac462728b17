// The printer port: its status for the BIOS service, and the "lpt1:" device whose bytes go
// to the host's default printer (CUPS, raw) when it is closed.
#include "host_command.h"

#include "platform/trace.h"
#include "win/bios.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace platform {
namespace {

struct LptDevice {
    bool open = false;
    std::string bytes;
    std::string capture; // host file under the test driver
};

LptDevice& lpt() {
    static LptDevice d;
    return d;
}

// A printer name as a profile entry can carry it: no commas, no control characters.
std::string cleanName(std::string name) {
    std::string out;
    for (unsigned char c : name)
        if (c > ' ' && c != ',' && c != 127)
            out += static_cast<char>(c);
    return out;
}

} // namespace

std::string defaultPrinterName() {
    if (const char* env = std::getenv("PRINTER"); env && *env)
        return cleanName(env);
    auto out = runForOutput({"lpstat", "-d"});
    if (!out)
        return {};
    // "system default destination: NAME"
    std::size_t colon = out->find(':');
    if (colon == std::string::npos || out->find("no system default") != std::string::npos)
        return {};
    std::string name = out->substr(colon + 1);
    if (auto nl = name.find('\n'); nl != std::string::npos)
        name.resize(nl);
    return cleanName(name);
}

void setLptCapture(const std::string& hostFile) {
    lpt().capture = hostFile;
}

} // namespace platform

using namespace platform;

BYTE biosPrinterStatus(int port) {
    if (port == 0 && !defaultPrinterName().empty())
        return PRINTER_NOT_BUSY | PRINTER_SELECTED;
    return PRINTER_OUT_OF_PAPER | PRINTER_IO_ERROR;
}

BOOL biosLptOpen() {
    LptDevice& d = lpt();
    if (defaultPrinterName().empty())
        return FALSE;
    d.open = true;
    d.bytes.clear();
    if (traceOn(TraceChannel::Print))
        traceWrite(TraceChannel::Print, "lpt1: open");
    return TRUE;
}

BOOL biosLptWrite(const void* bytes, DWORD count) {
    LptDevice& d = lpt();
    if (!d.open || (!bytes && count > 0))
        return FALSE;
    d.bytes.append(static_cast<const char*>(bytes), count);
    return TRUE;
}

BOOL biosLptClose() {
    LptDevice& d = lpt();
    if (!d.open)
        return FALSE;
    d.open = false;
    std::string bytes;
    bytes.swap(d.bytes);
    if (traceOn(TraceChannel::Print))
        traceWrite(TraceChannel::Print, "lpt1: close, " + std::to_string(bytes.size()) + " bytes");
    if (!d.capture.empty()) {
        std::ofstream out(d.capture, std::ios::binary | std::ios::app);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return out ? TRUE : FALSE;
    }
    if (bytes.empty())
        return TRUE;
    std::string printer = defaultPrinterName();
    if (printer.empty())
        return FALSE;
    return runWithInput({"lp", "-s", "-d", printer, "-o", "raw"}, bytes) ? TRUE : FALSE;
}
