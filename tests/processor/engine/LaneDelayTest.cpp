#include <gtest/gtest.h>
#include "ResidentMemory.h"
#include "processor/engine/LaneDelayLine.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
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

namespace
{
// The line as a plain per-sample loop, every block through it: what the pass-through without
// a nudge must match bit for bit.
struct ReferenceLine
{
    explicit ReferenceLine (double sampleRate)
        : rate (sampleRate), capacity ((int) std::ceil (sampleRate * 0.1) + 1),
          fadeLength (std::max (1, (int) std::lround (sampleRate * 0.005))), line (2, capacity)
    {
        line.clear();
    }
    void nudgeDelay (juce::AudioBuffer<float>& buffer, int n, float nudgeMs)
    {
        const float ms = std::isfinite (nudgeMs) ? std::clamp (nudgeMs, 0.0f, 100.0f) : 0.0f;
        const int d = std::clamp ((int) std::lround (ms * 0.001 * rate), 0, capacity - 1);
        if (current < 0)
            current = next = d;
        const int channels = std::min (buffer.getNumChannels(), 2);
        for (int i = 0; i < n; ++i)
        {
            if (countdown == 0 && d != current)
            {
                next = d;
                countdown = fadeLength;
            }
            const int from = (writePosition - current + capacity) % capacity;
            const int to = (writePosition - next + capacity) % capacity;
            const float fade = 1.0f - (float) countdown / (float) fadeLength;
            for (int ch = 0; ch < channels; ++ch)
            {
                float* store = line.getWritePointer (ch);
                store[writePosition] = buffer.getSample (ch, i);
                float y = store[from];
                if (countdown > 0)
                    y += (store[to] - y) * fade;
                buffer.setSample (ch, i, y);
            }
            if (countdown > 0 && --countdown == 0)
                current = next;
            writePosition = (writePosition + 1) % capacity;
        }
    }
    double rate;
    int capacity, fadeLength;
    juce::AudioBuffer<float> line;
    int writePosition = 0, current = -1, next = -1, countdown = 0;
};
} // namespace

// Without a nudge the block passes untouched and the history is only recorded; a nudge that
// appears later, or a silent stretch, gives exactly what the per-sample loop gives.
TEST (LaneDelayLine, PassThroughMatchesThePerSampleLoop)
{
    struct Case
    {
        const char* name;
        double rate;
        int channels;
    };
    const Case cases[] = { { "stereo 44.1 kHz", 44100.0, 2 }, { "stereo 48 kHz", 48000.0, 2 }, { "mono", 48000.0, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneDelayLine line;
        line.prepare (c.rate);
        ReferenceLine reference (c.rate);
        juce::Random random (99);
        juce::AudioBuffer<float> a (c.channels, 6000), b (c.channels, 6000);
        std::int64_t t = 0;
        for (int k = 0; k < 400; ++k)
        {
            // Long stretches without a nudge, then short nudges (some of them tiny), blocks of
            // 1 to 6000 samples (longer than the line), sound, silence and cleared blocks.
            const int phase = (k / 25) % 4;
            const float nudge = phase == 1 ? 12.5f : (phase == 3 && k % 3 == 0 ? 0.004f : 0.0f);
            const int n = k % 17 == 0 ? 6000 : 1 + random.nextInt (k % 5 == 0 ? 2048 : 300);
            const int kind = random.nextInt (4);
            a.clear();
            if (kind != 0)
                for (int ch = 0; ch < c.channels; ++ch)
                    for (int i = 0; i < n; ++i)
                        a.setSample (ch, i, kind == 1 ? 0.0f : (float) std::sin (0.01 * (double) (t + i) + ch));
            for (int ch = 0; ch < c.channels; ++ch)
                b.copyFrom (ch, 0, a, ch, 0, n);
            if (kind == 0)
                a.clear();
            line.nudgeDelay (a, n, nudge);
            reference.nudgeDelay (b, n, nudge);
            for (int ch = 0; ch < c.channels; ++ch)
                ASSERT_EQ (0, std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) n))
                    << "block " << k << " channel " << ch;
            t += n;
        }
    }
}

// A sound's tail of zeros (of either sign) counts towards the empty line wherever the sound
// ends in its block: the line gives clear blocks again exactly once it holds only silence.
TEST (LaneDelayLine, ClearAgainExactlyOnceTheLastSoundHasLeftTheLine)
{
    struct Case
    {
        const char* name;
        int lastSound; // index in a 512-sample block, -1 = none
        float zero;
        int channels;
        float nudgeMs;
    };
    const Case cases[] = {
        { "ends on the last sample", 511, 0.0f, 2, 0.0f },   { "ends mid-run", 300, 0.0f, 2, 0.0f },
        { "ends on a run edge", 495, -0.0f, 2, 0.0f },       { "ends first", 0, -0.0f, 2, 0.0f },
        { "only zeros", -1, -0.0f, 2, 0.0f },                { "mono tail", 77, 0.0f, 1, 0.0f },
        { "nudged tail", 300, -0.0f, 2, 3.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LaneDelayLine line;
        line.prepare (rate);
        juce::AudioBuffer<float> buffer (c.channels, 4096);
        // Fill the line with sound first so that the tail decides.
        for (int k = 0; k < 20; ++k)
        {
            for (int ch = 0; ch < c.channels; ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.25f, 512);
            line.nudgeDelay (buffer, 512, c.nudgeMs);
        }
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, i == c.lastSound && ch == c.channels - 1 ? 0.5f : c.zero);
        line.nudgeDelay (buffer, 512, c.nudgeMs);

        int zeros = 511 - c.lastSound;
        // 0 = up to one sample short of an empty line, so the 1-sample blocks after it fall
        // either side of the edge.
        for (int m : { 100, 1000, 37, 0, 1, 1, 2048, 1 })
        {
            if (m == 0)
                m = line.length() - 1 - zeros;
            // An unnudged block passes as it came, so a clear one stays clear at once.
            const bool expectClear = zeros >= line.length() || c.nudgeMs == 0.0f;
            buffer.clear();
            line.nudgeDelay (buffer, m, c.nudgeMs);
            EXPECT_EQ (expectClear, buffer.hasBeenCleared()) << "after " << zeros << " zeros";
            zeros = std::min (zeros + m, line.length());
        }
    }
}

// Every lane has a line from the start: one that has not sounded holds none of it in memory,
// and once it has, a clear empties it, so a nudge then delays nothing but silence.
TEST (LaneDelayLine, ALineHoldsNoMemoryUntilItSoundsAndAClearEmptiesIt)
{
    const auto residentBytes = testsupport::anonymousResidentBytes;
    if (residentBytes() < 0)
        GTEST_SKIP() << "reads the process's resident pages from /proc";
    constexpr int count = 16;
    auto lines = std::make_unique<std::array<LaneDelayLine, count>>();
    juce::AudioBuffer<float> buffer (2, block);
    const auto before = residentBytes();
    for (auto& line : *lines)
    {
        line.prepare (rate);
        for (int start = 0; start < (int) rate; start += block)
        {
            buffer.clear();
            line.nudgeDelay (buffer, block, 50.0f);
        }
        line.clear();
    }
    const long long lineBytes = (long long) (*lines)[0].length() * 2 * 4 * count;
    EXPECT_LT (residentBytes() - before, lineBytes / 4) << "silent lines hold memory";

    auto& used = (*lines)[0];
    run (used, (int) rate / 5, [] (int t) { return t % 3 == 0 ? 0.5f : -0.25f; }, [] (int) { return 0.0f; });
    used.clear();
    const auto out = run (used, (int) rate / 5, [] (int) { return 0.0f; }, [] (int) { return 50.0f; });
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float x) { return x == 0.0f; }));
}
