// The effect's ring with its sine turned in the pass against the read path's operations: every
// sample takes x + feedback x the line's curved read (a zero share, the feedback being zero),
// times the sine run's value, for runs of every length and start, with zeros of both signs in
// x, the line and the levels, and reads that wrap round the line. The pass's sines may differ
// from the run's by a float's rounding (its two phasors), and a zero's sign in v and the line
// may differ where x holds a negative zero: the values agree to a few roundings of x, and x
// takes the same zeros.
#include "mix/CurvedReads.h"
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include "core/FiniteSamples.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
namespace
{
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

// Within a few roundings of what a value of x moves (the sine's own rounding, then the pass's),
// a zero's sign aside.
bool near (float a, float b, float x) { return std::abs (a - b) <= 1.0e-6f * std::abs (x); }

std::vector<float> valuesOf (std::uint32_t seed, int n, float low, float high)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> spread (low, high);
    std::vector<float> v ((size_t) n);
    for (auto& x : v)
        x = spread (random);
    return v;
}
} // namespace

TEST (RingTurning, GivesTheReadPathsValuesForEveryRun)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int longest = 40, length = 64;
    auto line0 = valuesOf (1, length, -3.0f, 3.0f), line1 = valuesOf (2, length, -3.0f, 3.0f);
    // Zeros of both signs in the lines, where a negative zero's read decides its sign.
    line0[7] = -0.0f, line0[8] = 0.0f, line0[20] = -0.0f, line1[9] = 0.0f, line1[10] = -0.0f;
    auto x0 = valuesOf (3, longest + 8, -2.0f, 2.0f), x1 = valuesOf (4, longest + 8, -2.0f, 2.0f);
    for (int i = 0; i < longest + 8; i += 3)
        (i % 2 == 0 ? x0 : x1)[(size_t) i] = -0.0f;
    x0[4] = x1[5] = 0.0f;
    auto level = valuesOf (5, longest + 8, 0.0f, 1.0f);
    level[2] = 0.0f, level[9] = 0.0f;
    const auto depth = valuesOf (6, longest + 8, 0.2f, 1.0f);

    struct Case
    {
        const char* name;
        bool withDepth;
        float feedback;
        int write;
    };
    const Case cases[] = { { "plain", false, 0.0f, 50 },
                           { "depth", true, 0.0f, 50 },
                           { "negative zero feedback", false, -0.0f, 50 },
                           { "reads wrap the line", true, 0.0f, 10 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const double delay = 27.35, phase = 1.2, step = 0.37;
        const auto start = curvedreads::startOf (length, c.write, delay);
        int mismatches = 0;
        for (int from = 0; from < 8; ++from)
            for (int n = 0; n + from <= longest; ++n)
            {
                std::vector<float> wx[2] = { { x0.begin() + from, x0.begin() + from + n }, { x1.begin() + from, x1.begin() + from + n } };
                std::vector<float> nx[2] = { wx[0], wx[1] };
                std::vector<float> wv[2] = { std::vector<float> ((size_t) n), std::vector<float> ((size_t) n) };
                std::vector<float> ww[2] = { std::vector<float> ((size_t) n + 1, 99.0f), std::vector<float> ((size_t) n + 1, 99.0f) };
                float* x[2] = { wx[0].data(), wx[1].data() };
                float* v[2] = { wv[0].data(), wv[1].data() };
                float* written[2] = { ww[0].data(), ww[1].data() };
                const float* l = level.data() + from;
                const float* d = c.withDepth ? depth.data() + from : nullptr;
                fastmath::SineTurns sine (phase, step);
                const auto flagged = widecurves::ringTurning (x, v, written, sine, d, l, n);

                std::vector<double> sines ((size_t) n + 1);
                fastmath::sineRun (phase, step, sines.data(), n);
                std::uint32_t found = 0;
                for (int ch = 0; ch < 2; ++ch)
                {
                    const float* line = ch == 0 ? line0.data() : line1.data();
                    mismatches += sameBits (ww[ch][(size_t) n], 99.0f) ? 0 : 1;
                    for (int i = 0; i < n; ++i)
                    {
                        const auto k = (size_t) i;
                        const int j = (start.index + i) % length;
                        const float a = fastmath::tanh (line[j]), b = fastmath::tanh (line[(j + 1) % length]);
                        const float read = a + (b - a) * start.fraction;
                        float y = (nx[ch][k] + c.feedback * read) * (float) sines[k];
                        if (c.withDepth)
                            y = y * d[i];
                        const float written1 = l[i] > 0.0f ? y : 0.0f;
                        const float in = nx[ch][k];
                        nx[ch][k] = in + (y - in) * l[i];
                        found |= nonFinite (nx[ch][k]);
                        const bool sameZero = nx[ch][k] != 0.0f || sameBits (wx[ch][k], nx[ch][k]);
                        mismatches += (near (wx[ch][k], nx[ch][k], in) && sameZero ? 0 : 1) + (near (wv[ch][k], y, in) ? 0 : 1)
                                      + (near (ww[ch][k], written1, in) ? 0 : 1);
                    }
                }
                mismatches += flagged == found ? 0 : 1;
            }
        EXPECT_EQ (mismatches, 0);
    }
}
#endif
