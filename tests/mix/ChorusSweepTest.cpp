// The chorus's wide swept reads, of one line or two side by side, against the one-sample-at-a-
// time read, bit for bit: from write positions in the middle of the line, where the run wraps
// round its end, where the reads reach back past its start, and for short runs of every tail;
// and a slow sweep's stepped reads within their bound of the same reads.
#include "mix/ChorusDesign.h"
#include "mix/FastMath.h"
#include "mix/WideCurves.h"
#include <algorithm>
#include <cmath>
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

std::vector<float> noiseLine (int length, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> wide (-1.0f, 1.0f);
    std::vector<float> line ((size_t) length);
    for (auto& v : line)
        v = wide (random);
    return line;
}
} // namespace

TEST (ChorusSweep, WideReadsGiveTheOneSampleBitsWhereverTheLineWraps)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int length = 5764; // the chorus line at 48 kHz
    std::vector<float> line = noiseLine (length, 5);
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
                ASSERT_EQ (chorusStepFrames (rate, c.depth, c.step), 0); // every delay worked out
                std::vector<float> wide[2] = { std::vector<float> (n + 1, 99.0f), std::vector<float> (n + 1, 99.0f) };
                float* out[2] = { wide[0].data(), wide[1].data() };
                widecurves::sweptReads (lines, channels, length, c.write, phases, c.step, rate, c.base, c.depth, out, n);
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

// The stepped delays stray from the exact ones by at most chorusStepTolerance samples (and the
// float fractions by below 1.5e-6 more), so on a line of noise within +-1, whose neighbours differ
// by up to 2, no read may move by more than twice that.
TEST (ChorusSweep, SlowSweepsStepTheirDelaysWithinTheBoundOfTheExactReads)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    const double twoPi = 6.283185307179586;
    const double bound = 2.0 * (chorusStepTolerance + 1.5e-6);
    struct Case
    {
        const char* name;
        double rate, base, depth, hz;
        int frames; // the stride the sweep takes
        int write, n;
    };
    // The knobs' defaults: 0.0035 s deep at 0.23 Hz; the slowest sweep and the fastest that
    // still steps at each stride (just within the tolerance).
    auto fastestAt = [twoPi] (double rate, double depth, int h) {
        return std::cbrt (16.0 * chorusStepTolerance / (rate * depth)) / h * rate / twoPi * 0.99;
    };
    const Case cases[] = {
        { "the knobs' defaults", 48000.0, 0.014, 0.0035, 0.2288, 64, 3000, 512 },
        { "the slowest, deepest sweep", 48000.0, 0.035, 0.007, 0.05, 64, 3000, 512 },
        { "the fastest at 64 frames", 48000.0, 0.014, 0.0035, fastestAt (48000.0, 0.0035, 64), 64, 2000, 512 },
        { "the fastest at 32 frames", 48000.0, 0.014, 0.0035, fastestAt (48000.0, 0.0035, 32), 32, 2000, 512 },
        { "the fastest at 16 frames", 48000.0, 0.014, 0.007, fastestAt (48000.0, 0.007, 16), 16, 2000, 512 },
        { "the fastest at 8 frames", 48000.0, 0.014, 0.007, fastestAt (48000.0, 0.007, 8), 8, 2000, 512 },
        { "writes wrapping round the end", 48000.0, 0.014, 0.0035, 0.2288, 64, 5764 - 200, 512 },
        { "writes from the last place", 48000.0, 0.014, 0.0035, 0.2288, 64, 5763, 300 },
        { "reads reaching back past the start", 48000.0, 0.014, 0.0035, 0.2288, 64, 400, 512 },
        { "reads crossing the start within the run", 48000.0, 0.014, 0.0035, fastestAt (48000.0, 0.0035, 8), 8, 700, 512 },
        { "the longest delay from the start", 48000.0, 0.035, 0.007, 0.05, 64, 0, 257 },
        { "at 44.1 kHz", 44100.0, 0.014, 0.0035, 0.2288, 64, 1000, 480 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int length = (int) std::floor (0.12 * c.rate) + 4;
        const auto line = noiseLine (length, 11), other = noiseLine (length, 12);
        const double step = twoPi * c.hz / c.rate;
        ASSERT_EQ (chorusStepFrames (c.rate, c.depth, step), c.frames);
        for (int n : { c.n, 1, 3, 7, 8, 9, 17, 63, 65 })
        {
            SCOPED_TRACE (n);
            const double phases[2] = { 0.7, 2.9 };
            const float* lines[2] = { line.data(), other.data() };
            for (int channels : { 1, 2 })
            {
                SCOPED_TRACE (channels);
                std::vector<float> wide[2] = { std::vector<float> (n + 1, 99.0f), std::vector<float> (n + 1, 99.0f) };
                float* out[2] = { wide[0].data(), wide[1].data() };
                widecurves::sweptReads (lines, channels, length, c.write % length, phases, step, c.rate, c.base, c.depth, out, n);
                for (int ch = 0; ch < channels; ++ch)
                {
                    std::vector<double> sines ((size_t) n);
                    fastmath::sineRun (phases[ch], step, sines.data(), n);
                    const auto& from = ch == 0 ? line : other;
                    double worst = 0.0;
                    for (int i = 0; i < n; ++i)
                    {
                        const float one = readOne (from, (c.write + i) % length, c.rate * (c.base + c.depth * (1.0 + sines[(size_t) i])));
                        worst = std::max (worst, (double) std::abs (one - wide[ch][(size_t) i]));
                    }
                    EXPECT_LE (worst, bound) << "channel " << ch;
                    EXPECT_EQ (wide[ch][(size_t) n], 99.0f); // nothing past the run
                }
            }
        }
    }
}
#endif
