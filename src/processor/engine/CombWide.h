#pragma once
// The comb reverb's sixteen combs eight to a register and its all-passes eight samples a step,
// for processors that have AVX2 and FMA (the choice widecurves::available makes once at run
// time). The all-passes keep the bits of the four-wide and scalar forms. The combs' one-pole
// state steps by one fused multiply-add and is not brought to the grid of 0.1 (the values the
// lines take still are): a chain a third as long, whose roundings move the reverb's output by
// less than -90 dB of its peak (the reverb's tests check it against juce::Reverb).
#include "mix/WideCurves.h"

namespace dusker::combwide
{
// Whether the stereo combs take the fused steps below.
inline bool fused() noexcept
{
#if DUSKER_WIDE
    return widecurves::available();
#else
    return false;
#endif
}

#if DUSKER_WIDE
// Over samples [0, run rounded down to eights) of a stretch that no comb's line wraps in, for
// both sides: lines[side][j] points at comb j's next sample and lasts[side][j] holds its one-pole
// state (carried on); out[side][k] gets the sum of the combs' reads in comb order. The ramps
// hold one value a sample. Returns the samples done.
int combEights (float* const (&lines)[2][8], float (&lasts)[2][8], const float* input, const float* damp,
                const float* keep, const float* feedback, float* const (&out)[2], int run) noexcept;

// An all-pass over samples [0, count rounded down to eights) of x, in place, where its line
// (buffer at its next sample) does not wrap. Returns the samples done.
int allPassEights (float* buffer, float* x, int count) noexcept;
#endif
} // namespace dusker::combwide
