#pragma once
// Two biquad sections side by side in one register, each on both channels: lanes 0 and 1 are
// the left and right of the first, lanes 2 and 3 those of the second (in a wider register,
// every four lanes another such pair). A software-pipelined chain steps section s on frame
// t - s, so that the sections' chains run side by side instead of one waiting on the next,
// each still meeting its frames in order with the same operations.
#include "mix/RegisterOps.h"

#if DUSKER_SSE2
namespace dusker
{
#include "mix/BiquadPairSteps.h"
using BiquadPair = BiquadPairOf<Sse2Ops>;
} // namespace dusker
#endif
