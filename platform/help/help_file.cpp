// A help file is read whole through the DOS file calls, so that it is found as the program
// sees its disk (relative to the current DOS folder, 8.3 names, mapped drives); a bare name
// found nowhere there may be a file the program ships.
#include "help_file.h"

#include "platform/data_files.h"
#include "win/dos.h"

#include <array>
#include <fstream>

namespace platform::help {

namespace {

std::string cannotOpen(const std::string& shown) {
    std::string text = "Cannot open the Help file.";
    if (!shown.empty()) {
        text += "\n\n" + shown;
    }
    return text;
}

class OpenFile {
  public:
    explicit OpenFile(int handle) : handle_(handle) {}
    ~OpenFile() {
        if (handle_ >= 0) {
            dos::close(handle_);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int handle() const { return handle_; }

  private:
    int handle_;
};

} // namespace

std::string helpFileName(const char* argument) {
    if (argument == nullptr) {
        return {};
    }
    std::string_view name(argument);
    if (auto window = name.find('>'); window != std::string_view::npos) {
        name = name.substr(0, window);
    }
    auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = name.find_last_not_of(" \t");
    return std::string(name.substr(first, last - first + 1));
}

namespace {

enum class Read { Done, CannotOpen, TooLarge };

// The bytes of a file through the DOS view, as the program sees its disk.
Read readDosFile(const std::string& name, std::string& text) {
    OpenFile file(dos::open(name, dos::Access::Read));
    if (file.handle() < 0) {
        return Read::CannotOpen;
    }
    const std::int64_t size = dos::length(file.handle());
    if (size < 0 || size > maxHelpFileSize) {
        return Read::TooLarge;
    }
    text.reserve(static_cast<std::size_t>(size));
    std::array<char, 16384> chunk{};
    for (;;) {
        const std::int64_t got = dos::read(file.handle(), chunk);
        if (got < 0) {
            return Read::CannotOpen;
        }
        if (got == 0) {
            return Read::Done;
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(text.size()) > maxHelpFileSize) {
            return Read::TooLarge;
        }
    }
}

// The bytes of a help file the program ships, from the host.
Read readShippedFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Read::CannotOpen;
    }
    std::array<char, 16384> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (static_cast<std::int64_t>(text.size()) > maxHelpFileSize) {
            return Read::TooLarge;
        }
    }
    return in.bad() ? Read::CannotOpen : Read::Done;
}

} // namespace

HelpFileRead readHelpFile(const std::string& name) {
    HelpFileRead result;
    if (name.empty()) {
        result.message = cannotOpen("");
        return result;
    }
    result.fullPath = dos::fullPath(name).value_or(name);
    std::string text;
    Read read = readDosFile(name, text);
    // A bare name the current folder does not hold may be one the program ships, as
    // Windows also looks beside the program.
    if (read == Read::CannotOpen && dos::lastError() == dos::FileNotFound) {
        if (auto shipped = programDataFile(name)) {
            result.fullPath = *shipped;
            text.clear();
            read = readShippedFile(*shipped, text);
        }
    }
    if (read == Read::CannotOpen) {
        result.message = cannotOpen(result.fullPath);
        return result;
    }
    if (read == Read::TooLarge) {
        result.message =
            cannotOpen(result.fullPath) + "\n\nThe file is too large to be a Help file.";
        return result;
    }
    ParseResult parsed = parseHelpFile(text);
    if (!parsed.document) {
        result.message = "This is not a Help file, or it is damaged.\n\n" + result.fullPath + "\n" +
                         parsed.error;
        return result;
    }
    result.document = std::move(parsed.document);
    return result;
}

} // namespace platform::help
