// Two lanes' strips run together share one pass of their filter chains where the chains have
// one shape: each lane must keep, bit for bit, what its strip gives it run alone.
#include "MixSignals.h"
#include "core/ModuleSlots.h"
#include "mix/LaneFx.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using namespace dusker;

namespace
{
// Each case renders the same two lanes twice, once through processStrip lane by lane and once
// through processStrips, then compares the results bit by bit. A Lane is only the description; a
// Strip built from it owns the signal and state that the render overwrites, so every run needs new
// Strips. Equal seeds give both runs the same input and the same starting state, which leaves the
// pairing as the one difference between them. A last check that the output has moved from the
// input keeps a rack that does nothing from passing as a match.
constexpr double rate = 48000.0;

struct Lane
{
    std::vector<int> seats;
    float saturate = 0.0f, dust = 0.0f;
    // Runs once while the Strip is built, after the rack and before prepare. It is a plain
    // function pointer, so a lambda given here must capture nothing.
    void (*set) (SoundModules&, LaneEQ&) = nullptr;
    int role = 3;
    // Chooses the drum loop and, as seed * 7 + 1, the effect's own seed: seed 2 gives 15. Two
    // Strips of one Lane therefore start alike.
    std::uint32_t seed = 1;
    bool silent = false;
    float spike = 0.0f;  // written into the input at a few frames where not zero
};

struct Strip
{
    SoundModules modules;
    LaneEQ eq;
    LaneFx fx;
    juce::AudioBuffer<float> signal;

    explicit Strip (const Lane& lane) : modules (mixtest::rackOf (lane.seats)), signal (mixtest::drumLoop (rate, 0.4, lane.seed))
    {
        if (lane.set != nullptr)
            lane.set (modules, eq);
        if (lane.silent)
            signal.clear();
        // NaN compares unequal to zero, so a NaN spike is written too. Even frames land in the
        // left channel and odd ones in the right (0 and 5000 left, 777 and 12001 right), so both
        // channels meet it. This follows the clearing, which would otherwise wipe the spikes.
        if (lane.spike != 0.0f)
            for (int i : { 0, 777, 5000, 12001 })
                signal.setSample (i % 2, i, lane.spike);
        fx.setSeed (lane.seed * 7 + 1);
        // No block list in these tests goes above 512 frames; a longer entry needs a larger size
        // here.
        fx.prepare (rate, 512, 2);
    }

    // Hands over the addresses of the block, the EQ and the rack, so this Strip and the part must
    // outlive the call. The values match those that render gives processStrip when a lane runs
    // alone.
    LaneFx::StripCall call (const Lane& lane, juce::AudioBuffer<float>& part) const
    {
        return { &part, lane.role, lane.saturate, lane.dust, &eq, &modules };
    }
};

// Both lanes over their signals in the same blocks, alone or together.
void render (const Lane& a, const Lane& b, Strip& sa, Strip& sb, const std::vector<int>& blocks, bool together)
{
    // The length comes from the first strip alone, so the second signal must be at least as long.
    const int length = sa.signal.getNumSamples();
    for (int at = 0, k = 0; at < length; ++k)
    {
        // The list starts again when it runs out, and the last block is cut to what remains. It
        // must not be empty, and its entries must be above zero, or the loop would not advance.
        const int n = std::min (blocks[(size_t) k % blocks.size()], length - at);
        // These buffers refer to the strips' own samples and copy nothing, so the processing
        // overwrites each signal in place.
        juce::AudioBuffer<float> pa (sa.signal.getArrayOfWritePointers(), 2, at, n), pb (sb.signal.getArrayOfWritePointers(), 2, at, n);
        const auto ca = sa.call (a, pa), cb = sb.call (b, pb);
        if (together)
            LaneFx::processStrips (sa.fx, ca, sb.fx, cb);
        else
        {
            sa.fx.processStrip (pa, a.role, a.saturate, a.dust, sa.eq, sa.modules);
            sb.fx.processStrip (pb, b.role, b.saturate, b.dust, sb.eq, sb.modules);
        }
        at += n;
    }
}

// Comparing memory lets a NaN match a NaN of the same bits, which == would refuse, and tells -0
// from +0. Both buffers need two channels, and y at least x's length.
bool sameBits (const juce::AudioBuffer<float>& x, const juce::AudioBuffer<float>& y)
{
    for (int ch = 0; ch < 2; ++ch)
        if (std::memcmp (x.getReadPointer (ch), y.getReadPointer (ch), sizeof (float) * (size_t) x.getNumSamples()) != 0)
            return false;
    return true;
}

float largestChange (const juce::AudioBuffer<float>& out, const Lane& lane)
{
    // The render has overwritten the input, so it is made again from the lane, spikes included.
    // Frames whose input is not finite are skipped, and a NaN output leaves the maximum as it was,
    // since std::max keeps its first argument when the comparison is false.
    const Strip dry (lane);
    float change = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            if (std::isfinite (dry.signal.getSample (ch, i)))
                change = std::max (change, std::abs (out.getSample (ch, i) - dry.signal.getSample (ch, i)));
    return change;
}
} // namespace

TEST (PairedStrips, EachLaneKeepsTheBitsOfItsStripRunAlone)
{
    const std::vector<int> full { module::saturation, module::eq, module::boom, module::chorus };
    auto fourStages = [] (SoundModules& m, LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; m.boomAmount = 0.7f; };
    auto threeStages = [] (SoundModules& m, LaneEQ& e) { e.cutHi = 0.3f; e.cutHiSlope = 2; e.peakG = { 0.0f, 5.0f }; m.boomAmount = 0.5f; };
    auto twoStages = [] (SoundModules& m, LaneEQ& e) { e.cutLo = 0.4f; e.cutLoSlope = 2; m.boomAmount = 0.6f; };
    auto oneStage = [] (SoundModules&, LaneEQ& e) { e.peakG = { 5.0f, 0.0f }; };
    // Filters go two to a pair, rounded up: the shelf and four stages are five filters, hence
    // three pairs; the shelf and three stages are four, hence two.
    const Lane busy { full, 0.5f, 0.3f, fourStages, 3, 1 };     // shelf and four stages: three pairs
    const Lane other { full, 0.7f, 0.4f, threeStages, 0, 2 };   // shelf and three stages: two pairs
    // One round of the ragged list is 651 frames, so its blocks begin at ever different places in
    // the signal.
    const std::vector<int> playing { 512 }, ragged { 1, 2, 3, 5, 8, 13, 100, 512, 7 };
    struct Case
    {
        const char* name;
        Lane a, b;
        std::vector<int> blocks;
    };
    // The two lanes of a case have different seeds, so a pass that swapped or mixed them would
    // show in the bits.
    const Case cases[] = {
        { "one shape, other settings and roles", busy, { full, 0.6f, 0.5f, fourStages, 8, 3 }, ragged },
        { "two pairs, one with a pass-through half", other, { full, 0.6f, 0.5f, twoStages, 1, 4 }, ragged },
        { "curve and boom, no filters", { full, 0.6f, 0.0f, nullptr, 3, 14 }, { full, 0.4f, 0.0f, nullptr, 2, 15 }, ragged },
        { "different shapes: four stages and three", busy, other, ragged },
        { "different shapes: no shelf", busy, { full, 0.5f, 0.0f, fourStages, 3, 5 }, playing },
        { "one lane without a boom", busy, { { module::saturation, module::eq, module::chorus }, 0.5f, 0.3f, fourStages, 3, 6 }, playing },
        { "dust and EQ, no boom", { { module::saturation, module::eq, module::chorus }, 0.5f, 0.3f, threeStages, 3, 16 },
          { { module::saturation, module::eq }, 0.3f, 0.6f, twoStages, 1, 17 }, ragged },
        { "curve and EQ, no dust or boom", { { module::saturation, module::eq }, 0.6f, 0.0f, fourStages, 3, 18 },
          { { module::saturation, module::eq }, 0.8f, 0.0f, threeStages, 4, 19 }, playing },
        { "EQ and boom only, both lanes", { { module::eq, module::boom }, 0.0f, 0.0f, threeStages, 2, 7 },
          { { module::eq, module::boom }, 0.0f, 0.0f, threeStages, 5, 8 }, ragged },
        { "the chain after another module in one lane", busy, { { module::chorus, module::saturation, module::eq }, 0.5f, 0.3f, oneStage, 3, 9 }, playing },
        { "one lane silent", busy, { full, 0.5f, 0.3f, fourStages, 3, 10, true }, ragged },
        { "one lane's rack at rest", busy, { { module::eq }, 0.0f, 0.0f, nullptr, 3, 11 }, playing },
        { "a sample that is not a number in one lane", { full, 0.5f, 0.3f, fourStages, 3, 12, false, std::numeric_limits<float>::quiet_NaN() },
          busy, ragged },
        { "a sample that overflows one lane's filters", { { module::eq, module::boom }, 0.0f, 0.0f, threeStages, 2, 13, false, 3.0e38f },
          { { module::eq, module::boom }, 0.0f, 0.0f, threeStages, 5, 8 }, playing },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Strip aloneA (c.a), aloneB (c.b), togetherA (c.a), togetherB (c.b);
        render (c.a, c.b, aloneA, aloneB, c.blocks, false);
        render (c.a, c.b, togetherA, togetherB, c.blocks, true);
        EXPECT_TRUE (sameBits (togetherA.signal, aloneA.signal));
        EXPECT_TRUE (sameBits (togetherB.signal, aloneB.signal));
        for (const auto* lane : { &c.a, &c.b })
        {
            // A silent lane, or the resting rack with its single module, may rightly come out as
            // it went in, so neither has to show a change.
            if (! lane->silent && lane->seats.size() > 1)
                EXPECT_GT (largestChange (lane == &c.a ? togetherA.signal : togetherB.signal, *lane), 0.01f);
        }
    }
}

// The shared pass moves frames four at a time in the middle of a block and one at a time at its
// ends: every block length from one frame to a few groups past the chain's depth, in turn.
TEST (PairedStrips, EveryBlockLengthKeepsTheBitsOfEachLane)
{
    auto fourStages = [] (SoundModules& m, LaneEQ& e) { e.cutLo = 0.2f; e.peakG = { 4.0f, -3.0f }; m.boomAmount = 0.7f; };
    auto oneStage = [] (SoundModules& m, LaneEQ& e) { e.peakG = { 5.0f, 0.0f }; m.boomAmount = 0.5f; };
    const std::vector<int> full { module::saturation, module::eq, module::boom };
    // One round from 1 to 24 frames covers 300 frames and then repeats, so each length recurs
    // further along the signal with other filter states.
    std::vector<int> sweep;
    for (int n = 1; n <= 24; ++n)
        sweep.push_back (n);
    struct Case
    {
        const char* name;
        Lane a, b;
    };
    // Within a case both lanes have the same modules and settings function, so their chains have
    // one shape; the cases cover three, one, two and no pairs.
    const Case cases[] = {
        { "shelf, four stages and boom: three pairs", { full, 0.5f, 0.3f, fourStages, 3, 21 }, { full, 0.6f, 0.5f, fourStages, 8, 22 } },
        { "shelf and one stage, no boom: one pair", { { module::saturation, module::eq }, 0.5f, 0.3f, oneStage, 3, 23 },
          { { module::saturation, module::eq }, 0.4f, 0.6f, oneStage, 1, 24 } },
        { "four stages and boom, no shelf: two pairs", { { module::eq, module::boom }, 0.0f, 0.0f, fourStages, 2, 25 },
          { { module::eq, module::boom }, 0.0f, 0.0f, fourStages, 5, 26 } },
        { "curve and boom: no pairs", { full, 0.6f, 0.0f, nullptr, 3, 27 }, { full, 0.4f, 0.0f, nullptr, 2, 28 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Strip aloneA (c.a), aloneB (c.b), togetherA (c.a), togetherB (c.b);
        render (c.a, c.b, aloneA, aloneB, sweep, false);
        render (c.a, c.b, togetherA, togetherB, sweep, true);
        EXPECT_TRUE (sameBits (togetherA.signal, aloneA.signal));
        EXPECT_TRUE (sameBits (togetherB.signal, aloneB.signal));
        EXPECT_GT (largestChange (togetherA.signal, c.a), 0.01f);
        EXPECT_GT (largestChange (togetherB.signal, c.b), 0.01f);
    }
}
