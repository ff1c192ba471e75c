/*
 * Feeds laneTraitsFor a table of sound kinds, confidences, tempos and measures, and checks the
 * kind, flag bits, band and decay it returns. A kind is kept when its confidence is at least 0.6,
 * the lane is not marked and the kind fits the lane's role; otherwise it becomes unknown while
 * band and decay are still worked out. Each row builds its own lane, so rows share no state.
 */
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "processor/LaneTraitsFor.h"
#include <limits>

using namespace dusker;

TEST (LaneTraitsForTest, KindFlagsBandAndDecay)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        SoundKind kind; float confidence; bool mark; Role role; float trimEnd;
        double bpm; SoundMeasure measure;
        SoundKind expectKind; int flags; int band; int decay;
    };
    // Decay counts sixteenth steps: at 120 bpm one lasts 0.125 s, so 0.5 s gives 4, and 0.34 s
    // gives 2.72, rounded to 3. The result stays within 1 to 4096, and 0 means unknown, as for a
    // tempo of zero, NaN or infinity. A measure without a duration also gives band 1, though its
    // 50.0 gives band 0 in other rows. Flag 1 goes with a mark, 2 with a snare roll and 4 with an
    // unknown or unconfident kind.
    const Case cases[] = {
        { "confident fitting kind", SoundKind::kick808, 0.8f, false, Role::kick, 1.0f, 120.0, { 0.5, 60.0 }, SoundKind::kick808, 0, 0, 4 },
        { "just confident", SoundKind::snare, 0.6f, false, Role::snare, 1.0f, 120.0, { 0.125, 400.0 }, SoundKind::snare, 0, 1, 1 },
        { "not confident", SoundKind::snare, 0.59f, false, Role::snare, 1.0f, 120.0, { 0.125, 499.0 }, SoundKind::unknown, 4, 1, 1 },
        { "kind of another role", SoundKind::clap, 0.9f, false, Role::snare, 1.0f, 120.0, { 0.5, 1000.0 }, SoundKind::unknown, 0, 2, 4 },
        { "marked", SoundKind::kick, 0.9f, true, Role::kick, 1.0f, 120.0, { 0.5, 2000.0 }, SoundKind::unknown, 1, 3, 4 },
        { "snare roll", SoundKind::snareRoll, 0.9f, false, Role::snare, 1.0f, 120.0, { 1.0, 200.0 }, SoundKind::snareRoll, 2, 1, 8 },
        { "unknown kind", SoundKind::unknown, 1.0f, false, Role::kick, 1.0f, 120.0, {}, SoundKind::unknown, 4, 1, 0 },
        { "kind outside the table", static_cast<SoundKind> (90), 1.0f, false, Role::kick, 1.0f, 120.0, {}, SoundKind::unknown, 4, 1, 0 },
        { "loop on a lane of no role", SoundKind::loop, 1.0f, false, static_cast<Role> (20), 1.0f, 120.0, {}, SoundKind::unknown, 0, 1, 0 },
        { "trim halves the decay", SoundKind::kick, 0.9f, false, Role::kick, 0.5f, 120.0, { 1.0, 50.0 }, SoundKind::kick, 0, 0, 4 },
        { "rounded to the nearest step", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, 120.0, { 0.34, 50.0 }, SoundKind::kick, 0, 0, 3 },
        { "at least one step", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, 120.0, { 0.001, 50.0 }, SoundKind::kick, 0, 0, 1 },
        { "at most 4096 steps", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, 120.0, { 1.0e12, 50.0 }, SoundKind::kick, 0, 0, 4096 },
        { "no tempo keeps decay unknown", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, 0.0, { 1.0, 50.0 }, SoundKind::kick, 0, 0, 0 },
        { "broken tempo", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, nan, { 1.0, 50.0 }, SoundKind::kick, 0, 0, 0 },
        { "infinite tempo", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, inf, { 1.0, 50.0 }, SoundKind::kick, 0, 0, 0 },
        { "no duration keeps band and decay", SoundKind::kick, 0.9f, false, Role::kick, 1.0f, 120.0, { 0.0, 50.0 }, SoundKind::kick, 0, 1, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lane lane = makeLane (Role::kick);
        // The role is set after makeLane, so the row with role 20 reaches laneTraitsFor without
        // passing through the factory.
        lane.role = c.role;
        lane.trimEnd = c.trimEnd;
        const auto t = laneTraitsFor (c.kind, c.confidence, c.mark, lane, c.bpm, c.measure);
        EXPECT_EQ (t.kind, c.expectKind);
        EXPECT_EQ (t.flags, c.flags);
        EXPECT_EQ (t.band, c.band);
        EXPECT_EQ (t.decay, c.decay);
        EXPECT_EQ (t.pitchClass, -1);
    }
}
