// The host's printers, reached through CUPS: the default destination, whether it takes
// jobs, its paper, and whole documents handed to it as one job.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Paper { Letter, A4 };

struct Destination {
    std::string name;
    bool accepting = false; // takes new jobs
    Paper paper = Paper::Letter;
};

// The default destination ($LPDEST or $PRINTER, the user's lpoptions, else the server's),
// without commas or control characters so that a profile entry can carry it; empty when
// there is none.
std::string defaultPrinterName();
// The destination of that name on the CUPS server; nothing when the server does not know it.
std::optional<Destination> findDestination(const std::string& name);
// The default destination when it exists and takes jobs.
std::optional<Destination> readyDefaultDestination();

// The paper a media name stands for ("iso_a4_210x297mm", "A4", "na_letter_8.5x11in").
Paper paperOf(std::string_view media);

enum class JobFormat { Raw, Pdf };

// Hands the document to the destination as one job titled `title`. On any failure the job
// is cancelled, so nothing is left half-queued. True when the server took all of it.
bool submitJob(const std::string& destination, const std::string& title, JobFormat format,
               std::string_view document);

} // namespace platform
