// The pitch's still grains written and read in one pass against the forms they replace: the
// eight-wide pass against gatedTanh then stillTaps on each channel (the same bits where both
// taps are read; a tap of a weight below 2^-24 left out moves x by at most that), and the strip
// at unity after a shift, its taps near the write position or far behind it, against the
// sample-by-sample path.
#include "MixSignals.h"
#include "core/FiniteSamples.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include "mix/WideCurves.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

using namespace dusker;

#if DUSKER_WIDE
namespace
{
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }
} // namespace

TEST (StillGrains, OnePassGivesTheTwoPassesValues)
{
    if (! widecurves::available())
        GTEST_SKIP() << "no AVX2 here";
    constexpr int longest = 40, size = 200, writeAt = 100, firstAt = 10, secondAt = 50;
    std::mt19937 random (7);
    std::uniform_real_distribution<float> unit (-1.0f, 1.0f), wide (-9.0f, 9.0f), up (0.0f, 1.0f);
    auto filled = [&] (int n, auto& spread) {
        std::vector<float> v ((size_t) n);
        for (auto& f : v)
            f = spread (random);
        return v;
    };
    // The line holds the curve's values, zeros of both signs among them.
    std::vector<float> lines[2] = { filled (size, unit), filled (size, unit) };
    lines[0][secondAt + 3] = -0.0f;
    lines[1][firstAt + 5] = 0.0f;
    std::vector<float> inputs[2] = { filled (longest + 8, wide), filled (longest + 8, wide) };
    inputs[0][4] = -0.0f;
    inputs[1][9] = 0.0f;
    // A level with a closed register's worth of zeros and single zeros of both signs.
    auto gappy = filled (longest + 8, up);
    std::fill (gappy.begin() + 16, gappy.begin() + 24, 0.0f);
    gappy[3] = -0.0f;
    gappy[30] = 0.0f;

    struct Case
    {
        const char* name;
        float w;
        bool steady;
        float held;
        int channels;
        float poison; // put into the second tap's values, where it is read
        bool near = false; // the second tap 9 places behind each frame, reading what the run wrote
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { "both taps, gappy level", 0.4f, false, 0.0f, 2, 0.0f },
        { "both taps, steady level, one channel", 0.4f, true, 0.6f, 1, 0.0f },
        { "both taps reading a NaN", 0.7f, true, 1.0f, 2, nan },
        { "first weight 0", 0.0f, true, 0.6f, 2, 0.0f },
        { "first weight below 2^-24", 3.0e-12f, false, 0.0f, 2, 0.0f },
        { "first weight below 2^-24, reading a NaN", 3.0e-12f, true, 0.5f, 1, nan },
        { "second weight 0", 1.0f, true, 0.6f, 2, 0.0f },
        { "second weight below 2^-24", 0.99999994f, false, 0.0f, 2, 0.0f },
        { "the second tap reading the run", 0.4f, false, 0.0f, 2, 0.0f, true },
        { "the second tap alone reading the run", 0.0f, true, 0.8f, 1, 0.0f, true },
    };
    const float f1 = 0.3f, f2 = 0.85f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const bool bothRead = std::abs (c.w) >= widecurves::unreadWeight && std::abs (1.0f - c.w) >= widecurves::unreadWeight;
        int mismatches = 0;
        for (int start = 0; start < 8; ++start)
            for (int n = 0; n + start <= longest; ++n)
            {
                std::vector<float> wideLines[2] = { lines[0], lines[1] }, twoLines[2] = { lines[0], lines[1] };
                std::vector<float> wideX[2], twoX[2];
                const std::vector<float> level = c.steady ? std::vector<float> ((size_t) longest + 8, c.held) : gappy;
                for (int ch = 0; ch < 2; ++ch)
                {
                    if (n > 2)
                        wideLines[ch][(size_t) (secondAt + start + n - 2)] = twoLines[ch][(size_t) (secondAt + start + n - 2)] =
                            c.poison == 0.0f ? lines[ch][(size_t) (secondAt + start + n - 2)] : c.poison;
                    wideX[ch] = twoX[ch] = std::vector<float> (inputs[ch].begin() + start, inputs[ch].begin() + start + n);
                }
                std::uint32_t twoFlag = 0;
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    float* line = twoLines[ch].data();
                    widecurves::gatedTanh (twoX[ch].data(), level.data() + start, line + writeAt + start, n);
                    twoFlag |= widecurves::stillTaps (line + firstAt + start, line + (c.near ? writeAt - 9 : secondAt) + start, f1, f2, c.w, twoX[ch].data(),
                                                      level.data() + start, n);
                }
                float* x[2] = { wideX[0].data(), wideX[1].data() };
                widecurves::StillRun run {};
                for (int ch = 0; ch < 2; ++ch)
                {
                    float* line = wideLines[ch].data();
                    run.line[ch] = line + writeAt + start;
                    run.a[ch] = line + firstAt + start;
                    run.b[ch] = line + (c.near ? writeAt - 9 : secondAt) + start;
                }
                run.f1 = f1, run.f2 = f2, run.w = c.w;
                const auto wideFlag = widecurves::stillGrains (x, c.channels, run, c.steady ? nullptr : level.data() + start, c.held, n);
                mismatches += wideFlag == twoFlag ? 0 : 1;
                for (int ch = 0; ch < 2; ++ch)
                {
                    for (int k = 0; k < size; ++k)
                        mismatches += sameBits (wideLines[ch][(size_t) k], twoLines[ch][(size_t) k]) ? 0 : 1;
                    for (int k = 0; k < n; ++k)
                    {
                        const float got = wideX[ch][(size_t) k], want = twoX[ch][(size_t) k];
                        const bool near = std::isfinite (want) ? std::abs (got - want) <= widecurves::unreadWeight + 1.2e-7f * std::abs (want)
                                                               : ! std::isfinite (got);
                        mismatches += (bothRead || c.w == 0.0f || c.w == 1.0f ? sameBits (got, want) || (std::isnan (got) && std::isnan (want))
                                                                                : near)
                                          ? 0
                                          : 1;
                    }
                }
            }
        EXPECT_EQ (mismatches, 0);
    }
}
#endif

namespace
{
// Drums through the pitch alone, the shift and fine knobs at `shifted` and `fine` for the first
// blocks, then at unity, where the grains stand still at the phase the shift left them at.
juce::AudioBuffer<float> unityAfterShift (int block, int shiftedBlocks, float shifted, float fine, float pitchDelay, float feedback,
                                          int channels, bool levelMoving)
{
    constexpr double rate = 48000.0;
    auto m = mixtest::rackOf ({ module::pitch });
    m.pitchDelay = pitchDelay;
    m.pitchFeedback = feedback;
    LaneFx fx;
    fx.setSeed (3);
    fx.prepare (rate, block, 2);
    auto b = mixtest::drumLoop (rate, 1.5, 11);
    for (int at = 0, k = 0; at < b.getNumSamples(); at += block, ++k)
    {
        m.pitchShift = k < shiftedBlocks ? shifted : 0.5f;
        m.pitchFine = k < shiftedBlocks ? fine : 0.5f;
        if (levelMoving)
            m.pitchMix = (k / 20) % 2 == 0 ? 0.9f : 0.3f;
        juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), channels, at, std::min (block, b.getNumSamples() - at));
        fx.processStrip (part, 0, 0.0f, 0.0f, {}, m);
    }
    return b;
}
} // namespace

// A feedback too small to reach any value (1e-30 of the last output) takes the pitch through
// its sample-by-sample path; without it the still grains are written first. The two differ by the quicker tanh's bound (8e-7, where the processor has
// AVX2) and the rounding of the taps' positions (below 1e-7): within -100 dB of the peak.
TEST (StillGrains, UnityAfterAShiftFollowsTheSampleBySamplePath)
{
    struct Case
    {
        const char* name;
        int block, shiftedBlocks;
        float shifted, fine, pitchDelay;
        int channels;
        bool levelMoving;
    };
    const Case cases[] = {
        { "taps a grain apart, whole blocks", 512, 9, 0.6f, 0.5f, 0.0f, 2, false },
        { "the first tap near", 512, 23, 0.45f, 0.5f, 0.01f, 2, false },
        { "the first tap near, a level ramping", 256, 37, 0.55f, 0.5f, 0.01f, 2, true },
        { "the first tap a few samples behind", 512, 8, 0.5f, 0.49f, 0.0f, 2, false },
        { "one channel", 512, 9, 0.6f, 0.5f, 0.004f, 1, false },
        { "short blocks", 64, 150, 0.58f, 0.5f, 0.0f, 2, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (int extra = 0; extra < 12; ++extra)
        {
            SCOPED_TRACE (extra);
            const int shiftedBlocks = c.shiftedBlocks + extra;
            const auto got = unityAfterShift (c.block, shiftedBlocks, c.shifted, c.fine, c.pitchDelay, 0.0f, c.channels, c.levelMoving);
            const auto want = unityAfterShift (c.block, shiftedBlocks, c.shifted, c.fine, c.pitchDelay, 1.0e-30f, c.channels, c.levelMoving);
            double peak = 0.0, error = 0.0;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < got.getNumSamples(); ++i)
                {
                    peak = std::max (peak, (double) std::abs (want.getSample (ch, i)));
                    error = std::max (error, (double) std::abs (got.getSample (ch, i) - want.getSample (ch, i)));
                }
            ASSERT_GT (peak, 0.1);
            EXPECT_LT (20.0 * std::log10 (std::max (error, 1.0e-30) / peak), -100.0) << "error " << error;
        }
    }
}
