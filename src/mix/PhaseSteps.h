#pragma once
// An oscillator phase stepped on by a fixed step each sample and wrapped at a turn, as the
// loop `phase += step; if (phase >= turn) phase -= turn;` leaves it after n samples, without
// the loop's chain of additions. While the phase stays between two powers of two, each addition
// rounds to that range's grid of doubles, so it adds the step rounded to the grid: a run of
// them is worked out in whole grid units at once, exactly. Where a step falls halfway between
// grid points (a tie rounds to the even one) or the phase is small beside the step (a range
// then holds only a few steps), it steps one at a time; so does a fast oscillator throughout.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dusker::phasesteps
{
inline double stepOnce (double phase, double step, double turn) noexcept
{
    phase += step;
    return phase >= turn ? phase - turn : phase;
}

// Below 64 steps a turn the runs are too short to gain: the loop is as quick. NaN takes the loop too.
inline bool runsPay (double step, double turn) noexcept
{
    return step > 0.0 && step < turn * (1.0 / 64.0) && turn < 1.0e300;
}

// What one range of doubles (by its biased exponent) makes of the step.
struct Range
{
    enum Kind : std::int32_t { single, stuck, runs };
    Kind kind = single; // single: one step at a time; stuck: every addition rounds back
    std::int64_t grid = 0; // the step in the range's grid units
    std::int64_t last = 0; // the highest grid point below the range's top and below the turn
    double unit = 0.0;
    double perGrid = 0.0; // 1 / grid, for the run's length (corrected in whole numbers)
};

inline Range rangeOf (int biased, double step, double turn) noexcept
{
    constexpr double twoTo53 = 9007199254740992.0;
    // The grid between the powers of two around the phase (2^(biased - 1075)), inverted.
    const std::uint64_t unitBits = (std::uint64_t) std::clamp (biased - 52, 1, 2046) << 52;
    const std::uint64_t inverseBits = (std::uint64_t) std::clamp (2098 - biased, 1, 2046) << 52;
    Range r;
    double perUnit;
    std::memcpy (&r.unit, &unitBits, sizeof r.unit);
    std::memcpy (&perUnit, &inverseBits, sizeof perUnit);
    const double units = step * perUnit; // exact, and below 2^50 as the phase is 8 steps or more
    const auto whole = (std::int64_t) units;
    const double part = units - (double) whole;
    r.grid = whole + (part > 0.5 ? 1 : 0);
    if (! (biased > 60 && biased < 2000 && part != 0.5))
        return r;
    if (r.grid == 0)
    {
        r.kind = Range::stuck;
        return r;
    }
    // Below the range's top and below the turn, so that nothing wraps.
    const double turnUnits = turn * perUnit;
    std::int64_t top = (std::int64_t) twoTo53;
    if (turnUnits < twoTo53)
    {
        top = (std::int64_t) turnUnits;
        top += (double) top < turnUnits ? 1 : 0;
    }
    r.kind = Range::runs;
    r.last = top - 1;
    r.perGrid = 1.0 / (double) r.grid;
    return r;
}

inline double stepped (double phase, double step, double turn, int n) noexcept
{
    if (! runsPay (step, turn))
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
        const Range r = rangeOf ((int) (bits >> 52), step, turn); // the phase is positive
        if (r.kind == Range::stuck)
            return phase;
        const auto at = (std::int64_t) ((bits & 0xFFFFFFFFFFFFFull) | 0x10000000000000ull); // phase / unit
        const std::int64_t left = r.last - at; // from 0 to 2^53 in a range of runs
        std::int64_t room = 0;
        if (r.kind == Range::runs)
        {
            room = (std::int64_t) ((double) left * r.perGrid); // within a unit or two of the floor
            while (room * r.grid > left)
                --room;
            while (left - room * r.grid >= r.grid)
                ++room;
        }
        if (room <= 0)
        {
            phase = stepOnce (phase, step, turn);
            --n;
            continue;
        }
        const std::int64_t k = std::min<std::int64_t> (room, n);
        phase = (double) (at + k * r.grid) * r.unit;
        n -= (int) k;
        // A run that used the range's room up leaves it (or meets the turn) on the next step.
        if (k == room && n > 0)
        {
            phase = stepOnce (phase, step, turn);
            --n;
        }
    }
    return phase;
}

// The phase n steps on, wrapped at the turn, worked out at once: within a few roundings of the
// exact phase + n x step (mod turn), where the loop's additions each round (after n of them it
// stands up to n half-grid-points off, a drift of below 2e-13 of a turn in a 2048-sample block
// and 2e-8 in an hour at 48 kHz; a sine of it moves by as little). For oscillators whose bits
// need not follow the loop's. NaN stays NaN.
inline double advanced (double phase, double step, double turn, int n) noexcept
{
    double p = phase + (double) n * step;
    if (p >= turn)
    {
        p -= turn * std::floor (p / turn);
        p = p >= turn ? p - turn : (p < 0.0 ? p + turn : p);
    }
    return p;
}
} // namespace dusker::phasesteps
