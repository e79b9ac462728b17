#include "blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::gdi {
namespace {

// One pixel; red and blue are blended together in one word, green in another.
std::uint32_t blendPixel(std::uint32_t d, std::uint32_t k, std::uint32_t pixel) {
    if (k == 0)
        return d;
    std::uint32_t inv = 255 - k;
    std::uint32_t rb = (pixel & 0xFF00FFu) * k + (d & 0xFF00FFu) * inv + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (pixel & 0x00FF00u) * k + (d & 0x00FF00u) * inv + 0x008000u;
    g = ((g + ((g >> 8) & 0x00FF00u)) >> 8) & 0x00FF00u;
    return rb | g;
}

#if defined(__SSE2__)
// Four pixels at once, one 16-bit lane per channel: the sums stay below 65536, so the lanes
// give exactly what blendPixel gives.
__m128i blendFour(__m128i d, const std::uint8_t* coverage, __m128i colour) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u)); // the unused byte
    std::uint32_t k4;
    std::memcpy(&k4, coverage, sizeof k4);
    __m128i k = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(k4)), zero); // k0..k3
    __m128i kk = _mm_unpacklo_epi16(k, k);                                        // k0 k0 k1 k1 ..
    __m128i kLow = _mm_unpacklo_epi32(kk, kk);                                    // k0 x4, k1 x4
    __m128i kHigh = _mm_unpackhi_epi32(kk, kk);                                   // k2 x4, k3 x4
    auto mix = [&](__m128i dd, __m128i kx) {
        __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, kx),
                                                _mm_mullo_epi16(dd, _mm_sub_epi16(full, kx))),
                                  half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    // No coverage gives each channel back exactly, the unused byte too; any coverage clears
    // that byte.
    __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero), kLow),
                                     mix(_mm_unpackhi_epi8(d, zero), kHigh));
    __m128i none = _mm_cmpeq_epi32(_mm_unpacklo_epi16(k, zero), zero);
    return _mm_or_si128(_mm_andnot_si128(top, mixed), _mm_and_si128(_mm_and_si128(none, top), d));
}

__m128i load(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

void store(std::uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
#endif

} // namespace

void blendRun(std::uint32_t* row, const std::uint8_t* coverage, int n, std::uint32_t pixel) {
    int i = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel & 0xFFFFFFu)),
                                           _mm_setzero_si128());
        // A run that is not a multiple of four ends with four pixels that overlap the ones
        // before: they are worked out from the pixels as they were and stored last.
        __m128i last = blendFour(load(row + n - 4), coverage + n - 4, colour);
        for (; i + 4 <= n; i += 4)
            store(row + i, blendFour(load(row + i), coverage + i, colour));
        store(row + n - 4, last);
        return;
    }
#endif
    for (; i < n; ++i)
        row[i] = blendPixel(row[i], coverage[i], pixel);
}

} // namespace platform::gdi
