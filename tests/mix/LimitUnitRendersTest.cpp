// The limiter's output and meters over varied blocks, against hashes recorded from the form that
// worked sample by sample: a faster form must give the same bits.
#include "MixSignals.h"
#include "mix/LimitUnit.h"
#include <gtest/gtest.h>
#include <cstring>
#include <limits>

using namespace dusker;

namespace
{
// The 64-bit FNV-1a step: XOR a byte in, then multiply, with unsigned overflow wrapping as
// defined. The result depends on the order of the bytes, so swapped samples change it, and so does
// a lone sign bit.
std::uint64_t mixIn (std::uint64_t hash, const void* data, std::size_t bytes)
{
    const auto* p = static_cast<const unsigned char*> (data);
    for (std::size_t i = 0; i < bytes; ++i)
        hash = (hash ^ p[i]) * 0x100000001B3ull;
    return hash;
}

// Hashes the bytes of the value as its type stores them, so changing a meter's type changes the
// recorded hash even if the number stays equal.
template <typename T>
std::uint64_t mixValue (std::uint64_t hash, T value)
{
    return mixIn (hash, &value, sizeof value);
}

// Loud drums pushed past the ceiling, a second of exact silence, quiet drums, one block holding
// a NaN and an infinity, then loud drums again; block lengths from 1 to 2600 samples.
std::uint64_t render (double rate, int channels, float style, float release, float ceiling, float drive)
{
    // One limiter lives through all the blocks, so its gain and meter state carries over from the
    // loud part into silence and back.
    LimitUnit limit;
    limit.prepare (rate);
    const auto loud = mixtest::drumLoop (rate, 4.0, 11);
    juce::Random lengths (5);
    juce::AudioBuffer<float> b (channels, 2600);
    std::uint64_t hash = 0xCBF29CE484222325ull;
    const int total = (int) (rate * 9.0);
    for (int at = 0, block = 0; at < total; ++block)
    {
        // Every third block has 1 to 40 samples, the others 1 to 2600, which the buffer just
        // holds. The last one is trimmed to the remaining samples, and the fixed seed repeats the
        // same lengths on each run.
        const int n = std::min (1 + lengths.nextInt (block % 3 == 0 ? 40 : 2600), total - at);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < n; ++i)
            {
                const int t = at + i;
                const double seconds = t / rate;
                const float s = loud.getSample (ch, t % loud.getNumSamples());
                b.setSample (ch, i, seconds < 3.0 ? 3.0f * s : seconds < 4.0 ? 0.0f : seconds < 6.0 ? 0.05f * s : 2.0f * s);
            }
        if (block == 40)
        {
            // In mono both bad samples go to the one channel, in the middle and at the end of the
            // block.
            b.setSample (0, n / 2, std::numeric_limits<float>::quiet_NaN());
            b.setSample (channels - 1, n - 1, std::numeric_limits<float>::infinity());
        }
        // Blocks 5, 22, 39 and so on drop to a drive of 1 and the next returns to the set value,
        // so sudden drive changes are part of the hash.
        const float blockDrive = block % 17 == 5 ? 1.0f : drive;
        // Refers to the first n samples of b without copying, so the limiter works in place and b
        // is filled afresh each round.
        juce::AudioBuffer<float> part (b.getArrayOfWritePointers(), channels, n);
        // The order here differs from that of render's own parameters. All are floats, so a swap
        // would compile and show up as a changed hash.
        limit.process (part, 1.0f, ceiling, blockDrive, style, release);
        for (int ch = 0; ch < channels; ++ch)
            hash = mixIn (hash, part.getReadPointer (ch), (std::size_t) n * sizeof (float));
        // Meters are read after each block, in a fixed order that is part of the recorded value.
        hash = mixValue (hash, limit.meter.load());
        hash = mixValue (hash, limit.inputLoudness.load());
        hash = mixValue (hash, limit.outputLoudness.load());
        hash = mixValue (hash, limit.outputPeak.load());
        at += n;
    }
    return hash;
}
} // namespace

TEST (LimitUnitRenders, GiveTheRecordedBits)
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
        { "clean, set release", 44100.0, 2, 0.0f, 0.3f, 0.98f, 2.0f, 0xd4934a5982291ce2ull },
        { "middle style, auto release", 48000.0, 2, 0.5f, 1.0f, 0.7f, 4.0f, 0x668baa973d7a7d16ull },
        { "soft clip, fast release", 48000.0, 2, 1.0f, 0.05f, 0.9f, 6.0f, 0xde10273c664907f7ull },
        { "soft clip, auto release", 96000.0, 2, 1.0f, 0.97f, 0.5f, 1.5f, 0x25620ce30c3b58a5ull },
        { "mono", 44100.0, 1, 0.0f, 0.99f, 0.8f, 3.0f, 0x03f1a5d1e5c5c3d0ull },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto hash = render (c.rate, c.channels, c.style, c.release, c.ceiling, c.drive);
        // On a mismatch the message prints the new hash as a literal in the form used by the
        // table.
        EXPECT_EQ (hash, c.expected) << std::hex << "0x" << hash << "ull";
    }
}
