// The printer port: its status for the BIOS service, and the "lpt1:" device. What a program
// writes to "lpt1:" is collected and handed over whole when it closes the device: as one raw
// job to the CUPS default destination, or appended to the host file the port is wired to
// (--lpt1 PATH).
#include "platform/print.h"
#include "platform/trace.h"
#include "win/bios.h"
#include "win/dos.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct LptDevice {
    bool open = false;
    std::string bytes;
    std::string destination; // the CUPS queue found at open
    std::string hostFile;    // the port wired to a host file instead
};

LptDevice& lpt() {
    static LptDevice d;
    return d;
}

void traceLpt(const std::string& line) {
    if (traceOn(TraceChannel::Print))
        traceWrite(TraceChannel::Print, "lpt1: " + line);
}

int openHostFile(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

// Appends all bytes or none: a failed write takes back what part of it reached the file.
bool appendWhole(const std::string& path, const std::string& bytes) {
    int fd = openHostFile(path);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    if (!ok && done > 0 && ftruncate(fd, st.st_size) != 0)
        traceLpt("could not take back a partial write");
    return ::close(fd) == 0 && ok;
}

} // namespace

void setLptCapture(const std::string& hostFile) {
    lpt().hostFile = hostFile;
}

void installPrinterPort() {
    dos::PrinterPort port;
    port.open = [] { return biosLptOpen() != FALSE; };
    port.write = [](const char* bytes, std::size_t count) {
        return count <= 0xFFFFFFFFu && biosLptWrite(bytes, static_cast<DWORD>(count)) != FALSE;
    };
    port.close = [] { return biosLptClose() != FALSE; };
    dos::setPrinterPort(port);
}

} // namespace platform

using namespace platform;

BYTE biosPrinterStatus(int port) {
    if (port == 0 && (!lpt().hostFile.empty() || readyDefaultDestination()))
        return PRINTER_NOT_BUSY | PRINTER_SELECTED;
    return PRINTER_OUT_OF_PAPER | PRINTER_IO_ERROR;
}

BOOL biosLptOpen() {
    LptDevice& d = lpt();
    if (d.open)
        return FALSE;
    d.destination.clear();
    if (!d.hostFile.empty()) {
        int fd = openHostFile(d.hostFile);
        if (fd < 0)
            return FALSE;
        ::close(fd);
    } else if (auto dest = readyDefaultDestination()) {
        d.destination = dest->name;
    } else {
        return FALSE;
    }
    d.open = true;
    d.bytes.clear();
    traceLpt("open");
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
    traceLpt("close, " + std::to_string(bytes.size()) + " bytes");
    if (bytes.empty())
        return TRUE;
    if (!d.hostFile.empty())
        return appendWhole(d.hostFile, bytes) ? TRUE : FALSE;
    return submitJob(d.destination, "LPT1", JobFormat::Raw, bytes) ? TRUE : FALSE;
}
