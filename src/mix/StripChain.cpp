// The lane strip's serial chain: the saturation's air shelf and dust, the EQ and the boom's
// filter each carry a state from frame to frame, so one after the other each waits on its own
// chain of operations; where they follow one another in the rack they run in one pass, frame
// by frame, so that the chains overlap. Each channel meets the same operations in the same
// order as in the modules' own passes, but for the boom's filter where the processor fuses
// multiply and add (its fused form, within rounding).
#include "mix/WideCurves.h"
#include "mix/LaneFx.h"
#include "core/FiniteSamples.h"
#include "mix/BiquadPair.h"
#include "mix/BlockOps.h"
#include "mix/BoomLanes.h"
#include "mix/SaturationCurve.h"
#include <algorithm>
#include <type_traits>
#include <utility>
#include "core/Sse2.h"
#if DUSKER_WIDE
#include <immintrin.h>
#endif

namespace dusker
{
namespace
{
constexpr int largestChainEq = 4; // more stages than this would not stay in registers
} // namespace

#if DUSKER_SSE2
// A planned chain's registers and blocks, between its start and its end.
struct StripChainRun
{
    BiquadPair pairs[3];
    BoomLanes boom {};
    LaneFx::EqStage* order[1 + largestChainEq + 1] {};
    int total = 0, pairCount = 0;
    bool shelf = false, boomOn = false;
    const float* dust = nullptr;
    float* level = nullptr;
    float* x[2] {};
    float* shaped[2] {};
};
#else
struct StripChainRun
{
};
#endif

namespace
{
#if DUSKER_SSE2
constexpr bool chainBuilt = true;
using V = __m128;

V all (float v) noexcept { return _mm_set1_ps (v); }

V frameOf (const float* const* x, int i) noexcept { return _mm_setr_ps (x[0][i], x[1][i], 0.0f, 0.0f); }

// Stores the frame in lanes 0 and 1, or with High in lanes 2 and 3.
template <bool High = false>
void storeFrame (float* const* x, int i, V v) noexcept
{
    if constexpr (High)
        v = _mm_movehl_ps (v, v);
    _mm_store_ss (x[0] + i, v);
    _mm_store_ss (x[1] + i, _mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
}

// x runs through the filter stages (two to a register; with a shelf, the first, after which
// the dust is added) and, with a boom, its filter, whose output goes to shaped. Software-
// pipelined: in each step stage s works on frame t - s, taking what stage s - 1 put out in
// the step before, so the stages' chains run side by side instead of one waiting on the
// next; each stage still meets the frames in order, with the same operations. In the steps
// where a stage has no frame yet (or none left) its state is kept. After pairs the boom takes
// the last pair's register as it is and works in its lanes 2 and 3.
template <int Pairs, bool Shelf, bool Boom, typename Pair, typename BoomFilter>
void chainPass (float* const* x, const float* dust, float* const* shaped, Pair* pairStates, BoomFilter& boomState,
                int n) noexcept
{
    constexpr int F = 2 * Pairs;           // filter stages, the last perhaps a pass-through
    constexpr int S = F + (Boom ? 1 : 0);  // the boom is stage F
    Pair pairs[Pairs > 0 ? Pairs : 1];
    for (int j = 0; j < Pairs; ++j)
        pairs[j] = pairStates[j];
    BoomFilter boom = boomState;
    const V zero = _mm_setzero_ps();
    V in[Pairs > 0 ? Pairs : 1];
    for (auto& v : in)
        v = zero;
    V boomIn = zero;
    if constexpr (Pairs > 0)
        in[0] = frameOf (x, 0);

    auto step = [&] (int t, auto checked) {
        constexpr bool edge = decltype (checked)::value;
        V out[Pairs > 0 ? Pairs : 1];
        for (int j = 0; j < Pairs; ++j)
        {
            if constexpr (edge)
                out[j] = biquadpair::stepWhereValid (pairs[j], in[j], t, 2 * j, n);
            else
                out[j] = pairs[j].step (in[j]);
        }
        if constexpr (Shelf)
            if (! edge || t < n)
                out[0] = _mm_add_ps (out[0], _mm_setr_ps (dust[t], dust[t], 0.0f, 0.0f));
        if constexpr (Boom)
        {
            const int f = t - F;
            if (! edge || (f >= 0 && f < n))
                storeFrame<(Pairs > 0)> (shaped, f, boom.step (boomIn));
        }
        if constexpr (Pairs > 0)
        {
            const V last = out[Pairs - 1];
            const int f = t - (F - 1);
            if (! edge || (f >= 0 && f < n))
                storeFrame<true> (x, f, last);
            boomIn = last;
            for (int j = Pairs - 1; j > 0; --j)
                in[j] = _mm_shuffle_ps (out[j - 1], out[j], _MM_SHUFFLE (1, 0, 3, 2));
            in[0] = _mm_movelh_ps (t + 1 < n ? frameOf (x, t + 1) : zero, out[0]);
        }
        else
            boomIn = t + 1 < n ? frameOf (x, t + 1) : zero;
    };
    if constexpr (Pairs == 0)
        boomIn = frameOf (x, 0);
    int t = 0;
    for (; t < S - 1; ++t)
        step (t, std::true_type {});
    for (; t < n; ++t)
        step (t, std::false_type {});
    for (; t < n + S - 1; ++t)
        step (t, std::true_type {});
    for (int j = 0; j < Pairs; ++j)
        pairStates[j] = pairs[j];
    boomState = boom;
}

#if DUSKER_WIDE
// The same pass with every call in it inlined and encoded for AVX2 (three-operand forms, no
// copies between registers); the same operations, unfused, so the same values.
template <int Pairs, bool Shelf, bool Boom>
__attribute__ ((target ("avx2"), flatten)) void wideChainPass (float* const* x, const float* dust, float* const* shaped,
                                                               BiquadPair* pairStates, BoomLanes& boomState, int n) noexcept
{
    chainPass<Pairs, Shelf, Boom> (x, dust, shaped, pairStates, boomState, n);
}

struct Fma128Ops : Sse2Ops
{
    __attribute__ ((target ("avx2,fma"))) static R fma (R a, R b, R c) noexcept { return _mm_fmadd_ps (a, b, c); }
};
using FusedBoom = FusedBoomLanesOf<Fma128Ops>;

// Lane by lane, in double: f (a, b, c) of the registers' lanes.
template <typename F>
V eachLane (V a, V b, V c, F f) noexcept
{
    alignas (16) float x[4], y[4], z[4];
    _mm_store_ps (x, a);
    _mm_store_ps (y, b);
    _mm_store_ps (z, c);
    for (int k = 0; k < 4; ++k)
        x[k] = (float) f ((double) x[k], (double) y[k], (double) z[k]);
    return _mm_load_ps (x);
}

FusedBoom fusedOf (const BoomLanes& b) noexcept
{
    const V unused = _mm_setzero_ps();
    const auto twice = [] (double a, double, double) { return 2.0 * a; };
    const auto half = [] (double a, double drive, double) { return 0.5 * a * drive; };
    return { eachLane (b.a1, unused, unused, [] (double a, double, double) { return 2.0 * a - 1.0; }),
             eachLane (b.a2, unused, unused, twice),
             eachLane (b.a3, unused, unused, twice),
             eachLane (b.focus, b.drive, unused, half),
             eachLane (b.rest, b.drive, unused, half),
             b.s1,
             b.s2 };
}

// The pass with the boom's filter in its fused form, on AVX2 and FMA, within rounding of the
// unfused pass (its tests hold it to their stated bound). The filter stages keep their unfused
// steps: a boom after a low cut near its lowest corner lifts any change in their rounding,
// which the cut's slow poles already lift, well past that bound.
template <int Pairs, bool Shelf, bool Boom>
__attribute__ ((target ("avx2,fma"), flatten)) void fusedChainPass (float* const* x, const float* dust, float* const* shaped,
                                                                    BiquadPair* pairStates, BoomLanes& boomState, int n) noexcept
{
    FusedBoom boom = fusedOf (boomState);
    chainPass<Pairs, Shelf, Boom> (x, dust, shaped, pairStates, boom, n);
    boomState.s1 = boom.s1, boomState.s2 = boom.s2;
}
#endif

// Exact keeps the bits of the modules' own passes (the EQ module runs its stages so); else the
// boom takes its fused form where the processor has one.
template <bool Shelf, bool Boom, bool Exact>
void chainPassOf (int pairs, float* const* x, const float* dust, float* const* shaped, BiquadPair* states,
                  BoomLanes& boom, int n) noexcept
{
#if DUSKER_WIDE
    if (widecurves::available())
    {
        if constexpr (Exact)
            switch (pairs)
            {
                case 0: wideChainPass<0, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
                case 1: wideChainPass<1, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
                case 2: wideChainPass<2, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
                default: wideChainPass<3, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
            }
        else
            switch (pairs)
            {
                case 0: fusedChainPass<0, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
                case 1: fusedChainPass<1, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
                case 2: fusedChainPass<2, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
                default: fusedChainPass<3, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
            }
        return;
    }
#endif
    switch (pairs)
    {
        case 0: chainPass<0, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
        case 1: chainPass<1, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
        case 2: chainPass<2, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
        default: chainPass<3, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
    }
}

#if DUSKER_WIDE
// Two lanes' chains in one pass: lane a in the low half of each AVX register, lane b in the
// high, each half meeting the operations fusedChainPass gives its lane in the same order, so
// each lane keeps the bits it has run alone; the shuffles stay within their halves.
using W = __m256;

__attribute__ ((target ("avx2,fma"))) W joined (V a, V b) noexcept
{
    return _mm256_insertf128_ps (_mm256_castps128_ps256 (a), b, 1);
}

__attribute__ ((target ("avx2,fma"))) V lowHalf (W v) noexcept { return _mm256_castps256_ps128 (v); }

__attribute__ ((target ("avx2,fma"))) V highHalf (W v) noexcept { return _mm256_extractf128_ps (v, 1); }

// The filters' operations eight lanes wide: lane a's pair in lanes 0 to 3, lane b's in 4 to 7.
struct Avx2Ops
{
    using R = W;
    __attribute__ ((target ("avx2,fma"))) static R add (R a, R b) noexcept { return _mm256_add_ps (a, b); }
    __attribute__ ((target ("avx2,fma"))) static R sub (R a, R b) noexcept { return _mm256_sub_ps (a, b); }
    __attribute__ ((target ("avx2,fma"))) static R mul (R a, R b) noexcept { return _mm256_mul_ps (a, b); }
    __attribute__ ((target ("avx2,fma"))) static R fma (R a, R b, R c) noexcept { return _mm256_fmadd_ps (a, b, c); }
    __attribute__ ((target ("avx2,fma"))) static R select (R mask, R a, R b) noexcept
    {
        return _mm256_or_ps (_mm256_and_ps (mask, a), _mm256_andnot_ps (mask, b));
    }
    __attribute__ ((target ("avx2,fma"))) static R mask (int lo, int hi) noexcept
    {
        return _mm256_castsi256_ps (_mm256_setr_epi32 (lo, lo, hi, hi, lo, lo, hi, hi));
    }
};
} // namespace

// The filters' steps once more, compiled for AVX2 and FMA: a function that takes or gives an
// eight-lane register must have them, as its callers here do.
namespace wide
{
#if defined(__clang__)
#pragma clang attribute push (__attribute__ ((target ("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target ("avx2,fma")
#endif
#include "mix/BiquadPairSteps.h"
#include "mix/FusedBoomSteps.h"
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
} // namespace wide

namespace
{
using WidePair = wide::BiquadPairOf<Avx2Ops>;
using WideBoom = wide::FusedBoomLanesOf<Avx2Ops>;

// Two lanes' pairs into one, and the states back.
__attribute__ ((target ("avx2,fma"))) WidePair joined (const BiquadPair& a, const BiquadPair& b) noexcept
{
    return { joined (a.b0, b.b0), joined (a.b1, b.b1), joined (a.b2, b.b2), joined (a.a1, b.a1),
             joined (a.a2, b.a2), joined (a.s1, b.s1), joined (a.s2, b.s2) };
}

__attribute__ ((target ("avx2,fma"))) WideBoom joined (const BoomLanes& first, const BoomLanes& second) noexcept
{
    const FusedBoom a = fusedOf (first), b = fusedOf (second);
    return { joined (a.keep1, b.keep1),         joined (a.twoA2, b.twoA2),       joined (a.twoA3, b.twoA3),
             joined (a.halfFocus, b.halfFocus), joined (a.halfRest, b.halfRest), joined (a.s1, b.s1),
             joined (a.s2, b.s2) };
}

template <typename Wide, typename Narrow>
__attribute__ ((target ("avx2,fma"))) void statesInto (const Wide& w, Narrow& a, Narrow& b) noexcept
{
    a.s1 = lowHalf (w.s1), a.s2 = lowHalf (w.s2), b.s1 = highHalf (w.s1), b.s2 = highHalf (w.s2);
}

// chainPass over two runs of one shape, step for step, on the lanes' own channels: in the
// middle of the run four frames at a time, moved in and out of the registers by shuffles, and
// at its ends a frame at a time.
template <int Pairs, bool Shelf, bool Boom>
struct PairedChain
{
    static constexpr int F = 2 * Pairs;
    static constexpr int S = F + (Boom ? 1 : 0);
    static constexpr int at = Pairs > 0 ? 2 : 0;  // where each half's frames come out
    StripChainRun& a;
    StripChainRun& b;
    const int n;
    // The runs' blocks, held here so the compiler need not read them again after each store.
    float* ax[2];
    float* bx[2];
    float* as[2];
    float* bs[2];
    const float* da;
    const float* db;
    WidePair pairs[Pairs > 0 ? Pairs : 1];
    WideBoom boom;
    W held[Pairs > 0 ? Pairs : 1];  // what the stages put out in the step before

    PairedChain (StripChainRun& first, StripChainRun& second, int count) noexcept
        : a (first), b (second), n (count), ax { a.x[0], a.x[1] }, bx { b.x[0], b.x[1] },
          as { a.shaped[0], a.shaped[1] }, bs { b.shaped[0], b.shaped[1] }, da (a.dust), db (b.dust)
    {
    }

    // Frame i of both lanes: lane a's left and right in lanes 0 and 1, lane b's in 4 and 5.
    __attribute__ ((target ("avx2,fma"))) W frameAt (int i) const noexcept { return joined (frameOf (ax, i), frameOf (bx, i)); }

    __attribute__ ((target ("avx2,fma"))) W dustAt (int i) const noexcept
    {
        return joined (_mm_setr_ps (da[i], da[i], 0.0f, 0.0f), _mm_setr_ps (db[i], db[i], 0.0f, 0.0f));
    }

    __attribute__ ((target ("avx2,fma"))) static void storeAt (float* const* x, float* const* y, int i, W v) noexcept
    {
        storeFrame<at == 2> (x, i, lowHalf (v));
        storeFrame<at == 2> (y, i, highHalf (v));
    }

    // Two frames, each with its left and right in lanes `at` and at + 1 of each half, as
    // frames i and i + 1 of each half in lanes 0 to 3.
    __attribute__ ((target ("avx2,fma"))) static W framesOf (W first, W second) noexcept
    {
        constexpr int frame = at == 2 ? _MM_SHUFFLE (3, 2, 3, 2) : _MM_SHUFFLE (1, 0, 1, 0);
        return _mm256_shuffle_ps (first, second, frame);
    }

    // What framesOf gave for frames i to i + 1 and i + 2 to i + 3, into both lanes' channels.
    __attribute__ ((target ("avx2,fma"))) static void storeFour (float* const* x, float* const* y, int i, W first, W second) noexcept
    {
        const W left = _mm256_shuffle_ps (first, second, _MM_SHUFFLE (2, 0, 2, 0));
        const W right = _mm256_shuffle_ps (first, second, _MM_SHUFFLE (3, 1, 3, 1));
        _mm_storeu_ps (x[0] + i, lowHalf (left));
        _mm_storeu_ps (x[1] + i, lowHalf (right));
        _mm_storeu_ps (y[0] + i, highHalf (left));
        _mm_storeu_ps (y[1] + i, highHalf (right));
    }

    // Step t, given frame t (in lanes 0 and 1 of each half of frame, or with Second in 2 and 3)
    // and its dust: last takes what the stages put out for frame t - (F - 1), shaped the
    // boom's frame t - F; false where the boom had no frame. Each stage's input is drawn from
    // what the stages put out in the step before only as the stage needs it, so that fewer
    // registers stay held from step to step.
    template <bool Edge, bool Second = false>
    __attribute__ ((target ("avx2,fma"))) bool step (int t, W frame, W dust, W& last, W& shaped) noexcept
    {
        W out[Pairs > 0 ? Pairs : 1];
        for (int j = 0; j < Pairs; ++j)
        {
            const W in = j > 0 ? _mm256_shuffle_ps (held[j - 1], held[j], _MM_SHUFFLE (1, 0, 3, 2))
                               : _mm256_shuffle_ps (frame, held[0], Second ? _MM_SHUFFLE (1, 0, 3, 2) : _MM_SHUFFLE (1, 0, 1, 0));
            if constexpr (Edge)
                out[j] = wide::biquadpair::stepWhereValid (pairs[j], in, t, 2 * j, n);
            else
                out[j] = pairs[j].step (in);
        }
        if constexpr (Shelf)
            if (! Edge || t < n)
                out[0] = _mm256_add_ps (out[0], dust);
        bool boomRan = false;
        if constexpr (Boom)
        {
            const int f = t - F;
            boomRan = ! Edge || (f >= 0 && f < n);
            if (boomRan)
            {
                if constexpr (Pairs > 0)
                    shaped = boom.step (held[Pairs - 1]);
                else
                    shaped = boom.step (Second ? _mm256_shuffle_ps (frame, frame, _MM_SHUFFLE (3, 2, 3, 2)) : frame);
            }
        }
        if constexpr (Pairs > 0)
        {
            last = out[Pairs - 1];
            for (int j = 0; j < Pairs; ++j)
                held[j] = out[j];
        }
        return boomRan;
    }

    template <bool Edge>
    __attribute__ ((target ("avx2,fma"))) void stepAlone (int t) noexcept
    {
        const W zero = _mm256_setzero_ps();
        W last = zero, shaped = zero;
        const bool boomRan = step<Edge> (t, t < n ? frameAt (t) : zero, Shelf && t < n ? dustAt (t) : zero, last, shaped);
        if (boomRan)
            storeAt (as, bs, t - F, shaped);
        if constexpr (Pairs > 0)
        {
            const int f = t - (F - 1);
            if (! Edge || (f >= 0 && f < n))
                storeAt (ax, bx, f, last);  // frame f was read steps ago
        }
    }

    // Steps t to t + 3, all with every stage on a frame, frames t to t + 3 moved into the
    // registers four at a time; their outputs are folded in at once, so that the filters'
    // states keep their registers.
    __attribute__ ((target ("avx2,fma"))) void stepFour (int t) noexcept
    {
        const W left = joined (_mm_loadu_ps (ax[0] + t), _mm_loadu_ps (bx[0] + t));
        const W right = joined (_mm_loadu_ps (ax[1] + t), _mm_loadu_ps (bx[1] + t));
        const W zero = _mm256_setzero_ps();
        const W dusts = Shelf ? joined (_mm_loadu_ps (da + t), _mm_loadu_ps (db + t)) : zero;
        W last[2], shaped[2], lastPair = zero, shapedPair = zero;
        W frames = _mm256_unpacklo_ps (left, right);
        step<false> (t, frames, _mm256_shuffle_ps (dusts, zero, _MM_SHUFFLE (0, 0, 0, 0)), last[0], shaped[0]);
        step<false, true> (t + 1, frames, _mm256_shuffle_ps (dusts, zero, _MM_SHUFFLE (0, 0, 1, 1)), last[1], shaped[1]);
        if constexpr (Pairs > 0)
            lastPair = framesOf (last[0], last[1]);
        if constexpr (Boom)
            shapedPair = framesOf (shaped[0], shaped[1]);
        frames = _mm256_unpackhi_ps (left, right);
        step<false> (t + 2, frames, _mm256_shuffle_ps (dusts, zero, _MM_SHUFFLE (0, 0, 2, 2)), last[0], shaped[0]);
        step<false, true> (t + 3, frames, _mm256_shuffle_ps (dusts, zero, _MM_SHUFFLE (0, 0, 3, 3)), last[1], shaped[1]);
        if constexpr (Boom)
            storeFour (as, bs, t - F, shapedPair, framesOf (shaped[0], shaped[1]));
        if constexpr (Pairs > 0)
            storeFour (ax, bx, t - (F - 1), lastPair, framesOf (last[0], last[1]));  // frames read in earlier steps
    }

    // On a copy of the chain in the stack frame, whose states then stay in registers (the
    // pass's float stores could reach the object's own fields as the compiler sees them).
    __attribute__ ((target ("avx2,fma"), flatten)) void run() const noexcept
    {
        PairedChain chain = *this;
        chain.pass();
    }

    __attribute__ ((target ("avx2,fma"))) void pass() noexcept
    {
        for (int j = 0; j < Pairs; ++j)
            pairs[j] = joined (a.pairs[j], b.pairs[j]);
        boom = joined (a.boom, b.boom);
        for (auto& v : held)
            v = _mm256_setzero_ps();
        int t = 0;
        for (; t < S - 1; ++t)
            stepAlone<true> (t);
        for (; t + 4 <= n; t += 4)
            stepFour (t);
        for (; t < n; ++t)
            stepAlone<false> (t);
        for (; t < n + S - 1; ++t)
            stepAlone<true> (t);
        for (int j = 0; j < Pairs; ++j)
            statesInto (pairs[j], a.pairs[j], b.pairs[j]);
        statesInto (boom, a.boom, b.boom);
    }
};

template <bool Shelf, bool Boom>
void pairedPassOf (StripChainRun& a, StripChainRun& b, int n) noexcept
{
    switch (a.pairCount)
    {
        case 0: PairedChain<0, Shelf, Boom> (a, b, n).run(); break;
        case 1: PairedChain<1, Shelf, Boom> (a, b, n).run(); break;
        case 2: PairedChain<2, Shelf, Boom> (a, b, n).run(); break;
        default: PairedChain<3, Shelf, Boom> (a, b, n).run(); break;
    }
}

void pairedPassOf (StripChainRun& a, StripChainRun& b, int n) noexcept
{
    if (a.shelf && a.boomOn)
        pairedPassOf<true, true> (a, b, n);
    else if (a.shelf)
        pairedPassOf<true, false> (a, b, n);
    else if (a.boomOn)
        pairedPassOf<false, true> (a, b, n);
    else
        pairedPassOf<false, false> (a, b, n);
}

bool pairedPassBuilt() noexcept
{
    return widecurves::available();
}
#else
bool pairedPassBuilt() noexcept
{
    return false;
}
#endif

// A stage's coefficients and per-channel state into its half of a pair, and back.
template <typename Stage>
void loadHalf (BiquadPair& p, int half, const Stage& stage) noexcept
{
    // Lanes 0 and 1 (half 0) or 2 and 3 (half 1) from v, the others kept.
    auto into = [half] (V& field, V v) {
        field = half == 0 ? _mm_shuffle_ps (v, field, _MM_SHUFFLE (3, 2, 1, 0)) : _mm_movelh_ps (field, v);
    };
    const float* c = stage.coefficients->getRawCoefficients();
    V* coefficients[5] = { &p.b0, &p.b1, &p.b2, &p.a1, &p.a2 };
    for (int f = 0; f < 5; ++f)
        into (*coefficients[f], all (c[f]));
    into (p.s1, _mm_setr_ps (stage.state[0][0], stage.state[1][0], 0.0f, 0.0f));
    into (p.s2, _mm_setr_ps (stage.state[0][1], stage.state[1][1], 0.0f, 0.0f));
}

template <typename Stage>
void storeHalf (const BiquadPair& p, int half, Stage& stage) noexcept
{
    auto snap = [] (float v) { return v < -1.0e-8f || v > 1.0e-8f ? v : 0.0f; };
    alignas (16) float s1[4], s2[4];
    _mm_store_ps (s1, p.s1);
    _mm_store_ps (s2, p.s2);
    for (int ch = 0; ch < 2; ++ch)
        stage.state[ch][0] = snap (s1[2 * half + ch]), stage.state[ch][1] = snap (s2[2 * half + ch]);
}
#else
constexpr bool chainBuilt = false;

bool pairedPassBuilt() noexcept
{
    return false;
}
#endif
} // namespace

bool LaneFx::runPaired (EqStage* const* stages, int count, float* const* x, int n) noexcept
{
#if DUSKER_SSE2
    // An even count fills its pairs (a pass-through half could turn a -0 into +0).
    if (count < 2 || count > 6 || count % 2 != 0)
        return false;
    BiquadPair pairs[3];
    for (int j = 0; j < count / 2; ++j)
    {
        pairs[j] = { all (1.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f) };
        for (int half = 0; half < 2; ++half)
            loadHalf (pairs[j], half, *stages[2 * j + half]);
    }
    BoomLanes unused {};
    chainPassOf<false, false, true> (count / 2, x, nullptr, nullptr, pairs, unused, n);
    for (int k = 0; k < count; ++k)
        storeHalf (pairs[k / 2], k % 2, *stages[k]);
    return true;
#else
    return false;
#endif
}

bool LaneFx::saturateInOnePass (juce::AudioBuffer<float>& buffer, const RoleTone& row, float q, float d,
                                const SoundModules& m) noexcept
{
#if DUSKER_SSE2
    const int n = buffer.getNumSamples();
    // A shelf at rest on a block the curve leaves silent would stay at rest: that is the
    // module's own pass to see.
    const bool shelfResting = airShelf.state[0][0] == 0.0f && airShelf.state[0][1] == 0.0f
                              && airShelf.state[1][0] == 0.0f && airShelf.state[1][1] == 0.0f;
    if (buffer.getNumChannels() != 2 || preparedChannels != 2 || n < 1 || n > work.getNumSamples() || d < 0.005f
        || m.satTone < 0.999f || shelfResting || ! curveWorks (buffer, q, m))
        return false;
    const SaturationCurve curve = curveFor (row, q, m);
    const SaturationCurve::Lanes lanes = curve.lanes();
    const float* dust = dustValues (row, d, m, n);
    BiquadPair shelf { all (1.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f) };
    loadHalf (shelf, 0, airShelf);
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    float* curved[2] = { work.getWritePointer (4), work.getWritePointer (5) };
    // Where the curve runs eight wide it goes first, over the whole block, and the shelf then
    // takes its blend.
    bool curvedFirst = false;
#if DUSKER_WIDE
    curvedFirst = widecurves::available();
    if (curvedFirst)
        for (int ch = 0; ch < 2; ++ch)
            curve.runBlock (x[ch], curved[ch], n, true);
#endif
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        // Four frames of both channels through the curve, then through the shelf one by one
        // (lanes 0 and 1 of each frame), the dust added to what the shelf puts out.
        V bL = _mm_loadu_ps (x[0] + i), bR = _mm_loadu_ps (x[1] + i);
        if (! curvedFirst)
        {
            const V cL = lanes.at (bL), cR = lanes.at (bR);
            _mm_storeu_ps (curved[0] + i, cL);
            _mm_storeu_ps (curved[1] + i, cR);
            bL = lanes.blend (bL, cL), bR = lanes.blend (bR, cR);
        }
        const V f01 = _mm_unpacklo_ps (bL, bR), f23 = _mm_unpackhi_ps (bL, bR);
        const V o0 = shelf.step (f01);
        const V o1 = shelf.step (_mm_movehl_ps (f01, f01));
        const V o2 = shelf.step (f23);
        const V o3 = shelf.step (_mm_movehl_ps (f23, f23));
        const V a = _mm_movelh_ps (o0, o1), b = _mm_movelh_ps (o2, o3);
        const V v = _mm_loadu_ps (dust + i);
        _mm_storeu_ps (x[0] + i, _mm_add_ps (_mm_shuffle_ps (a, b, _MM_SHUFFLE (2, 0, 2, 0)), v));
        _mm_storeu_ps (x[1] + i, _mm_add_ps (_mm_shuffle_ps (a, b, _MM_SHUFFLE (3, 1, 3, 1)), v));
    }
    for (int ch = 0; ch < 2 && ! curvedFirst; ++ch)
        curve.run (x[ch], curved[ch], i, n, true);
    for (; i < n; ++i)
    {
        const V out = _mm_add_ps (shelf.step (frameOf (x, i)), all (dust[i]));
        storeFrame (x, i, out);
    }
    storeHalf (shelf, 0, airShelf);
    const float* v[2] = { curved[0], curved[1] };
    saturationTone.follow (v, 2, n, saturationToneStep (m.satTone));
    return true;
#else
    juce::ignoreUnused (buffer, row, q, d, m);
    return false;
#endif
}

bool LaneFx::ChainPlan::sameShape (const ChainPlan& other) const noexcept
{
    const auto pairsOf = [] (const ChainPlan& p) { return ((p.shelf ? 1 : 0) + p.count + 1) / 2; };
    return shelf == other.shelf && boom == other.boom && pairsOf (*this) == pairsOf (other);
}

LaneFx::ChainPlan LaneFx::planChain (const juce::AudioBuffer<float>& buffer, float saturateAmount, float dustAmount,
                                     const LaneEQ& eq, const ModuleSeats& seats, int from) noexcept
{
    const int samples = buffer.getNumSamples();
    if (! chainBuilt || buffer.getNumChannels() != 2 || preparedChannels != 2 || samples < 1 || samples > work.getNumSamples())
        return {};

    // Saturation, EQ and boom in this order, with nothing else between (a module that does
    // nothing this block is passed over).
    ChainPlan plan;
    int running = 0, end = from, next = 0;
    for (int s = from; s < (int) seats.size(); ++s)
    {
        const int id = seats[(size_t) s];
        if (id == module::emptySeat)
            continue;
        if (id == module::saturation && next == 0)
        {
            plan.curve = saturateAmount >= 0.005f || dustAmount >= 0.005f;
            plan.shelf = dustAmount >= 0.005f;
            next = 1;
        }
        else if (id == module::eq && next <= 1)
        {
            plan.count = eq.isShaping() ? eqStages (eq, plan.stages) : 0;
            if (plan.count > largestChainEq)
                break;
            next = 2;
        }
        else if (id == module::boom && next <= 2)
        {
            plan.boom = ! rackSilent;
            next = 3;
        }
        else
            break;
        end = s + 1;
        running = (plan.curve ? 1 : 0) + (plan.count > 0 ? 1 : 0) + (plan.boom ? 1 : 0);
        if (next == 3)
            break;
    }
    if (running < 2)
        return {};
    plan.seats = end - from;
    return plan;
}


void LaneFx::beginChain (const ChainPlan& plan, juce::AudioBuffer<float>& buffer, int role, float saturateAmount,
                         float dustAmount, const SoundModules& modules, bool finiteInput, StripChainRun& run)
{
    const int samples = buffer.getNumSamples();
    if (! finiteInput)
        clearNonFinite (buffer, buffer.getNumChannels(), samples);
    outputScan = {};
    const RoleTone& row = moduleSpec (role);
    if (plan.curve)
        saturationCurve (buffer, row, saturateAmount, modules);
#if DUSKER_SSE2
    run.shelf = plan.shelf;
    run.boomOn = plan.boom;
    run.dust = plan.shelf ? dustValues (row, dustAmount, modules, samples) : nullptr;
    run.level = plan.boom ? boomLevels (samples) : nullptr;

    // The stages in order, two to a register; an odd count ends with a pass-through.
    run.total = 0;
    if (plan.shelf)
        run.order[run.total++] = &airShelf;
    for (int k = 0; k < plan.count; ++k)
        run.order[run.total++] = plan.stages[k];
    run.pairCount = (run.total + 1) / 2;
    for (int j = 0; j < run.pairCount; ++j)
    {
        run.pairs[j] = { all (1.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f) };
        for (int half = 0; half < 2 && 2 * j + half < run.total; ++half)
            loadHalf (run.pairs[j], half, *run.order[2 * j + half]);
    }
    // The boom's states in both halves: after pairs it works in lanes 2 and 3, else in 0 and 1.
    run.boom = BoomLanes {};
    if (plan.boom)
    {
        const BoomFilter b = boomFilter (modules);
        run.boom = { all (b.a1), all (b.a2), all (b.a3), all (b.focus), all (1.0f - b.focus), all (b.drive),
                     _mm_setr_ps (boomState1[0], boomState1[1], boomState1[0], boomState1[1]),
                     _mm_setr_ps (boomState2[0], boomState2[1], boomState2[0], boomState2[1]) };
    }
    run.x[0] = buffer.getWritePointer (0);
    run.x[1] = buffer.getWritePointer (1);
    run.shaped[0] = work.getWritePointer (4);
    run.shaped[1] = work.getWritePointer (5);
#else
    juce::ignoreUnused (dustAmount, run);
#endif
}

void LaneFx::endChain (StripChainRun& run, juce::AudioBuffer<float>& buffer)
{
#if DUSKER_SSE2
    for (int k = 0; k < run.total; ++k)
        storeHalf (run.pairs[k / 2], k % 2, *run.order[k]);
    if (run.boomOn)
    {
        alignas (16) float s1[4], s2[4];
        _mm_store_ps (s1, run.boom.s1);
        _mm_store_ps (s2, run.boom.s2);
        const int lane = run.pairCount > 0 ? 2 : 0;
        for (int ch = 0; ch < 2; ++ch)
            boomState1[ch] = s1[lane + ch], boomState2[ch] = s2[lane + ch];
        boomShape (buffer, run.level, 2);
    }
#else
    juce::ignoreUnused (run);
#endif
    recoverFromNonFinite (buffer);
}

void LaneFx::runChain (const ChainPlan& plan, juce::AudioBuffer<float>& buffer, int role, float saturateAmount,
                       float dustAmount, const SoundModules& modules, bool finiteInput)
{
    StripChainRun run;
    beginChain (plan, buffer, role, saturateAmount, dustAmount, modules, finiteInput, run);
#if DUSKER_SSE2
    const int n = buffer.getNumSamples();
    if (run.shelf && run.boomOn)
        chainPassOf<true, true, false> (run.pairCount, run.x, run.dust, run.shaped, run.pairs, run.boom, n);
    else if (run.shelf)
        chainPassOf<true, false, false> (run.pairCount, run.x, run.dust, run.shaped, run.pairs, run.boom, n);
    else if (run.boomOn)
        chainPassOf<false, true, false> (run.pairCount, run.x, run.dust, run.shaped, run.pairs, run.boom, n);
    else
        chainPassOf<false, false, false> (run.pairCount, run.x, run.dust, run.shaped, run.pairs, run.boom, n);
#endif
    endChain (run, buffer);
}

void LaneFx::processStrips (LaneFx& a, const StripCall& callA, LaneFx& b, const StripCall& callB)
{
    const int n = callA.buffer->getNumSamples();
    if (! pairedPassBuilt() || &a == &b || a.isChild || callB.buffer->getNumSamples() != n || n > a.preparedBlock
        || n > b.preparedBlock)
    {
        a.processStrip (*callA.buffer, callA.role, callA.saturate, callA.dust, *callA.eq, *callA.modules);
        b.processStrip (*callB.buffer, callB.role, callB.saturate, callB.dust, *callB.eq, *callB.modules);
        return;
    }
    StripCursor cursorA, cursorB;
    const bool openA = a.openStrip (cursorA, callA), openB = b.openStrip (cursorB, callB);
    ChainPlan planA, planB;
    bool atA = openA && a.runSeats (cursorA, callA, &planA);
    bool atB = openB && b.runSeats (cursorB, callB, &planB);
    // Each lane's rack runs up to its chain; chains of one shape share a pass, others run alone.
    while (atA && atB)
    {
        if (planA.sameShape (planB))
            runChainPair (a, planA, cursorA, callA, b, planB, cursorB, callB);
        else
        {
            a.runChain (planA, *callA.buffer, callA.role, cursorA.saturate, cursorA.dust, *callA.modules, cursorA.finite);
            b.runChain (planB, *callB.buffer, callB.role, cursorB.saturate, cursorB.dust, *callB.modules, cursorB.finite);
        }
        for (auto* c : { &cursorA, &cursorB })
            c->finite = true;
        cursorA.seat += planA.seats;
        cursorB.seat += planB.seats;
        atA = a.runSeats (cursorA, callA, &planA);
        atB = b.runSeats (cursorB, callB, &planB);
    }
    if (atA)
    {
        a.runChain (planA, *callA.buffer, callA.role, cursorA.saturate, cursorA.dust, *callA.modules, cursorA.finite);
        cursorA.finite = true;
        cursorA.seat += planA.seats;
        a.runSeats (cursorA, callA, nullptr);
    }
    if (atB)
    {
        b.runChain (planB, *callB.buffer, callB.role, cursorB.saturate, cursorB.dust, *callB.modules, cursorB.finite);
        cursorB.finite = true;
        cursorB.seat += planB.seats;
        b.runSeats (cursorB, callB, nullptr);
    }
    if (openA)
        a.closeStrip (cursorA, *callA.buffer);
    if (openB)
        b.closeStrip (cursorB, *callB.buffer);
}

void LaneFx::runChainPair (LaneFx& a, const ChainPlan& planA, const StripCursor& cursorA, const StripCall& callA,
                           LaneFx& b, const ChainPlan& planB, const StripCursor& cursorB, const StripCall& callB)
{
    StripChainRun runA, runB;
    a.beginChain (planA, *callA.buffer, callA.role, cursorA.saturate, cursorA.dust, *callA.modules, cursorA.finite, runA);
    b.beginChain (planB, *callB.buffer, callB.role, cursorB.saturate, cursorB.dust, *callB.modules, cursorB.finite, runB);
#if DUSKER_WIDE && DUSKER_SSE2
    pairedPassOf (runA, runB, callA.buffer->getNumSamples());
#endif
    a.endChain (runA, *callA.buffer);
    b.endChain (runB, *callB.buffer);
}
} // namespace dusker
