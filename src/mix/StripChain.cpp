// The lane strip's serial chain: the saturation's air shelf and dust, the EQ and the boom's
// filter each carry a state from frame to frame, so one after the other each waits on its own
// chain of operations; where they follow one another in the rack they run in one pass, frame
// by frame, so that the chains overlap. Each channel meets the same operations in the same
// order as in the modules' own passes.
#include "mix/LaneFx.h"
#include "core/FiniteSamples.h"
#include "mix/StereoBiquad.h"
#include <algorithm>

namespace dusker
{
namespace
{
using stereo::Vec;

// The boom's state-variable filter on both channels: its driven low/band blend for a frame.
struct StereoBoom
{
    Vec a1, a2, a3, focus, rest, drive, two, s1, s2;

    Vec step (Vec x) noexcept
    {
        const Vec v3 = x - s2;
        const Vec band = a1 * s1 + a2 * v3;
        const Vec low = s2 + a2 * s1 + a3 * v3;
        s1 = two * band - s1;
        s2 = two * low - s2;
        return (rest * low + focus * band) * drive;
    }
};

// x runs through the shelf (then takes the dust), K EQ stages and, with a boom, its filter,
// whose output goes to shaped.
template <bool Shelf, int K, bool Boom>
void chainPass (float* const* x, const float* dust, float* const* shaped, stereo::Biquad* filters, StereoBoom& boom,
                int n) noexcept
{
    constexpr int width = (int) Vec::size();
    constexpr int part = 64;
    alignas (Vec::SIMDRegisterSize) float frames[part * width] {};
    alignas (Vec::SIMDRegisterSize) float noise[part * width] {};
    alignas (Vec::SIMDRegisterSize) float boomed[part * width] {};
    stereo::Biquad* eq = filters + (Shelf ? 1 : 0);
    for (int start = 0; start < n; start += part)
    {
        const int length = std::min (part, n - start);
        for (int i = 0; i < length; ++i)
        {
            frames[i * width] = x[0][start + i], frames[i * width + 1] = x[1][start + i];
            if constexpr (Shelf)
                noise[i * width] = noise[i * width + 1] = dust[start + i];
        }
        for (int i = 0; i < length; ++i)
        {
            Vec v = Vec::fromRawArray (frames + i * width);
            if constexpr (Shelf)
                v = filters[0].step (v) + Vec::fromRawArray (noise + i * width);
            for (int k = 0; k < K; ++k)
                v = eq[k].step (v);
            v.copyToRawArray (frames + i * width);
            if constexpr (Boom)
                boom.step (v).copyToRawArray (boomed + i * width);
        }
        for (int i = 0; i < length; ++i)
        {
            x[0][start + i] = frames[i * width], x[1][start + i] = frames[i * width + 1];
            if constexpr (Boom)
                shaped[0][start + i] = boomed[i * width], shaped[1][start + i] = boomed[i * width + 1];
        }
    }
}

template <bool Shelf, bool Boom>
void chainPassOf (int stages, float* const* x, const float* dust, float* const* shaped, stereo::Biquad* filters,
                  StereoBoom& boom, int n) noexcept
{
    switch (stages)
    {
        case 0: chainPass<Shelf, 0, Boom> (x, dust, shaped, filters, boom, n); break;
        case 1: chainPass<Shelf, 1, Boom> (x, dust, shaped, filters, boom, n); break;
        case 2: chainPass<Shelf, 2, Boom> (x, dust, shaped, filters, boom, n); break;
        case 3: chainPass<Shelf, 3, Boom> (x, dust, shaped, filters, boom, n); break;
        default: chainPass<Shelf, 4, Boom> (x, dust, shaped, filters, boom, n); break;
    }
}
} // namespace

int LaneFx::runChain (juce::AudioBuffer<float>& buffer, int role, float saturateAmount, float dustAmount,
                      const LaneEQ& eq, const SoundModules& modules, const std::uint8_t* seats, int seatCount,
                      int from, bool finiteInput)
{
    constexpr int largestEq = 4; // more stages than this would not stay in registers
    const int samples = buffer.getNumSamples();
    if (buffer.getNumChannels() != 2 || preparedChannels != 2 || samples < 1 || samples > work.getNumSamples())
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
    const RoleTone& row = moduleSpec (role);
    if (curve)
        saturationCurve (buffer, row, saturateAmount, modules);
    const float* dust = shelf ? dustValues (row, dustAmount, modules, samples) : nullptr;
    float* level = boomOn ? boomLevels (samples) : nullptr;

    stereo::Biquad filters[1 + largestEq];
    if (shelf)
        filters[0].load (airShelf);
    for (int k = 0; k < count; ++k)
        filters[(shelf ? 1 : 0) + k].load (*stages[k]);
    StereoBoom boomChain {};
    if (boomOn)
    {
        const BoomFilter b = boomFilter (modules);
        boomChain.a1 = Vec::expand (b.a1), boomChain.a2 = Vec::expand (b.a2), boomChain.a3 = Vec::expand (b.a3);
        boomChain.focus = Vec::expand (b.focus), boomChain.rest = Vec::expand (1.0f - b.focus);
        boomChain.drive = Vec::expand (b.drive), boomChain.two = Vec::expand (2.0f);
        boomChain.s1 = stereo::pair (boomState1[0], boomState1[1]);
        boomChain.s2 = stereo::pair (boomState2[0], boomState2[1]);
    }
    float* x[2] = { buffer.getWritePointer (0), buffer.getWritePointer (1) };
    float* shaped[2] = { work.getWritePointer (4), work.getWritePointer (5) };
    if (shelf && boomOn)
        chainPassOf<true, true> (count, x, dust, shaped, filters, boomChain, samples);
    else if (shelf)
        chainPassOf<true, false> (count, x, dust, shaped, filters, boomChain, samples);
    else if (boomOn)
        chainPassOf<false, true> (count, x, dust, shaped, filters, boomChain, samples);
    else
        chainPassOf<false, false> (count, x, dust, shaped, filters, boomChain, samples);

    if (shelf)
        filters[0].store (airShelf);
    for (int k = 0; k < count; ++k)
        filters[(shelf ? 1 : 0) + k].store (*stages[k]);
    if (boomOn)
    {
        stereo::split (boomChain.s1, boomState1[0], boomState1[1]);
        stereo::split (boomChain.s2, boomState2[0], boomState2[1]);
        boomShape (buffer, level, 2);
    }
    recoverFromNonFinite (buffer);
    return end - from;
}
} // namespace dusker
