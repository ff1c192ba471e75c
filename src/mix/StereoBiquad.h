#pragma once
// A biquad in the transposed direct form JUCE's filter uses, on both channels of a register at
// once: taken from a stage's coefficients and per-channel state, stepped frame by frame, and
// put back with tiny states snapped to zero at the end of a block as JUCE does.
#include "mix/Biquad.h"
#include "mix/StereoVector.h"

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
} // namespace dusker::stereo
