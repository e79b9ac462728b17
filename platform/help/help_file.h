// Reading a help file from the DOS view of the disk, and the viewer's own help text.
#pragma once

#include "help_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::help {

// Largest help file read, in bytes.
constexpr std::int64_t maxHelpFileSize = 4 * 1024 * 1024;

// The file part of a WinHelp file argument: blanks trimmed, a ">window" suffix dropped;
// empty for NULL.
std::string helpFileName(const char* argument);

struct HelpFileRead {
    std::optional<HelpDocument> document;
    std::string fullPath; // the DOS path, or the name as given when it has none
    std::string message;  // for the message box when there is no document
};

HelpFileRead readHelpFile(const std::string& name);

// "How to Use Help", in the help file format.
std::string_view helpOnHelpText();

} // namespace platform::help
