#include <gtest/gtest.h>
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include <algorithm>
#include <cmath>
#include <vector>

using namespace dusker;

// A choke is a hit: the open hat it cuts stops on the closing hit's sample, whatever the block
// size and whichever of the two lanes comes first.
namespace
{
constexpr double rate = 48000.0;
constexpr int span = 120000;  // a bar and a quarter at 120 bpm: five closed hats
constexpr int stepSamples = 6000;

struct Loop
{
    int openLane, closedLane;
    bool choked = true;
};

struct Rendered
{
    std::vector<float> mix, open;
    std::vector<std::int64_t> closedHits;
};

// Open hats on the beats; closed hats half a step after one (both in one long block), two
// steps after one, a tenth of a step after one and over a step after one.
Rendered render (const Loop& loop, int block)
{
    test::EngineRig rig (2, rate, block);
    rig.setSound (loop.openLane, test::makeSound (33600, rate, [] (int i) {
                      return 0.6f * std::sin ((float) i * 0.061f) * std::exp ((float) -i / 16000.0f);
                  }));
    rig.setSound (loop.closedLane, test::makeSound (2400, rate, [] (int i) {
                      return 0.4f * std::sin ((float) i * 0.23f) * std::exp ((float) -i / 600.0f);
                  }));
    for (const int lane : { loop.openLane, loop.closedLane })
        rig.snapshot->lanes[(size_t) lane].choke = lane == loop.closedLane && ! loop.choked ? 0 : 3;
    for (const int step : { 0, 4, 8, 12 })
        rig.addHit (loop.openLane, step, 0.9f);
    const std::pair<int, float> closed[] = { { 0, 0.5f }, { 6, 0.0f }, { 8, 0.1f }, { 13, 0.3f } };
    for (const auto& [step, offset] : closed)
        rig.addHit (loop.closedLane, step, 0.8f).offset = offset;

    Rendered r;
    std::array<juce::AudioBuffer<float>, 2> lanes { juce::AudioBuffer<float> (2, block),
                                                    juce::AudioBuffer<float> (2, block) };
    std::array<juce::AudioBuffer<float>*, 12> outs {};
    for (int done = 0; done < span;)
    {
        const int n = std::min (block, span - done);
        for (auto& lane : lanes)
            lane.setSize (2, n, false, false, true);
        outs[(size_t) loop.openLane] = &lanes[0];
        outs[(size_t) loop.closedLane] = &lanes[1];
        auto in = rig.inputs (n);
        in.laneOutputs = outs.data();
        rig.render (in, n);
        for (int i = 0; i < n; ++i)
        {
            r.mix.push_back (rig.out.getSample (0, i));
            r.mix.push_back (rig.out.getSample (1, i));
            r.open.push_back (lanes[0].getSample (0, i));
        }
        done += n;
    }
    for (const auto& hit : rig.capture.hits)
        if (hit.lane == loop.closedLane && hit.patternHit)
            r.closedHits.push_back (hit.position);
    return r;
}
} // namespace

TEST (ChokeTimingTest, ChokedHatsRenderTheSameAtEveryBlockSizeAndTheChokeLandsOnItsHit)
{
    for (const Loop loop : { Loop { 0, 1 }, Loop { 1, 0 } })
    {
        SCOPED_TRACE (testing::Message() << "open hat on lane " << loop.openLane);
        const auto free = render ({ loop.openLane, loop.closedLane, false }, 512);
        const auto reference = render (loop, 4096);
        ASSERT_EQ (reference.closedHits.size(), 5u);
        EXPECT_EQ (reference.closedHits, free.closedHits);
        for (const int block : { 1, 7, 64, 441, 512, 997 })
        {
            SCOPED_TRACE (testing::Message() << block << "-sample blocks");
            const auto r = render (loop, block);
            EXPECT_EQ (r.closedHits, reference.closedHits);
            ASSERT_EQ (r.mix.size(), reference.mix.size());
            const auto firstDiffering = std::mismatch (r.mix.begin(), r.mix.end(), reference.mix.begin()).first;
            EXPECT_EQ (firstDiffering, r.mix.end()) << "first differs at frame " << (firstDiffering - r.mix.begin()) / 2;
        }

        // From the open hat's start up to the closing hit the open hat plays as it does unchoked
        // (once the tail of the one before, which the unchoked render cuts later, has gone); from
        // the hit on it fades in the lane's cut time (1.5 ms).
        for (const auto hit : reference.closedHits)
        {
            SCOPED_TRACE (testing::Message() << "closed hat at " << hit);
            const auto openStart = hit / (4 * stepSamples) * (4 * stepSamples);
            for (auto i = openStart == 0 ? 0 : openStart + 1500; i < hit; ++i)
                ASSERT_EQ (reference.open[(size_t) i], free.open[(size_t) i]) << "sample " << i;
            const auto peak = [] (const std::vector<float>& x, std::int64_t a, std::int64_t b)
            {
                float m = 0.0f;
                for (auto i = a; i < b; ++i)
                    m = std::max (m, std::abs (x[(size_t) i]));
                return m;
            };
            const float ringing = peak (free.open, hit + 150, hit + 1500);
            EXPECT_GT (ringing, 0.05f);
            EXPECT_LT (peak (reference.open, hit + 150, hit + 400), 0.3f * ringing);
            EXPECT_LT (peak (reference.open, hit + 960, hit + 1500), 1.0e-3f * ringing);
        }
    }
}
