#include <gtest/gtest.h>
#include "processor/engine/PadReverb.h"
#include <cmath>
#include <vector>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;

// Renders an impulse (after half a second of silence that lets the reverberator's parameter
// smoothing settle) through a fresh pad reverb and returns the left channel.
std::vector<float> impulseResponse (int division, float preDelayMs, double bpm, int length)
{
    PadReverb verb;
    verb.prepare (rate, 0.62f, 0.45f, 1.0f);
    constexpr int block = 480;
    const int settle = (int) (rate * 0.5);
    std::vector<float> out;
    juce::AudioBuffer<float> send (2, block);
    for (int done = 0; done < settle + length; done += block)
    {
        send.clear();
        if (done == settle)
            send.setSample (0, 0, 1.0f), send.setSample (1, 0, 1.0f);
        verb.process (send, block, division, preDelayMs, bpm);
        if (done >= settle)
            out.insert (out.end(), send.getReadPointer (0), send.getReadPointer (0) + block);
    }
    return out;
}
} // namespace

TEST (PadReverb, PreDelayFollowsTheTempoOrTheFreeTime)
{
    struct Case
    {
        const char* name;
        int division;
        float ms;
        double bpm;
        double expected;
    } cases[] = {
        { "quarter beat at 120 bpm", 4, 0.0f, 120.0, 125.0 },
        { "sixteenth of a beat", 0, 0.0f, 120.0, 500.0 / 16.0 },
        { "dotted eighth", 6, 0.0f, 100.0, 600.0 * 3.0 / 8.0 },
        { "division above 9 is a whole beat", 12, 0.0f, 120.0, 500.0 },
        { "tempo below 20 counts as 20", 9, 0.0f, 5.0, 3000.0 },
        { "tempo above 999 counts as 999", 9, 0.0f, 5000.0, 60000.0 / 999.0 },
        { "free 800 ms is held at 500", -1, 800.0f, 120.0, 500.0 },
        { "free negative is 0", -1, -20.0f, 120.0, 0.0 },
        { "free 37 ms", -1, 37.0f, 90.0, 37.0 },
        { "free not a number is 0", -1, std::nanf (""), 120.0, 0.0 },
        { "synced to a tempo that is not a number is 0", 4, 0.0f, std::nan (""), 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_NEAR (PadReverb::preDelayMsFor (c.division, c.ms, c.bpm), c.expected, 1e-9);
    }
}

TEST (PadReverb, PreDelayShiftsTheWholeTailByItsLength)
{
    struct Case
    {
        const char* name;
        int division;
        float ms;
        int shift;
    } cases[] = {
        { "synced 125 ms at 120 bpm", 4, 0.0f, 6000 },
        { "free 800 ms gives 500 ms", -1, 800.0f, 24000 },
    };
    const int length = 48000;
    const auto plain = impulseResponse (-1, 0.0f, 120.0, length);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto delayed = impulseResponse (c.division, c.ms, 120.0, length);
        for (int i = 0; i < c.shift; ++i)
            ASSERT_EQ (delayed[(size_t) i], 0.0f) << "at " << i;
        float worst = 0.0f, loudest = 0.0f;
        for (int i = 0; i + c.shift < length; ++i)
        {
            worst = std::max (worst, std::abs (delayed[(size_t) (i + c.shift)] - plain[(size_t) i]));
            loudest = std::max (loudest, std::abs (plain[(size_t) i]));
        }
        EXPECT_GT (loudest, 1e-3f);
        EXPECT_LT (worst, 1e-6f);
    }
}

TEST (PadReverb, FirstBlockJumpsAndLaterChangesRampOver25ms)
{
    PadReverb verb;
    verb.prepare (rate, 0.5f, 0.5f, 1.0f);
    juce::AudioBuffer<float> send (2, 512);
    send.clear();
    EXPECT_EQ (verb.currentDelaySamples(), -1.0);
    verb.process (send, 512, -1, 0.0f, 120.0);
    EXPECT_EQ (verb.currentDelaySamples(), 0.0);

    // 10 ms = 480 samples, reached over floor(48000 x 0.025) = 1200 samples.
    verb.process (send, 512, -1, 10.0f, 120.0);
    EXPECT_NEAR (verb.currentDelaySamples(), 480.0 * 512.0 / 1200.0, 1e-6);
    verb.process (send, 512, -1, 10.0f, 120.0);
    verb.process (send, 512, -1, 10.0f, 120.0);
    EXPECT_EQ (verb.currentDelaySamples(), 480.0);

    verb.reset();
    verb.process (send, 512, -1, 200.0f, 120.0);
    EXPECT_EQ (verb.currentDelaySamples(), 9600.0);
}

TEST (PadReverb, ResetSilencesTheTail)
{
    PadReverb verb;
    verb.prepare (rate, 0.9f, 0.2f, 1.0f);
    juce::AudioBuffer<float> send (2, 1024);
    send.clear();
    send.setSample (0, 0, 1.0f);
    verb.process (send, 1024, -1, 5.0f, 120.0);
    verb.reset();
    send.clear();
    verb.process (send, 1024, -1, 5.0f, 120.0);
    EXPECT_EQ (send.getMagnitude (0, 1024), 0.0f);
}
