#include "kernel/dosfs/devices.h"

#include "kernel/dosfs/codepage.h"
#include "kernel/dosfs/dospath.h"
#include <string>

namespace platform::dosfs {

bool isDevice(std::string_view path) {
    return deviceNamed(path).has_value();
}

std::string_view withoutDeviceColon(std::string_view path) {
    // A drive is one letter and its colon; "lpt1:" is the port as DOS programs spell it.
    if (path.size() > 2 && path.back() == ':' && path.find_first_of("\\/:") == path.size() - 1) {
        const std::string_view name = path.substr(0, path.size() - 1);
        std::string_view bare = name;
        if (const auto dot = bare.find('.'); dot != std::string_view::npos)
            bare = bare.substr(0, dot);
        const std::string upper = toUpperAnsi(bare);
        for (const char* device :
             {"NUL", "PRN", "LPT1", "CON", "AUX", "COM1", "COM2", "COM3", "COM4"})
            if (upper == device)
                return name;
    }
    return path;
}

std::optional<DeviceName> deviceNamed(std::string_view path) {
    // A device's name has 3 or 4 characters before any period: most paths are told from one
    // by their last part's text alone.
    std::string_view text = path;
    if (text.size() >= 2 && text[1] == ':')
        text.remove_prefix(2);
    for (std::size_t at = text.size(); at-- > 0;) {
        if (text[at] == '\\' || text[at] == '/') {
            text.remove_prefix(at + 1);
            break;
        }
    }
    if (!text.empty()) {
        std::string_view base = text.substr(0, text.find('.'));
        while (!base.empty() && base.back() == ' ')
            base.remove_suffix(1);
        if (base.size() < 3 || base.size() > 4)
            return std::nullopt;
        // NUL, PRN, LPT1, CON, AUX and COM1 to COM4 begin with one of these.
        const char first = toUpperAnsi(base.front());
        if (first != 'N' && first != 'P' && first != 'L' && first != 'C' && first != 'A')
            return std::nullopt;
    }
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

bool isDevice(std::string_view path) {
    return platform::dosfs::isDevice(path);
}

void setPrinterPort(const PrinterPort& port) {
    platform::dosfs::printerPort() = port;
}

} // namespace dos
