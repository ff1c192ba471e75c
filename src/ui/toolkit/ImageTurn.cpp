#include "ui/toolkit/ImageTurn.h"
#include "core/Sse2.h"
#include "mix/WideCurves.h"
#include <cmath>
#include <cstring>
#if DUSKER_WIDE && DUSKER_SSE2
#include <immintrin.h>
#endif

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

// Whether all four pixels of the sample at (hx, hy), in 1/256 pixel, lie inside the picture.
inline bool inside (const juce::Image::BitmapData& from, int hx, int hy)
{
    return hx >= 0 && hy >= 0 && (hx >> 8) < from.width - 1 && (hy >> 8) < from.height - 1;
}

inline Quad quadAt (const juce::Image::BitmapData& from, int hx, int hy)
{
    return { from.getPixelPointer (hx >> 8, hy >> 8), from.lineStride };
}

// A run of target pixels along a row: the source position of the first one's sample in 16.16
// fixed point, the steps to the next, and where the pixels go and what they are blended over.
// Each pixel's sample depends only on its place in the run, so a run may be cut anywhere.
struct Run
{
    int px, py, stepX, stepY, count;
    juce::uint8* dst;
    const juce::uint8* under;
};

// Two pixels at a time while both sample the picture's inside.
void turnPairs (Run r, const juce::Image::BitmapData& from)
{
    for (; r.count >= 2; r.count -= 2, r.px += 2 * r.stepX, r.py += 2 * r.stepY, r.dst += 8, r.under += 8)
    {
        const int ax = r.px >> 8, ay = r.py >> 8, bx = (r.px + r.stepX) >> 8, by = (r.py + r.stepY) >> 8;
        if (inside (from, ax, ay) && inside (from, bx, by))
            blendSamples (r.dst, r.under, quadAt (from, ax, ay), ax & 255, ay & 255, quadAt (from, bx, by), bx & 255, by & 255);
        else
        {
            blendAtEdge (r.dst, r.under, from, ax, ay);
            blendAtEdge (r.dst + 4, r.under + 4, from, bx, by);
        }
    }
    if (r.count == 1)
    {
        const int ax = r.px >> 8, ay = r.py >> 8;
        if (inside (from, ax, ay))
            blendSample (r.dst, r.under, quadAt (from, ax, ay), ax & 255, ay & 255);
        else
            blendAtEdge (r.dst, r.under, from, ax, ay);
    }
}

#if DUSKER_WIDE && DUSKER_SSE2
#define DUSKER_TURN_AVX2 __attribute__ ((target ("avx2")))

// The weighted sum of four pixels, each of the 128-bit halves holding one sample: both holds
// the top and bottom rows' bytes interleaved (as sample has them), wy the row
// weights (256 - fy, fy) as 16-bit pairs and fx the column weight, all four channels alike.
// (256 - fx) L + fx R is taken as 256 L + fx (R - L), exactly, in 32-bit integers.
DUSKER_TURN_AVX2 inline __m256i sampleHalves (__m256i both, __m256i wy, __m256i fx)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i left = _mm256_madd_epi16 (_mm256_unpacklo_epi8 (both, zero), wy);
    const __m256i right = _mm256_madd_epi16 (_mm256_unpackhi_epi8 (both, zero), wy);
    const __m256i sum = _mm256_add_epi32 (_mm256_slli_epi32 (left, 8), _mm256_mullo_epi32 (_mm256_sub_epi32 (right, left), fx));
    return _mm256_srli_epi32 (_mm256_add_epi32 (sum, _mm256_set1_epi32 (32768)), 16);
}

// Two horizontal neighbours at each of four byte offsets of row: a and b in the lower half,
// c and d in the upper (loads: gathers cost more on some processors).
DUSKER_TURN_AVX2 inline __m256i pairsAt (const juce::uint8* row, int a, int b, int c, int d)
{
    const auto pair = [row] (int first, int second)
    {
        const __m128d low = _mm_castsi128_pd (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (row + first)));
        return _mm_castpd_si128 (_mm_loadh_pd (low, reinterpret_cast<const double*> (row + second)));
    };
    return _mm256_inserti128_si256 (_mm256_castsi128_si256 (pair (a, b)), pair (c, d), 1);
}

// Four pixels (16-bit channels) over four of dst, as blendOver does two.
DUSKER_TURN_AVX2 inline __m256i blendOverWide (__m256i src, __m256i dst)
{
    const __m256i alpha = _mm256_sub_epi16 (_mm256_set1_epi16 (256),
                                            _mm256_shufflehi_epi16 (_mm256_shufflelo_epi16 (src, _MM_SHUFFLE (3, 3, 3, 3)), _MM_SHUFFLE (3, 3, 3, 3)));
    return _mm256_add_epi16 (src, _mm256_srli_epi16 (_mm256_mullo_epi16 (dst, alpha), 8));
}

// Eight pixels at a time; those whose samples reach the picture's edge one at a time, eights
// wholly outside it and the run's last few two at a time. The same sums as the two-pixel form,
// to the bit.
DUSKER_TURN_AVX2 void turnEights (Run r, const juce::Image::BitmapData& from)
{
    const __m256i lanes = _mm256_setr_epi32 (0, 1, 2, 3, 4, 5, 6, 7);
    __m256i px = _mm256_add_epi32 (_mm256_set1_epi32 (r.px), _mm256_mullo_epi32 (lanes, _mm256_set1_epi32 (r.stepX)));
    __m256i py = _mm256_add_epi32 (_mm256_set1_epi32 (r.py), _mm256_mullo_epi32 (lanes, _mm256_set1_epi32 (r.stepY)));
    const __m256i stepX8 = _mm256_set1_epi32 (8 * r.stepX), stepY8 = _mm256_set1_epi32 (8 * r.stepY);
    // The last column and row a sample's top-left pixel may take with its neighbours inside.
    const __m256i lastX = _mm256_set1_epi32 (from.width - 2), lastY = _mm256_set1_epi32 (from.height - 2);
    const __m256i stride = _mm256_set1_epi32 (from.lineStride), fraction = _mm256_set1_epi32 (255);
    const __m256i zero = _mm256_setzero_si256();
    const juce::uint8* top = from.data;
    const juce::uint8* bottom = from.data + from.lineStride;
    for (; r.count >= 8; r.count -= 8, r.px += 8 * r.stepX, r.py += 8 * r.stepY, r.dst += 32, r.under += 32)
    {
        const __m256i hx = _mm256_srai_epi32 (px, 8), hy = _mm256_srai_epi32 (py, 8);
        px = _mm256_add_epi32 (px, stepX8);
        py = _mm256_add_epi32 (py, stepY8);
        const __m256i lx = _mm256_srai_epi32 (hx, 8), ly = _mm256_srai_epi32 (hy, 8);
        const __m256i outside = _mm256_or_si256 (_mm256_or_si256 (_mm256_cmpgt_epi32 (lx, lastX), _mm256_cmpgt_epi32 (ly, lastY)),
                                                 _mm256_or_si256 (_mm256_cmpgt_epi32 (zero, lx), _mm256_cmpgt_epi32 (zero, ly)));
        const int edges = _mm256_movemask_ps (_mm256_castsi256_ps (outside));
        if (edges == 0xff)
        {
            turnPairs ({ r.px, r.py, r.stepX, r.stepY, 8, r.dst, r.under }, from);
            continue;
        }
        const __m256i fx = _mm256_and_si256 (hx, fraction), fy = _mm256_and_si256 (hy, fraction);
        const __m256i wy = _mm256_or_si256 (_mm256_sub_epi32 (_mm256_set1_epi32 (256), fy), _mm256_slli_epi32 (fy, 16));
        // The top-left pixels' byte offsets; each half of a row's pairs holds the two pixels whose
        // weights that half broadcasts. A sample at the edge reads the first pixels here and is
        // made again below.
        alignas (32) int at[8];
        const __m256i offsets = _mm256_add_epi32 (_mm256_mullo_epi32 (ly, stride), _mm256_slli_epi32 (lx, 2));
        _mm256_store_si256 (reinterpret_cast<__m256i*> (at), _mm256_andnot_si256 (outside, offsets));
        const __m256i topA = pairsAt (top, at[0], at[1], at[4], at[5]), bottomA = pairsAt (bottom, at[0], at[1], at[4], at[5]);
        const __m256i topB = pairsAt (top, at[2], at[3], at[6], at[7]), bottomB = pairsAt (bottom, at[2], at[3], at[6], at[7]);
        // Pixels 0 and 4, 1 and 5, 2 and 6, 3 and 7.
        const __m256i c04 = sampleHalves (_mm256_unpacklo_epi8 (topA, bottomA), _mm256_shuffle_epi32 (wy, 0x00), _mm256_shuffle_epi32 (fx, 0x00));
        const __m256i c15 = sampleHalves (_mm256_unpackhi_epi8 (topA, bottomA), _mm256_shuffle_epi32 (wy, 0x55), _mm256_shuffle_epi32 (fx, 0x55));
        const __m256i c26 = sampleHalves (_mm256_unpacklo_epi8 (topB, bottomB), _mm256_shuffle_epi32 (wy, 0xaa), _mm256_shuffle_epi32 (fx, 0xaa));
        const __m256i c37 = sampleHalves (_mm256_unpackhi_epi8 (topB, bottomB), _mm256_shuffle_epi32 (wy, 0xff), _mm256_shuffle_epi32 (fx, 0xff));
        // Pixels 0 1 | 4 5 and 2 3 | 6 7, as the ground's bytes unpack.
        const __m256i under = _mm256_loadu_si256 (reinterpret_cast<const __m256i*> (r.under));
        const __m256i low = blendOverWide (_mm256_packs_epi32 (c04, c15), _mm256_unpacklo_epi8 (under, zero));
        const __m256i high = blendOverWide (_mm256_packs_epi32 (c26, c37), _mm256_unpackhi_epi8 (under, zero));
        // The edge's pixels keep what lies under them until blendAtEdge, which reads it, in place too.
        _mm256_storeu_si256 (reinterpret_cast<__m256i*> (r.dst), _mm256_blendv_epi8 (_mm256_packus_epi16 (low, high), under, outside));
        for (int left = edges; left != 0; left &= left - 1)
        {
            const int i = __builtin_ctz ((unsigned) left);
            blendAtEdge (r.dst + 4 * i, r.under + 4 * i, from, (r.px + i * r.stepX) >> 8, (r.py + i * r.stepY) >> 8);
        }
    }
    turnPairs (r, from);
}
#endif

// What a turn reads and writes: the target, what it blends over, the picture and the way back
// from target pixels to the picture's, and the circle (and the middle left out).
struct Turn
{
    const juce::Image::BitmapData &to, &below, &from;
    juce::AffineTransform inverse;
    juce::Point<float> centre;
    float radius, innerRadius;
};

// The circle's rows, each span handed to turnRun(Run, from).
template <typename TurnRun>
inline void turnCircle (const Turn& t, TurnRun turnRun)
{
    const auto& inverse = t.inverse;
    // 16.16 fixed-point steps of the source position along a target row.
    const int stepX = (int) std::lround (inverse.mat00 * 65536.0), stepY = (int) std::lround (inverse.mat10 * 65536.0);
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
        turnRun (Run { (int) std::lround (sx * 65536.0) - 32768 + (xa - rowStart) * stepX,
                       (int) std::lround (sy * 65536.0) - 32768 + (xa - rowStart) * stepY,
                       stepX,
                       stepY,
                       xb - xa + 1,
                       t.to.getPixelPointer (xa, y),
                       t.below.getPixelPointer (xa, y) },
                 t.from);
    };
    const auto centre = t.centre;
    const float radius = t.radius, innerRadius = t.innerRadius;
    const int y0 = std::max (0, (int) std::floor (centre.y - radius)), y1 = std::min (t.to.height - 1, (int) std::ceil (centre.y + radius));
    for (int y = y0; y <= y1; ++y)
    {
        const float dy = (float) y + 0.5f - centre.y, h2 = radius * radius - dy * dy;
        if (h2 < 0.0f)
            continue;
        const float half = std::sqrt (h2);
        const int xa = std::max (0, (int) std::ceil (centre.x - half - 0.5f));
        const int xb = std::min (t.to.width - 1, (int) std::floor (centre.x + half - 0.5f));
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

struct TwoWide
{
    void operator() (Run r, const juce::Image::BitmapData& from) const { turnPairs (r, from); }
};

#if DUSKER_WIDE && DUSKER_SSE2
struct EightWide
{
    DUSKER_TURN_AVX2 void operator() (Run r, const juce::Image::BitmapData& from) const { turnEights (r, from); }
};

// The whole circle in the wider instructions: switching to them on every span costs more than
// the span's own work on some processors.
__attribute__ ((target ("avx2"), flatten)) void turnCircleEightWide (const Turn& t) { turnCircle (t, EightWide {}); }
#endif

// A turn reads the picture along slanted lines, which the processor's own prefetching does not
// follow; a record painted once a frame has left the caches by the next. Asking for the picture
// row by row first lets the loads stream in, where the slanted reads would wait on each line.
void prefetchPicture (const juce::Image::BitmapData& from)
{
#if DUSKER_SSE2
    const int bytes = from.width * from.pixelStride;
    for (int y = 0; y < from.height; ++y)
    {
        const auto* row = reinterpret_cast<const char*> (from.getLinePointer (y));
        for (int x = 0; x < bytes; x += 64)
            _mm_prefetch (row + x, _MM_HINT_T0);
    }
#else
    juce::ignoreUnused (from);
#endif
}
} // namespace

bool turnsEightWide() noexcept
{
#if DUSKER_WIDE && DUSKER_SSE2
    return widecurves::available();
#else
    return false;
#endif
}

void rotateImageBilinear (juce::Image& target, const juce::Image& source, const juce::AffineTransform& sourceToTarget,
                          juce::Point<float> centre, float radius, const juce::Image* ground, float innerRadius,
                          TurnInstructions instructions)
{
    if (! target.isValid() || ! source.isValid() || sourceToTarget.isSingularity() || radius <= 0.0f)
        return;
    jassert (target.getFormat() == juce::Image::ARGB && source.getFormat() == juce::Image::ARGB);
    if (ground != nullptr && (ground->getBounds() != target.getBounds() || ground->getFormat() != juce::Image::ARGB))
        ground = nullptr;
    const juce::Image::BitmapData to (target, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData below (ground != nullptr ? *ground : target, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData from (source, juce::Image::BitmapData::readOnly);
    const Turn turn { to, below, from, sourceToTarget.inverted(), centre, radius, innerRadius };
    prefetchPicture (from);
#if DUSKER_WIDE && DUSKER_SSE2
    if (instructions == TurnInstructions::widest && turnsEightWide())
    {
        turnCircleEightWide (turn);
        return;
    }
#else
    juce::ignoreUnused (instructions);
#endif
    turnCircle (turn, TwoWide {});
}
} // namespace dusker
