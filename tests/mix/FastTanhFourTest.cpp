// The register form of the fast tanh must give the scalar form's bits for every input: a
// spread over all float bit patterns, every float near the clamping edges, and the specials.
#include "FloatBits.h"
#include "mix/FastMath.h"
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace dusker;

#if DUSKER_SSE2
namespace
{
using mixtest::bitsOf;
using mixtest::fromBits;

std::vector<float> inputs()
{
    std::vector<float> out;
    for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 997)
        out.push_back (fromBits ((std::uint32_t) bits));
    // Every float within a little of both edges, and all the small ones around zero.
    for (const float edge : { 7.90531110763549805f, -7.90531110763549805f })
        for (std::uint32_t b = bitsOf (edge) - 20000; b <= bitsOf (edge) + 20000; ++b)
            out.push_back (fromBits (b));
    for (std::uint32_t b = 0; b < 200000; ++b)
        out.push_back (fromBits (b)), out.push_back (fromBits (b | 0x80000000u));
    const float inf = std::numeric_limits<float>::infinity();
    for (const float v : { 0.0f, -0.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1.0e-30f })
        out.push_back (v);
    while (out.size() % 4 != 0)
        out.push_back (0.5f);
    return out;
}
} // namespace

TEST (FastTanhFour, GivesTheScalarFormsBitsForEveryInput)
{
    const auto x = inputs();
    size_t differing = 0, differingSquares = 0;
    alignas (16) float lanes[4], squares[4];
    for (size_t i = 0; i < x.size(); i += 4)
    {
        const __m128 v = _mm_loadu_ps (x.data() + i);
        _mm_store_ps (lanes, fastmath::tanh4 (v));
        _mm_store_ps (squares, fastmath::tanhOfNonNegative4 (_mm_mul_ps (v, v)));
        for (int k = 0; k < 4; ++k)
        {
            const float a = x[i + (size_t) k];
            differing += bitsOf (lanes[k]) != bitsOf (fastmath::tanh (a)) ? 1 : 0;
            differingSquares += bitsOf (squares[k]) != bitsOf (fastmath::tanh (a * a)) ? 1 : 0;
        }
    }
    EXPECT_EQ (differing, 0u);
    EXPECT_EQ (differingSquares, 0u);
}
#endif
