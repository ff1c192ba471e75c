/*
 * Folds a seed and four coordinates into 64 bits, mixes them with shifts and multiplies, and
 * scales the result to a float; no state is kept, so call order does not matter.
 */
#include "processor/engine/SeededJitter.h"

namespace dusker
{
float seededJitter (std::uint64_t seed, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) noexcept
{
    // Each coordinate + 1 is formed in 32 bits (wrapping), then widened with its sign.
    const auto widen = [] (std::int32_t v) {
        // A coordinate of -1 widens to 0 and leaves the seed unchanged.
        return (std::uint64_t) (std::int64_t) (std::int32_t) ((std::uint32_t) v + 1u);
    };
    std::uint64_t x = seed ^ (widen (a) * 0x9E3779B97F4A7C15ull) ^ (widen (c) * 0x94D049BB133111EBull)
                      ^ (widen (d) * 0xD6E8FEB86659FD93ull) ^ (widen (b) * 0xBF58476D1CE4E5B9ull);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    const double unit = (double) x * 0x1.0p-64;
    return (float) unit * 2.0f - 1.0f;
}
} // namespace dusker
