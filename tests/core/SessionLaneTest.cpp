/*
 * Checks how lanes and hits become juce::ValueTree nodes and how they are read back, pinning
 * limits and fallbacks to exact numbers. Writer tests fill a Lane or Hit and look at the node's
 * properties; reader tests build nodes by hand and pass them through readNote, readLaneOf or
 * readAccepted. The two largest tests are tables whose rows pair properties with a lambda of
 * expectations. The tests share no state.
 */
#include <gtest/gtest.h>
#include "SessionTrees.h"
#include "TempFolder.h"
#include "core/LaneTree.h"
#include "core/SessionIds.h"
#include "core/StepTree.h"
#include "core/LaneFactory.h"

using namespace dusker;
using namespace dusker::testsupport;

TEST (SessionLaneWrite, OptionalKeysFollowTheirConditions)
{
    // A closed hat starts with choke 1, for which retrig 1 is the value a reader assumes, so
    // writeLane leaves the key out.
    auto lane = makeLane (Role::closedHat);
    lane.retrig = 1;
    auto node = writeLane (lane, 0.0f, "pk");
    EXPECT_FALSE (node.hasProperty (ids::retrig)); // choke 1, retrig 1
    EXPECT_FALSE (node.hasProperty (ids::fadeMs));
    EXPECT_FALSE (node.hasProperty (ids::packId));
    EXPECT_FALSE (node.hasProperty (ids::traits));
    EXPECT_TRUE (node.hasProperty (ids::hand));

    // Without a choke the assumed retrig is 0, so the unchanged 1 must now be stored or reading
    // would lose it.
    lane.choke = 0;
    // The third argument of writeLane is the root's pack id; a sample from that pack can omit its
    // own because reading falls back to the root.
    lane.sample.packId = "pk";
    node = writeLane (lane, 0.0f, "pk");
    EXPECT_EQ ((int) node[ids::retrig], 1);
    EXPECT_FALSE (node.hasProperty (ids::packId)); // same as the root's pack

    // The cast makes a value that matches no role. It is written as empty text, and readLane then
    // returns an empty optional instead of picking a default role.
    lane.role = static_cast<Role> (14);
    node = writeLane (lane, 0.0f, "pk");
    EXPECT_EQ (node[ids::role].toString(), "");
    EXPECT_FALSE (readLane (node, "pk").has_value());

    // Writing holds nudgeMs to 0 to 100, so 250 is stored as 100 and -5 as 0.
    lane.nudgeMs = 250.0f;
    EXPECT_EQ ((double) writeLane (lane, 0.0f, {})[ids::nudgeMs], 100.0);
    lane.nudgeMs = -5.0f;
    EXPECT_EQ ((double) writeLane (lane, 0.0f, {})[ids::nudgeMs], 0.0);
}

TEST (SessionHits, GateAndLayerRules)
{
    Hit whole;
    auto note = writeNote (whole);
    EXPECT_EQ ((double) note[ids::d], 1.0);
    EXPECT_FALSE (note.hasProperty (ids::g));
    EXPECT_EQ (readNote (note).gate, -1.0f);

    Hit long_;
    // d stops at 1.0, so a gate above one step needs g to carry its length: 2.5 gives d 1.0 and g
    // 2.5.
    long_.gate = 2.5f;
    note = writeNote (long_);
    EXPECT_EQ ((double) note[ids::d], 1.0);
    EXPECT_EQ ((double) note[ids::g], 2.5);

    struct Case
    {
        const char* name;
        Properties props;
        std::function<void (const Hit&)> check;
    };
    // Gates are held to 0.06 to 16, so 0.01 becomes 0.06 and 40 becomes 16. A pinnedOffset, even
    // 0, marks the hit as pinned and lowers the floor to 1/960, which lets 0.01 through. Without g
    // the gate comes from d, where 0.9995 already counts as whole and gives -1.
    const Case cases[] = {
        { "g 0.01", { { "g", 0.01 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, 0.06f); } },
        { "g 0.01 pinned", { { "g", 0.01 }, { "pinnedOffset", 0 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, 0.01f); EXPECT_TRUE (h.pinned); } },
        { "g 0 pinned", { { "g", 0 }, { "pinnedOffset", 0 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, 1.0f / 960.0f); } },
        { "g 40", { { "g", 40 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, 16.0f); } },
        { "d 0.5", { { "d", 0.5 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, 0.5f); } },
        { "d 0.9995", { { "d", 0.9995 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, -1.0f); } },
        { "d 0.01", { { "d", 0.01 } }, [] (const Hit& h) { EXPECT_EQ (h.gate, 0.06f); } },
        { "no length", {}, [] (const Hit& h) { EXPECT_EQ (h.gate, -1.0f); EXPECT_EQ (h.v, 0.75f); EXPECT_TRUE (h.followsFeel); } },
        { "ly 0", { { "ly", 0 } }, [] (const Hit& h) { EXPECT_EQ (h.ly, 1); } },
        { "ly -3", { { "ly", -3 } }, [] (const Hit& h) { EXPECT_EQ (h.ly, 1); } },
        { "ly 12", { { "ly", 12 } }, [] (const Hit& h) { EXPECT_EQ (h.ly, 7); } },
        { "ly 6", { { "ly", "6" } }, [] (const Hit& h) { EXPECT_EQ (h.ly, 6); } },
        { "feelIndex -9", { { "feelIndex", -9 } }, [] (const Hit& h) { EXPECT_EQ (h.feelIndex, -1); } },
        { "feelIndex 12", { { "feelIndex", 12 } }, [] (const Hit& h) { EXPECT_EQ (h.feelIndex, 7); } },
        { "t and v clamped", { { "t", 1.5 }, { "v", -1 }, { "p", 4 }, { "cond", 30 } },
          [] (const Hit& h) { EXPECT_EQ (h.t, 1.0f); EXPECT_EQ (h.v, 0.0f); EXPECT_EQ (h.p, 1.0f); EXPECT_EQ (h.cond, 7); } },
        { "pinnedOffset clamped", { { "pinnedOffset", -40 } }, [] (const Hit& h) { EXPECT_EQ (h.pinnedOffset, -16.0f); } },
        { "followsFeel text false", { { "followsFeel", "false" } }, [] (const Hit& h) { EXPECT_FALSE (h.followsFeel); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.check (readNote (node ("NOTE", c.props)));
    }
}

TEST (SessionHits, StepsWithBadIndexesAreSkippedAndHitsAppend)
{
    auto lane = laneNode ("kick");
    // Indexes -1 and 128 lie just outside the 128 steps. The repeated 5 gives two STEP nodes for
    // one step, whose hits must add up and not replace each other.
    for (const auto& index : { juce::var (-1), juce::var (128), juce::var ("x"), juce::var (5), juce::var (5) })
    {
        auto step = node ("STEP", { { "index", index } });
        step.appendChild (node ("NOTE", { { "v", 0.5 } }), nullptr);
        step.appendChild (node ("OTHER"), nullptr);
        lane.appendChild (step, nullptr);
    }
    const auto read = readLaneOf (lane);
    EXPECT_EQ (read.steps[5].size(), 2u);
    // A single hit also shows that -1 was dropped and not clamped to 0.
    EXPECT_EQ (read.steps[0].size(), 1u); // "x" reads as step 0
    // An empty last step shows that 128 was not clamped to 127.
    EXPECT_TRUE (read.steps[127].empty());
}

TEST (SessionLaneRead, PropertyRules)
{
    struct Case
    {
        const char* name;
        Properties props;
        std::function<void (const Lane&)> check;
    };
    // Trimming must come before the cut at 48 characters; cutting first would keep the three
    // leading spaces and leave 45 letters.
    const juce::String longName = "   " + juce::String::repeatedString ("n", 60) + "  ";
    // When layerMix is absent, audible layers share it evenly: with B muted, A and C get 0.5 each,
    // and a lone audible B gets 1. A given mix is clamped part by part, so 0.2 9 -1 becomes 0.2,
    // 1, 0. A layer named in layerOn stays off if its id is empty.
    const Case cases[] = {
        { "defaults", {}, [] (const Lane& l) {
              EXPECT_EQ (l.name, "KICK"); EXPECT_EQ (l.choke, 0); EXPECT_EQ (l.retrig, 0); EXPECT_EQ (l.level, -6.0f);
              EXPECT_EQ (l.sample.packId, "root"); EXPECT_FALSE (l.hasBand); EXPECT_FALSE (l.hand.on); } },
        { "custom name trimmed and cut", { { "customName", longName } },
          [] (const Lane& l) { EXPECT_EQ (l.customName, juce::String::repeatedString ("n", 48)); } },
        { "layerMix shared out", { { "layerOn", "BC" }, { "layerBId", "b" }, { "layerCId", "c" }, { "layerMute", "B" } },
          [] (const Lane& l) { EXPECT_EQ (l.layerMix, (std::array<float, 3> { 0.5f, 0.0f, 0.5f })); } },
        { "layerMix one audible", { { "layerOn", "B" }, { "layerBId", "b" }, { "ns", true } },
          [] (const Lane& l) { EXPECT_EQ (l.layerMix, (std::array<float, 3> { 0.0f, 1.0f, 0.0f })); } },
        { "layerMix given", { { "layerMix", "0.2 9 -1" } },
          [] (const Lane& l) { EXPECT_EQ (l.layerMix, (std::array<float, 3> { 0.2f, 1.0f, 0.0f })); } },
        { "layer C without id is off", { { "layerOn", "BC" }, { "layerBId", "b" }, { "layerCId", "" } },
          [] (const Lane& l) { EXPECT_TRUE (l.layerOn[0]); EXPECT_FALSE (l.layerOn[1]); EXPECT_EQ (l.layerRefs[0].packId, "root"); } },
        { "device path layer A", { { "externalPath", "//./x.wav" }, { "sampleId", "s" } },
          [] (const Lane& l) { EXPECT_TRUE (l.ns); EXPECT_TRUE (l.sample.isEmpty()); } },
        { "traits with four parts", { { "traits", "kick|0|3|-1" } }, [] (const Lane& l) { EXPECT_EQ (l.traits, LaneTraits()); } },
        { "traits with unknown kind", { { "traits", "bass|9|5000|40|9" } }, [] (const Lane& l) {
              // An unknown kind does not reject the text; the numbers are still clamped, 9 to 3,
              // 5000 to 4096, 40 to 11 and 9 to 7. With four parts the whole value falls back to
              // the defaults.
              EXPECT_EQ (l.traits.kind, SoundKind::unknown); EXPECT_EQ (l.traits.band, 3); EXPECT_EQ (l.traits.decay, 4096);
              EXPECT_EQ (l.traits.pitchClass, 11); EXPECT_EQ (l.traits.flags, 7); } },
        { "traits read", { { "traits", "kick|0|3|-1|0" } }, [] (const Lane& l) {
              EXPECT_EQ (l.traits.kind, SoundKind::kick); EXPECT_EQ (l.traits.band, 0); EXPECT_EQ (l.traits.decay, 3); } },
        { "band present sets hasBand", { { "band", "ff" } }, [] (const Lane& l) { EXPECT_TRUE (l.hasBand); EXPECT_EQ (l.band, 255u); } },
        { "hand with three parts", { { "hand", " 2  0.5 -1 " } }, [] (const Lane& l) {
              // Runs of spaces are skipped here, so three numbers are found and the missing fourth
              // reads as 0. Two numbers are too few and leave hand off.
              EXPECT_TRUE (l.hand.on); EXPECT_EQ (l.hand.a, 1.0f); EXPECT_EQ (l.hand.b, 0.5f); EXPECT_EQ (l.hand.c, 0.0f);
              EXPECT_EQ (l.hand.d, 0); } },
        { "hand with two parts", { { "hand", "0.1 0.2" } }, [] (const Lane& l) { EXPECT_FALSE (l.hand.on); } },
        { "layer eq double space", { { "layerAEq", "0.5  1 9 0.3 20 2 0.3 -20 99" } }, [] (const Lane& l) {
              // Unlike hand, a double space counts as an empty part that reads as 0, which makes
              // cutHi 0 and gives ten parts. Nine parts, as in the layerBEq row, are rejected.
              const auto& eq = l.layerEq[0];
              EXPECT_EQ (eq.cutLo, 0.5f); EXPECT_EQ (eq.cutHi, 0.0f); EXPECT_EQ (eq.cutLoSlope, 1); EXPECT_EQ (eq.cutHiSlope, 3);
              EXPECT_EQ (eq.peakF[0], 0.3f); EXPECT_EQ (eq.peakG[0], 12.0f); EXPECT_EQ (eq.peakQ[0], 2.0f);
              EXPECT_EQ (eq.peakG[1], -12.0f); EXPECT_EQ (eq.peakQ[1], 8.0f); } },
        { "layer eq too short", { { "layerBEq", "0.5 0.5 1 1 0.5 3 1 0.5 3" } }, [] (const Lane& l) { EXPECT_EQ (l.layerEq[1].cutLo, 0.0f); } },
        { "layer B shape", { { "layerBShape", "-40 20 3 0.7 0.2 2 -1 0.5 0.5 1 99" } }, [] (const Lane& l) {
              const auto& s = l.shapes[1];
              EXPECT_EQ (s.gainDb, -24.0f); EXPECT_EQ (s.pitch, 12.0f); EXPECT_EQ (s.pan, 1.0f); EXPECT_EQ (s.start, 0.7f);
              // The given end, 0.2, lies before the start, 0.7, so it is moved just past the start
              // and the range keeps a length above zero.
              EXPECT_EQ (s.end, 0.7f + 0.0000001f); EXPECT_EQ (s.attack, 1.0f); EXPECT_EQ (s.release, 0.0f);
              EXPECT_TRUE (s.reverse); EXPECT_EQ (s.fine, 50.0f); } },
        { "layer C shape without fine", { { "layerCShape", "0 0 0 0 1 0 0 0.5 0.5 0" } }, [] (const Lane& l) { EXPECT_EQ (l.shapes[2].fine, 0.0f); } },
        { "layer A shape", { { "layerAShape", "3 -2 0.5 -70" } }, [] (const Lane& l) {
              EXPECT_EQ (l.shapes[0].gainDb, 3.0f); EXPECT_EQ (l.shapes[0].fine, -50.0f); } },
        { "legacy decay", { { "decay", 0.25 } }, [] (const Lane& l) { EXPECT_EQ (l.release, 0.75f); } },
        { "legacy decay below release", { { "decay", 0.25 }, { "release", 0.1 } }, [] (const Lane& l) { EXPECT_EQ (l.release, 0.1f); } },
        { "legacy filter", { { "filter", 0.5 }, { "filterFreq", 0.5 } }, [] (const Lane& l) {
              // The old filter keys become the first peak. Its frequency is a logarithmic position
              // between 30 and 16000 (30 * 533.3333), so 70 lands near 0.135.
              EXPECT_NEAR (l.eq.peakF[0], std::log (70.0 / 30.0) / std::log (533.3333), 1e-6);
              EXPECT_EQ (l.eq.peakG[0], 1.75f); EXPECT_EQ (l.eq.peakQ[0], 0.7f); } },
        { "legacy filter under peakG1", { { "filter", 0.5 }, { "peakG1", 2 } }, [] (const Lane& l) { EXPECT_EQ (l.eq.peakG[0], 2.0f); } },
        { "duck release", { { "duckRel", 0.001 }, { "duckAtk", 5 } }, [] (const Lane& l) { EXPECT_EQ (l.duckRel, 0.02f); EXPECT_EQ (l.duckAtk, 0.12f); } },
        { "duck release zero", { { "duckRel", -1 } }, [] (const Lane& l) { EXPECT_EQ (l.duckRel, 0.0f); } },
        { "master trim end below start", { { "masterTrimStart", 0.6 }, { "masterTrimEnd", 0.2 } },
          [] (const Lane& l) { EXPECT_EQ (l.masterTrimEnd, 0.6f); } },
        { "retrig default follows choke", { { "choke", 2 } }, [] (const Lane& l) { EXPECT_EQ (l.retrig, 1); } },
        { "fadeMs clamped", { { "fadeMs", 1 } }, [] (const Lane& l) { EXPECT_EQ (l.fadeMs, 2.0f); } },
        { "norm letters", { { "norm", "CxA" } }, [] (const Lane& l) { EXPECT_EQ (l.norm, (std::array<bool, 3> { true, false, true })); } },
    };
    // Some rows link two values. A decay of 0.25 becomes release 0.75 unless release is present. A
    // small positive duckRel is lifted to 0.02, while a negative one becomes 0. A masterTrimEnd of
    // 0.2 is raised to the start, 0.6.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.check (readLaneOf (laneNode ("kick", c.props), { { "packId", "root" } }));
    }

    // An open hat brings its own choke default of 1, and retrig follows it with neither key
    // present.
    auto hats = readLaneOf (laneNode ("openHat"));
    EXPECT_EQ (hats.choke, 1);
    EXPECT_EQ (hats.retrig, 1);
}

TEST (SessionLaneRead, MatchesAreReadInOrderAndBadLayersSkipped)
{
    auto lane = laneNode ("kick");
    // Layer 3 is out of range. The next entry has no layer at all; reading that as 0 would put its
    // kind into matches[0].
    lane.appendChild (node ("MATCH", { { "layer", 3 }, { "kind", "bad" } }), nullptr);
    lane.appendChild (node ("MATCH", { { "kind", "nolayer" } }), nullptr);
    lane.appendChild (node ("MATCH", { { "layer", 1 }, { "kind", "first" }, { "print", "1 2 3 4 5 6 7" } }), nullptr);
    // A second entry for layer 1 replaces the first as a whole, so the first one's kind must not
    // survive.
    lane.appendChild (node ("MATCH", { { "layer", 1 }, { "name", "second" }, { "print", "1 2 3 4 5 6 7 8" },
                                       { "pack", "p" }, { "sample", "s" }, { "own", true } }),
                      nullptr);
    const auto read = readLaneOf (lane);
    EXPECT_TRUE (read.matches[0].kind.isEmpty());
    const auto& m = read.matches[1];
    EXPECT_EQ (m.kind, "");
    EXPECT_EQ (m.name, "second");
    EXPECT_TRUE (m.hasPrint);
    EXPECT_EQ (m.print[7], 8.0f);
    EXPECT_TRUE (m.own);
    EXPECT_EQ (m.ref, (SampleRef { "p", "s", {}, false }));
}

TEST (SessionLaneRead, DuckEntriesFollowTheLanesRead)
{
    // The bass lane is dropped on reading, and duck entries are indexed by the lanes that remain:
    // kick is 0 and snare is 1. Indexing by tree child would put 0.9 at entry 0.
    const auto session = readAccepted (sessionTree ({ laneNode ("bass", { { "duck", 0.9 } }), laneNode ("kick", { { "duck", 0.5 } }),
                                                      laneNode ("snare", { { "duck", "0.25" } }) }));
    EXPECT_EQ (session.duck[0], 0.5f);
    EXPECT_EQ (session.duck[1], 0.25f);
    EXPECT_EQ (session.duck[2], 0.0f);
}
