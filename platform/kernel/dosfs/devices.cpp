#include "kernel/dosfs/devices.h"

#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/dospath.h"
#include <string>

namespace platform::dosfs {

std::optional<DeviceName> deviceNamed(std::string_view path) {
    int error = 0;
    std::optional<DosPath> split = splitDosPath(path, error);
    if (!split || split->parts.empty())
        return std::nullopt;
    const std::string& last = split->parts.back();
    std::string base = toUpperAnsi(std::string_view(last).substr(0, last.find('.')));
    if (base == "NUL")
        return DeviceName::Nul;
    if (base == "PRN" || base == "LPT1")
        return DeviceName::Printer;
    if (base == "CON" || base == "AUX" || base == "COM1" || base == "COM2" || base == "COM3" ||
        base == "COM4")
        return DeviceName::Refused;
    return std::nullopt;
}

dos::PrinterPort& printerPort() {
    static dos::PrinterPort port;
    return port;
}

} // namespace platform::dosfs

namespace dos {

void setPrinterPort(const PrinterPort& port) {
    platform::dosfs::printerPort() = port;
}

} // namespace dos
