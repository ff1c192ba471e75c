// The boom's wide add with its level standing still against the same add over a filled block of
// that level, bit for bit and with the same non-finite flag, for runs of every length up to a
// few registers, with values across the tanh's range, zeros of both signs and values that are
// not finite.
#include "mix/WideCurves.h"
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
TEST (BoomAddSteady, GivesTheFilledLevelsBits)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int longest = 40;
    std::mt19937 random (5);
    std::uniform_real_distribution<float> wide (-10.0f, 10.0f);
    std::vector<float> x (longest), shaped (longest);
    for (auto* v : { &x, &shaped })
        for (auto& s : *v)
            s = wide (random);
    shaped[3] = -0.0f;
    x[4] = -0.0f;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    int mismatches = 0;
    for (float level : { 0.35f, 1.0f, -0.0f })
        for (float poison : { 0.0f, nan, inf })
            for (int n = 0; n <= longest; ++n)
            {
                std::vector<float> s = shaped, a = x, b = x;
                if (n > 2)
                    s[(size_t) n - 2] = poison;
                const std::vector<float> filled ((size_t) n, level);
                const auto flaggedFilled = widecurves::boomAdd (a.data(), s.data(), filled.data(), 0.8f, n);
                const auto flaggedSteady = widecurves::boomAdd (b.data(), s.data(), level * 0.8f, n);
                mismatches += (std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0 ? 0 : 1)
                              + (flaggedFilled == flaggedSteady ? 0 : 1);
            }
    EXPECT_EQ (mismatches, 0);
}
#endif
