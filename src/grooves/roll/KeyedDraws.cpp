/*
 * Hashes a seed and three integers into a number and shapes it into fractions, ranges, yes or no
 * choices and weighted picks. Nothing is stored between calls, so the order of draws does not
 * matter. Two draws that share a key are fully correlated, which is why callers pass a distinct
 * number for each purpose.
 */
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/Mix64.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
std::uint64_t barSeed (std::uint64_t laneSeed, int bar) noexcept
{
    if (bar <= 0)
        return laneSeed;
    // Shifts and multiplications spread the small bar number over all the bits, so neighbouring
    // bars do not get similar seeds.
    std::uint64_t x = laneSeed ^ (signedWide (bar + 1) * golden);
    x ^= x >> 31;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 29;
    return x;
}

std::uint64_t drawKey (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t c) noexcept
{
    // The + 1 lets an argument of 0 still change the key, and separate multipliers keep swapped
    // arguments from giving the same one.
    return seed ^ (signedWide (a + 1) * 0xbf58476d1ce4e5b9ull) ^ (signedWide (b + 1) * 0xd6e8feb86659fd93ull)
           ^ (signedWide (c + 1) * 0x94d049bb133111ebull);
}

float unitDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t c) noexcept
{
    // Keeps the top 53 bits, which a double holds exactly. The conversion to float can round the
    // largest values up to 1.
    const auto x = mix64 (drawKey (seed, a, b, c));
    return static_cast<float> (static_cast<double> (x >> 11) * 0x1.0p-53);
}

bool chanceDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, float p, std::int32_t c) noexcept
{
    // A draw may come out as exactly 1, so a certainty must not depend on it.
    if (p >= 1.0f)
        return true;
    return p > unitDraw (seed, a, b, c);
}

float rangeDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, float lo, float hi, std::int32_t c) noexcept
{
    return lo + unitDraw (seed, a, b, c) * (hi - lo);
}

std::int32_t intDraw (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t lo, std::int32_t hi,
                      std::int32_t c) noexcept
{
    if (lo >= hi)
        return lo;
    // Widened before subtracting, so a span across the whole int range cannot overflow. With 2 and
    // 4 the span is 3 and both ends can come out.
    const auto span = static_cast<std::uint64_t> (static_cast<std::int64_t> (hi) - lo + 1);
    return static_cast<std::int32_t> (lo + static_cast<std::int64_t> (mix64 (drawKey (seed, a, b, c)) % span));
}

int weightedPick (std::uint64_t seed, std::int32_t a, std::int32_t b, const std::vector<float>& weights)
{
    float total = 0.0f;
    int lastPositive = -1;
    for (size_t i = 0; i < weights.size(); ++i)
    {
        total += std::max (weights[i], 0.0f);
        if (weights[i] > 0.0f)
            lastPositive = (int) i;
    }
    if (weights.empty() || total <= 0.0f)
        return 0;

    // Walks down the weights until the remainder turns negative: with 0, 1, 3 and a draw of 0.5, r
    // goes 2, 2, 1, -2 and picks index 2.
    float r = unitDraw (seed, a, b, 0) * total;
    for (size_t i = 0; i < weights.size(); ++i)
    {
        r -= std::max (weights[i], 0.0f);
        if (r < 0.0f)
            return (int) i;
    }
    // Rounding can leave r non-negative; the last row may weigh nothing, so fall back to the
    // last row that can win.
    return lastPositive;
}

std::vector<int> weightedSubset (std::uint64_t seed, const std::vector<StepWeight>& candidates, float count,
                                 std::int32_t saltA, std::int32_t saltB)
{
    struct Keyed
    {
        float key;
        int step;
    };
    std::vector<Keyed> keyed;
    keyed.reserve (candidates.size());
    for (const auto& c : candidates)
    {
        // A draw of 0.5 gives key 0.69 at weight 1 but 0.35 at weight 2, and the smallest keys
        // win. The floors avoid the logarithm of 0 and a division by 0.
        const float u = std::max (unitDraw (seed, c.step, saltA, 0), 1e-12f);
        keyed.push_back ({ -std::log (u) / std::max (c.weight, 1e-6f), c.step });
    }
    std::sort (keyed.begin(), keyed.end(), [] (const Keyed& x, const Keyed& y)
               { return x.key < y.key || (x.key == y.key && x.step < y.step); });

    // Capped so that a huge count cannot overflow the conversion below.
    const float wanted = std::min (std::max (count, 0.0f), (float) keyed.size() + 1.0f);
    // A count of 2.3 takes two steps and, with a chance of 0.3, the third.
    const auto whole = static_cast<size_t> (std::floor (wanted));
    const float fraction = wanted - std::floor (wanted);
    std::vector<int> out;
    for (size_t i = 0; i < keyed.size() && i < whole; ++i)
        out.push_back (keyed[i].step);
    if (whole < keyed.size() && fraction > unitDraw (seed, keyed[whole].step, saltB, 0))
        out.push_back (keyed[whole].step);
    return out;
}
} // namespace dusker
