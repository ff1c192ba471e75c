#pragma once
// A biquad in the transposed direct form JUCE's filter uses, on both channels of a register at
// once: taken from a stage's coefficients and per-channel state, stepped frame by frame, and
// put back with tiny states snapped to zero at the end of a block as JUCE does.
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
} // namespace dusker::stereo
