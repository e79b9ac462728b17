// Destinations of the CUPS server: the default one, whether it takes jobs, its paper.
#include "cups_server.h"

#include "platform/print.h"

#include <cups/cups.h>

#include <cctype>
#include <cstring>
#include <memory>

namespace platform {
namespace {

// The count of 1 fits the single destination that cupsGetNamedDest allocates.
struct DestDeleter {
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

struct InfoDeleter {
    void operator()(cups_dinfo_t* i) const { cupsFreeDestInfo(i); }
};

// Drops spaces, control characters, commas and DEL, but keeps bytes from 128 up, so UTF-8 names
// survive.
std::string cleanName(std::string_view name) {
    std::string out;
    for (unsigned char c : name)
        if (c > ' ' && c != ',' && c != 127)
            out += static_cast<char>(c);
    return out;
}

// The destination's default media: its own option when set, else what the server says.
Paper paperFor(cups_dest_t* dest) {
    if (const char* media = cupsGetOption("media", dest->num_options, dest->options))
        return paperOf(media);
    // Without a media option of its own, the destination's details are asked from the server; if
    // that fails too, the paper is Letter.
    std::unique_ptr<cups_dinfo_t, InfoDeleter> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
    cups_size_t size{};
    if (info && cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), 0, &size))
        return paperOf(size.media);
    return Paper::Letter;
}

} // namespace

void refreshCupsServer() {
    cupsSetServer(nullptr);
}

// Looks for "a4" in either case with no digit after it: "iso_a4_210x297mm" and "A4" match, while
// "a40" does not. Other names, the empty one included, give Letter.
Paper paperOf(std::string_view media) {
    for (std::size_t i = 0; i + 1 < media.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(media[i])) == 'a' && media[i + 1] == '4' &&
            (i + 2 == media.size() || !std::isdigit(static_cast<unsigned char>(media[i + 2]))))
            return Paper::A4;
    return Paper::Letter;
}

std::string defaultPrinterName() {
    refreshCupsServer();
    const char* name = cupsGetDefault2(CUPS_HTTP_DEFAULT);
    return name ? cleanName(name) : std::string();
}

std::optional<Destination> findDestination(const std::string& name) {
    // defaultPrinterName returns an empty name when there is no default, so that case ends here
    // without asking the server.
    if (name.empty())
        return std::nullopt;
    refreshCupsServer();
    DestPtr dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr));
    if (!dest)
        return std::nullopt;
    Destination d;
    d.name = dest->name;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    // A destination that does not report this option counts as accepting; when it does, the value
    // must be exactly "true".
    d.accepting = !accepting || std::strcmp(accepting, "true") == 0;
    d.paper = paperFor(dest.get());
    return d;
}

// Gives nothing both when there is no default destination and when it refuses jobs, so callers
// cannot tell the two apart.
std::optional<Destination> readyDefaultDestination() {
    auto dest = findDestination(defaultPrinterName());
    if (!dest || !dest->accepting)
        return std::nullopt;
    return dest;
}

} // namespace platform
