/*
 * Scores a 16-bit mask, bit s standing for step s, by its hit count, its longest run and its
 * syncopation, and joins the three in one verdict. Results depend on the arguments alone.
 */
#include "grooves/roll/KickShape.h"
#include <algorithm>

namespace dusker
{
static bool has (std::uint16_t m, int s) noexcept
{
    return ((m >> (s & 15)) & 1u) != 0;
}

int countSteps (std::uint16_t mask) noexcept
{
    int n = 0;
    for (int s = 0; s < 16; ++s)
        n += has (mask, s) ? 1 : 0;
    return n;
}

int longestRun (std::uint16_t mask) noexcept
{
    if (mask == 0xffff)
        return 16;
    int best = 0, run = 0;
    // two laps count a run that wraps over the bar line once
    for (int i = 0; i < 32; ++i)
    {
        run = has (mask, i) ? run + 1 : 0;
        best = std::max (best, run);
    }
    return std::min (best, 16);
}

static int metricWeight (int step) noexcept
{
    if (step == 0)
        return 0;
    if (step == 8)
        return -1;
    if (step == 4 || step == 12)
        return -2;
    if (step % 2 == 0)
        return -3;
    return -4;
}

// A hit scores when a stronger step passes before the next hit. With hits on 0 and 7, step 7 (-4)
// is held over step 8 (-1) and adds 3, while step 0 adds nothing.
int syncopation (std::uint16_t mask) noexcept
{
    int sum = 0;
    for (int i = 0; i < 16; ++i)
    {
        if (! has (mask, i))
            continue;
        int highest = -100;
        for (int k = 1; k <= 15 && ! has (mask, i + k); ++k)
            highest = std::max (highest, metricWeight ((i + k) & 15));
        if (highest > metricWeight (i))
            sum += highest - metricWeight (i);
    }
    return sum;
}

bool kickShapeOk (std::uint16_t mask, std::uint16_t avoid) noexcept
{
    // The avoid steps count towards syncopation only, not towards the limits on hits and runs.
    return countSteps (mask) <= 7 && longestRun (mask) <= 2 && syncopation ((std::uint16_t) (mask | avoid)) < 15;
}
} // namespace dusker
