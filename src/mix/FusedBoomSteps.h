// The boom's fused filter step, written once for every register width and included inside the
// namespace it is compiled for, as the biquad pair's steps are (mix/BiquadPairSteps.h).
// The same filter where the processor fuses multiply and add, each state stepped whole:
// s1' = 2 band - s1 = (2 a1 - 1) s1 + 2 a2 v3 and s2' = 2 low - s2 = s2 + 2 a2 s1 + 2 a3 v3,
// with v3 = x - s2, so that no state waits on band and low first; they are the halves of
// s + s', so the output is (drive focus / 2) (s1 + s1') + (drive rest / 2) (s2 + s2'). The
// coefficients are worked out in double once per block: the same filter within rounding, not
// the same bits.
template <typename O>
struct FusedBoomLanesOf
{
    using Ops = O;
    using R = typename Ops::R;
    R keep1, twoA2, twoA3, halfFocus, halfRest, s1, s2; // keep1 = 2 a1 - 1

    R step (R x) noexcept
    {
        const R v3 = Ops::sub (x, s2);
        const R next1 = Ops::fma (keep1, s1, Ops::mul (twoA2, v3));
        const R next2 = Ops::fma (twoA3, v3, Ops::fma (twoA2, s1, s2));
        const R out = Ops::fma (halfFocus, Ops::add (s1, next1), Ops::mul (halfRest, Ops::add (s2, next2)));
        s1 = next1;
        s2 = next2;
        return out;
    }
};
