// An offline render prepares only the strips its held snapshot can run: it must sound, bit for
// bit, as the render that prepares every strip and finds the resting ones at rest as it plays,
// whatever the lanes' settings ask of their strips, sends, ducks and nudges.
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
namespace heldstrips
{
constexpr int block = 512;
constexpr int blocks = 40;
constexpr int laneCount = 4;  // hits on lanes 0 and 1, none on 2 and 3

// The mix over the render, with every strip prepared or only those the snapshot can run.
juce::AudioBuffer<float> mixOf (const std::function<void (EngineSnapshot&)>& set, bool held)
{
    test::EngineRig rig (laneCount, 48000.0, block);
    rig.engine->capture = nullptr;
    for (int w = 0; w < laneCount; ++w)
        rig.setSound (w, test::makeSound (7000, 48000.0, [w] (int i) {
            return std::sin (0.011f * (float) (w + 1) * (float) i) * std::exp (-0.0005f * (float) i);
        }));
    for (int step = 0; step < 16; step += 2)
    {
        rig.addHit (0, step, 0.8f);
        rig.addHit (1, step + 1, 0.6f);
    }
    set (*rig.snapshot);
    rig.engine->offline = rig.engine->skipSilentStrips = true;
    rig.engine->prepare (rig.rate, block, held ? rig.snapshot.get() : nullptr);
    juce::AudioBuffer<float> mix (2, blocks * block);
    for (int b = 0; b < blocks; ++b)
    {
        rig.render (block);
        for (int ch = 0; ch < 2; ++ch)
            mix.copyFrom (ch, b * block, rig.out, ch, 0, block);
    }
    return mix;
}
} // namespace heldstrips
} // namespace

TEST (HeldStrips, ARenderThatPreparesOnlyTheStripsItRunsSoundsAsOneThatPreparesThemAll)
{
    using namespace heldstrips;
    struct Case
    {
        const char* name;
        std::function<void (EngineSnapshot&)> set;
    };
    const Case cases[] = {
        { "every strip at rest", [] (EngineSnapshot&) {} },
        { "a resting rack mixed in below full", [] (EngineSnapshot& s) { s.lanes[0].fxAmount = s.lanes[2].fxAmount = 0.5f; } },
        { "dust on a lane with nothing to play", [] (EngineSnapshot& s) { s.lanes[2].dust = 0.6f; } },
        { "dust switched off with saturation", [] (EngineSnapshot& s)
          {
              s.lanes[2].dust = 0.6f;
              s.lanes[2].modules.saturationOn = false;
          } },
        { "a send from a resting lane with and without hits", [] (EngineSnapshot& s) { s.lanes[1].reverbSend = s.lanes[3].reverbSend = 0.4f; } },
        { "boom on a lane that plays", [] (EngineSnapshot& s)
          {
              s.lanes[0].modules.boomOn = true;
              s.lanes[0].modules.boomAmount = 0.6f;
          } },
        { "a silent lane nudged and another ducked by a lane that plays", [] (EngineSnapshot& s)
          {
              s.lanes[3].nudgeMs = 12.0f;
              s.lanes[2].duckSrc = 0;
              s.lanes[2].duckAmt = 0.7f;
              s.lanes[2].dust = 0.5f;
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto all = mixOf (c.set, false), held = mixOf (c.set, true);
        EXPECT_GT (all.getMagnitude (0, all.getNumSamples()), 0.01f);
        EXPECT_TRUE (test::sameBits (all, held));
    }
}
