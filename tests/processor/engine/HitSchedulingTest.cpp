/*
 * Checks which voice events the scheduler makes from a snapshot, a clock and a feel, and at which
 * sample, velocity and gain. Most tests edit the rig's snapshot, call `schedule` or `scheduleBar`,
 * and read the events left in `table`, without rendering audio; the first two render and read the
 * capture instead. Live hits and auditions are added to a table by their own calls, after the
 * pattern's hits where a test uses both. At the rig's default 48 kHz and 120 bpm a step is 6000
 * samples, which the literal offsets below rely on.
 */
#include <gtest/gtest.h>
#include "EngineTestSupport.h"
#include "VoiceTestSupport.h"
#include "processor/engine/HitScheduling.h"
#include <cmath>
#include <set>

using namespace dusker;

namespace
{
class HitSchedulingTest : public ::testing::Test
{
protected:
    explicit HitSchedulingTest (int lanes = 1) : rig (lanes)
    {
        // Every lane needs a sound on layer 0, since a lane without one yields no events.
        for (int i = 0; i < lanes; ++i)
            rig.setSound (i, test::constantSound (4800));
    }

    // Schedules the block of n samples that starts at the absolute step position.
    int schedule (double absoluteSteps, int n, bool jump = false)
    {
        const auto clock = test::clockAt (rig.rate, rig.bpm, absoluteSteps, n, rig.snapshot->bars * 16);
        // A fresh table for each call keeps events of an earlier block out of the counts. It also
        // means that pointers from `firstOfStep` show the new block's events after another call.
        table = EventTable {};
        return scheduleSnapshotHits (*rig.engine, *rig.snapshot, rig.kit, clock, rig.feel, n, table, jump);
    }
    // The whole first bar in one block.
    int scheduleBar (std::int64_t pass = 0) { return schedule ((double) pass * 16.0, (int) (16 * sps())); }
    double sps() const { return 15.0 / rig.bpm * rig.rate; }

    // Returns the first match in table order, or null when the step made no event. The tests
    // dereference it directly, so they first make sure that the step has played, usually by
    // asserting the event count.
    const VoiceEvent* firstOfStep (int lane, int step) const
    {
        for (int i = 0; i < table.count; ++i)
            if (table.events[(size_t) i].lane == lane && table.events[(size_t) i].step == step)
                return &table.events[(size_t) i];
        return nullptr;
    }

    test::EngineRig rig;
    EventTable table;
};

// Collects distinct pattern steps, so several layers or hits of one step count once. Live hits and
// auditions carry step -1 and are left out.
std::set<int> playedSteps (const EventTable& table)
{
    std::set<int> steps;
    for (int i = 0; i < table.count; ++i)
        if (table.events[(size_t) i].step >= 0)
            steps.insert (table.events[(size_t) i].step);
    return steps;
}
} // namespace

TEST_F (HitSchedulingTest, AHitStartsAtTheNearestSampleOfItsStepAtAnyTempo)
{
    struct Case
    {
        double rate, bpm;
        int step;
        float offset;
    };
    const Case cases[] = { { 48000.0, 120.0, 0, 0.0f },   { 48000.0, 120.0, 15, 0.0f }, { 44100.0, 97.0, 5, 0.0f },
                           { 44100.0, 174.0, 11, 0.0f }, { 96000.0, 133.0, 7, 0.5f },  { 44100.0, 97.0, 3, 0.25f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, " << c.bpm << " bpm, step " << c.step);
        test::EngineRig r (1, c.rate, 512);
        r.bpm = c.bpm;
        r.setSound (0, test::constantSound (2000));
        r.addHit (0, c.step).offset = c.offset;
        // The expected start is worked out in doubles and rounded once. At 44.1 kHz and 97 bpm a
        // step is about 6819.59 samples, so step 3 with offset 0.25 lies at 22163.66 and must
        // start at sample 22164.
        const double steps = 15.0 / c.bpm * c.rate;
        // The cast drops the partial block at the end. At 48 kHz and 120 bpm the bar has 96000
        // samples and 187 blocks cover 95744; one more block would play a hit on step 0 a second
        // time and break the count below.
        r.renderBlocks ((int) (16 * steps / 512)); // not into the next pass
        ASSERT_EQ (r.capture.hits.size(), 1u);
        EXPECT_EQ (r.capture.hits[0].position, std::llround ((c.step + c.offset) * steps));
        EXPECT_TRUE (r.capture.hits[0].patternHit);
    }
}

TEST_F (HitSchedulingTest, RollHitsInOneStepStartAtTheirOffsets)
{
    for (float offset : { 0.0f, 0.25f, 0.5f, 0.75f })
        rig.addHit (0, 2, 0.8f).offset = offset;
    // Forty blocks cover 20480 samples, enough for the last roll hit at 12000 + 4500 = 16500.
    rig.renderBlocks (40);
    ASSERT_EQ (rig.capture.hits.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (rig.capture.hits[(size_t) k].position, 12000 + 1500 * k);
}

TEST_F (HitSchedulingTest, VelocitySetsTheGainSquaredAndIsKeptInRange)
{
    struct Case
    {
        float velocity, layerGain, expectedVelocity;
    };
    // Velocity is held to 0.05..1 before it is squared, and the layer gain is applied after that:
    // 0.8 with layer gain 0.5 gives 0.64 * 0.5 = 0.32. A velocity of 0 still sounds, at 0.05.
    const Case cases[] = { { 0.5f, 1.0f, 0.5f }, { 0.8f, 0.5f, 0.8f }, { 0.0f, 1.0f, 0.05f }, { 1.7f, 1.0f, 1.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.velocity);
        // Hits add up on a step, so the previous case's hit has to go before the next is added.
        rig.snapshot->lanes[0].steps[3] = {};
        rig.addHit (0, 3, c.velocity);
        rig.snapshot->lanes[0].layers[0].gain = c.layerGain;
        ASSERT_EQ (scheduleBar(), 1);
        const auto& e = table.events[0];
        EXPECT_FLOAT_EQ (e.velocity, c.expectedVelocity);
        EXPECT_FLOAT_EQ (e.params.gain, c.expectedVelocity * c.expectedVelocity * c.layerGain);
        // The rig's kit has generation 7, so a zero here shows that scheduling has not copied it.
        EXPECT_EQ (e.params.kitGeneration, 0u); // stamped only when the voice starts
    }
}

TEST_F (HitSchedulingTest, PassConditionsFollowThePassAndTheFill)
{
    // plays[cond][pass] for passes 0..3, with activeVariation 0 and then 3.
    const bool plays[8][4] = { { 1, 1, 1, 1 }, { 1, 0, 1, 0 }, { 0, 1, 0, 1 }, { 1, 0, 0, 0 },
                               { 0, 0, 0, 1 }, { 0, 0, 0, 0 }, { 1, 1, 1, 1 }, { 0, 1, 1, 1 } };
    auto& hit = rig.addHit (0, 4);
    for (int variation : { 0, 3 })
        for (int cond = 0; cond < 8; ++cond)
            for (int pass = 0; pass < 8; ++pass)
            {
                // Passes 4 to 7 repeat the table's four columns, which shows that the conditions
                // count passes in fours: condition 3 plays on passes 0 and 4, condition 4 on
                // passes 3 and 7.
                SCOPED_TRACE (testing::Message() << "cond " << cond << " pass " << pass << " variation " << variation);
                rig.snapshot->activeVariation = variation;
                hit.cond = (std::uint8_t) cond;
                // Rows 5 and 6 of the table are replaced here because those conditions depend on
                // the variation and not on the pass: 5 plays only in variation 3, and 6 only
                // outside it.
                bool expected = plays[cond][pass % 4];
                if (cond == 5 || cond == 6)
                    expected = (variation == 3) == (cond == 5);
                EXPECT_EQ (schedule (pass * 16.0 + 4.0, 256), expected ? 1 : 0);
            }
}

TEST_F (HitSchedulingTest, ChanceRepeatsForTheSameSeedAndPassButDiffersBetweenPasses)
{
    for (int s = 0; s < 16; ++s)
        rig.addHit (0, s).chance = 0.5f;
    // Plays six passes with one seed and keeps the steps that sounded in each, so that whole runs
    // can be compared.
    const auto passes = [&] (std::uint64_t seed)
    {
        rig.feel.chanceSeed = seed;
        std::vector<std::set<int>> out;
        for (int pass = 0; pass < 6; ++pass)
        {
            scheduleBar (pass);
            out.push_back (playedSteps (table));
        }
        return out;
    };
    const auto first = passes (11);
    EXPECT_EQ (passes (11), first);
    EXPECT_NE (passes (12), first);
    EXPECT_NE (first[0], first[1]);
    size_t played = 0;
    for (const auto& p : first)
        played += p.size();
    // Six passes of 16 hits make 96 draws at one half, so about 48 should play. The bounds lie 28
    // to either side, more than five standard deviations, and catch a draw that is heavily biased
    // without depending on the exact sequence.
    EXPECT_GT (played, 20u);
    EXPECT_LT (played, 76u);

    // The extremes never draw.
    for (int s = 0; s < 16; ++s)
        rig.snapshot->lanes[0].steps[(size_t) s].hits[0].chance = s % 2 == 0 ? 0.0005f : 0.9995f;
    scheduleBar();
    EXPECT_EQ (playedSteps (table), (std::set<int> { 1, 3, 5, 7, 9, 11, 13, 15 }));
}

TEST_F (HitSchedulingTest, SwingDelaysOddStepsAndAGridEightFeelSwingsEighths)
{
    for (int s = 0; s < 16; ++s)
        rig.addHit (0, s);
    // A swing amount delays by a third of itself, in steps: 0.5 moves each odd step by 1/6.
    rig.feel.swing = 0.5f;
    ASSERT_EQ (scheduleBar(), 16);
    for (int s = 0; s < 16; ++s)
        EXPECT_NEAR (firstOfStep (0, s)->position, s + (s % 2 == 1 ? 1.0 / 6.0 : 0.0), 1e-5) << s;

    rig.snapshot->feel.on = true;
    rig.snapshot->feel.grid = 8;
    ASSERT_EQ (scheduleBar(), 16);
    for (int s = 0; s < 16; ++s)
    {
        // On a grid of 8 the second eighth of each beat, steps 2, 6, 10 and 14, moves by twice the
        // sixteenth's delay, 1/3 of a step. The odd steps still move by 1/6, and steps 0, 4, 8 and
        // 12 stay in place.
        const double expected = s % 4 == 2 ? 0.5 * 2.0 / 3.0 : s % 2 == 1 ? 0.5 / 3.0 : 0.0;
        EXPECT_NEAR (firstOfStep (0, s)->position, s + expected, 1e-5) << s;
    }

    // A hit that does not follow the feel keeps only the lane's own swing.
    for (int s = 0; s < 16; ++s)
        rig.snapshot->lanes[0].steps[(size_t) s].hits[0].followsFeel = false;
    rig.snapshot->lanes[0].swingOff = 0.3f;
    ASSERT_EQ (scheduleBar(), 16);
    // The lane's 0.3 gives 0.3 / 3 = 0.1 step, without the global 0.5. Step 2 is back on the grid
    // because the eighth swing belongs to the feel that the hit now ignores.
    EXPECT_NEAR (firstOfStep (0, 1)->position, 1.1, 1e-5);
    EXPECT_NEAR (firstOfStep (0, 2)->position, 2.0, 1e-5);
}

TEST_F (HitSchedulingTest, FeelOffsetsAndVelocityScalesComeFromTheLaneRow)
{
    auto& feel = rig.snapshot->feel;
    feel.on = true;
    feel.slots = 4;
    feel.timing = 0.5f;
    feel.velocity = 1.0f;
    rig.snapshot->lanes[0].role = 8; // ride plays the closed hat row
    // The row is indexed by slot, here 5 % 4 = 1. Timing entries count 8192 to a step, so 1638 at
    // half timing moves the hit to about 5.1; a velocity entry of 64 at full amount halves 0.8 to
    // 0.4.
    feel.dt[2][1] = 1638;            // 0.2 step at full timing
    feel.vs[2][1] = 64;
    rig.addHit (0, 5, 0.8f); // step 5 is slot 1 of 4
    ASSERT_EQ (scheduleBar(), 1);
    EXPECT_NEAR (table.events[0].position, 5.0 + 1638.0 / 8192.0 * 0.5, 1e-5);
    EXPECT_FLOAT_EQ (table.events[0].velocity, 0.4f);
}

TEST_F (HitSchedulingTest, HumanizeRepeatsPerSeedAndBarPosition)
{
    // With two bars, steps 3 and 19 are the same place in their bars, so both must get the same
    // timing and velocity change.
    rig.snapshot->bars = 2;
    rig.addHit (0, 3, 0.6f);
    rig.addHit (0, 19, 0.6f);
    rig.feel.humanize = 1.0f;
    const auto run = [&] (std::uint64_t seed)
    {
        rig.feel.humanizeSeed = seed;
        schedule (0.0, (int) (32 * sps()));
        return std::make_pair (firstOfStep (0, 3)->position, firstOfStep (0, 3)->velocity);
    };
    const auto a = run (5);
    EXPECT_EQ (run (5), a);
    EXPECT_NE (run (6), a);
    // The table still holds the run with seed 6, so seed 5 has to be scheduled again before step
    // 19 can be compared with `a`.
    run (5);
    EXPECT_FLOAT_EQ (firstOfStep (0, 19)->position - 16.0f, a.first);
    EXPECT_FLOAT_EQ (firstOfStep (0, 19)->velocity, a.second);
    // At full humanize a hit may move by at most 0.045 step, and its velocity by at most 0.12.
    EXPECT_LE (std::abs (a.first - 3.0f), 0.045f);
    EXPECT_NE (a.first, 3.0f);
    EXPECT_LE (std::abs (a.second - 0.6f), 0.12f);

    // The lane's override replaces the global amount, also for hits that ignore the feel.
    rig.feel.humanize = 0.0f;
    rig.snapshot->lanes[0].humanizeOverride = 0.0f;
    EXPECT_EQ (run (5), std::make_pair (3.0f, 0.6f));
}

TEST_F (HitSchedulingTest, EveryPlayingLayerOfEveryHitIsAnEvent)
{
    rig.setSound (0, test::constantSound (4800), 1);
    rig.setSound (0, test::constantSound (4800), 2);
    for (int h = 0; h < 8; ++h)
        rig.addHit (0, 6).offset = h / 8.0f;
    // Eight hits on three layers make 24 events. Only one event of each hit has `first` set, which
    // is why the count below is 8.
    ASSERT_EQ (scheduleBar(), 24);
    int firsts = 0;
    for (int i = 0; i < 24; ++i)
        firsts += table.events[(size_t) i].params.first ? 1 : 0;
    EXPECT_EQ (firsts, 8);

    // The hit's layer mask and the lane's layer flags pick the layers.
    for (int h = 0; h < 8; ++h)
        rig.snapshot->lanes[0].steps[6].hits[(size_t) h].layerMask = 0b101;
    // Mask 0b101 leaves layers 0 and 2, two events for each of the eight hits. A layer needs both
    // its mask bit and the lane's flag, so switching layer 2 off leaves 8.
    EXPECT_EQ (scheduleBar(), 16);
    rig.snapshot->lanes[0].layerActive[2] = false;
    EXPECT_EQ (scheduleBar(), 8);
}

TEST_F (HitSchedulingTest, SilencedLanesAndLanesWithoutSoundsAreSkipped)
{
    test::EngineRig r (3);
    r.setSound (0, test::constantSound (100));
    r.setSound (1, test::constantSound (100));
    for (int lane = 0; lane < 3; ++lane)
        r.addHit (lane, 0);
    const auto lanes = [&]
    {
        EventTable t;
        const auto clock = test::clockAt (r.rate, r.bpm, 0.0, 512, 16);
        scheduleSnapshotHits (*r.engine, *r.snapshot, r.kit, clock, r.feel, 512, t, false);
        std::set<int> out;
        for (int i = 0; i < t.count; ++i)
            out.insert (t.events[(size_t) i].lane);
        return out;
    };
    EXPECT_EQ (lanes(), (std::set<int> { 0, 1 }));
    r.snapshot->lanes[0].muted = true;
    EXPECT_EQ (lanes(), (std::set<int> { 1 }));
    // `anySolo` is a separate field of the snapshot and has to be set along with the lane's own
    // flag. Lane 0 is still muted at this point, so the result also shows that solo wins over
    // mute.
    r.snapshot->anySolo = true;
    r.snapshot->lanes[0].solo = true;
    EXPECT_EQ (lanes(), (std::set<int> { 0 }));
}

TEST_F (HitSchedulingTest, AFullTableDropsTheHighestLanesThenTheManualHits)
{
    test::EngineRig r (12);
    for (int lane = 0; lane < 12; ++lane)
    {
        r.setSound (lane, test::constantSound (100));
        r.setSound (lane, test::constantSound (100), 1);
        r.setSound (lane, test::constantSound (100), 2);
        for (int h = 0; h < 8; ++h)
            r.addHit (lane, 0);
    }
    EventTable t;
    const auto clock = test::clockAt (r.rate, r.bpm, 0.0, 512, 16);
    // Twelve lanes with eight hits on three layers ask for 288 events, and the table takes 256.
    // Lanes 0 to 9 use 240, lane 10 gets the 16 that are left, and lane 11 gets none. The equal
    // offsets within a lane do not merge its hits.
    EXPECT_EQ (scheduleSnapshotHits (*r.engine, *r.snapshot, r.kit, clock, r.feel, 512, t, false), 256);
    std::array<int, 12> perLane {};
    for (int i = 0; i < t.count; ++i)
        ++perLane[(size_t) t.events[(size_t) i].lane];
    EXPECT_EQ (perLane[9], 24);
    EXPECT_EQ (perLane[10], 16);
    EXPECT_EQ (perLane[11], 0);

    addAuditionEvents (*r.engine, r.snapshot.get(), &r.kit, 0, false, true, t);
    LiveHitList live;
    live.add ({ 0, 1, 1.0f });
    addLiveHitEvents (*r.engine, r.snapshot.get(), &r.kit, live, 512, t);
    EXPECT_EQ (t.count, 256);
    for (int i = 0; i < t.count; ++i)
    {
        // Audition events have `follow` set, so finding none shows that the audition did not push
        // out a pattern hit.
        EXPECT_FALSE (t.events[(size_t) i].follow);
        EXPECT_EQ (t.events[(size_t) i].offset, 0);
    }
}

TEST_F (HitSchedulingTest, AHitPulledAcrossTheSeamIsDroppedWhenItsUnwrappedTwinSitsOnTheSameSample)
{
    auto& early = rig.addHit (0, 0);
    early.pinned = true;
    early.pinnedOffset = -0.25f; // sounds at 15.75, reached across the seam
    // The block runs from step 15.5 to 16, and 15.75 is a quarter step into it, sample 1500. The
    // event is marked as wrapped because its hit belongs to step 0 of the next pass.
    ASSERT_EQ (schedule (15.5, 3000), 1);
    EXPECT_TRUE (table.events[0].wrapped);
    EXPECT_EQ (table.events[0].offset, 1500);

    // This hit also lands on 15.75 but without crossing the seam. One event must remain, and it is
    // the unwrapped one, or the sound would start twice on the same sample.
    rig.addHit (0, 15).offset = 0.75f;
    ASSERT_EQ (schedule (15.5, 3000), 1);
    EXPECT_FALSE (table.events[0].wrapped);
    EXPECT_EQ (table.events[0].step, 15);

    // Another lane's event on the same sample is no duplicate.
    test::EngineRig r (2);
    for (int lane = 0; lane < 2; ++lane)
        r.setSound (lane, test::constantSound (100));
    auto& other = r.addHit (1, 0);
    other.pinned = true;
    other.pinnedOffset = -0.25f;
    r.addHit (0, 15).offset = 0.75f;
    EventTable t;
    const auto clock = test::clockAt (r.rate, r.bpm, 15.5, 3000, 16);
    EXPECT_EQ (scheduleSnapshotHits (*r.engine, *r.snapshot, r.kit, clock, r.feel, 3000, t, false), 2);
    EXPECT_FALSE (t.events[0].wrapped); // the unwrapped one first at equal offsets
    EXPECT_TRUE (t.events[1].wrapped);
}

TEST_F (HitSchedulingTest, AfterAJumpToStepZeroEarlyHitsSoundAtTheFirstSample)
{
    auto& hit = rig.addHit (0, 0);
    hit.pinned = true;
    hit.pinnedOffset = -0.1f;
    // In steady playback the block before the seam already plays this hit, so a block starting at
    // step 0 must not repeat it. After a jump there was no such block, and the hit is moved up to
    // sample 0 instead of being lost.
    EXPECT_EQ (schedule (0.0, 512, false), 0);
    ASSERT_EQ (schedule (0.0, 512, true), 1);
    EXPECT_EQ (table.events[0].offset, 0);

    // A layer that starts 5 ms early behaves the same.
    hit.pinned = false;
    // At 48 kHz this is 240 samples before the step, again outside a block that starts at step 0.
    rig.snapshot->lanes[0].layers[0].offsetMs = -5.0f;
    EXPECT_EQ (schedule (0.0, 512, false), 0);
    ASSERT_EQ (schedule (0.0, 512, true), 1);
    EXPECT_EQ (table.events[0].offset, 0);

    // A hit that lies well ahead is not pulled in by the jump.
    rig.snapshot->lanes[0].steps[0] = {};
    rig.addHit (0, 8);
    EXPECT_EQ (schedule (0.0, 512, true), 0);
}

TEST_F (HitSchedulingTest, LiveHitsAllSoundInOffsetOrderWithCountedCoordinates)
{
    LiveHitList live;
    live.add ({ 300, 0, 0.5f });
    live.add ({ 20, 0, 2.0f });
    live.add ({ 20, 0, 0.01f });
    live.add ({ 600, 0, 0.5f }); // past the block: kept at its last sample
    live.add ({ 10, 5, 0.5f });  // a lane the snapshot does not have
    addLiveHitEvents (*rig.engine, rig.snapshot.get(), &rig.kit, live, 512, table);
    ASSERT_EQ (table.count, 4);
    // Events are sorted by offset and not by arrival. The hit at 600 is held to 511, the last
    // sample of a 512-sample block, and the one for lane 5 is left out.
    const int offsets[] = { 20, 20, 300, 511 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (table.events[(size_t) i].offset, offsets[i]);
    // The two hits at offset 20 have no promised order between them, so their velocities are
    // compared as a set: 2.0 is held to 1 and 0.01 is raised to 0.05.
    std::multiset<float> velocities { table.events[0].velocity, table.events[1].velocity };
    EXPECT_EQ (velocities, (std::multiset<float> { 0.05f, 1.0f }));
    EXPECT_FALSE (table.events[0].follow);
    EXPECT_EQ (table.events[2].step, -1);
    EXPECT_FLOAT_EQ (table.events[2].params.gain, 0.25f);
    std::set<int> coords;
    for (int i = 0; i < 4; ++i)
        coords.insert (table.events[(size_t) i].coordA);
    EXPECT_EQ (coords, (std::set<int> { 0, 1, 2, 3 }));
    // The engine's counter supplies the coordinates, so each manual hit gets its own. The hit for
    // the lane that does not exist does not use up a number.
    EXPECT_EQ (rig.engine->manualHitCount, 4);

    EventTable none;
    // Without a kit there are no sounds to play, and the same list adds nothing.
    addLiveHitEvents (*rig.engine, rig.snapshot.get(), nullptr, live, 512, none);
    EXPECT_EQ (none.count, 0);
}

TEST_F (HitSchedulingTest, AnAuditionGoesToTheFrontAndIsFollowed)
{
    rig.addHit (0, 0);
    ASSERT_EQ (schedule (0.0, 512), 1);
    addAuditionEvents (*rig.engine, rig.snapshot.get(), &rig.kit, 0, false, true, table);
    ASSERT_EQ (table.count, 2);
    // The audition stands before the pattern hit although both have offset 0. Its fixed velocity
    // of 0.9 is squared like any other, giving a gain of 0.81.
    const auto& a = table.events[0];
    EXPECT_TRUE (a.follow);
    EXPECT_EQ (a.step, -1);
    EXPECT_EQ (a.offset, 0);
    EXPECT_FLOAT_EQ (a.velocity, 0.9f);
    EXPECT_FLOAT_EQ (a.params.gain, 0.81f);
    EXPECT_EQ (a.seed, 0xA5A5C0FFEEB0B1E5ull);
    EXPECT_EQ (table.events[1].step, 0);

    // A restarted audition first fades the lane's sounding voices over 20 ms.
    auto& voice = rig.engine->voices.start (table.events[0].params);
    EventTable again;
    // The first flag asks for the restart and the second tells whether the pattern is running.
    addAuditionEvents (*rig.engine, rig.snapshot.get(), &rig.kit, 0, true, false, again);
    EXPECT_EQ (again.count, 1);
    // 20 ms at 48 kHz is 960 samples. The old voice is faded and not cut, while the new event is
    // still added.
    EXPECT_EQ (voice.stopFadeLeft, 960);
    EXPECT_EQ (again.events[0].coordA, table.events[0].coordA + 1);

    // A lane out of range or beyond the snapshot auditions nothing.
    for (int lane : { -1, 1, 12 })
    {
        // The rig has one lane, so lane 1 is the first index beyond the snapshot.
        EventTable t;
        addAuditionEvents (*rig.engine, rig.snapshot.get(), &rig.kit, lane, false, false, t);
        EXPECT_EQ (t.count, 0) << lane;
    }
}

TEST_F (HitSchedulingTest, AnAmbianceLaneIsNotAuditionedWhileThePatternRuns)
{
    rig.engine->ambianceEnabled = true;
    rig.snapshot->lanes[0].role = ambianceRole;
    // Only the last argument differs between the two calls: with the pattern running the lane adds
    // nothing, and with it stopped the same lane is auditioned.
    addAuditionEvents (*rig.engine, rig.snapshot.get(), &rig.kit, 0, false, true, table);
    EXPECT_EQ (table.count, 0);
    addAuditionEvents (*rig.engine, rig.snapshot.get(), &rig.kit, 0, false, false, table);
    EXPECT_EQ (table.count, 1);
}

TEST_F (HitSchedulingTest, ContentHashChangesWithWhatRestartsABedButNotWithLevel)
{
    auto& lane = rig.snapshot->lanes[0];
    rig.addHit (0, 0);
    rig.kit.sampleIds[0] = "rain";
    const auto base = laneContentHash (lane, rig.kit, 0, 16);
    EXPECT_EQ (laneContentHash (lane, rig.kit, 0, 16), base);
    // Gain and velocity may change while a bed plays on, so neither may alter the hash.
    lane.layers[0].gain = 0.3f;
    lane.steps[0].hits[0].velocity = 0.2f;
    EXPECT_EQ (laneContentHash (lane, rig.kit, 0, 16), base);

    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    // The changes are not undone, so each case builds on those before it. The first changes
    // nothing here and passes a different loop length below.
    const Case cases[] = {
        { "loop length", [] {} },
        { "sound", [&] { rig.kit.sampleIds[0] = "wind"; } },
        { "pitch", [&] { lane.layers[0].pitchRatio = 1.5f; } },
        { "eq", [&] { lane.layers[0].eq.cutLo = 0.3f; } },
        { "hit offset", [&] { lane.steps[0].hits[0].offset = 0.5f; } },
        { "condition", [&] { lane.steps[0].hits[0].cond = 2; } },
        { "layer flag", [&] { lane.layerActive[1] = true; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Taken anew for each case, so a difference can only come from that case's own change.
        const auto before = laneContentHash (lane, rig.kit, 0, 16);
        c.change();
        EXPECT_NE (laneContentHash (lane, rig.kit, 0, std::string (c.name) == "loop length" ? 32 : 16), before);
    }
}
