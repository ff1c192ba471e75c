// The limiter's, the glue's, the tape's and the age's output and meters over varied blocks, against
// hashes recorded from their forms: a faster form must give the same bits. The tape's hashes come from
// the form that worked section by section and sample by sample; the limiter's and the glue's
// from the fast level curves, which the rack renders bound against their earlier forms.
#include "MixSignals.h"
#include "mix/AgeUnit.h"
#include "mix/GlueUnit.h"
#include "mix/LimitUnit.h"
#include "mix/TapeUnit.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

using namespace dusker;

namespace
{
// The running hash goes in and comes out, so calls chain: hashing A and then B equals hashing both
// as one run of bytes. Each step can be undone for a known byte, so two runs of equal length that
// differ in a single byte can't end in the same hash.
std::uint64_t mixIn (std::uint64_t hash, const void* data, std::size_t bytes)
{
    const auto* p = static_cast<const unsigned char*> (data);
    for (std::size_t i = 0; i < bytes; ++i)
        hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash;
}

template <typename T>
std::uint64_t mixValue (std::uint64_t hash, T value)
{
    // This takes the value's bytes, so 0.0 and -0.0 hash differently although they compare equal.
    // T must have no padding, whose bytes would be arbitrary.
    return mixIn (hash, &value, sizeof value);
}

// Loud drums, a second of exact silence, quiet drums, one block holding a NaN and an infinity
// (for the limiter), then loud drums again; block lengths from 1 to 2600 samples. process takes
// the block and its index and hashes what it reads off the unit.
template <typename Process>
std::uint64_t render (double rate, int channels, bool badSamples, Process&& process)
{
    // The recorded hashes of all four tests rest on this loop, the seed of the lengths and the
    // level of each stretch below. A change to any of them calls for new hashes even when the
    // units stay the same.
    const auto loud = mixtest::drumLoop (rate, 4.0, 11);
    juce::Random lengths (5);
    juce::AudioBuffer<float> b (channels, 2600);
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const int total = (int) (rate * 9.0);
    for (int at = 0, block = 0; at < total; ++block)
    {
        // Blocks 0, 3, 6 and so on have 1 to 40 samples and the others 1 to 2600, which is all the
        // buffer holds. The minimum cuts the last block so that the run ends exactly at total.
        const int n = std::min (1 + lengths.nextInt (block % 3 == 0 ? 40 : 2600), total - at);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
            {
                const int t = at + i;
                // The level follows the sample's own time, not the block's, so a change can fall
                // inside a block. At 44.1 kHz sample 132299 is still loud and 132300, at 3.0 s, is
                // the first zero.
                const double seconds = t / rate;
                const float s = loud.getSample (ch, t % loud.getNumSamples());
                b.setSample (ch, i, seconds < 3.0 ? 3.0f * s : seconds < 4.0 ? 0.0f : seconds < 6.0 ? 0.05f * s : 2.0f * s);
            }
        // Block 40 is reached at each rate used here: 40 blocks cover at most 104000 samples,
        // while 9 s at 44.1 kHz has 396900. That also puts it within the loud first 3 s, so there
        // is plenty of signal after it to show whether the unit recovers.
        if (badSamples && block == 40)
        {
            b.setSample (0, n / 2, std::numeric_limits<float>::quiet_NaN());
            // In mono both bad values go into channel 0, the NaN in the middle and the infinity at
            // the end.
            b.setSample (channels - 1, n - 1, std::numeric_limits<float>::infinity());
        }
        // A view of the first n samples of b, without a copy: the unit works in place, and the
        // hash below reads its output through the same view.
        juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), channels, n);
        // The meters go into the hash before the block's samples. This order is part of the
        // recorded values.
        hash = process (part, block, hash);
        for (int ch = 0; ch < channels; ++ch)
            hash = mixIn (hash, part.getReadPointer (ch), (std::size_t) n * sizeof (float));
        at += n;
    }
    return hash;
}
} // namespace

TEST (DynamicsRenders, TheLimiterGivesTheRecordedBits)
{
    struct Case
    {
        const char* name;
        double rate;
        int channels;
        float style, release, ceiling, drive;
        std::uint64_t expected;
    };
    const Case cases[] = {
        { "clean, set release", 44100.0, 2, 0.0f, 0.3f, 0.98f, 2.0f, 0x3db7be49d0521867ull },
        { "middle style, auto release", 48000.0, 2, 0.5f, 1.0f, 0.7f, 4.0f, 0xe11416b17c234d30ull },
        { "soft clip, fast release", 48000.0, 2, 1.0f, 0.05f, 0.9f, 6.0f, 0xf3b61a6b68401edaull },
        { "soft clip, auto release", 96000.0, 2, 1.0f, 0.97f, 0.5f, 1.5f, 0x15d738ad4107c3bbull },
        { "mono", 44100.0, 1, 0.0f, 0.99f, 0.8f, 3.0f, 0xea7fabc663a9faa0ull },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LimitUnit limit;
        limit.prepare (c.rate);
        const auto hash = render (c.rate, c.channels, true, [&] (juce::AudioBuffer<float>& b, int block, std::uint64_t h) {
            limit.askForLoudness(); // as the interface does on every frame it shows the loudness
            // Blocks 5, 22, 39 and so on fall back to a drive of 1, so the hash also covers drive
            // changes in both directions.
            limit.process (b, 1.0f, c.ceiling, block % 17 == 5 ? 1.0f : c.drive, c.style, c.release);
            h = mixValue (h, limit.meter.load());
            h = mixValue (h, limit.inputLoudness.load());
            h = mixValue (h, limit.outputLoudness.load());
            return mixValue (h, limit.outputPeak.load());
        });
        // A failure prints the hash as the table writes it, ready to be compared or recorded.
        EXPECT_EQ (hash, c.expected) << std::hex << "0x" << hash << "ull";
    }
}

TEST (DynamicsRenders, TheGlueGivesTheRecordedBits)
{
    struct Case
    {
        const char* name;
        double rate;
        int channels;
        GlueKnobs knobs;
        float mix;
        std::uint64_t expected;
    };
    const Case cases[] = {
        { "gentle, set release", 44100.0, 2, { 0.4f, 0.3f, 0.2f, 0.4f, 0.3f }, 1.0f, 0x2fe716ad4622351bull },
        { "hard, auto release", 48000.0, 2, { 0.1f, 0.9f, 0.0f, 1.0f, 0.6f }, 1.0f, 0x333b0f8335ced984ull },
        { "slow attack, half mix", 96000.0, 2, { 0.2f, 0.6f, 0.9f, 0.7f, 0.0f }, 0.5f, 0x64028932524fe388ull },
        { "mono, auto release", 44100.0, 1, { 0.25f, 0.5f, 0.4f, 0.97f, 0.2f }, 1.0f, 0x9b806852882d57ecull },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        GlueUnit glue;
        glue.prepare (c.rate);
        juce::AudioBuffer<float> dry (c.channels, 2600);
        const auto hash = render (c.rate, c.channels, false, [&] (juce::AudioBuffer<float>& b, int, std::uint64_t h) {
            // The unit overwrites b, so the input is saved first for the half mix to blend with.
            // Just the block's own samples are copied; the rest of dry is left over from earlier
            // blocks.
            for (int ch = 0; ch < c.channels; ++ch)
                dry.copyFrom (ch, 0, b, ch, 0, b.getNumSamples());
            glue.process (b, dry, c.mix, c.knobs);
            return mixValue (h, glue.meter.load());
        });
        EXPECT_EQ (hash, c.expected) << std::hex << "0x" << hash << "ull";
    }
}

TEST (DynamicsRenders, TheTapeGivesTheRecordedBits)
{
    struct Case
    {
        const char* name;
        double rate;
        TapeKnobs knobs;
        std::uint64_t expected;
    };
    // The last knob, the hiss, is 0 in these rows, so the test needs no seed to be repeatable.
    const Case cases[] = {
        { "slow, driven, no tilt", 44100.0, { 0.0f, 0.7f, 0.5f, 0.0f, 0.0f }, 0x6f5fec1278acefe6ull },
        { "fast, tilted", 48000.0, { 1.0f, 0.4f, 0.15f, 0.0f, 0.0f }, 0x83e8a275837f96d6ull },
        { "middle, tilted, wobbling", 96000.0, { 0.5f, 0.9f, 0.85f, 0.5f, 0.0f }, 0xcefb76e11cf164c3ull },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TapeUnit tape;
        tape.prepare (c.rate);
        juce::AudioBuffer<float> dry (2, 2600);
        const auto hash = render (c.rate, 2, false, [&] (juce::AudioBuffer<float>& b, int block, std::uint64_t h) {
            auto knobs = c.knobs;
            knobs.drive = block % 5 == 2 ? 0.2f : c.knobs.drive; // the drive ramps into and out of these blocks
            tape.process (b, dry, 1.0f, knobs, {});
            // No meter is read here, so the hash covers the samples alone.
            return h;
        });
        EXPECT_EQ (hash, c.expected) << std::hex << "0x" << hash << "ull";
    }
}

TEST (DynamicsRenders, TheAgeGivesTheRecordedBits)
{
    struct Case
    {
        const char* name;
        double rate;
        AgeKnobs knobs;
        float mix;
        std::uint64_t expected;
    };
    const Case cases[] = {
        { "clean, crushed, reduced, dusty", 44100.0, { 0.0f, 0.5f, 0.5f, 0.3f, 0.4f }, 1.0f, 0x7f27ccc5f8a0bf7dull },
        { "warm, reduced", 48000.0, { 0.5f, 0.0f, 0.3f, 0.0f, 0.6f }, 1.0f, 0x5f28136c8ba88367ull },
        { "worn, crushed, reduced, dusty, half mix", 96000.0, { 1.0f, 0.2f, 0.6f, 0.5f, 0.7f }, 0.5f, 0x01664c670f91ed12ull },
        { "worn at full rate", 44100.0, { 1.0f, 0.0f, 1.0f, 0.2f, 0.3f }, 1.0f, 0xcf00c3a5b6b9cf59ull },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AgeUnit age;
        // Dust is drawn at random, and a fixed seed keeps the hash repeatable.
        age.setSeed (9);
        age.prepare (c.rate);
        // The test never fills this buffer. The unit leaves its own dry copy in it, which
        // WowIsNeverBlendedAway in EffectUnitsTest reads back.
        juce::AudioBuffer<float> dry (2, 2600);
        const auto hash = render (c.rate, 2, false, [&] (juce::AudioBuffer<float>& b, int, std::uint64_t h) {
            age.process (b, dry, c.mix, c.knobs, { 1.0f, 1.0f });
            return h;
        });
        EXPECT_EQ (hash, c.expected) << std::hex << "0x" << hash << "ull";
    }
}
