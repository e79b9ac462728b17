// A help file is read whole through the DOS file calls, so that it is found as the program
// sees its disk (relative to the current DOS folder, 8.3 names, mapped drives).
#include "help_file.h"

#include "win/dos.h"

#include <array>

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

HelpFileRead readHelpFile(const std::string& name) {
    HelpFileRead result;
    if (name.empty()) {
        result.message = cannotOpen("");
        return result;
    }
    result.fullPath = dos::fullPath(name).value_or(name);
    OpenFile file(dos::open(name, dos::Access::Read));
    if (file.handle() < 0) {
        result.message = cannotOpen(result.fullPath);
        return result;
    }
    std::int64_t size = dos::length(file.handle());
    if (size < 0 || size > maxHelpFileSize) {
        result.message =
            cannotOpen(result.fullPath) + "\n\nThe file is too large to be a Help file.";
        return result;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(size));
    std::array<char, 16384> chunk{};
    for (;;) {
        std::int64_t got = dos::read(file.handle(), chunk);
        if (got < 0) {
            result.message = cannotOpen(result.fullPath);
            return result;
        }
        if (got == 0) {
            break;
        }
        text.append(chunk.data(), static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(text.size()) > maxHelpFileSize) {
            result.message =
                cannotOpen(result.fullPath) + "\n\nThe file is too large to be a Help file.";
            return result;
        }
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
