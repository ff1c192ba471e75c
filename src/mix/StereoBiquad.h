#pragma once
// A biquad in the transposed direct form JUCE's filter uses, on both channels of a register at
// once: taken from a stage's coefficients and per-channel state, stepped frame by frame, and
// put back with tiny states snapped to zero at the end of a block as JUCE does.
#include "mix/Biquad.h"
#include "mix/StereoVector.h"
#include "core/Sse2.h"

namespace dusker::stereo
{
struct Biquad
{
    Vec b0, b1, b2, a1, a2, s1, s2;

    template <typename Stage>
    void load (const Stage& stage) noexcept
    {
        const float* c = stage.coefficients->getRawCoefficients();
        b0 = Vec::expand (c[0]), b1 = Vec::expand (c[1]), b2 = Vec::expand (c[2]);
        a1 = Vec::expand (c[3]), a2 = Vec::expand (c[4]);
        s1 = pair (stage.state[0][0], stage.state[1][0]);
        s2 = pair (stage.state[0][1], stage.state[1][1]);
    }

    Vec step (Vec v) noexcept
    {
        const Vec out = (v * b0) + s1;
        s1 = (v * b1) - (out * a1) + s2;
        s2 = (v * b2) - (out * a2);
        return out;
    }

    template <typename Stage>
    void store (Stage& stage) const noexcept
    {
        auto snap = [] (float v) { return v < -1.0e-8f || v > 1.0e-8f ? v : 0.0f; };
        split (s1, stage.state[0][0], stage.state[1][0]);
        split (s2, stage.state[0][1], stage.state[1][1]);
        for (auto& state : stage.state)
            state[0] = snap (state[0]), state[1] = snap (state[1]);
    }
};

// A dusker::Biquad section with both channels side by side: the same values as its process.
struct SectionPair
{
    Vec b0, b1, b2, a1, a2, s1, s2;

    void load (const dusker::Biquad& f) noexcept
    {
        b0 = Vec::expand (f.c.b0), b1 = Vec::expand (f.c.b1), b2 = Vec::expand (f.c.b2);
        a1 = Vec::expand (f.c.a1), a2 = Vec::expand (f.c.a2);
        s1 = pair (f.s1[0], f.s1[1]);
        s2 = pair (f.s2[0], f.s2[1]);
    }

    void store (dusker::Biquad& f) const noexcept
    {
        split (s1, f.s1[0], f.s1[1]);
        split (s2, f.s2[0], f.s2[1]);
    }

    Vec process (Vec x) noexcept
    {
        const Vec y = (x * b0) + s1;
        s1 = (x * b1) - (y * a1) + s2;
        s2 = (x * b2) - (y * a2);
        return y;
    }
};
#if DUSKER_SSE2
// Two sections of a cascade in one register, the first in the low half and the second in the
// high half, each with the operations of SectionPair on its own channels.
struct SectionQuad
{
    __m128 b0, b1, b2, a1, a2, s1, s2;

    void load (const dusker::Biquad& a, const dusker::Biquad& b) noexcept
    {
        b0 = _mm_setr_ps (a.c.b0, a.c.b0, b.c.b0, b.c.b0), b1 = _mm_setr_ps (a.c.b1, a.c.b1, b.c.b1, b.c.b1);
        b2 = _mm_setr_ps (a.c.b2, a.c.b2, b.c.b2, b.c.b2), a1 = _mm_setr_ps (a.c.a1, a.c.a1, b.c.a1, b.c.a1);
        a2 = _mm_setr_ps (a.c.a2, a.c.a2, b.c.a2, b.c.a2);
        s1 = _mm_setr_ps (a.s1[0], a.s1[1], b.s1[0], b.s1[1]);
        s2 = _mm_setr_ps (a.s2[0], a.s2[1], b.s2[0], b.s2[1]);
    }

    void store (dusker::Biquad& a, dusker::Biquad& b) const noexcept
    {
        alignas (16) float one[4], two[4];
        _mm_store_ps (one, s1);
        _mm_store_ps (two, s2);
        a.s1[0] = one[0], a.s1[1] = one[1], b.s1[0] = one[2], b.s1[1] = one[3];
        a.s2[0] = two[0], a.s2[1] = two[1], b.s2[0] = two[2], b.s2[1] = two[3];
    }

    __m128 process (__m128 x) noexcept
    {
        const __m128 y = _mm_add_ps (_mm_mul_ps (x, b0), s1);
        s1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (x, b1), _mm_mul_ps (y, a1)), s2);
        s2 = _mm_sub_ps (_mm_mul_ps (x, b2), _mm_mul_ps (y, a2));
        return y;
    }

    // process, where only the lanes set in keep take their new states.
    __m128 processKeeping (__m128 x, __m128 keep) noexcept
    {
        const __m128 old1 = s1, old2 = s2;
        const __m128 y = process (x);
        s1 = _mm_or_ps (_mm_and_ps (keep, s1), _mm_andnot_ps (keep, old1));
        s2 = _mm_or_ps (_mm_and_ps (keep, s2), _mm_andnot_ps (keep, old2));
        return y;
    }
};

// A cascade of 2P sections (pairs[p] holding sections 2p and 2p + 1) over n frames in place,
// each frame four floats with left and right first (the other two come out zero). The sections work as a wavefront: at step
// i pair p's first section takes frame i - p and its second frame i - p - 1, so that one register
// does the work of two sections. At the ends, a section whose frame is outside the run keeps its
// state. The same values as the sections one after the other.
template <int P>
void cascadeInPairs (SectionQuad* states, float* frames, int n) noexcept
{
    // On a copy in the stack frame: the frames' stores could reach the caller's states as the
    // compiler sees them, which would then go through memory on every step.
    SectionQuad pairs[P];
    for (int p = 0; p < P; ++p)
        pairs[p] = states[p];
    __m128 outs[P];
    for (auto& o : outs)
        o = _mm_setzero_ps();
    auto inRun = [n] (int frame) { return frame >= 0 && frame < n ? -1 : 0; };
    for (int i = 0; i < n + P; ++i)
    {
        __m128 in = i < n ? _mm_load_ps (frames + 4 * i) : _mm_setzero_ps();
        const bool edge = i < P || i >= n;
        for (int p = 0; p < P; ++p)
        {
            // Low half: the new frame; high half: the first section's output on the frame before.
            const __m128 x = _mm_movelh_ps (in, outs[p]);
            if (edge)
            {
                const int low = inRun (i - p), high = inRun (i - p - 1);
                outs[p] = pairs[p].processKeeping (x, _mm_castsi128_ps (_mm_setr_epi32 (low, low, high, high)));
            }
            else
                outs[p] = pairs[p].process (x);
            in = _mm_movehl_ps (outs[p], outs[p]); // the second section's output, to the low half
        }
        if (i >= P)
            _mm_store_ps (frames + 4 * (i - P), _mm_movelh_ps (in, _mm_setzero_ps()));
    }
    for (int p = 0; p < P; ++p)
        states[p] = pairs[p];
}
#endif
} // namespace dusker::stereo
