// A private CUPS daemon for the printing tests: its own configuration folder and socket, and
// printers whose device is a folder, each job one file in it (a backend of its own copies
// the job's bytes there, as they came).
#pragma once

#include "desktop_process.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class CupsDaemon {
  public:
    // Starts cupsd; running() is false, and reason() says why, when it cannot.
    CupsDaemon();
    ~CupsDaemon(); // ends the daemon and removes its folder
    CupsDaemon(const CupsDaemon&) = delete;
    CupsDaemon& operator=(const CupsDaemon&) = delete;

    bool running() const { return !socket_.empty(); }
    const std::string& reason() const { return reason_; }
    // For CUPS_SERVER.
    const std::string& socket() const { return socket_; }
    std::vector<std::string> environment() const { return {"CUPS_SERVER=" + socket_}; }

    // A raw queue whose jobs land in its own folder; `media` its default media when given.
    bool addPrinter(const std::string& name, const std::string& media = "");
    bool setDefault(const std::string& name);
    bool reject(const std::string& name); // stops taking jobs
    bool remove(const std::string& name);

    struct Job {
        std::string title;
        std::string bytes;
    };
    // The jobs printed on a printer so far, in order, once `count` have arrived (or the wait
    // ran out).
    std::vector<Job> waitForJobs(const std::string& printer, std::size_t count,
                                 std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The jobs printed so far.
    std::vector<Job> jobs(const std::string& printer) const;
    // Jobs still queued, as `lpstat -o` lists them.
    std::string pending() const;

  private:
    bool admin(const std::vector<std::string>& argv);
    std::filesystem::path dir_;
    std::string socket_;
    std::string reason_;
    Child daemon_;
};

// The text of a PDF (pdftotext -layout) and what pdfinfo says of it.
struct PdfWord {
    int page = 0;   // from 1
    double top = 0; // points from the top of the page
    double left = 0;
    std::string text;
};
struct PdfFacts {
    std::string text; // pages separated by form feeds
    int pages = 0;
    std::string title;
    std::string pageSize;       // as pdfinfo writes it: "612 x 792 pts (letter)"
    std::vector<PdfWord> words; // where pdftotext -bbox finds each word
};
std::optional<PdfFacts> readPdf(const std::string& bytes);
// Why PDFs cannot be read here, or nothing when they can.
std::optional<std::string> pdfToolsMissing();

} // namespace desktop
