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
template <typename Ops>
struct BiquadPairOf
{
    using R = typename Ops::R;
    R b0, b1, b2, a1, a2, s1, s2;

    R step (R v) noexcept
    {
        const R out = Ops::add (Ops::mul (v, b0), s1);
        s1 = Ops::add (Ops::sub (Ops::mul (v, b1), Ops::mul (out, a1)), s2);
        s2 = Ops::sub (Ops::mul (v, b2), Ops::mul (out, a2));
        return out;
    }
};
using BiquadPair = BiquadPairOf<Sse2Ops>;

namespace biquadpair
{
// All bits set in the lanes of each pair whose first section is stage, where that section's
// frame t - stage (or the second's, t - stage - 1) lies in a run of n frames.
template <typename Ops = Sse2Ops>
typename Ops::R validLanes (int t, int stage, int n) noexcept
{
    auto valid = [&] (int s) { return t - s >= 0 && t - s < n ? -1 : 0; };
    return Ops::mask (valid (stage), valid (stage + 1));
}

// Steps the pair, keeping the state of a section that has no frame in this step.
template <typename Ops>
typename Ops::R stepWhereValid (BiquadPairOf<Ops>& p, typename Ops::R v, int t, int stage, int n) noexcept
{
    const auto s1 = p.s1, s2 = p.s2;
    const auto out = p.step (v);
    const auto keep = validLanes<Ops> (t, stage, n);
    p.s1 = Ops::select (keep, p.s1, s1);
    p.s2 = Ops::select (keep, p.s2, s2);
    return out;
}
} // namespace biquadpair
} // namespace dusker
#endif
