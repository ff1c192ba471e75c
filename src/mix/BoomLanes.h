#pragma once
// The boom's state-variable filter with both channels side by side in an SSE2 register (lanes
// 0 and 1, or 2 and 3: every lane runs the same filter; a wider register holds more such
// pairs): the scalar filter's operations in the same order, 2 x v worked out as v + v, which
// is the same value.
#include "mix/RegisterOps.h"

#if DUSKER_SSE2

namespace dusker
{
template <typename Ops>
struct BoomLanesOf
{
    using R = typename Ops::R;
    R a1, a2, a3, focus, rest, drive, s1, s2;

    // The driven low/band blend of the filter for input x.
    R step (R x) noexcept
    {
        const R v3 = Ops::sub (x, s2);
        const R band = Ops::add (Ops::mul (a1, s1), Ops::mul (a2, v3));
        const R low = Ops::add (Ops::add (s2, Ops::mul (a2, s1)), Ops::mul (a3, v3));
        s1 = Ops::sub (Ops::add (band, band), s1);
        s2 = Ops::sub (Ops::add (low, low), s2);
        return Ops::mul (Ops::add (Ops::mul (rest, low), Ops::mul (focus, band)), drive);
    }
};
using BoomLanes = BoomLanesOf<Sse2Ops>;

#include "mix/FusedBoomSteps.h"
} // namespace dusker
#endif
