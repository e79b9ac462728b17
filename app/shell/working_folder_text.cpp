#include "shell/working_folder.h"

namespace vellory {

std::string workingFolderFrom(char driveLetter, std::string_view folder) {
    std::string text(1, driveLetter);
    text += ':';
    if (folder.empty() || folder.front() != '\\') {
        text += '\\';
    }
    text += folder;
    if (text.back() != '\\') {
        text += '\\';
    }
    return text;
}

} // namespace vellory
