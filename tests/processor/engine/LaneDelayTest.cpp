#include <gtest/gtest.h>
#include "processor/engine/LaneDelayLine.h"
#include <cmath>
#include <vector>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

// Runs the signal f(t) through the line block by block with nudge(t at block start) and
// returns the left channel.
template <typename Signal, typename Nudge>
std::vector<float> run (LaneDelayLine& line, int samples, Signal f, Nudge nudge)
{
    std::vector<float> out;
    juce::AudioBuffer<float> buffer (2, block);
    for (int start = 0; start < samples; start += block)
    {
        for (int i = 0; i < block; ++i)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, i, f (start + i));
        line.nudgeDelay (buffer, block, nudge (start));
        out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
        EXPECT_EQ (buffer.getSample (0, block - 1), buffer.getSample (1, block - 1));
    }
    return out;
}
} // namespace

TEST (LaneDelayLine, DelaysByTheNudgeInWholeSamples)
{
    struct Case
    {
        const char* name;
        float ms;
        int delay;
    } cases[] = {
        { "100 ms at 48 kHz", 100.0f, 4800 },
        { "none", 0.0f, 0 },
        { "rounded to the nearest sample", 1.01f, 48 },
        { "above 100 ms is held at 100", 250.0f, 4800 },
        { "negative is none", -3.0f, 0 },
        { "not finite is none", std::nanf (""), 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneDelayLine line;
        line.prepare (rate);
        EXPECT_EQ (line.length(), 4801);
        const auto out = run (line, 6144, [] (int t) { return t == 10 ? 1.0f : 0.0f; }, [&] (int) { return c.ms; });
        for (int t = 0; t < (int) out.size(); ++t)
            ASSERT_EQ (out[(size_t) t], t == 10 + c.delay ? 1.0f : 0.0f) << "at " << t;
    }
}

TEST (LaneDelayLine, ChangedNudgeCrossfadesOver5ms)
{
    LaneDelayLine line;
    line.prepare (rate);
    ASSERT_EQ (line.crossfadeLength(), 240);
    const int change = 8192;
    const auto signal = [] (int t) { return (float) t * 0.001f; };
    const auto out = run (line, 12288, signal, [&] (int start) { return start < change ? 100.0f : 50.0f; });

    for (int t = 4800; t < change; ++t)
        ASSERT_FLOAT_EQ (out[(size_t) t], signal (t - 4800)) << t;
    for (int k = 0; k < 240; ++k)
    {
        const float from = signal (change + k - 4800), to = signal (change + k - 2400);
        const float expected = from + (to - from) * (1.0f - (float) (240 - k) / 240.0f);
        ASSERT_NEAR (out[(size_t) (change + k)], expected, 1e-3f) << k;
    }
    for (int t = change + 240; t < (int) out.size(); ++t)
        ASSERT_FLOAT_EQ (out[(size_t) t], signal (t - 2400)) << t;
    EXPECT_EQ (line.currentDelay(), 2400);
}

TEST (LaneDelayLine, ANudgeAskedDuringACrossfadeWaitsForItsEnd)
{
    LaneDelayLine line;
    line.prepare (rate);
    juce::AudioBuffer<float> buffer (2, 100);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f); // keeps the line out of its silent shortcut
    line.nudgeDelay (buffer, 100, 10.0f); // 480
    line.nudgeDelay (buffer, 100, 20.0f); // a 240-sample fade towards 960 starts
    line.nudgeDelay (buffer, 100, 30.0f); // asked mid-fade: waits
    EXPECT_EQ (line.currentDelay(), 480);
    line.nudgeDelay (buffer, 100, 30.0f); // the fade ends at sample 39, the next starts at 40
    EXPECT_EQ (line.currentDelay(), 960);
    line.nudgeDelay (buffer, 100, 30.0f);
    EXPECT_EQ (line.currentDelay(), 960);
    line.nudgeDelay (buffer, 100, 30.0f);
    EXPECT_EQ (line.currentDelay(), 1440);
}

TEST (LaneDelayLine, SilenceStaysClearOnlyOnceTheLineIsEmpty)
{
    LaneDelayLine line;
    line.prepare (rate);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    line.nudgeDelay (buffer, 512, 10.0f);
    EXPECT_TRUE (buffer.hasBeenCleared());

    buffer.setSample (0, 100, 0.5f);
    line.nudgeDelay (buffer, 512, 10.0f);
    EXPECT_EQ (buffer.getSample (0, 100), 0.0f);

    buffer.clear();
    line.nudgeDelay (buffer, 512, 10.0f); // the hit comes out 480 samples late
    EXPECT_FALSE (buffer.hasBeenCleared());
    EXPECT_EQ (buffer.getSample (0, 100 + 480 - 512), 0.5f);

    for (int i = 0; i < 10; ++i)
    {
        buffer.clear();
        line.nudgeDelay (buffer, 512, 10.0f);
    }
    EXPECT_TRUE (buffer.hasBeenCleared());
    EXPECT_EQ (line.currentDelay(), 480);

    // The delay moves on while silent, so a later sound plays at the new delay.
    buffer.clear();
    line.nudgeDelay (buffer, 512, 1.0f);
    buffer.clear();
    line.nudgeDelay (buffer, 512, 1.0f);
    EXPECT_EQ (line.currentDelay(), 48);
}
