/*
 * Runs two fresh units through the same block sequence for each entry of the table of bad values:
 * one hears the bad samples, its twin hears zeros in the same places. feed() builds the input,
 * passes it through the unit and returns the left output after the silence together with the first
 * block that was not finite. expectRecovers() then compares the two tails sample by sample. The
 * input depends on sample positions alone, so a difference between the tails comes from the bad
 * block.
 */
#include "NonFiniteFeed.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace dusker::test
{
namespace
{
// Blocks 0 to 3 are drums, 4 is the bad one, 5 to 304 are silent and 305 to 316 make up the tail.
constexpr int before = 4, silentBlocks = 300, after = 12; // 300 blocks: 3.2 s of silence

struct Bad
{
    const char* name;
    float value;
    // False puts the value in sample 100 of the left channel alone; true fills both channels.
    bool wholeBlock;
};

const Bad bads[] = {
    { "one NaN", std::numeric_limits<float>::quiet_NaN(), false },
    { "a block of NaN", std::numeric_limits<float>::quiet_NaN(), true },
    { "one +Inf", std::numeric_limits<float>::infinity(), false },
    { "a block of +Inf", std::numeric_limits<float>::infinity(), true },
    { "one -Inf", -std::numeric_limits<float>::infinity(), false },
    { "a block of -Inf", -std::numeric_limits<float>::infinity(), true },
};

struct Outcome
{
    std::vector<float> tail;  // the left channel of the blocks after the silence
    int firstNonFinite = -1;  // block index, -1 when all were finite
};

// Loud decaying low sines on every eighth of a second with a little seeded noise.
float drum (int i)
{
    // 48000 / 8 gives a hit every 6000 samples, so hits drift against the 512-sample blocks.
    const int period = (int) (feedRate / 8.0);
    const double t = (double) (i % period) / feedRate;
    // The unsigned product wraps by definition, which makes the noise repeatable. Dropping 8 bits
    // leaves 24, so dividing by 2^24 gives 0 to just under 1, and the result spans -0.5 to 0.5
    // before the 0.1 gain below.
    const auto noise = (float) ((std::uint32_t) (i * 2654435761u) >> 8) / 16777216.0f - 0.5f;
    return (float) (0.8 * std::exp (-t / 0.08) * std::sin (2.0 * 3.141592653589793 * 70.0 * t)) + 0.1f * noise;
}

// Drums, then the bad block (drums with the bad samples, or with silence in their place when
// bad is null), 3.2 s of silence and drums again.
Outcome feed (const Process& process, const Bad* bad, const Bad& shape)
{
    // shape is needed besides bad because the clean run passes null for bad and must still zero
    // exactly the samples that the other run spoils.
    Outcome out;
    juce::AudioBuffer<float> b (2, feedBlock);
    int drumBlock = 0;
    for (int n = 0; n < before + 1 + silentBlocks + after; ++n)
    {
        if (n > before && n <= before + silentBlocks)
            b.clear();
        else
        {
            // The right channel runs 37 samples ahead at 0.8 of the level, so the two channels
            // differ.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < feedBlock; ++i)
                    b.setSample (ch, i, drum (drumBlock * feedBlock + i + ch * 37) * (ch == 0 ? 1.0f : 0.8f));
            // Counts drum blocks alone, so the drums resume after the silence where they stopped:
            // block 305 plays drum block 5.
            ++drumBlock;
        }
        if (n == before)
        {
            const float value = bad != nullptr ? bad->value : 0.0f;
            if (shape.wholeBlock)
                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, feedBlock);
            else
                b.setSample (0, 100, value);
        }
        process (b);
        bool finite = true;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < feedBlock; ++i)
                finite = finite && std::isfinite (b.getSample (ch, i));
        // Keeps the earliest bad output block; later ones do not overwrite it.
        if (! finite && out.firstNonFinite < 0)
            out.firstNonFinite = n;
        if (n > before + silentBlocks)
            out.tail.insert (out.tail.end(), b.getReadPointer (0), b.getReadPointer (0) + feedBlock);
    }
    return out;
}
} // namespace

void expectRecovers (const std::function<Process()>& make)
{
    for (const auto& bad : bads)
    {
        SCOPED_TRACE (bad.name);
        // make() is called for both runs, so no state carries over from one run or table entry to
        // the next.
        const auto clean = feed (make(), nullptr, bad);
        const auto hit = feed (make(), &bad, bad);
        EXPECT_EQ (hit.firstNonFinite, -1) << "block " << hit.firstNonFinite << " is not finite";
        // The loop below indexes both tails with one counter. A mismatch here leaves the function,
        // and the remaining table entries are not run.
        ASSERT_EQ (hit.tail.size(), clean.tail.size());
        float largest = 0.0f, loudest = 0.0f;
        for (size_t i = 0; i < hit.tail.size(); ++i)
        {
            // std::max keeps its first argument when the second is NaN, so a NaN in the tail does
            // not show up in this figure; the firstNonFinite check above is what reports it.
            largest = std::max (largest, std::abs (hit.tail[i] - clean.tail[i]));
            loudest = std::max (loudest, std::abs (clean.tail[i]));
        }
        // Two silent tails would also match perfectly, so the clean tail's peak is checked as
        // well.
        EXPECT_LE (largest, 1.0e-6f) << "the unit does not work as before after the bad block";
        EXPECT_GT (loudest, 1.0e-3f) << "the unit is silent after the bad block";
    }
}
} // namespace dusker::test
