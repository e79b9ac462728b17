// Documents handed to a CUPS destination, each as one job.
#include "cups_server.h"

#include "platform/print.h"
#include "platform/trace.h"

#include <cups/cups.h>

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t CHUNK = 64 * 1024;

// `bytes` is the size of the whole document, also for a failed job, and not the amount that
// reached the server.
void traceJob(const std::string& destination, const std::string& title, std::size_t bytes,
              bool ok) {
    if (traceOn(TraceChannel::Print))
        traceWrite(TraceChannel::Print, "job " + traceQuote(title) + " to " +
                                            traceQuote(destination) + ", " + std::to_string(bytes) +
                                            " bytes, " + (ok ? "sent" : "failed"));
}

} // namespace

// The calls must run in this order on one connection: create the job, start its document, write
// the data, finish. True is returned only when each step succeeded.
bool submitJob(const std::string& destination, const std::string& title, JobFormat format,
               std::string_view document) {
    refreshCupsServer();
    const char* type = format == JobFormat::Raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, destination.c_str(), title.c_str(), 0, nullptr);
    // No job exists yet, so there is nothing to cancel.
    if (job <= 0) {
        traceJob(destination, title, document.size(), false);
        return false;
    }
    // The final 1 marks this as the last document of the job.
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, destination.c_str(), job, title.c_str(), type,
                                1) == HTTP_STATUS_CONTINUE;
    // A document of 150000 bytes goes out as 65536, 65536 and 18928; an empty one skips the loop.
    // The first failed write stops it.
    for (std::size_t done = 0; ok && done < document.size(); done += CHUNK) {
        std::size_t n = std::min(CHUNK, document.size() - done);
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, document.data() + done, n) ==
             HTTP_STATUS_CONTINUE;
    }
    if (ok) {
        ok = cupsFinishDocument(CUPS_HTTP_DEFAULT, destination.c_str()) == IPP_STATUS_OK;
    } else {
        // Closing the connection drops the unfinished request; the job it leaves behind is
        // cancelled on a fresh one.
        refreshCupsServer();
    }
    // Also reached when finishing failed, so a failed submission asks for its job to be cancelled.
    if (!ok)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, destination.c_str(), job, 0);
    traceJob(destination, title, document.size(), ok);
    return ok;
}

} // namespace platform
