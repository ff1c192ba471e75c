// The biquad pair's steps, written once for every register width and included inside the
// namespace they are compiled for: a wider register's form is included again under its own
// instruction set (a function that takes or gives such a register must carry it, as its
// callers do). No include guard, for that reason; it includes nothing.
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
