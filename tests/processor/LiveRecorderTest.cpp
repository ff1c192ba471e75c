/*
 * Plays hits into the recorder at chosen loop positions and checks what ends up in the pattern. A
 * hit goes in through capture, waits in a fifo of fixed size, and reaches a lane only when
 * placeWaitingHits takes off swing, nudge and groove timing and pulls it towards the record grid.
 * Whether a hit is kept depends on the clock and snapshot last given to beginBlock, so a block has
 * to begin before anything is captured. The last test works both ends of the fifo from two threads
 * at once.
 */
#include <gtest/gtest.h>
#include "LivePlayRig.h"
#include <thread>

using namespace dusker;
using testsupport::LivePlayRig;

namespace
{
struct Placed
{
    int step;
    float t;
    float v;
};

// Walks laneStepCount steps rather than the bars in use, so a hit written past the loop end would
// show up too. The result is ordered by step and, within a step, by insertion.
std::vector<Placed> hitsOf (const Lane& lane)
{
    std::vector<Placed> out;
    for (int s = 0; s < laneStepCount; ++s)
        for (const auto& h : lane.steps[(size_t) s])
            out.push_back ({ s, h.t, h.v });
    return out;
}

// Records one hit at the loop position, as a pad played at the start of a block there.
void playAt (LivePlayRig& rig, double position, int lane, float velocity = 0.8f)
{
    // beginBlock has to come first, because capture takes no loop position of its own. With offset
    // 0 the hit sits exactly on the position given here. The pass stays 0 however often this is
    // called.
    rig.recorder.beginBlock (LivePlayRig::playingAt (position, 64), rig.snapshot.get());
    rig.recorder.capture (0, lane, velocity);
}

void armWhilePlaying (LivePlayRig& rig, RecordSettings settings)
{
    // With no count-in the next block already captures. The caller's countIn is overwritten, so
    // the 0 in the settings passed by the tests is only a placeholder.
    settings.countIn = 0;
    rig.recorder.setSettings (settings);
    rig.recorder.start (true);
}
} // namespace

TEST (LiveRecorder, PlayedHitsLandOnTheirSteps)
{
    struct Case
    {
        const char* name;
        double position;
        float swing, swingOff, nudge, grid, strength;
        int step;
        float t;
    };
    // Swing delays an odd step by a third of its amount: 0.6 gives 0.2, so 1.5 becomes 1.3, which
    // is step 1 with t 0.3. Only then does the grid pull: with grid 4, 5.4 goes to 4, and with
    // grid 0.5, 5.3 goes to 5.5. Strength scales the pull, so half of it leaves 0.2 of the 0.4. In
    // the last case 0.1 less the nudge of 0.3 is -0.2, which wraps in the 64-step loop to 63.8.
    const Case cases[] = {
        { "0.4 after step 5, full pull", 5.4, 0, 0, 0, 1, 1.0f, 5, 0.0f },
        { "half pull", 5.4, 0, 0, 0, 1, 0.5f, 5, 0.2f },
        { "no pull", 5.4, 0, 0, 0, 1, 0.0f, 5, 0.4f },
        { "no grid", 5.4, 0, 0, 0, 0, 1.0f, 5, 0.4f },
        { "pulled back to the previous grid line", 5.4, 0, 0, 0, 4, 1.0f, 4, 0.0f },
        { "half-step grid", 5.3, 0, 0, 0, 0.5f, 1.0f, 5, 0.5f },
        { "swing delay removed before the pull", 1.2, 0.6f, 0, 0, 1, 1.0f, 1, 0.0f },
        { "swing delay removed without a pull", 1.5, 0.6f, 0, 0, 1, 0.0f, 1, 0.3f },
        { "lane swing adds to the global", 3.5, 0.3f, 0.3f, 0, 1, 0.0f, 3, 0.3f },
        { "even steps carry no swing", 2.2, 0.6f, 0, 0, 1, 0.0f, 2, 0.2f },
        { "end of a 4-bar loop wraps to step 0", 63.8, 0, 0, 0, 1, 1.0f, 0, 0.0f },
        { "nudge taken off wraps below 0", 0.1, 0, 0, 0.3f, 1, 0.0f, 63, 0.8f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LivePlayRig rig { Role::kick, Role::snare };
        rig.pattern.bars = 4;
        rig.pattern.lanes[1].swingOff = c.swingOff;
        rig.pattern.lanes[1].nudge = c.nudge;
        // beginBlock reads the snapshot while placeWaitingHits gets the model, so publishing after
        // these edits keeps the two in agreement. The four bars give the 64-step loop that the
        // wrapping cases rely on.
        rig.publish();
        armWhilePlaying (rig, { 0, false, c.strength });
        rig.recorder.setRecordGrid (c.grid);
        playAt (rig, c.position, 1, 0.7f);
        // The global swing is handed over here and not at capture, so it is the value at placing
        // time that gets taken off.
        ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, { c.swing }));
        const auto placed = hitsOf (rig.pattern.lanes[1]);
        // This has to be an assert, since the lines below index placed[0] and would read past the
        // end of an empty vector.
        ASSERT_EQ (placed.size(), 1u);
        EXPECT_EQ (placed[0].step, c.step);
        EXPECT_NEAR (placed[0].t, c.t, 1.0e-4f);
        EXPECT_FLOAT_EQ (placed[0].v, 0.7f);
        const auto& hit = rig.pattern.lanes[1].steps[(size_t) c.step][0];
        EXPECT_FLOAT_EQ (hit.gate, -1.0f);
        EXPECT_EQ (hit.ly, 7);
        EXPECT_TRUE (hit.followsFeel);
        EXPECT_EQ (hit.feelIndex, -1);
        EXPECT_TRUE (hitsOf (rig.pattern.lanes[0]).empty());
        EXPECT_EQ (rig.recorder.waitingHits(), 0);
    }
}

// Strength 0 switches the grid pull off, so whatever is missing from the played 0.4 or 0.5 is the
// delay that the groove or swing would add again on playback. The kick at 5.4 loses 0.1 from slot
// 5 and keeps 0.3; with only 4 slots, step 5 folds to slot 1 and loses 0.2. A reference swing of
// 0.2 leaves 0.3 of the global 0.5, a delay of 0.1. On the eighth grid a swing of 0.3 moves step 2
// by 0.2 and step 3 by 0.1.
TEST (LiveRecorder, TheGroovesOwnTimingIsTakenOff)
{
    struct Case
    {
        const char* name;
        Role role;
        std::uint8_t grid, slots;
        float ref, timing, swing;
        double position;
        float t; // on step floor(position), strength 0
    };
    // Row 0 (kick) carries +0.2 steps at slot 1 and +0.1 at slot 5; row 2 (hats and ride) +0.3 at slot 5.
    const Case cases[] = {
        { "kick row at its slot", Role::kick, 16, 32, 0, 1, 0, 5.4, 0.3f },
        { "timing scales the row", Role::kick, 16, 32, 0, 2, 0, 5.4, 0.2f },
        { "slots fold the step onto the row", Role::kick, 16, 4, 0, 1, 0, 5.4, 0.2f },
        { "ride plays the hat row", Role::ride, 16, 32, 0, 1, 0, 5.4, 0.1f },
        { "reference swing comes off the global", Role::snare, 16, 32, 0.2f, 1, 0.5f, 5.4, 0.3f },
        { "eighth grid moves the middle step most", Role::snare, 8, 32, 0, 1, 0.3f, 2.5, 0.3f },
        { "eighth grid moves odd steps half", Role::snare, 8, 32, 0, 1, 0.3f, 3.5, 0.4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LivePlayRig rig { c.role };
        rig.pattern.feel.on = true;
        rig.pattern.feel.grid = c.grid;
        rig.pattern.feel.slots = c.slots;
        rig.pattern.feel.ref = c.ref;
        rig.pattern.feel.timing = c.timing;
        rig.pattern.feel.dt[0][1] = 1638;  // 0.2 steps in 1/8192
        rig.pattern.feel.dt[0][5] = 819;   // 0.1
        rig.pattern.feel.dt[2][5] = 2458;  // 0.3
        rig.publish();
        armWhilePlaying (rig, { 0, false, 0.0f });
        playAt (rig, c.position, 0);
        ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, { c.swing }));
        const auto placed = hitsOf (rig.pattern.lanes[0]);
        ASSERT_EQ (placed.size(), 1u);
        EXPECT_EQ (placed[0].step, (int) c.position);
        // The stored offsets are whole numbers of 1/8192 step, so 1638 is 0.19995 and not quite
        // 0.2. The tolerance leaves room for that.
        EXPECT_NEAR (placed[0].t, c.t, 1.0e-3f);
    }
}

// The loop is one bar long, so the pass number is also the bar number. With a count-in of 1,
// blocks 0 to 15 only count, blocks 16 to 47 are captured, and each step ends up with two hits.
TEST (LiveRecorder, CountInHoldsCapturingBackForItsBars)
{
    struct Case
    {
        int countIn;
        int recordedPasses; // of three one-bar passes
    };
    for (const auto& c : { Case { 0, 3 }, Case { 1, 2 }, Case { 2, 1 } })
    {
        SCOPED_TRACE (c.countIn);
        LivePlayRig rig { Role::kick };
        rig.recorder.setSettings ({ c.countIn, false, 1.0f });
        rig.recorder.start (false);
        // Armed while stopped: nothing counts in or captures until the transport runs.
        rig.pads.pushTap ({ 0, 0.9f });
        // This block also uses up the tap pushed above. Were it still queued, the first playing
        // block would report two hits and fail the count below.
        rig.block (LivePlayRig::stopped(), 100);
        EXPECT_FALSE (rig.recorder.isCountingIn());
        EXPECT_EQ (rig.recorder.waitingHits(), 0);

        // One block per step, a pad tap in each, three passes of the one-bar loop.
        for (int k = 0; k < 48; ++k)
        {
            rig.pads.pushTap ({ 0, 0.9f });
            // 100 samples at 100 samples per step is one step per block. Block 17, for example,
            // plays step 1 of pass 1.
            rig.block (LivePlayRig::playingAt (k % 16, 100, k / 16), 100);
            ASSERT_EQ (rig.hits.count, 1) << "taps sound while counting in";
            // Read after the block has run: the flag is already down in the block that opens the
            // first recorded bar, so that bar's first tap is not lost.
            EXPECT_EQ (rig.recorder.isCountingIn(), k < c.countIn * 16) << k;
        }
        EXPECT_EQ (rig.recorder.recordStartBar(), c.countIn);
        EXPECT_EQ (rig.recorder.currentBar(), 2);
        // At most 48 hits are waiting, below the fifo's capacity, and no step gets more than
        // three, below the eight it can take. Nothing is dropped, so the sizes count recorded
        // passes exactly.
        ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, {}));
        for (int s = 0; s < 16; ++s)
            EXPECT_EQ ((int) rig.pattern.lanes[0].steps[(size_t) s].size(), c.recordedPasses) << s;
        // Lane 0 is listed once however many hits it received, and taking the list empties it.
        EXPECT_EQ (rig.recorder.takeRecordedLanes(), std::vector<std::int32_t> { 0 });
        EXPECT_TRUE (rig.recorder.takeRecordedLanes().empty());
    }
}

TEST (LiveRecorder, ArmingWhilePlayingCountsFromTheCurrentBarAndStoppingPauses)
{
    LivePlayRig rig { Role::kick };
    rig.recorder.setSettings ({ 1, false, 1.0f });
    // This block has to run before start, because it tells the recorder which bar is playing. Pass
    // 3 of a one-bar loop is bar 3, and one bar of count-in puts the first recorded bar at 4.
    rig.block (LivePlayRig::playingAt (4.0, 100, 3), 100); // bar 3 of a one-bar loop
    rig.recorder.start (true);
    EXPECT_EQ (rig.recorder.recordStartBar(), 4);
    rig.pads.pushTap ({ 0, 0.9f });
    rig.block (LivePlayRig::playingAt (5.0, 100, 3), 100);
    EXPECT_TRUE (rig.recorder.isCountingIn());
    rig.pads.pushTap ({ 0, 0.9f });
    rig.block (LivePlayRig::playingAt (5.0, 100, 4), 100);
    EXPECT_FALSE (rig.recorder.isCountingIn());
    // Only the tap from bar 4 is waiting; the one from the count-in bar sounded but was not kept.
    EXPECT_EQ (rig.recorder.waitingHits(), 1);
    rig.pads.pushTap ({ 0, 0.9f });
    rig.block (LivePlayRig::stopped(), 100);
    EXPECT_EQ (rig.recorder.waitingHits(), 1) << "a stopped transport captures nothing";
    // A stopped transport suspends capturing but does not disarm.
    EXPECT_TRUE (rig.recorder.isRecording());

    rig.block (LivePlayRig::playingAt (6.0, 100, 4), 100, {}, nullptr, false);
    EXPECT_FALSE (rig.recorder.capturing()) << "no snapshot, no capture";
}

// A pass here means the span from start to stop, not one trip round the loop. The first placing
// clears the hits at 0, 4 and 8 and adds the one at 1. The second must add 3 without wiping that
// 1, although it is a separate call to placeWaitingHits.
TEST (LiveRecorder, ReplaceModeClearsEachLaneOncePerPass)
{
    LivePlayRig rig { Role::kick, Role::snare };
    for (int s : { 0, 4, 8 })
        rig.pattern.lanes[0].steps[(size_t) s].push_back (Hit {});
    rig.pattern.lanes[1].steps[2].push_back (Hit {});
    rig.publish();
    armWhilePlaying (rig, { 0, true, 1.0f });
    playAt (rig, 1.0, 0);
    ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, {}));
    playAt (rig, 3.0, 0);
    ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, {}));
    auto steps = [] (const Lane& lane)
    {
        std::vector<int> out;
        for (const auto& h : hitsOf (lane))
            out.push_back (h.step);
        return out;
    };
    EXPECT_EQ (steps (rig.pattern.lanes[0]), (std::vector<int> { 1, 3 }));
    EXPECT_EQ (steps (rig.pattern.lanes[1]), (std::vector<int> { 2 })) << "unplayed lanes keep their hits";

    // Stopping and arming again is what allows the next clear, so the hits at 1 and 3 give way to
    // the one at 5.
    rig.recorder.stop();
    armWhilePlaying (rig, { 0, true, 1.0f });
    playAt (rig, 5.0, 0);
    ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, {}));
    EXPECT_EQ (steps (rig.pattern.lanes[0]), (std::vector<int> { 5 })) << "a new pass clears again";
}

TEST (LiveRecorder, FullStepsFullFifoAndStrayLanes)
{
    LivePlayRig rig { Role::kick, Role::snare };
    rig.pattern.bars = 4;
    for (int i = 0; i < 8; ++i)
        rig.pattern.lanes[0].steps[5].push_back (Hit {});
    rig.publish();
    armWhilePlaying (rig, { 0, false, 1.0f });

    playAt (rig, 5.2, 0);
    playAt (rig, 3.0, 7); // a lane the pattern does not have
    // False means the pattern was left unchanged. One hit met a step that already holds eight, the
    // other names a lane index past the end, and both are dropped without a lane being reported as
    // recorded.
    EXPECT_FALSE (rig.recorder.placeWaitingHits (rig.pattern, {}));
    EXPECT_EQ (rig.pattern.lanes[0].steps[5].size(), 8u);
    EXPECT_TRUE (rig.recorder.takeRecordedLanes().empty());

    rig.recorder.beginBlock (LivePlayRig::playingAt (0.0, 64), rig.snapshot.get());
    // All 300 captures fall in one block with nothing draining the fifo, so the 44 beyond its
    // capacity of 256 are lost and those already waiting stay.
    for (int i = 0; i < 300; ++i)
        rig.recorder.capture (0, 1, 0.01f);
    EXPECT_EQ (rig.recorder.waitingHits(), LiveRecorder::capacity);
    rig.recorder.setRecordGrid (0.0f);
    // 256 hits at step 0 of lane 1: the step takes 8, the rest find it full.
    ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, {}));
    EXPECT_EQ (rig.pattern.lanes[1].steps[0].size(), 8u);
    // Played at 0.01, stored at 0.05: very soft hits are raised to a floor.
    EXPECT_FLOAT_EQ (rig.pattern.lanes[1].steps[0][0].v, 0.05f);
    EXPECT_EQ (rig.recorder.waitingHits(), 0);
}

// Three rounds of 200 send 600 hits through room for 256, so the later rounds have to reuse slots.
// Step 3 is played at i = 3, 67, 131 and 195, which makes four hits. Velocity grows with i, so the
// first and last of them show that the order survived.
TEST (LiveRecorder, TheFifoWrapsAroundInOrder)
{
    LivePlayRig rig { Role::kick };
    rig.pattern.bars = 4;
    rig.publish();
    armWhilePlaying (rig, { 0, false, 1.0f });
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 200; ++i)
            playAt (rig, (double) (i % 64), 0, 0.05f + 0.001f * (float) i);
        EXPECT_EQ (rig.recorder.waitingHits(), 200);
        // Without this, step 3 would hold eight hits after the second round and refuse those of
        // the third.
        for (auto& step : rig.pattern.lanes[0].steps)
            step.clear();
        ASSERT_TRUE (rig.recorder.placeWaitingHits (rig.pattern, {}));
        const auto& step3 = rig.pattern.lanes[0].steps[3];
        ASSERT_EQ (step3.size(), 4u);
        EXPECT_NEAR (step3[0].v, 0.053f, 1.0e-6f);
        EXPECT_NEAR (step3[3].v, 0.05f + 0.001f * 195.0f, 1.0e-6f);
    }
}

TEST (LiveRecorder, StoppingBeforeAnotherSessionMergesOrDrops)
{
    for (const bool merge : { true, false })
    {
        SCOPED_TRACE (merge);
        LivePlayRig rig { Role::kick };
        armWhilePlaying (rig, { 0, false, 1.0f });
        playAt (rig, 2.0, 0);
        // With merge the waiting hit is placed in the pattern passed here before the recorder lets
        // go of it; without, it is thrown away. The return value says whether the pattern changed.
        const bool changed = rig.recorder.stopAndResolve (rig.pattern, {}, merge);
        EXPECT_EQ (changed, merge);
        EXPECT_EQ (rig.pattern.lanes[0].steps[2].size(), merge ? 1u : 0u);
        EXPECT_FALSE (rig.recorder.isRecording());
        EXPECT_FALSE (rig.recorder.isCountingIn());
        EXPECT_EQ (rig.recorder.waitingHits(), 0);
        EXPECT_TRUE (rig.recorder.takeRecordedLanes().empty()) << "the lanes named the outgoing pattern";

        // The session that comes in sees nothing of the old pass.
        PatternModel incoming;
        // The new pattern also has a lane 0, so a leftover kick hit would land on its snare and be
        // noticed.
        incoming.lanes.push_back (makeLane (Role::snare));
        EXPECT_FALSE (rig.recorder.placeWaitingHits (incoming, {}));
    }
}

TEST (LiveRecorder, ArmingDropsHitsLeftFromAnEarlierPass)
{
    LivePlayRig rig { Role::kick };
    armWhilePlaying (rig, { 0, false, 1.0f });
    playAt (rig, 2.0, 0);
    rig.recorder.stop();
    // A block already under way when recording stopped still captures.
    rig.recorder.capture (0, 0, 0.8f);
    // stop neither empties the fifo nor ends capturing for the block in progress, since that was
    // settled in beginBlock. It is the next start that discards what is left.
    EXPECT_EQ (rig.recorder.waitingHits(), 2);
    rig.recorder.start (true);
    EXPECT_EQ (rig.recorder.waitingHits(), 0);
}

TEST (LiveRecorder, SettingsTakeTheOpenTimeLimits)
{
    struct Case
    {
        RecordSettings in;
        RecordSettings out;
    };
    // The count-in is limited to 0 to 2 bars and the strength to 0 to 1; replace passes through
    // unchanged.
    const Case cases[] = {
        { { -3, true, 1.5f }, { 0, true, 1.0f } },
        { { 1, false, -0.5f }, { 1, false, 0.0f } },
        { { 7, false, 0.5f }, { 2, false, 0.5f } },
    };
    for (const auto& c : cases)
    {
        LiveRecorder recorder;
        recorder.setSettings (c.in);
        const auto s = recorder.settings();
        EXPECT_EQ (s.countIn, c.out.countIn);
        EXPECT_EQ (s.replace, c.out.replace);
        EXPECT_FLOAT_EQ (s.strength, c.out.strength);
    }
}

// The audio thread uses the snapshot, which is not republished while it runs, and rig.hits. This
// thread alone touches the pattern. They meet in the tap queue, the recorder's fifo and the played
// counter.
TEST (LivePlayThreads, TapsInAndRecordedHitsOutWhileTheAudioThreadPlays)
{
    LivePlayRig rig { Role::kick, Role::snare };
    rig.pattern.bars = 4;
    rig.publish();
    rig.recorder.setRecordGrid (0.0f);
    armWhilePlaying (rig, { 0, false, 1.0f });
    constexpr int taps = 4000;
    std::atomic<int> played { 0 };
    std::thread audio ([&]
    {
        // Runs as fast as it can, with no block timing, until all the taps have sounded.
        for (std::int64_t k = 0; played.load() < taps; ++k)
        {
            rig.block (LivePlayRig::playingAt ((double) (k % 64), 100, k / 64), 100);
            played.fetch_add (rig.hits.count);
        }
    });
    int pushed = 0, placed = 0;
    auto drain = [&]
    {
        rig.recorder.placeWaitingHits (rig.pattern, {});
        for (auto& lane : rig.pattern.lanes)
            for (auto& step : lane.steps)
            {
                placed += (int) step.size();
                // Emptying the steps after counting keeps them from filling up and refusing later
                // hits.
                step.clear();
            }
    };
    while (played.load() < taps)
    {
        // A refused tap is not counted, so the same one is tried again on the next turn.
        if (pushed < taps && rig.pads.pushTap ({ pushed % 2, 0.5f }))
            ++pushed;
        drain();
    }
    // The join comes before the last drain so that hits captured in the final block are counted
    // too.
    audio.join();
    drain();
    EXPECT_EQ (played.load(), taps);
    EXPECT_GT (placed, 0);
    // Every accepted tap must sound, but a recorded hit may be lost to a full fifo or a full step,
    // so only an upper limit holds here.
    EXPECT_LE (placed, taps);
}
