// Printer DCs: pages drawn through cairo's PDF surface, each document one CUPS job.
#pragma once

#include "dc.h"
#include "fonts.h"

#include "platform/print.h"

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::gdi {

struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};

constexpr int PRINTER_DPI = 300;

struct PrinterDevice {
    std::string destination;
    Paper paper = Paper::Letter;
    int width = 0; // the page in device units, PRINTER_DPI to the inch
    int height = 0;

    // The document between its start and its end.
    bool inDocument = false;
    bool pageStarted = false; // something was drawn on, or StartPage began, the current page
    int pages = 0;            // pages ended so far
    std::string title;
    std::string pdf; // what cairo has written of it
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface;
    std::unique_ptr<cairo_t, CairoDeleter> cairo;
    std::map<std::string, std::unique_ptr<cairo_font_face_t, CairoDeleter>> faces;
};

int printerDeviceCaps(const DC& dc, int index);

// Draws one line of text with the top-left of its first cell at (x, y) in device units, in
// the DC's text colour, over its background colour when `opaque`; `clip` limits it.
void printText(DC& dc, RealFont& font, int x, int y, std::string_view text, const int* dx,
               const RECT* clip, bool opaque);

} // namespace platform::gdi
