// The DOS names that are devices in every folder, with any extension: NUL swallows what
// is written and reads as empty, LPT1 and PRN reach the printer port, and CON, AUX and
// COM1 to COM4 are refused. None of them is ever a host file.
#pragma once

#include "win/dos.h"

#include <optional>
#include <string_view>

namespace platform::dosfs {

enum class DeviceName { Nul, Printer, Refused };

// The device a path's last component names, if any ("NUL", "nul.txt", "C:\DATA\PRN").
std::optional<DeviceName> deviceNamed(std::string_view path);
bool isDevice(std::string_view path);

// A device spelt with its closing colon ("lpt1:", "NUL:") without it; any other path as it is.
std::string_view withoutDeviceColon(std::string_view path);

// The port that setPrinterPort() installed (empty calls until then).
dos::PrinterPort& printerPort();

} // namespace platform::dosfs
