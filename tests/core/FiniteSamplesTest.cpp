#include <gtest/gtest.h>
#include "core/FiniteSamples.h"
#include <limits>
#include <vector>

using namespace dusker;

// One bad value anywhere in runs of every length (the eight-sample steps, their tail and the
// alignment of the start) is found; the smallest denormals, negative zero and the largest
// finite values are not bad.
TEST (FiniteSamples, FindsOneBadSampleWhereverItIs)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::quiet_NaN() };
    const float good[] = { 0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(), 1.0f };
    std::vector<float> x (80);
    for (int offset = 0; offset < 4; ++offset)
        for (int n = 0; n <= 70; ++n)
        {
            for (int i = 0; i < n; ++i)
                x[(size_t) (offset + i)] = good[(size_t) ((i + n) % 6)];
            ASSERT_TRUE (allFinite (x.data() + offset, n)) << n;
            for (int at = 0; at < n; ++at)
            {
                const float kept = x[(size_t) (offset + at)];
                x[(size_t) (offset + at)] = bad[(size_t) (at % 4)];
                ASSERT_FALSE (allFinite (x.data() + offset, n)) << n << " " << at;
                x[(size_t) (offset + at)] = kept;
            }
        }
}
