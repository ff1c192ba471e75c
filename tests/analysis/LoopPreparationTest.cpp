/*
 * Checks how raw audio becomes a PreparedLoop: which input is refused and with what code and
 * message, and how accepted input is resampled, scaled and trimmed. Test signals come from beats,
 * a train of noise bursts that is loud from its first sample, so no lead-in is cut unless a test
 * adds silence itself. The last test covers loopOverview, which reduces samples to low and high
 * pairs for display.
 */
#include "analysis/LoopPreparation.h"
#include "LoopFixtures.h"
#include "SyntheticAudio.h"

#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
// Hits every 250 ms, so every block is loud, from the first sample on.
juce::AudioBuffer<float> beats (double rate, double seconds, int channels = 1)
{
    auto mono = test::silence (rate, seconds);
    for (double t = 0.0; t < seconds; t += 0.25)
        test::addNoiseBurst (mono, rate, t, 0.2, 0.8f, (unsigned) (t * 100) + 1, true);
    return test::toBuffer (mono, channels);
}
} // namespace

TEST (LoopPreparation, RefusesWhatCannotBeALoop)
{
    auto cancelling = beats (44100.0, 2.0, 2);
    // The second channel becomes the exact negative of the first, so their mix is zero although
    // each channel alone is loud.
    cancelling.applyGain (1, 0, cancelling.getNumSamples(), -1.0f);
    auto quiet = beats (44100.0, 2.0);
    // Bursts of level 0.8 shrink to about 4e-6, which is not digital zero but lies below the limit
    // named in the table.
    quiet.applyGain (0.5e-5f);

    struct Case { const char* name; juce::AudioBuffer<float> audio; double rate; int code; const char* message; };
    const Case cases[] = {
        { "no samples", juce::AudioBuffer<float> (1, 0), 44100.0, 4, "empty file" },
        { "no rate", beats (44100.0, 1.0), 0.0, 4, "empty file" },
        { "20 samples at 96 kHz", juce::AudioBuffer<float> (1, 20), 96000.0, 4, "file too short" },
        { "0.79 s", beats (44100.0, 0.79), 44100.0, 4, "too short to be a loop" },
        { "65.01 s", beats (44100.0, 65.01), 44100.0, 4, "too long to be a loop" },
        { "66 s at 48 kHz", beats (48000.0, 66.0), 48000.0, 4, "too long to be a loop" },
        { "digital silence", juce::AudioBuffer<float> (1, 88200), 44100.0, 2, "silence" },
        { "below 1e-5", std::move (quiet), 44100.0, 2, "silence" },
        { "channels cancel", std::move (cancelling), 44100.0, 2, "silence" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The table is const, so each case works on a copy. A new JUCE buffer has undefined
        // contents, so the digital silence case must be cleared before use.
        auto audio = c.audio;
        if (juce::String (c.name) == "digital silence")
            audio.clear();
        const auto p = prepareLoopAudio (audio, c.rate);
        EXPECT_FALSE (p.ok);
        EXPECT_EQ (p.code, c.code);
        EXPECT_EQ (p.message, c.message);
        EXPECT_TRUE (p.samples.empty());
        // A refused loop reports no durations; one sum checks all three.
        EXPECT_EQ (p.totalSeconds + p.loopSeconds + p.leadInSeconds, 0.0);
    }
}

TEST (LoopPreparation, ResamplesNormalisesAndTrimsTheLeadIn)
{
    const auto at48 = prepareLoopAudio (beats (48000.0, 0.85), 48000.0);
    ASSERT_TRUE (at48.ok);
    // 0.85 s at 48 kHz is 40800 samples, and 40800 * 44100 / 48000 = 37485.
    EXPECT_EQ (at48.samples.size(), 37485u);

    // Within 0.5 Hz of 44100 nothing is resampled; 65.0 s passes.
    const auto near = prepareLoopAudio (beats (44100.0, 65.0), 44100.4);
    ASSERT_TRUE (near.ok);
    EXPECT_EQ (near.samples.size(), (size_t) (65.0 * 44100));
    EXPECT_EQ (near.leadInSeconds, 0.0);
    float peak = 0.0f;
    for (auto v : near.samples)
        peak = std::max (peak, std::abs (v));
    // The bursts were made at level 0.8, so a peak of 1 shows that the audio was scaled up.
    EXPECT_FLOAT_EQ (peak, 1.0f);

    // A second of silence before the first hit is cut, keeping 220 samples before its block.
    auto late = test::silence (44100.0, 1.0);
    auto tail = beats (44100.0, 0.5);
    late.insert (late.end(), tail.getReadPointer (0), tail.getReadPointer (0) + tail.getNumSamples());
    const auto trimmed = prepareLoopAudio (test::toBuffer (late), 44100.0);
    ASSERT_TRUE (trimmed.ok);
    // One second is 100 blocks of 441 samples. Keeping 220 samples before the first loud block
    // cuts 44100 - 220 = 43880, about 0.995 s.
    EXPECT_NEAR (trimmed.leadInSeconds, (100 * 441 - 220) / 44100.0, 1e-9);
    EXPECT_NEAR (trimmed.totalSeconds, trimmed.samples.size() / 44100.0, 1e-12);
    EXPECT_EQ (trimmed.loopSeconds, 0.8); // its loud part is shorter than 0.8 s
}

TEST (LoopPreparation, OverviewPairsBracketZero)
{
    const std::vector<float> samples { 0.5f, 0.25f, -0.5f };
    const auto o = loopOverview (samples);
    ASSERT_EQ (o.size(), 2800u);
    for (size_t i = 0; i < o.size(); i += 2)
    {
        EXPECT_LE (o[i], 0.0f);
        EXPECT_GE (o[i + 1], 0.0f);
    }
    // There are 1400 pairs, low value first. Three samples are stretched over them, so the first
    // pair's high is the first sample and the last pair's low, at index 2798, is the last sample.
    EXPECT_EQ (o[1], 0.5f);
    EXPECT_EQ (o[2798], -0.5f);
}
