#pragma once
// An oscillator phase stepped on by a fixed step each sample and wrapped at a turn, as the
// loop `phase += step; if (phase >= turn) phase -= turn;` leaves it after n samples, without
// the loop's chain of additions. While the phase stays between two powers of two, each addition
// rounds to that range's grid of doubles, so it adds the step rounded to the grid: a run of
// them is worked out in whole grid units at once, exactly. Where a step falls halfway between
// grid points (a tie rounds to the even one) or the phase is tiny, it steps one at a time.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dusker::phasesteps
{
inline double stepped (double phase, double step, double turn, int n) noexcept
{
    while (n > 0)
    {
        if (phase > 0.0 && phase < turn && step > 0.0 && std::isfinite (turn))
        {
            int exponent = 0;
            std::frexp (phase, &exponent); // phase in [2^(exponent - 1), 2^exponent)
            const double unit = std::ldexp (1.0, exponent - 53);
            const double units = step / unit; // exact: unit is a power of two
            const double whole = std::floor (units);
            if (units < 4503599627370496.0 && units - whole != 0.5)
            {
                const auto grid = (std::int64_t) (units - whole > 0.5 ? whole + 1.0 : whole);
                if (grid == 0)
                    return phase; // every addition rounds back to the phase
                const auto at = (std::int64_t) (phase / unit);
                // Below the range's top and below the turn, so that nothing wraps.
                const auto top = (std::int64_t) std::min (9007199254740992.0, std::ceil (turn / unit));
                const std::int64_t room = (top - 1 - at) / grid;
                if (room > 0)
                {
                    const std::int64_t k = std::min<std::int64_t> (room, n);
                    phase = (double) (at + k * grid) * unit;
                    n -= (int) k;
                    continue;
                }
            }
        }
        phase += step;
        if (phase >= turn)
            phase -= turn;
        --n;
    }
    return phase;
}
} // namespace dusker::phasesteps
