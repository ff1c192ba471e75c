#include "ui/toolkit/ImageTurn.h"
#include "core/Sse2.h"
#include <cmath>
#include <cstring>

namespace dusker
{
namespace
{
// Four source pixels around a sample point: a pointer to the top-left one and the distance to
// the row below, in bytes.
struct Quad
{
    const juce::uint8* p;
    int stride;
};

#if DUSKER_SSE2
// The column weights 256 - f and f as floats, for f = 0 … 255.
struct ColumnWeights
{
    float left[256], right[256];
    ColumnWeights()
    {
        for (int f = 0; f < 256; ++f)
        {
            left[f] = (float) (256 - f);
            right[f] = (float) f;
        }
    }
};
const ColumnWeights columnWeights;

// The weighted sum of the four pixels, per channel in 32-bit lanes. The rows are mixed by
// multiply-adds; the columns in floats, where every product and sum (below 2^24) is exact, so
// the result is JUCE's own (c + 32768) >> 16 to the bit.
inline __m128i sample (Quad q, int fx, int fy)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (q.p));
    const __m128i bottom = _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (q.p + q.stride));
    const __m128i both = _mm_unpacklo_epi8 (top, bottom);
    const __m128i wy = _mm_set1_epi32 ((fy << 16) | (256 - fy));
    const __m128 left = _mm_cvtepi32_ps (_mm_madd_epi16 (_mm_unpacklo_epi8 (both, zero), wy));
    const __m128 right = _mm_cvtepi32_ps (_mm_madd_epi16 (_mm_unpackhi_epi8 (both, zero), wy));
    const __m128 sum = _mm_add_ps (_mm_mul_ps (left, _mm_set1_ps (columnWeights.left[fx])),
                                   _mm_mul_ps (right, _mm_set1_ps (columnWeights.right[fx])));
    return _mm_srli_epi32 (_mm_add_epi32 (_mm_cvttps_epi32 (sum), _mm_set1_epi32 (32768)), 16);
}

// Pixels over dst as JUCE blends premultiplied pixels: src + dst * (256 - src alpha) / 256,
// two at a time (src holds them as 16-bit channels).
inline __m128i blendOver (__m128i src, __m128i dst8)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_sub_epi16 (_mm_set1_epi16 (256),
                                         _mm_shufflehi_epi16 (_mm_shufflelo_epi16 (src, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3)));
    const __m128i under = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (dst8, zero), alpha), 8);
    return _mm_packus_epi16 (_mm_add_epi16 (src, under), zero);
}

inline void blendSample (juce::uint8* dst, const juce::uint8* under, Quad q, int fx, int fy)
{
    const __m128i src = _mm_packs_epi32 (sample (q, fx, fy), _mm_setzero_si128());
    std::uint32_t d;
    std::memcpy (&d, under, 4);
    d = (std::uint32_t) _mm_cvtsi128_si32 (blendOver (src, _mm_cvtsi32_si128 ((int) d)));
    std::memcpy (dst, &d, 4);
}

inline void blendSamples (juce::uint8* dst, const juce::uint8* under, Quad a, int ax, int ay, Quad b, int bx, int by)
{
    const __m128i src = _mm_packs_epi32 (sample (a, ax, ay), sample (b, bx, by));
    _mm_storel_epi64 (reinterpret_cast<__m128i*> (dst), blendOver (src, _mm_loadl_epi64 (reinterpret_cast<const __m128i*> (under))));
}
#else
inline void blendSample (juce::uint8* dst, const juce::uint8* under, Quad q, int fx, int fy)
{
    const juce::uint8* top = q.p;
    const juce::uint8* bottom = q.p + q.stride;
    int c[4];
    for (int k = 0; k < 4; ++k)
    {
        const int left = (256 - fy) * top[k] + fy * bottom[k], right = (256 - fy) * top[k + 4] + fy * bottom[k + 4];
        c[k] = ((256 - fx) * left + fx * right + 32768) >> 16;
    }
    for (int k = 0; k < 4; ++k)
        dst[k] = (juce::uint8) std::min (255, c[k] + ((under[k] * (256 - c[3])) >> 8));
}

inline void blendSamples (juce::uint8* dst, const juce::uint8* under, Quad a, int ax, int ay, Quad b, int bx, int by)
{
    blendSample (dst, under, a, ax, ay);
    blendSample (dst + 4, under + 4, b, bx, by);
}
#endif

// A sample whose four pixels reach past the picture's edge: the outside is transparent.
void blendAtEdge (juce::uint8* dst, const juce::uint8* under, const juce::Image::BitmapData& from, int hx, int hy)
{
    const int lx = hx >> 8, ly = hy >> 8;
    if (lx < -1 || ly < -1 || lx >= from.width || ly >= from.height)
    {
        std::memcpy (dst, under, 4);
        return;
    }
    juce::uint8 quad[16] {};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            if (lx + i >= 0 && lx + i < from.width && ly + j >= 0 && ly + j < from.height)
                std::memcpy (quad + 8 * j + 4 * i, from.getPixelPointer (lx + i, ly + j), 4);
    blendSample (dst, under, { quad, 8 }, hx & 255, hy & 255);
}
} // namespace

void rotateImageBilinear (juce::Image& target, const juce::Image& source, const juce::AffineTransform& sourceToTarget,
                          juce::Point<float> centre, float radius, const juce::Image* ground, float innerRadius)
{
    if (! target.isValid() || ! source.isValid() || sourceToTarget.isSingularity() || radius <= 0.0f)
        return;
    jassert (target.getFormat() == juce::Image::ARGB && source.getFormat() == juce::Image::ARGB);
    if (ground != nullptr && (ground->getBounds() != target.getBounds() || ground->getFormat() != juce::Image::ARGB))
        ground = nullptr;
    const juce::Image::BitmapData to (target, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData below (ground != nullptr ? *ground : target, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const auto inverse = sourceToTarget.inverted();
    const int maxX = from.width - 1, maxY = from.height - 1;
    // 16.16 fixed-point steps of the source position along a target row.
    const int stepX = (int) std::lround (inverse.mat00 * 65536.0), stepY = (int) std::lround (inverse.mat10 * 65536.0);
    const auto inside = [&] (int hx, int hy) { return hx >= 0 && hy >= 0 && (hx >> 8) < maxX && (hy >> 8) < maxY; };
    const auto quadAt = [&] (int hx, int hy) { return Quad { from.getPixelPointer (hx >> 8, hy >> 8), from.lineStride }; };
    // Pixels xa … xb of row y, stepped from the row's first pixel rowStart so that a row cut in
    // two spans samples exactly where the whole row would.
    const auto fillSpan = [&] (int y, int rowStart, int xa, int xb)
    {
        if (xa > xb)
            return;
        // The source position of the row's first pixel centre, half a pixel back so that the
        // integer part names the top-left of the four pixels mixed.
        const juce::Point<double> start ((double) rowStart + 0.5, (double) y + 0.5);
        const double sx = inverse.mat00 * start.x + inverse.mat01 * start.y + inverse.mat02;
        const double sy = inverse.mat10 * start.x + inverse.mat11 * start.y + inverse.mat12;
        int px = (int) std::lround (sx * 65536.0) - 32768 + (xa - rowStart) * stepX;
        int py = (int) std::lround (sy * 65536.0) - 32768 + (xa - rowStart) * stepY;
        juce::uint8* dst = to.getPixelPointer (xa, y);
        const juce::uint8* under = below.getPixelPointer (xa, y);
        int x = xa;
        // Two pixels at a time while both sample the picture's inside.
        for (; x < xb; x += 2, px += 2 * stepX, py += 2 * stepY, dst += 8, under += 8)
        {
            const int ax = px >> 8, ay = py >> 8, bx = (px + stepX) >> 8, by = (py + stepY) >> 8;
            if (inside (ax, ay) && inside (bx, by))
                blendSamples (dst, under, quadAt (ax, ay), ax & 255, ay & 255, quadAt (bx, by), bx & 255, by & 255);
            else
            {
                blendAtEdge (dst, under, from, ax, ay);
                blendAtEdge (dst + 4, under + 4, from, bx, by);
            }
        }
        if (x == xb)
        {
            const int ax = px >> 8, ay = py >> 8;
            if (inside (ax, ay))
                blendSample (dst, under, quadAt (ax, ay), ax & 255, ay & 255);
            else
                blendAtEdge (dst, under, from, ax, ay);
        }
    };
    const int y0 = std::max (0, (int) std::floor (centre.y - radius)), y1 = std::min (to.height - 1, (int) std::ceil (centre.y + radius));
    for (int y = y0; y <= y1; ++y)
    {
        const float dy = (float) y + 0.5f - centre.y, h2 = radius * radius - dy * dy;
        if (h2 < 0.0f)
            continue;
        const float half = std::sqrt (h2);
        const int xa = std::max (0, (int) std::ceil (centre.x - half - 0.5f));
        const int xb = std::min (to.width - 1, (int) std::floor (centre.x + half - 0.5f));
        const float hole2 = innerRadius * innerRadius - dy * dy;
        if (innerRadius <= 0.0f || hole2 <= 0.0f)
        {
            fillSpan (y, xa, xa, xb);
            continue;
        }
        // Around the middle: the pixels on either side of the centres nearer than innerRadius.
        const float hole = std::sqrt (hole2);
        fillSpan (y, xa, xa, std::min (xb, (int) std::floor (centre.x - hole - 0.5f)));
        fillSpan (y, xa, std::max (xa, (int) std::ceil (centre.x + hole - 0.5f)), xb);
    }
}
} // namespace dusker
