// The host state's bytes are pinned: a faster writer must save exactly what the old one did,
// so projects saved before and after compare equal and hosts see no spurious change.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include <juce_cryptography/juce_cryptography.h>

using namespace dusker;

namespace
{
// Twelve lanes, four bars, and 50 kept takes whose hits, names and knobs all differ.
void keepFiftyVariedTakes (DuskerProcessor& p)
{
    p.pattern.lanes.clear();
    for (int i = 0; i < 12; ++i)
        p.pattern.lanes.push_back (makeLane (static_cast<Role> (i)));
    p.pattern.bars = 4;
    p.humanizeSeed = 0x1234abcd;
    p.probSeed = 0x0badf00d;
    p.rollNumber = 7;
    p.takeName = "NIGHT \xc3\xa9 <&>";
    for (int t = 0; t < 50; ++t)
    {
        for (size_t l = 0; l < p.pattern.lanes.size(); ++l)
        {
            auto& lane = p.pattern.lanes[l];
            lane.level = -0.37f * (float) ((t + (int) l) % 9);
            lane.pan = 0.013f * (float) (t - 25);
            lane.reverb = 0.021f * (float) (t % 7);
            for (size_t s = 0; s < lane.steps.size(); ++s)
            {
                lane.steps[s].clear();
                if ((s + l + (size_t) t) % 5 == 0)
                {
                    Hit hit;
                    hit.v = 0.1f + 0.0173f * (float) ((s * 7 + (size_t) t) % 50);
                    hit.t = 0.01f * (float) ((s + l) % 13);
                    hit.p = s % 3 == 0 ? 0.5f : 1.0f;
                    hit.cond = (std::uint8_t) (s % 4);
                    lane.steps[s].push_back (hit);
                }
            }
        }
        Take take;
        take.pattern = p.pattern;
        take.name = "TAKE " + juce::String (t + 1);
        take.number = t + 2;
        take.density = 0.01f * (float) t;
        take.swing = 0.3f + 0.007f * (float) t;
        take.bpm = t % 2 == 0 ? 90.0 + t : 0.0;
        take.humanizeSeed = 1000u + (std::uint32_t) t;
        take.probSeed = 2000u + (std::uint32_t) t;
        if (t % 3 == 0)
            take.mixer.set ("masterGain", 0.5 + 0.01 * t);
        p.takes.push_back (std::move (take));
    }
    p.setActiveTakeIndex (-1);
    p.patternChanged();
}

juce::String digestOfState (DuskerProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return juce::SHA256 (block.getData(), block.getSize()).toHexString();
}
} // namespace

TEST (StateBytes, FiftyTakesSaveTheSameBytesAndRoundTrip)
{
    test::TempDataRoot root;
    DuskerProcessor p;
    keepFiftyVariedTakes (p);
    juce::MemoryBlock block;
    p.getStateInformation (block);
    const auto digest = juce::SHA256 (block.getData(), block.getSize()).toHexString();
    EXPECT_EQ (digest, "3b7e7c43ee4f32a86a19d700aa48e2c53f69e9a821ab058ea7709ddd37957ad1") << "bytes " << block.getSize();

    DuskerProcessor reloaded;
    reloaded.setStateInformation (block.getData(), (int) block.getSize());
    ASSERT_EQ (reloaded.takes.size(), 50u);
    EXPECT_EQ (digestOfState (reloaded), digest);
}
