#pragma once
// An oscillator phase stepped on by a fixed step each sample and wrapped at a turn, as the
// loop `phase += step; if (phase >= turn) phase -= turn;` leaves it after n samples, without
// the loop's chain of additions. While the phase stays between two powers of two, each addition
// rounds to that range's grid of doubles, so it adds the step rounded to the grid: a run of
// them is worked out in whole grid units at once, exactly. Where a step falls halfway between
// grid points (a tie rounds to the even one) or the phase is small beside the step (a range
// then holds only a few steps), it steps one at a time; so does a fast oscillator throughout.
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dusker::phasesteps
{
inline double stepOnce (double phase, double step, double turn) noexcept
{
    phase += step;
    return phase >= turn ? phase - turn : phase;
}

inline double stepped (double phase, double step, double turn, int n) noexcept
{
    constexpr double twoTo53 = 9007199254740992.0;
    // Below 64 steps a turn the runs are too short to gain: the loop is as quick.
    // NaN takes the loop too.
    if (! (step > 0.0 && step < turn * (1.0 / 64.0) && turn < 1.0e300))
    {
        for (int i = 0; i < n; ++i)
            phase = stepOnce (phase, step, turn);
        return phase;
    }
    const double small = 8.0 * step;
    while (n > 0)
    {
        if (! (phase >= small && phase < turn))
        {
            phase = stepOnce (phase, step, turn);
            --n;
            continue;
        }
        std::uint64_t bits;
        std::memcpy (&bits, &phase, sizeof bits);
        const int biased = (int) (bits >> 52); // the phase is positive
        // The grid between the powers of two around the phase (2^(biased - 1075)), inverted.
        const std::uint64_t unitBits = (std::uint64_t) std::clamp (biased - 52, 1, 2046) << 52;
        const std::uint64_t inverseBits = (std::uint64_t) std::clamp (2098 - biased, 1, 2046) << 52;
        double unit, perUnit;
        std::memcpy (&unit, &unitBits, sizeof unit);
        std::memcpy (&perUnit, &inverseBits, sizeof perUnit);
        const double units = step * perUnit; // exact, and below 2^50 as the phase is 8 steps or more
        const auto whole = (std::int64_t) units;
        const double part = units - (double) whole;
        const std::int64_t grid = whole + (part > 0.5 ? 1 : 0);
        const auto at = (std::int64_t) ((bits & 0xFFFFFFFFFFFFFull) | 0x10000000000000ull); // phase / unit
        std::int64_t room = 0;
        if (biased > 60 && biased < 2000 && part != 0.5)
        {
            if (grid == 0)
                return phase; // every addition rounds back to the phase
            // Below the range's top and below the turn, so that nothing wraps.
            const double turnUnits = turn * perUnit;
            std::int64_t top = (std::int64_t) twoTo53;
            if (turnUnits < twoTo53)
            {
                top = (std::int64_t) turnUnits;
                top += (double) top < turnUnits ? 1 : 0;
            }
            const std::int64_t left = top - 1 - at;
            room = (std::int64_t) ((double) left / (double) grid);
            room -= room * grid > left ? 1 : 0;
        }
        if (room <= 0)
        {
            phase = stepOnce (phase, step, turn);
            --n;
            continue;
        }
        const std::int64_t k = std::min<std::int64_t> (room, n);
        phase = (double) (at + k * grid) * unit;
        n -= (int) k;
    }
    return phase;
}
} // namespace dusker::phasesteps
