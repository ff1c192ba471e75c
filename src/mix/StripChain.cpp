// The lane strip's serial chain: the saturation's air shelf and dust, the EQ and the boom's
// filter each carry a state from frame to frame, so one after the other each waits on its own
// chain of operations; where they follow one another in the rack they run in one pass, frame
// by frame, so that the chains overlap. Each channel meets the same operations in the same
// order as in the modules' own passes.
#include "mix/LaneFx.h"
#include "core/FiniteSamples.h"
#include "mix/BiquadPair.h"
#include "mix/BlockOps.h"
#include "mix/BoomLanes.h"
#include "mix/SaturationCurve.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <type_traits>
#include <utility>
#include "core/Sse2.h"

namespace dusker
{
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
template <int Pairs, bool Shelf, bool Boom>
void chainPass (float* const* x, const float* dust, float* const* shaped, BiquadPair* pairStates, BoomLanes& boomState,
                int n) noexcept
{
    constexpr int F = 2 * Pairs;           // filter stages, the last perhaps a pass-through
    constexpr int S = F + (Boom ? 1 : 0);  // the boom is stage F
    BiquadPair pairs[Pairs > 0 ? Pairs : 1];
    for (int j = 0; j < Pairs; ++j)
        pairs[j] = pairStates[j];
    BoomLanes boom = boomState;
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
#endif

template <bool Shelf, bool Boom>
void chainPassOf (int pairs, float* const* x, const float* dust, float* const* shaped, BiquadPair* states,
                  BoomLanes& boom, int n) noexcept
{
#if DUSKER_WIDE
    if (widecurves::available())
    {
        switch (pairs)
        {
            case 0: wideChainPass<0, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
            case 1: wideChainPass<1, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
            case 2: wideChainPass<2, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
            default: wideChainPass<3, Shelf, Boom> (x, dust, shaped, states, boom, n); break;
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
    chainPassOf<false, false> (count / 2, x, nullptr, nullptr, pairs, unused, n);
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

int LaneFx::runChain (juce::AudioBuffer<float>& buffer, int role, float saturateAmount, float dustAmount,
                      const LaneEQ& eq, const SoundModules& modules, const std::uint8_t* seats, int seatCount,
                      int from, bool finiteInput)
{
    constexpr int largestEq = 4; // more stages than this would not stay in registers
    const int samples = buffer.getNumSamples();
    if (! chainBuilt || buffer.getNumChannels() != 2 || preparedChannels != 2 || samples < 1 || samples > work.getNumSamples())
        return 0;

    // Saturation, EQ and boom in this order, with nothing else between (a module that does
    // nothing this block is passed over).
    bool curve = false, shelf = false, boomOn = false;
    EqStage* stages[8];
    int count = 0, running = 0, end = from, next = 0;
    for (int s = from; s < seatCount; ++s)
    {
        const int id = seats[s];
        if (id == module::emptySeat)
            continue;
        if (id == module::saturation && next == 0)
        {
            curve = saturateAmount >= 0.005f || dustAmount >= 0.005f;
            shelf = dustAmount >= 0.005f;
            next = 1;
        }
        else if (id == module::eq && next <= 1)
        {
            count = eq.isShaping() ? eqStages (eq, stages) : 0;
            if (count > largestEq)
                break;
            next = 2;
        }
        else if (id == module::boom && next <= 2)
        {
            boomOn = ! rackSilent;
            next = 3;
        }
        else
            break;
        end = s + 1;
        running = (curve ? 1 : 0) + (count > 0 ? 1 : 0) + (boomOn ? 1 : 0);
        if (next == 3)
            break;
    }
    if (running < 2)
        return 0;

    if (! finiteInput)
        clearNonFinite (buffer, buffer.getNumChannels(), samples);
    outputScan = {};
    const RoleTone& row = moduleSpec (role);
    if (curve)
        saturationCurve (buffer, row, saturateAmount, modules);
    const float* dust = shelf ? dustValues (row, dustAmount, modules, samples) : nullptr;
    float* level = boomOn ? boomLevels (samples) : nullptr;

#if DUSKER_SSE2
    // The stages in order, two to a register; an odd count ends with a pass-through.
    EqStage* order[1 + largestEq + 1];
    int total = 0;
    if (shelf)
        order[total++] = &airShelf;
    for (int k = 0; k < count; ++k)
        order[total++] = stages[k];
    const int pairCount = (total + 1) / 2;
    BiquadPair pairs[3];
    for (int j = 0; j < pairCount; ++j)
    {
        pairs[j] = { all (1.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f), all (0.0f) };
        for (int half = 0; half < 2 && 2 * j + half < total; ++half)
            loadHalf (pairs[j], half, *order[2 * j + half]);
    }
    // The boom's states in both halves: after pairs it works in lanes 2 and 3, else in 0 and 1.
    BoomLanes boomChain {};
    if (boomOn)
    {
        const BoomFilter b = boomFilter (modules);
        boomChain = { all (b.a1), all (b.a2), all (b.a3), all (b.focus), all (1.0f - b.focus), all (b.drive),
                      _mm_setr_ps (boomState1[0], boomState1[1], boomState1[0], boomState1[1]),
                      _mm_setr_ps (boomState2[0], boomState2[1], boomState2[0], boomState2[1]) };
    }
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    float* shaped[2] = { work.getWritePointer (4), work.getWritePointer (5) };
    if (shelf && boomOn)
        chainPassOf<true, true> (pairCount, x, dust, shaped, pairs, boomChain, samples);
    else if (shelf)
        chainPassOf<true, false> (pairCount, x, dust, shaped, pairs, boomChain, samples);
    else if (boomOn)
        chainPassOf<false, true> (pairCount, x, dust, shaped, pairs, boomChain, samples);
    else
        chainPassOf<false, false> (pairCount, x, dust, shaped, pairs, boomChain, samples);

    for (int k = 0; k < total; ++k)
        storeHalf (pairs[k / 2], k % 2, *order[k]);
    if (boomOn)
    {
        alignas (16) float s1[4], s2[4];
        _mm_store_ps (s1, boomChain.s1);
        _mm_store_ps (s2, boomChain.s2);
        const int lane = pairCount > 0 ? 2 : 0;
        for (int ch = 0; ch < 2; ++ch)
            boomState1[ch] = s1[lane + ch], boomState2[ch] = s2[lane + ch];
        boomShape (buffer, level, 2);
    }
#endif
    recoverFromNonFinite (buffer);
    return end - from;
}
} // namespace dusker
