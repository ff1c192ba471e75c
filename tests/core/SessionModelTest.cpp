/*
 * Pins the default values of the session structs and how they behave when copied and moved. The
 * default tests build each struct and compare its fields, so a changed initialiser shows up here.
 * The copy and move tests start from one filled lane, then change or empty one side and look at
 * the other. The last tests cover the index rules of layer shapes and when a sample reference
 * counts as empty.
 */
#include <gtest/gtest.h>
#include "core/SessionModel.h"

using namespace dusker;

namespace
{
// Fills a lane with containers and texts at several depths so that a shallow copy or an incomplete
// move shows. Step 4 holds two hits and step 127, the last one, holds one.
Lane laneWithHits()
{
    Lane lane;
    lane.name = "SNARE";
    lane.customName = "MY SNARE";
    // The third value is v, which the copy test changes in the copy and expects to find still at
    // 0.9 here.
    lane.steps[4].push_back (Hit { 0.25f, 1.0f, 0.9f });
    lane.steps[4].push_back (Hit { 0.5f });
    lane.steps[127].push_back (Hit {});
    lane.sample = { "pack", "s1", {}, false };
    lane.layerNames[1] = "C SOUND";
    lane.matches[2].name = "MATCHED";
    lane.dress.sound = "dusty";
    lane.assist.id = "user:abc";
    return lane;
}
} // namespace

TEST (SessionModelDefaults, PatternModel)
{
    PatternModel p;
    EXPECT_TRUE (p.lanes.empty());
    EXPECT_EQ (p.bars, 1);
    EXPECT_EQ (p.timeMultiplier, 1.0);
    EXPECT_EQ (p.pageSaved, (std::array<bool, 4> { true, false, false, false }));
    EXPECT_EQ (p.chainLength, 4);
    // The loop covers the entries within chainLength; the chain array may be longer.
    for (int i = 0; i < p.chainLength; ++i)
        EXPECT_EQ (p.chain[(size_t) i], 0);
    EXPECT_EQ (p.master.name, "MASTER");
    // 1984 is 64 + 128 + 256 + 512 + 1024, so bits 6 to 10 are set and the master starts with five
    // modules inserted.
    EXPECT_EQ (p.master.modules.insertedMask, 1984);
    EXPECT_EQ (p.activeVariation, 0);
    EXPECT_EQ (p.retainedBars, 1);
    EXPECT_FLOAT_EQ (p.fxAmount, 1.0f);
    EXPECT_FALSE (p.feel.on);
    EXPECT_EQ (p.feel.vs[7][31], 128);
    EXPECT_EQ (p.feel.dt[0][0], 0);
}

TEST (SessionModelDefaults, LaneAndItsRecords)
{
    Lane lane;
    EXPECT_TRUE (lane.name.isEmpty());
    EXPECT_EQ (lane.role, Role::kick);
    EXPECT_EQ (lane.steps.size(), 128u);
    EXPECT_FLOAT_EQ (lane.level, -6.0f);
    EXPECT_FLOAT_EQ (lane.fadeMs, 40.0f);
    EXPECT_EQ (lane.midiNote, -1);
    EXPECT_EQ (lane.duckSrc, -1);
    EXPECT_TRUE (lane.duckOn);
    EXPECT_FLOAT_EQ (lane.humanizeOverride, -1.0f);
    EXPECT_EQ (lane.layerMix, (std::array<float, 3> { 1.0f, 0.0f, 0.0f }));
    EXPECT_EQ (lane.normGain, (std::array<float, 3> { 1.0f, 1.0f, 1.0f }));
    EXPECT_EQ (lane.traits, LaneTraits {});
    EXPECT_EQ (lane.traits.band, 1);
    EXPECT_EQ (lane.traits.pitchClass, -1);
    EXPECT_FALSE (lane.hand.on);
    EXPECT_FLOAT_EQ (lane.hand.a, 0.55f);
    EXPECT_FLOAT_EQ (lane.hand.b, 0.35f);
    EXPECT_EQ (lane.assist.index, -1);
    EXPECT_EQ (lane.assist.previousMix, (std::array<float, 3> { -1.0f, -1.0f, -1.0f }));
    EXPECT_TRUE (lane.sample.isEmpty());

    // The lane's rack starts unrecorded with eq, saturation and reverb on; a dress starts empty.
    EXPECT_EQ (lane.modules.insertedMask, -1);
    EXPECT_TRUE (lane.modules.eqOn && lane.modules.saturationOn && lane.modules.reverbOn);
    // A mask of 0 means a rack known to be empty, which differs from the lane's -1 for a rack that
    // was not recorded.
    EXPECT_EQ (lane.dress.modules.insertedMask, 0);
    // Running over module::count makes a newly added module id fall under the same check; the id
    // is printed on failure.
    for (int id = 0; id < module::count; ++id)
    {
        EXPECT_FALSE (moduleOnFlag (lane.dress.modules, id)) << id;
        EXPECT_EQ (moduleOnFlag (lane.modules, id), id == module::eq || id == module::saturation || id == module::reverb) << id;
    }
    EXPECT_FLOAT_EQ (lane.dress.modules.ageBits, lane.modules.ageBits);
    EXPECT_FLOAT_EQ (lane.dress.mix, 1.0f);
    for (auto seat : lane.modules.slots)
        EXPECT_EQ (seat, module::emptySeat);
}

TEST (SessionModelDefaults, TakeSessionUndoAndMaster)
{
    Take take;
    EXPECT_EQ (take.humanizeSeed, 0x9e3779b97f4a7c15ull);
    EXPECT_EQ (take.probSeed, 0x2545f4914f6cdd1dull);
    EXPECT_EQ (take.roll.variant, -1);
    // Until a name is set, displayName supplies its own text.
    EXPECT_EQ (take.displayName(), "TAKE 1");
    take.name = "NIGHT";
    EXPECT_EQ (take.displayName(), "NIGHT");

    SessionState s;
    // A default-constructed ValueTree has no type, so this shows that userKits starts as a valid
    // node that can take children.
    EXPECT_TRUE (s.userKits.hasType ("USER_KITS"));
    EXPECT_EQ (s.grooveName, "TAKE 1");
    EXPECT_EQ (s.grooveIndex, -1);
    EXPECT_FLOAT_EQ (s.uiScale, 1.5f);
    EXPECT_FALSE (s.copyImportedSamples);
    EXPECT_EQ (s.varyPercent, 25);
    EXPECT_EQ (s.padMap, (int) PadMap::gm);
    EXPECT_FLOAT_EQ (s.reverb.size, 0.62f);
    EXPECT_EQ (s.reverb.division, 4);
    EXPECT_TRUE (s.recipe.colour && s.recipe.tempoLock && s.recipe.autoDucking);

    UndoSnapshot u;
    EXPECT_FLOAT_EQ (u.bpm, 92.0f);
    EXPECT_EQ (u.currentTake, -1);
    EXPECT_EQ (maxUndoSteps, 64);

    MasterSettings m;
    EXPECT_TRUE (m.ageOn && m.glueOn && m.tapeOn && m.limiterOn);
    EXPECT_FALSE (m.reverbOn || m.masterMute || m.fxBypass);
    EXPECT_FLOAT_EQ (m.reverbMix, 0.18f);
    EXPECT_FLOAT_EQ (m.masterPan, 0.5f);
}

TEST (SessionModelCopy, CopiedLaneIsIndependent)
{
    const Lane original = laneWithHits();
    Lane copy = original;
    copy.steps[4][0].v = 0.1f;
    copy.steps[4].push_back (Hit {});
    copy.name = "CHANGED";
    EXPECT_FLOAT_EQ (original.steps[4][0].v, 0.9f);
    EXPECT_EQ (original.steps[4].size(), 2u);
    EXPECT_EQ (original.name, "SNARE");

    // Pages hold whole step lists, so the copy has to go through several nested vectors. Clearing
    // hits in q must leave the counts in p as they were.
    PatternModel p;
    p.lanes.push_back (original);
    p.pages[1].push_back (original.steps);
    PatternModel q = p;
    q.lanes[0].steps[127].clear();
    q.pages[1][0][4].clear();
    EXPECT_EQ (p.lanes[0].steps[127].size(), 1u);
    EXPECT_EQ (p.pages[1][0][4].size(), 2u);
}

TEST (SessionModelMove, MovedFromLaneIsEmptyAndSafe)
{
    Lane source = laneWithHits();
    // Move construction takes each step's vector and each text. The steps container still has its
    // 128 entries afterwards, each of them empty, so indexing into the source remains valid.
    Lane target = std::move (source);
    EXPECT_EQ (target.steps[4].size(), 2u);
    EXPECT_EQ (target.customName, "MY SNARE");

    // The source gives up its step lists and texts; using and destroying it stays safe.
    for (const auto& step : source.steps)
        EXPECT_TRUE (step.empty());
    EXPECT_TRUE (source.name.isEmpty());
    EXPECT_TRUE (source.customName.isEmpty());
    EXPECT_TRUE (source.sample.packId.isEmpty());
    EXPECT_TRUE (source.layerNames[1].isEmpty());
    EXPECT_TRUE (source.dress.sound.isEmpty());
    // Adding a hit and then assigning a full lane shows that the emptied source can be used again.
    source.steps[0].push_back (Hit {});
    source = laneWithHits();
    EXPECT_EQ (source.steps[4].size(), 2u);

    // Move assignment is a separate operation from the move construction above and needs its own
    // check.
    Lane assigned;
    assigned = std::move (target);
    EXPECT_EQ (assigned.steps[127].size(), 1u);
    for (const auto& step : target.steps)
        EXPECT_TRUE (step.empty());
}

TEST (SessionModelMove, MovedFromPatternGivesUpItsContainers)
{
    PatternModel p;
    p.lanes.push_back (laneWithHits());
    p.pages[2].push_back (p.lanes[0].steps);
    p.bars = 3;
    PatternModel q = std::move (p);
    EXPECT_EQ (q.lanes.size(), 1u);
    EXPECT_EQ (q.pages[2].size(), 1u);
    EXPECT_EQ (q.bars, 3);
    EXPECT_TRUE (p.lanes.empty());
    EXPECT_TRUE (p.pages[2].empty());
    EXPECT_EQ (p.bars, 3); // scalars are copied
}

TEST (SessionModelCopy, LaneDressAssignment)
{
    LaneDress a;
    a.sound = "crisp";
    a.modules.insertedMask = 5;
    a.eq.peakG[1] = 4.0f;
    a.mix = 0.5f;

    LaneDress copied;
    // The copy has to be checked before the move, because the move empties the sound text in a.
    copied = a;
    EXPECT_EQ (copied.sound, "crisp");
    EXPECT_EQ (copied.modules.insertedMask, 5);
    EXPECT_FLOAT_EQ (copied.eq.peakG[1], 4.0f);
    EXPECT_EQ (a.sound, "crisp");

    LaneDress moved;
    moved = std::move (a);
    EXPECT_EQ (moved.sound, "crisp");
    EXPECT_FLOAT_EQ (moved.mix, 0.5f);
    EXPECT_TRUE (a.sound.isEmpty());
}

TEST (LaneLayerShape, LayerAUsesTheLaneFields)
{
    Lane lane;
    LayerShape s;
    s.gainDb = -3.0f;
    s.start = 0.2f;
    s.end = 0.8f;
    s.attack = 0.1f;
    s.reverse = true;
    // Storing layer A's shape also writes its trim, attack and reverse into the lane's own fields.
    // The return value is the index of the layer that was written.
    EXPECT_EQ (lane.setLayerShape (0, s), 0);
    EXPECT_FLOAT_EQ (lane.trimStart, 0.2f);
    EXPECT_FLOAT_EQ (lane.trimEnd, 0.8f);
    EXPECT_FLOAT_EQ (lane.attack, 0.1f);
    EXPECT_TRUE (lane.reverse);

    // The lane fields win over layer A's stored shape; gain still comes from the shape.
    lane.trimEnd = 0.6f;
    const auto read = lane.layerShape (0);
    EXPECT_FLOAT_EQ (read.end, 0.6f);
    EXPECT_FLOAT_EQ (read.gainDb, -3.0f);

    // Layers above 2 mean 2, and never touch the lane fields.
    LayerShape c;
    c.start = 0.5f;
    EXPECT_EQ (lane.setLayerShape (7, c), 2);
    EXPECT_FLOAT_EQ (lane.shapes[2].start, 0.5f);
    EXPECT_FLOAT_EQ (lane.layerShape (9).start, 0.5f);
    // Still 0.2 from layer A, although layer 2 was given a start of 0.5.
    EXPECT_FLOAT_EQ (lane.trimStart, 0.2f);
}

TEST (SampleRefTest, EmptyRules)
{
    struct Case { const char* name; SampleRef ref; bool empty; };
    // The external flag decides which fields count. Without it both ids are needed and a path is
    // ignored; with it the path alone matters, so a full id pair without a path is still empty.
    const Case cases[] = {
        { "default", {}, true },
        { "library pair", { "p", "s", {}, false }, false },
        { "no sample id", { "p", "", {}, false }, true },
        { "no pack id", { "", "s", {}, false }, true },
        { "external with a path", { "", "", "/x/kick.wav", true }, false },
        { "external without a path", { "p", "s", "", true }, true },
        { "path but not external", { "", "", "/x/kick.wav", false }, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.ref.isEmpty(), c.empty);
    }
}
