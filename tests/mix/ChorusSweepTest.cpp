// The chorus's wide swept reads, of one line or two side by side, against the one-sample-at-a-
// time read, bit for bit: from write positions in the middle of the line, where the run wraps
// round its end, where the reads reach back past its start, and for short runs of every tail.
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
namespace
{
// The read of one sample: linear interpolation delaySamples behind write, wrapping round.
float readOne (const std::vector<float>& line, int write, double delaySamples)
{
    const int length = (int) line.size();
    double position = (double) write - std::clamp (delaySamples, 1.0, (double) length - 2.0);
    if (position < 0.0)
        position += length;
    const int i0 = (int) position;
    const auto f = (float) (position - i0);
    const float a = line[(size_t) i0], b = line[(size_t) (i0 + 1 < length ? i0 + 1 : 0)];
    return a + (b - a) * f;
}
} // namespace

TEST (ChorusSweep, WideReadsGiveTheOneSampleBitsWhereverTheLineWraps)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int length = 5764; // the chorus line at 48 kHz
    std::mt19937 random (5);
    std::uniform_real_distribution<float> wide (-1.0f, 1.0f);
    std::vector<float> line (length);
    for (auto& v : line)
        v = wide (random);
    line[0] = -0.0f;
    line[length - 1] = 0.75f;
    std::vector<float> other (line.rbegin(), line.rend());

    struct Case
    {
        const char* name;
        int write, n;
        double base, depth, step;
    };
    const double rate = 48000.0;
    const Case cases[] = {
        { "in the middle", 3000, 512, 0.014, 0.0035, 0.03 },
        { "writes wrapping round the end", length - 200, 512, 0.014, 0.0035, 0.03 },
        { "writes from the last place", length - 1, 300, 0.014, 0.0035, 0.03 },
        { "reads reaching back past the start", 400, 512, 0.014, 0.0035, 0.03 },
        { "reads crossing the start within the run", 700, 512, 0.014, 0.0035, 0.03 },
        { "a fast deep sweep, reads far apart", 1500, 512, 0.005, 0.007, 0.9 },
        { "the longest delay from the start", 0, 257, 0.035, 0.007, 0.01 },
    };
    for (const auto& c : cases)
        for (int n : { c.n, 1, 3, 4, 7, 9, 13 })
        {
            SCOPED_TRACE (c.name);
            SCOPED_TRACE (n);
            // One line alone, and the same line beside another at another phase.
            const double phases[2] = { 0.7, 2.9 };
            const float* lines[2] = { line.data(), other.data() };
            for (int channels : { 1, 2 })
            {
                SCOPED_TRACE (channels);
                fastmath::SineTurns turns[2] = { { phases[0], c.step }, { phases[1], c.step } };
                std::vector<float> wide[2] = { std::vector<float> (n + 1, 99.0f), std::vector<float> (n + 1, 99.0f) };
                float* out[2] = { wide[0].data(), wide[1].data() };
                widecurves::sweptReads (lines, channels, length, c.write, turns, rate, c.base, c.depth, out, n);
                for (int ch = 0; ch < channels; ++ch)
                {
                    std::vector<double> sines ((size_t) n);
                    fastmath::sineRun (phases[ch], c.step, sines.data(), n);
                    const auto& from = ch == 0 ? line : other;
                    int mismatches = 0;
                    for (int i = 0; i < n; ++i)
                    {
                        const float one = readOne (from, (c.write + i) % length, rate * (c.base + c.depth * (1.0 + sines[(size_t) i])));
                        mismatches += std::memcmp (&one, &wide[ch][(size_t) i], sizeof one) == 0 ? 0 : 1;
                    }
                    EXPECT_EQ (mismatches, 0) << "channel " << ch;
                    EXPECT_EQ (wide[ch][(size_t) n], 99.0f); // nothing past the run
                }
            }
        }
}
#endif
