/*
 * Checks how buildEngineSnapshot turns the editable PatternModel into the EngineSnapshot the
 * engine plays from: values brought into range, switches resolved and gains worked out in advance.
 * A test edits the fixture's pattern, calls build and reads the lane it returns. Each build writes
 * into the same snapshot, so a reference from an earlier build shows the newer values.
 */
#include <gtest/gtest.h>
#include "core/LaneFactory.h"
#include "processor/SnapshotBuild.h"

using namespace dusker;

namespace
{
class SnapshotBuildTest : public ::testing::Test
{
protected:
    PatternModel pattern;
    std::unique_ptr<EngineSnapshot> snap = std::make_unique<EngineSnapshot>();

    // The reference points into the lanes vector, so adding another lane may leave it dangling;
    // finish editing one lane before adding the next.
    Lane& addLane (Role role = Role::kick)
    {
        pattern.lanes.push_back (makeLane (role));
        return pattern.lanes.back();
    }
    const EngineLane& build (int lane = 0)
    {
        buildEngineSnapshot (pattern, *snap, 0);
        return snap->lanes[(size_t) lane];
    }
};
} // namespace

TEST_F (SnapshotBuildTest, LengthLanesAndMultiplier)
{
    // One lane more than the snapshot takes, so the count below shows the cut at 12.
    for (int i = 0; i < 13; ++i)
        addLane();
    struct Case { int bars; double multiplier; int wantBars; double wantMultiplier; };
    // Bars are held to 1..4. A multiplier that is not one of the known steps becomes 1 and is not
    // rounded to the nearest: 3.0 and 0.3 both give 1.0.
    const Case cases[] = { { 0, 3.0, 1, 1.0 }, { -2, 0.3, 1, 1.0 }, { 7, 0.25, 4, 0.25 },
                           { 2, 0.5, 2, 0.5 }, { 3, 2.0, 3, 2.0 }, { 4, 4.0, 4, 4.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bars);
        pattern.bars = c.bars;
        pattern.timeMultiplier = c.multiplier;
        build();
        EXPECT_EQ (snap->laneCount, 12);
        EXPECT_EQ (snap->bars, c.wantBars);
        EXPECT_EQ (snap->timeMultiplier, c.wantMultiplier);
    }
}

TEST_F (SnapshotBuildTest, HitsAreClampedAndAtMostEightAStep)
{
    auto& lane = addLane();
    auto hit = [] (float gate, bool pinned)
    {
        Hit h;
        h.gate = gate;
        h.pinned = pinned;
        return h;
    };
    for (int i = 0; i < 10; ++i)
        lane.steps[0].push_back (hit (-1.0f, false));
    struct Case { float gate; bool pinned; float want; };
    // An unpinned gate is at least 0.06 and a pinned one at least 1/960, so 0.01 is raised in the
    // first case and kept in the second. 40 is cut to 16, while -1 passes through unchanged.
    const Case cases[] = { { 0.01f, false, 0.06f }, { 0.01f, true, 0.01f }, { -1.0f, false, -1.0f },
                           { 40.0f, false, 16.0f }, { 0.0001f, true, 1.0f / 960.0f } };
    for (size_t i = 0; i < std::size (cases); ++i)
        lane.steps[i + 1].push_back (hit (cases[i].gate, cases[i].pinned));
    // Each field is out of range in its own way. Offset, velocity, chance and feel index go to the
    // nearest limit, but an unknown condition becomes 0, the layer mask keeps its low three bits
    // (0xff gives 7) and an infinite pinned offset becomes 0.
    Hit wild;
    wild.t = 3.0f;
    wild.v = 2.0f;
    wild.p = -1.0f;
    wild.cond = 9;
    wild.ly = 0xff;
    wild.pinnedOffset = std::numeric_limits<float>::infinity();
    wild.feelIndex = 40;
    lane.steps[10].push_back (wild);
    lane.steps[16].push_back (Hit {}); // beyond one bar

    const auto& out = build();
    EXPECT_EQ (out.steps[0].count, 8);
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_NEAR (out.steps[i + 1].hits[0].gate, cases[i].want, 1e-6);
    }
    const auto& w = out.steps[10].hits[0];
    EXPECT_EQ (w.offset, 1.0f);
    EXPECT_EQ (w.velocity, 1.0f);
    EXPECT_EQ (w.chance, 0.0f);
    EXPECT_EQ (w.cond, 0);
    EXPECT_EQ (w.layerMask, 7);
    EXPECT_EQ (w.pinnedOffset, 0.0f);
    EXPECT_EQ (w.feelIndex, 7);
    EXPECT_EQ (out.steps[16].count, 0);
}

TEST_F (SnapshotBuildTest, LayersLevelsAndPan)
{
    auto& lane = addLane();
    lane.ns = false;
    lane.layerOn = { true, false };
    // With the three mixes at zero and ns off, the weight is shared evenly by the two shapes, 0.5
    // each, although the second layer is switched off.
    lane.layerMix = { 0.0f, 0.0f, 0.0f };
    lane.level = -6.0f;
    lane.shapes[1].gainDb = 6.0f;
    lane.pan = 1.0f;
    const auto& out = build();
    EXPECT_FLOAT_EQ (out.layerWeight[0], 0.5f);
    EXPECT_FLOAT_EQ (out.layerWeight[1], 0.5f);
    EXPECT_FLOAT_EQ (out.layerWeight[2], 0.0f);
    // The lane's -6 dB and the shape's +6 dB cancel out, leaving a gain of 1.
    EXPECT_NEAR (out.layers[1].gain, 1.0f, 1e-5);
    EXPECT_NEAR (out.panLeft, 0.0f, 1e-6);
    // Unity at the centre means that a lane panned hard to one side reaches the square root of 2
    // there.
    EXPECT_NEAR (out.panRight, std::sqrt (2.0f), 1e-6);
    EXPECT_NEAR (out.layers[0].panLeft, 1.0f, 1e-6); // centre is unity

    // A level this low counts as silence, so the gains are exactly 0 and not merely tiny.
    lane.level = -100.0f;
    const auto& silent = build();
    EXPECT_TRUE (silent.levelSilent);
    for (const auto& layer : silent.layers)
        EXPECT_EQ (layer.gain, 0.0f);
}

TEST_F (SnapshotBuildTest, DuckSourcesAndFades)
{
    for (int i = 0; i < 3; ++i)
        addLane();
    struct Case { const char* name; bool on; int src; int want; };
    const Case cases[] = { { "itself", true, 1, -1 }, { "beyond the lanes", true, 5, -1 },
                           { "ducking off", false, 0, -1 }, { "another lane", true, 0, 0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        pattern.lanes[1].duckOn = c.on;
        pattern.lanes[1].duckSrc = c.src;
        EXPECT_EQ (build (1).duckSrc, c.want);
    }

    struct Fade { std::uint8_t retrig; float ms; float want; };
    // With retrig 2 the fade follows fadeMs within 2..400 ms, so 1 ms becomes 0.002 s and 1000 ms
    // becomes 0.4 s. With retrig 1 fadeMs is ignored and the fade is 1.5 ms.
    for (const auto& f : { Fade { 2, 1.0f, 0.002f }, Fade { 2, 1000.0f, 0.4f }, Fade { 1, 100.0f, 0.0015f } })
    {
        pattern.lanes[0].retrig = f.retrig;
        pattern.lanes[0].fadeMs = f.ms;
        EXPECT_FLOAT_EQ (build().fadeSeconds, f.want);
    }
}

TEST_F (SnapshotBuildTest, AmbianceLanesArePinnedAndIgnoreFeel)
{
    auto& lane = addLane (Role::ambiance);
    Hit h;
    // The hit itself is not marked as pinned; the build pins it because of the lane's role, and
    // brings the offset of 3 back to 0.
    h.pinnedOffset = 3.0f;
    lane.steps[0].push_back (h);
    const auto& out = build();
    EXPECT_TRUE (out.steps[0].hits[0].pinned);
    EXPECT_FALSE (out.steps[0].hits[0].followsFeel);
    EXPECT_EQ (out.steps[0].hits[0].pinnedOffset, 0.0f);
    EXPECT_FLOAT_EQ (out.fadeSeconds, 0.06f);
    EXPECT_FALSE (out.handOn);
    EXPECT_EQ (out.humTime, 0.0f);
    EXPECT_EQ (out.humanizeOverride, 0.0f);
}

TEST_F (SnapshotBuildTest, EffectsOffKeepsTheReverbSend)
{
    auto& lane = addLane();
    lane.reverb = 0.4f;
    lane.fxOff = true;
    lane.modules.insertedMask = 3;
    const auto& out = build();
    EXPECT_FLOAT_EQ (out.reverbSend, 0.4f);
    EXPECT_EQ (out.modules.insertedMask, 0);
    EXPECT_FALSE (out.modules.eqOn);
    EXPECT_EQ (out.modules.slots[0], module::emptySeat);

    pattern.master.fxOff = true;
    build();
    EXPECT_EQ (snap->masterModules.insertedMask, 0);
    EXPECT_EQ (snap->masterDress.modules.insertedMask, 0);
}

TEST_F (SnapshotBuildTest, DressPlaysOnlyWithTheSoundModuleOn)
{
    LaneDress dress;
    dress.modules.insertedMask = (1 << module::sound) | (1 << module::eq);
    dress.modules.eqOn = true;
    dress.modules.soundOn = true;
    dress.modules.satTone = 3.0f;
    dress.eq.cutLo = 2.0f;
    dress.reverb = 0.5f; // reverb module off: no send

    // Without the second argument set, nothing of the dress remains. With it set, the sound
    // module's own bit is dropped, so the eq bit alone is left, and the values above 1 are cut to
    // 1.
    EXPECT_EQ (effectiveDress (dress, false).modules.insertedMask, 0);
    const auto out = effectiveDress (dress, true);
    EXPECT_EQ (out.modules.insertedMask, 1 << module::eq);
    EXPECT_FALSE (out.modules.soundOn);
    EXPECT_EQ (out.modules.satTone, 1.0f);
    EXPECT_EQ (out.eq.cutLo, 1.0f);
    EXPECT_EQ (out.reverb, 0.0f);

    LaneDress idle;
    EXPECT_EQ (effectiveDress (idle, true).mix, 1.0f);
    EXPECT_EQ (effectiveDress (idle, true).modules.insertedMask, 0);
}

TEST_F (SnapshotBuildTest, PadMapNotesAndVariations)
{
    addLane (Role::kick);
    // Notes set on a lane are reserved before the others are dealt out; otherwise two lanes would
    // answer to 36.
    addLane (Role::kick).midiNote = 36; // learned: keeps 36, so the first kick moves up
    addLane (Role::snare).midiNote = -2;
    build();
    EXPECT_EQ (snap->lanes[0].midiNote, 37);
    EXPECT_EQ (snap->lanes[1].midiNote, 36);
    EXPECT_EQ (snap->lanes[2].midiNote, -1);
    EXPECT_TRUE (snap->variationReady[0]);
    EXPECT_FALSE (snap->variationReady[1]);
}
