// Pens, brushes and fonts, and GetObject for them and for bitmaps.
#include "objects.h"

#include <algorithm>
#include <cstring>

using namespace platform;
using namespace platform::gdi;

namespace {

// Follows GetObject's contract: a null buffer asks for the full size, whatever bufferSize says,
// and a short buffer receives the first bytes of the structure with that count returned.
template <class T> int copyOut(const T& value, int bufferSize, LPVOID buffer) {
    if (!buffer)
        return static_cast<int>(sizeof(T));
    if (bufferSize <= 0)
        return 0;
    std::size_t n = std::min(sizeof(T), static_cast<std::size_t>(bufferSize));
    std::memcpy(buffer, &value, n);
    return static_cast<int>(n);
}

} // namespace

// Bad values are corrected rather than refused: an unknown style becomes solid and width 0 becomes
// 1. The mask drops the top byte of the COLORREF, leaving the 24 colour bits.
HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        style = PS_SOLID;
    width = std::clamp(width, 1, 4096);
    return static_cast<HPEN>(addObject(std::make_shared<Pen>(Pen{style, width, color & 0xFFFFFF})));
}

// Only lopnWidth.x counts; y is ignored, and GetObject reports it as 0.
HPEN CreatePenIndirect(const LOGPEN* pen) {
    if (!pen)
        return nullptr;
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(
        addObject(std::make_shared<Brush>(Brush{BS_SOLID, color & 0xFFFFFF, 0})));
}

// Unlike a pen style, a hatch out of range is refused with null.
HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    return static_cast<HBRUSH>(
        addObject(std::make_shared<Brush>(Brush{BS_HATCHED, color & 0xFFFFFF, hatch})));
}

// Goes through the functions above so that their colour mask and hatch check apply. Styles other
// than these three give null.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(brush->lbColor);
    case BS_NULL:
        return static_cast<HBRUSH>(addObject(std::make_shared<Brush>(Brush{BS_NULL, 0, 0})));
    case BS_HATCHED:
        return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    default:
        return nullptr;
    }
}

// Keeps its own copy of the LOGFONT. The last byte of the face name is forced to zero, so a
// caller's unterminated name cannot be read past its end.
HFONT CreateFontIndirect(const LOGFONT* font) {
    if (!font)
        return nullptr;
    auto f = std::make_shared<Font>();
    f->log = *font;
    f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return static_cast<HFONT>(addObject(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
    // Zeroed first, so a null face leaves an empty name and strncpy, which copies at most
    // LF_FACESIZE - 1 characters, leaves a terminator.
    LOGFONT log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = italic;
    log.lfUnderline = underline;
    log.lfStrikeOut = strikeOut;
    log.lfCharSet = charSet;
    log.lfOutPrecision = outPrecision;
    log.lfClipPrecision = clipPrecision;
    log.lfQuality = quality;
    log.lfPitchAndFamily = pitchAndFamily;
    if (face)
        std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&log);
}

// Tries the object kinds in turn and rebuilds the matching Windows structure from the stored
// fields. An unknown handle, or a kind without a branch here such as a region, gives 0.
int GetObject(HGDIOBJ obj, int bufferSize, LPVOID buffer) {
    const Object* o = findObject(obj);
    if (!o)
        return 0;
    if (auto p = std::get_if<std::shared_ptr<Pen>>(o)) {
        LOGPEN v{static_cast<UINT>((*p)->style), POINT{(*p)->width, 0}, (*p)->color};
        return copyOut(v, bufferSize, buffer);
    }
    if (auto p = std::get_if<std::shared_ptr<Brush>>(o)) {
        LOGBRUSH v{(*p)->style, (*p)->color, (*p)->hatch};
        return copyOut(v, bufferSize, buffer);
    }
    if (auto p = std::get_if<std::shared_ptr<Font>>(o))
        return copyOut((*p)->log, bufferSize, buffer);
    if (auto p = std::get_if<std::shared_ptr<Bitmap>>(o)) {
        const Bitmap& b = **p;
        // Zeroed, so bmBits is null: the pixels are not exposed here and have to be fetched with
        // GetBitmapBits.
        BITMAP v{};
        v.bmWidth = b.pixels.width;
        v.bmHeight = b.pixels.height;
        // Must agree with the row size GetBitmapBits uses: 17 pixels take 4 bytes in monochrome
        // and 68 in colour.
        v.bmWidthBytes = b.bitsPixel == 1 ? (b.pixels.width + 15) / 16 * 2 : b.pixels.width * 4;
        v.bmPlanes = 1;
        v.bmBitsPixel = static_cast<WORD>(b.bitsPixel);
        return copyOut(v, bufferSize, buffer);
    }
    return 0;
}
