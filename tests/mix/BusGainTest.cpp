// Master gain, balance and mute on offline buffers.
#include "MixSignals.h"
#include "mix/BusGain.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
juce::AudioBuffer<float> noiseBlock (int channels)
{
    juce::AudioBuffer<float> b (channels, 256);
    mixtest::fillNoise (b, 11, 0.5f);
    return b;
}
} // namespace

TEST (BusGain, GainAndBalanceFollowTheirLaws)
{
    struct Case
    {
        const char* name;
        int channels;
        float gain, balance;
        float left, right, third; // expected factor per channel
    };
    // In float, pi/2 lies a little above the true value, so this comes to about -6.2e-8 instead of
    // 0. The relative comparison below would reject a plain 0 for a nonzero sample.
    const float cosEnd = std::cos (1.5707964f) * 1.4142135f;
    const Case cases[] = {
        { "within the thresholds", 2, 0.005f, 0.5005f, 1.0f, 1.0f, 1.0f },
        { "-99.9 dB", 2, -99.9f, 0.5f, std::pow (10.0f, -99.9f * 0.05f), std::pow (10.0f, -99.9f * 0.05f), 1.0f },
        { "-100 dB silences", 2, -100.0f, 0.5f, 0.0f, 0.0f, 1.0f },
        { "full left", 2, 0.0f, 0.0f, 1.4142135f, 0.0f, 1.0f },
        { "full right", 2, 0.0f, 1.0f, cosEnd, 1.4142135f, 1.0f },
        { "balance -3 is full left", 2, 0.0f, -3.0f, 1.4142135f, 0.0f, 1.0f },
        { "balance 7 is full right", 2, 0.0f, 7.0f, cosEnd, 1.4142135f, 1.0f },
        { "mono ignores balance", 1, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f },
        { "four channels balance the first two", 4, 0.0f, 0.0f, 1.4142135f, 0.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto b = noiseBlock (c.channels);
        const auto in = b;
        MasterSettings s;
        s.masterGain = c.gain;
        s.masterPan = c.balance;
        applyGainBalanceMute (b, s);
        // Channels 2 and 3 share the third factor, as balance leaves them alone.
        const float factors[] = { c.left, c.right, c.third, c.third };
        for (int ch = 0; ch < c.channels; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_FLOAT_EQ (b.getSample (ch, i), in.getSample (ch, i) * factors[ch]) << "channel " << ch;
        // This holds at -100 dB too, where the samples are zeros but the buffer isn't flagged as
        // cleared; the flag belongs to mute.
        EXPECT_FALSE (b.hasBeenCleared());
    }
}

TEST (BusGain, MuteClearsAndSkipsTheRest)
{
    auto b = noiseBlock (2);
    MasterSettings s;
    s.masterMute = true;
    // A gain that would be audible, so that mute has something to override.
    s.masterGain = 6.0f;
    applyGainBalanceMute (b, s);
    EXPECT_TRUE (b.hasBeenCleared());
    EXPECT_EQ (b.getMagnitude (0, 256), 0.0f);

    // A block that comes in flagged as clear must leave with the flag still set.
    juce::AudioBuffer<float> clear (2, 64);
    clear.clear();
    applyGainBalanceMute (clear, s);
    EXPECT_TRUE (clear.hasBeenCleared());
}
