// Printer DCs for CUPS destinations and the documents made on them: CreateDC, the print
// escapes, StartDoc to EndDoc.
#include "printer.h"

#include "platform/trace.h"

#include <cairo-pdf.h>

#include <cstring>
#include <strings.h>

namespace platform::gdi {
namespace {

// Null both for an unknown handle and for a DC that is not a printer, so callers need one test.
PrinterDevice* printerOf(HDC hdc) {
    DC* dc = findDC(hdc);
    return dc && dc->kind == DCKind::Printer ? dc->printer.get() : nullptr;
}

// The closure is the device's pdf string. Cairo keeps that address for the life of the surface, so
// the device must not move while a document is open.
cairo_status_t appendPdf(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The context and surface go before the text is cleared, because destroying an unfinished surface
// can still make cairo write through appendPdf. Calling this with no document open is harmless,
// which AbortDoc relies on.
void dropDocument(PrinterDevice& p) {
    p.cairo.reset();
    p.surface.reset();
    p.faces.clear();
    p.pdf.clear();
    p.inDocument = false;
    p.pageStarted = false;
    p.pages = 0;
}

// One document at a time: a second start is refused and leaves the open one as it was.
bool startDocument(PrinterDevice& p, std::string title) {
    if (p.inDocument)
        return false;
    // PDF sizes are in points, 72 to the inch, so a device unit is 0.24 points and a Letter page
    // of 2550 x 3300 units becomes 612 x 792.
    constexpr double POINTS = 72.0 / PRINTER_DPI;
    p.pdf.clear();
    p.surface.reset(cairo_pdf_surface_create_for_stream(appendPdf, &p.pdf, p.width * POINTS,
                                                        p.height * POINTS));
    if (cairo_surface_status(p.surface.get()) != CAIRO_STATUS_SUCCESS) {
        dropDocument(p);
        return false;
    }
    cairo_pdf_surface_set_metadata(p.surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    p.cairo.reset(cairo_create(p.surface.get()));
    // From here on drawing uses device units, and cairo turns them into points.
    cairo_scale(p.cairo.get(), POINTS, POINTS);
    p.title = std::move(title);
    p.inDocument = true;
    p.pageStarted = false;
    p.pages = 0;
    return true;
}

// Does not ask whether the page was started, so ending a page nobody drew on still emits a blank
// one and counts it. Cairo errors stick to the context, so one from earlier drawing also shows up
// in this result.
bool endPage(PrinterDevice& p) {
    if (!p.inDocument)
        return false;
    cairo_show_page(p.cairo.get());
    p.pageStarted = false;
    ++p.pages;
    return cairo_status(p.cairo.get()) == CAIRO_STATUS_SUCCESS;
}

// Finishes the PDF and hands it to the destination; a document without pages sends nothing.
bool endDocument(PrinterDevice& p) {
    if (!p.inDocument)
        return false;
    // A page begun but never ended is closed here, so what was drawn on it is still printed.
    if (p.pageStarted)
        endPage(p);
    // The status has to be read before the context is released.
    bool ok = cairo_status(p.cairo.get()) == CAIRO_STATUS_SUCCESS;
    p.cairo.reset();
    // Finishing writes the rest of the PDF into the string, so the job can be submitted only after
    // this.
    cairo_surface_finish(p.surface.get());
    ok = ok && cairo_surface_status(p.surface.get()) == CAIRO_STATUS_SUCCESS;
    if (traceOn(TraceChannel::Print))
        traceWrite(TraceChannel::Print,
                   "document " + traceQuote(p.title) + ", " + std::to_string(p.pages) + " pages");
    if (ok && p.pages > 0)
        ok = submitJob(p.destination, p.title, JobFormat::Pdf, p.pdf);
    // The document is dropped whether or not the job was accepted, so the DC can start another.
    dropDocument(p);
    return ok;
}

// Numbers run from 1 and are shared by all printer DCs; only StartDoc takes them.
int documentCount() {
    static int count = 0;
    return ++count;
}

} // namespace

// Needs a DC with a printer device. Sizes in millimetres are rounded: Letter is 215.9 x 279.4,
// reported as 216 x 279.
int printerDeviceCaps(const DC& dc, int index) {
    const PrinterDevice& p = *dc.printer;
    switch (index) {
    case DRIVERVERSION:
        return 0x0400;
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZSIZE:
        return p.paper == Paper::A4 ? 210 : 216;
    case VERTSIZE:
        return p.paper == Paper::A4 ? 297 : 279;
    case HORZRES:
        return p.width;
    case VERTRES:
        return p.height;
    case LOGPIXELSX:
    case LOGPIXELSY:
    case ASPECTX:
    case ASPECTY:
        return PRINTER_DPI;
    case ASPECTXY:
        return 424; // the diagonal of a 300 x 300 square
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case TEXTCAPS:
        return 0x7E0F;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        return RC_GDI20_OUTPUT;
    case COLORRES:
        return 24;
    default:
        return 0;
    }
}

} // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

// The driver name is matched without regard to case, and the last two arguments are ignored. An
// unknown destination, or one not accepting jobs, gives a null handle.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
    if (!driver || !device || strcasecmp(driver, "CUPS") != 0)
        return nullptr;
    auto dest = findDestination(device);
    if (!dest || !dest->accepting)
        return nullptr;
    auto p = std::make_shared<PrinterDevice>();
    p->destination = dest->name;
    p->paper = dest->paper;
    // Letter is 8.5 x 11 inches, A4 210 x 297 mm.
    p->width = dest->paper == Paper::A4 ? 2480 : 2550;
    // At 300 units to the inch, 297 mm is 297 / 25.4 * 300 = 3507.9, rounded to 3508.
    p->height = dest->paper == Paper::A4 ? 3508 : 3300;
    auto dc = std::make_unique<DC>();
    dc->kind = DCKind::Printer;
    dc->printer = std::move(p);
    return addDC(std::move(dc));
}

// Gives 1 for success, SP_ERROR for a failure and 0 for an escape it does not handle.
int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output) {
    PrinterDevice* p = printerOf(hdc);
    if (!p)
        return SP_ERROR;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input || inputSize < static_cast<int>(sizeof(int)))
            return 0;
        int asked = 0;
        // Copied bytewise, as the input is a char pointer and need not be aligned for an int.
        std::memcpy(&asked, input, sizeof asked);
        return asked == NEWFRAME || asked == ABORTDOC || asked == QUERYESCSUPPORT ||
                       asked == STARTDOC || asked == ENDDOC || asked == GETPHYSPAGESIZE ||
                       asked == GETPRINTINGOFFSET
                   ? 1
                   : 0;
    }
    case STARTDOC: {
        std::string title;
        // The title ends at its terminator or at inputSize, whichever comes first, so it need not
        // be terminated.
        if (input && inputSize > 0)
            title.assign(input, strnlen(input, static_cast<std::size_t>(inputSize)));
        return startDocument(*p, std::move(title)) ? 1 : SP_ERROR;
    }
    case NEWFRAME:
        return endPage(*p) ? 1 : SP_ERROR;
    case ENDDOC:
        return endDocument(*p) ? 1 : SP_ERROR;
    case ABORTDOC:
        dropDocument(*p);
        return 1;
    case GETPHYSPAGESIZE:
    case GETPRINTINGOFFSET:
        if (!output)
            return SP_ERROR;
        *static_cast<POINT*>(output) =
            escape == GETPHYSPAGESIZE ? POINT{p->width, p->height} : POINT{0, 0};
        return 1;
    default:
        return 0;
    }
}

int StartDoc(HDC hdc, const DOCINFO* info) {
    PrinterDevice* p = printerOf(hdc);
    // A request to print to a named output is refused, since documents go only to the DC's
    // destination.
    if (!p || !info || info->lpszOutput)
        return SP_ERROR;
    if (!startDocument(*p, info->lpszDocName ? info->lpszDocName : ""))
        return SP_ERROR;
    // Counted after the start succeeded, so a refused document uses up no number.
    return documentCount();
}

int StartPage(HDC hdc) {
    PrinterDevice* p = printerOf(hdc);
    if (!p || !p->inDocument)
        return SP_ERROR;
    // Makes the page count even if nothing is drawn: EndDoc without EndPage then sends one blank
    // page.
    p->pageStarted = true;
    return 1;
}

int EndPage(HDC hdc) {
    PrinterDevice* p = printerOf(hdc);
    return p && endPage(*p) ? 1 : SP_ERROR;
}

int EndDoc(HDC hdc) {
    PrinterDevice* p = printerOf(hdc);
    return p && endDocument(*p) ? 1 : SP_ERROR;
}

// Succeeds on any printer DC, with or without an open document, and submits nothing.
int AbortDoc(HDC hdc) {
    PrinterDevice* p = printerOf(hdc);
    if (!p)
        return SP_ERROR;
    dropDocument(*p);
    return 1;
}
