/*
 * Checks how a pool of 64 voices hands out its slots and ends earlier sounds: by fading when a
 * lane is full, by taking over when the pool is full, and by retrigger or choke group. The tests
 * start voices through the fixture's hit or pool.start, then read the voices' fields or render a
 * lane. Slots fill from the first upward in a fresh pool, which is why voices are named by index.
 */
#include <gtest/gtest.h>
#include "AllocationWatch.h"
#include "VoiceTestSupport.h"
#include <algorithm>

using namespace dusker;

namespace
{
constexpr double rate = 48000.0;

class VoicePoolTest : public ::testing::Test
{
protected:
    void SetUp() override { pool.prepare (rate); }

    // Starts a hit with a 10 ms fade. The reference points into the pool, so a later start may put
    // another sound behind it.
    Voice& hit (int lane, std::int32_t choke = 0, bool retrig = false, bool first = true)
    {
        VoiceParams p;
        p.sample = sound.get();
        p.lane = lane;
        p.choke = choke;
        p.retrig = retrig;
        p.first = first;
        p.fadeSeconds = 0.01f;
        return pool.start (p);
    }

    int cutCount() const
    {
        return (int) std::count_if (pool.voices.begin(), pool.voices.end(), [] (const Voice& v) { return v.cut; });
    }

    // Two seconds at 48 kHz, so no voice runs out during these tests. Voices point at the sound
    // without owning it, and being declared before the pool it is destroyed after it.
    std::shared_ptr<SampleData> sound = test::constantSound (96000);
    VoicePool pool;
};
} // namespace

TEST_F (VoicePoolTest, NineteenthHitOnALaneFadesOutTheOldest)
{
    juce::AudioBuffer<float> lane (1, 480);
    for (int i = 0; i < 18; ++i)
    {
        hit (3);
        renderLaneVoices (pool, lane, 3, 0, 16); // every voice sounds at full level
    }
    EXPECT_EQ (cutCount(), 0);
    const auto& newest = hit (3);
    // Serials count from 0, so the nineteenth hit is 18.
    EXPECT_EQ (newest.serial, 18u);
    EXPECT_TRUE (pool.voices[0].cut);
    EXPECT_EQ (cutCount(), 1);

    // The cut follows the lane's 10 ms fade instead of stopping dead.
    lane.clear();
    // A copy is rendered, which leaves the pool's own voice where it was.
    Voice oldest = pool.voices[0];
    oldest.render (lane, 0, 480);
    EXPECT_TRUE (oldest.active);
    // 480 samples are the whole 10 ms fade time, after which the level has fallen to 1/e, about
    // 0.368.
    EXPECT_NEAR (lane.getSample (0, 479), std::exp (-1.0f), 2e-3f);
}

TEST_F (VoicePoolTest, SixtyFifthVoiceTakesOverTheOldestWithoutAFade)
{
    // 16 voices on each of four lanes, below the 18 a lane may hold, so the pool fills up without
    // a single cut.
    for (int i = 0; i < 64; ++i)
        hit (i % 4);
    EXPECT_EQ (pool.highestActiveLane(), 3);
    auto& taken = hit (7);
    EXPECT_EQ (&taken, &pool.voices[0]);
    EXPECT_EQ (taken.serial, 64u);
    EXPECT_EQ (cutCount(), 0);
    EXPECT_TRUE (std::all_of (pool.voices.begin(), pool.voices.end(), [] (const Voice& v) { return v.active; }));
    EXPECT_EQ (pool.highestActiveLane(), 7);
}

TEST_F (VoicePoolTest, RetriggerAndChokeGroupsCutEarlierSounds)
{
    struct Case { const char* name; int lane; std::int32_t choke; bool retrig, first; std::array<bool, 3> cut; };
    // Earlier voices (later layers, so they cut nothing themselves): lane 0 in group 1, lane 1
    // in group 1, lane 2 without a group.
    const Case cases[] = {
        { "plain hit", 0, 0, false, true, { false, false, false } },
        { "retrigger cuts its own lane", 2, 0, true, true, { false, false, true } },
        { "choke group cuts across lanes", 1, 1, false, true, { true, true, false } },
        { "other group", 0, 2, false, true, { false, false, false } },
        { "later layer of a hit cuts nothing", 0, 1, true, false, { false, false, false } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Empties the pool, so the three earlier voices land in slots 0 to 2 and the hit under
        // test in slot 3.
        pool.prepare (rate);
        hit (0, 1, false, false);
        hit (1, 1, false, false);
        hit (2, 0, false, false);
        hit (c.lane, c.choke, c.retrig, c.first);
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ (pool.voices[k].cut, c.cut[k]) << k;
        EXPECT_FALSE (pool.voices[3].cut);
    }
}

TEST_F (VoicePoolTest, LaneFadesCutsAndGenerations)
{
    EXPECT_EQ (pool.highestActiveLane(), -1);
    EXPECT_EQ (pool.oldestGeneration(), 0u);
    VoiceParams p;
    p.sample = sound.get();
    for (const auto& [lane, generation] : { std::pair { 0, 0ull }, { 1, 7ull }, { 1, 5ull }, { 2, 9ull } })
    {
        p.lane = lane;
        p.kitGeneration = generation;
        pool.start (p);
    }
    // The running generations are 0, 7, 5 and 9, and the answer is 5: a voice with generation 0
    // does not count.
    EXPECT_EQ (pool.oldestGeneration(), 5u);
    // Both voices of lane 1 fade, while lane 0 is left alone.
    pool.fadeLane (1, 32);
    pool.cutLane (2);
    EXPECT_EQ (pool.voices[1].stopFadeLeft, 32);
    EXPECT_EQ (pool.voices[2].stopFadeLeft, 32);
    EXPECT_EQ (pool.voices[0].stopFadeLeft, 0);
    EXPECT_TRUE (pool.voices[3].cut);
    pool.silence();
    EXPECT_EQ (pool.highestActiveLane(), -1);
    // Silencing ends the voices but does not restart the serials.
    EXPECT_EQ (pool.nextSerial, 4u);
}

TEST_F (VoicePoolTest, LayerTapTakesOneLayerAndAddsItBack)
{
    const auto quiet = test::constantSound (1000, 0.25f);
    VoiceParams p;
    p.sample = sound.get();
    p.lane = 1;
    pool.start (p);          // layer A
    p.sample = quiet.get();
    p.layer = 1;
    pool.start (p);          // layer B
    p.lane = 2;
    pool.start (p);          // another lane

    juce::AudioBuffer<float> lane (2, 64), tap (2, 64);
    lane.clear();
    tap.setSample (0, 63, 9.0f); // cleared because the stretch starts at 0
    // The tap gets layer B alone, at 0.25, and the lane still gets the sum, 1 + 0.25. The second
    // call starts at 32, so it must not clear what the first one put in the tap.
    renderLaneVoices (pool, lane, 1, 0, 32, 1, &tap);
    renderLaneVoices (pool, lane, 1, 32, 32, 1, &tap);
    EXPECT_FLOAT_EQ (tap.getSample (0, 10), 0.25f);
    EXPECT_FLOAT_EQ (tap.getSample (1, 63), 0.25f);
    EXPECT_FLOAT_EQ (lane.getSample (0, 10), 1.25f);
    EXPECT_FLOAT_EQ (lane.getSample (1, 63), 1.25f);
    EXPECT_EQ (pool.voices[2].age, 0); // lane 2 was not rendered

    juce::AudioBuffer<float> plain (2, 64);
    plain.clear();
    renderLaneVoices (pool, plain, 1, 0, 64);
    EXPECT_FLOAT_EQ (plain.getSample (0, 0), 1.25f);
}

TEST_F (VoicePoolTest, RenderingVoicesAllocatesNothing)
{
    juce::AudioBuffer<float> lane (2, 256);
    VoiceParams p;
    p.sample = sound.get();
    // EQ, tilt, lowpass, drive and decay are all on, so their setup and their processing are
    // watched too.
    p.eq.cutLo = 0.3f;
    p.eq.peakG = { 4.0f, -3.0f };
    p.hand.on = true;
    p.hand.tiltDb = 3.0f;
    p.hand.lowpassHz = 9000.0f;
    p.hand.drive = 1.4f;
    p.hand.decayMs = 300.0f;

    test::resetWatchedAllocations();
    {
        // Counting ends with this scope. The buffer and the sound are made before it, so their
        // memory is not counted.
        const test::WatchAllocations watch;
        for (int block = 0; block < 20; ++block)
        {
            // Two starts per lane and block come to 40 a lane, so the watched stretch also goes
            // past the limit of 18.
            for (int i = 0; i < 8; ++i)
            {
                p.lane = i % 4;
                pool.start (p);
            }
            lane.clear();
            for (int l = 0; l < 4; ++l)
                renderLaneVoices (pool, lane, l, 0, 256);
        }
    }
    EXPECT_EQ (test::watchedAllocations(), 0);
    EXPECT_GT (std::abs (lane.getSample (0, 100)), 0.0f);
}
