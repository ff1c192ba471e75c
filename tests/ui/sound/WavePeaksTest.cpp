// Wave peaks answer every span exactly as a scan of the raw samples would, at any length
// (none included), channel count and rate, and tell silence outside the sound as zeros.
#include <gtest/gtest.h>
#include "ui/shared/WavePeaks.h"
#include <random>

using namespace dusker;

namespace
{
// Noise between -1 and 1. The generator is passed by reference, so each sound continues one
// sequence instead of repeating the last. A length of 0 gives channels without samples.
std::shared_ptr<SampleData> randomSound (std::mt19937& rng, int length, int channels, double rate)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (channels, length);
    s->sampleRate = rate;
    std::uniform_real_distribution<float> value (-1.0f, 1.0f);
    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < length; ++i)
            s->buffer.setSample (ch, i, value (rng));
    return s;
}

// The span by definition: every channel's samples in range, 0 for any part outside the sound.
WavePeaks::Block bruteSpan (const SampleData& s, long long first, long long end)
{
    WavePeaks::Block b;
    const int n = s.buffer.getNumSamples();
    // The end is exclusive, so a span whose end is at or before its start merges nothing and keeps
    // a count of 0.
    for (long long i = first; i < end; ++i)
    {
        if (i < 0 || i >= n)
        {
            // Silence is merged only when nothing has been counted yet. After that it can only
            // widen the range to include 0, leaving count and sum alone, so a long stretch outside
            // the sound weighs no more than a short one.
            if (b.count == 0)
                b.merge (0.0f);
            else
            {
                b.min = std::min (b.min, 0.0f);
                b.max = std::max (b.max, 0.0f);
            }
            continue;
        }
        // All channels go into the same block: ten positions of a stereo sound merge twenty
        // values.
        for (int ch = 0; ch < s.buffer.getNumChannels(); ++ch)
            b.merge (s.buffer.getSample (ch, (int) i));
    }
    return b;
}
} // namespace

TEST (WavePeaks, EverySpanMatchesABruteForceScan)
{
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937 rng (20261228);
    // Powers of two with their neighbours, where an error of one at a block edge would show,
    // besides the empty and the one-sample sound.
    const int lengths[] = { 0, 1, 63, 64, 65, 127, 128, 1000, 4096, 4097, 44100 };
    const double rates[] = { 22050.0, 44100.0, 48000.0, 96000.0 };
    for (int round = 0; round < 40; ++round)
    {
        // The first eleven rounds take the listed lengths in order, the other 29 a random one.
        // Channels alternate between one and two by round.
        const int length = round < (int) std::size (lengths) ? lengths[round]
                                                             : std::uniform_int_distribution<int> (0, 70000) (rng);
        const int channels = 1 + round % 2;
        const double rate = rates[round % std::size (rates)];
        SCOPED_TRACE ("length " + std::to_string (length) + " channels " + std::to_string (channels));
        auto sound = randomSound (rng, length, channels, rate);
        WavePeaks peaks;
        peaks.setSample (sound);
        // Levels exist only for a sound with samples, and the last level has narrowed to a single
        // block.
        EXPECT_EQ (peaks.levels().empty(), length == 0);
        if (! peaks.levels().empty())
        {
            EXPECT_EQ (peaks.levels().back().size(), 1u);
        }

        // Edges reach 200 positions past both ends, so spans may overlap the sound partly or miss
        // it entirely.
        std::uniform_int_distribution<long long> edge (-200, length + 200);
        for (int q = 0; q < 60; ++q)
        {
            long long a = edge (rng), b = edge (rng);
            if (q == 0)
                a = 0, b = length;
            // Only every third query puts its edges in order. The others may stay reversed, which
            // tests that a backward span comes out empty.
            if (q % 3 == 1 && a > b)
                std::swap (a, b);
            const auto got = peaks.span (a, b);
            const auto want = bruteSpan (*sound, a, b);
            SCOPED_TRACE ("span " + std::to_string (a) + ".." + std::to_string (b));
            ASSERT_EQ (got.count == 0, want.count == 0);
            if (want.count == 0)
                continue;
            // Least and greatest are picked from the samples without arithmetic, so they must
            // match exactly. The sum of squares may be added up in another order and gets a
            // tolerance: a sum of 5000 may be off by 0.000005.
            EXPECT_EQ (got.min, want.min);
            EXPECT_EQ (got.max, want.max);
            // Inside the sound the sample count is exact; outside, silence counts once.
            if (a >= 0 && b <= length)
            {
                EXPECT_EQ (got.count, want.count);
            }
            EXPECT_NEAR (got.sumSquares, want.sumSquares, 1.0e-9 * std::max (1.0, want.sumSquares));
        }
    }
}

TEST (WavePeaks, AnEmptySoundGivesZeros)
{
    struct Case
    {
        const char* name;
        std::shared_ptr<SampleData> sound;
        long long first, end;
    };
    // All three sounds exist but hold no samples, and every span covers at least one position, so
    // the zeros are answers about silence and not about an empty span.
    const Case cases[] = {
        { "no channels or samples", std::make_shared<SampleData>(), 0, 1 },
        { "two channels, no samples", [] { auto s = std::make_shared<SampleData>(); s->buffer.setSize (2, 0); return s; }(), -5, 64 },
        { "before the start", [] { auto s = std::make_shared<SampleData>(); s->buffer.setSize (1, 0); return s; }(), -64, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WavePeaks peaks;
        peaks.setSample (c.sound);
        EXPECT_TRUE (peaks.levels().empty());
        const auto b = peaks.span (c.first, c.end);
        EXPECT_EQ (b.min, 0.0f);
        EXPECT_EQ (b.max, 0.0f);
        EXPECT_EQ (b.sumSquares, 0.0);
        EXPECT_EQ (b.rms(), 0.0f);
    }
    WavePeaks none;
    // Having no sound at all is different from having an empty one: even a span of 100 positions
    // counts nothing, not even silence.
    none.setSample (nullptr);
    EXPECT_EQ (none.span (0, 100).count, 0);
}
