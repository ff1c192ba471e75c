// The band's layer, ring and hit-response edits on a live processor: what each writes into the
// lane, the label its undo step takes, and the edits that must change nothing.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ui/sound/SoundEdits.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Each test gets a processor whose pattern holds the single lane "Snare", with a sample in layer A
// and four hits in step 0. The edits under test go through the target, while the tests read and
// prepare the lane directly.
class SoundLayerEdits : public ::testing::Test
{
protected:
    // Tests also call this midway to put the lane back. It replaces the lanes but leaves the undo
    // history alone, so a test that calls it again checks labels and not step counts.
    void SetUp() override
    {
        auto lane = makeLane (Role::snare);
        lane.name = "Snare";
        lane.sample = { "pack", "a", {}, false };
        // The numbers are layer masks: bit 0 is A, bit 1 is B, bit 2 is C. The four hits play A
        // alone, B alone, all three (1 + 2 + 4 = 7) and C alone.
        lane.steps[0] = { hitPlaying (1), hitPlaying (2), hitPlaying (7), hitPlaying (4) };
        fieldsOf (p).pattern.lanes = { lane };
        p.patternChanged();
    }
    static Hit hitPlaying (int layers)
    {
        Hit h;
        h.ly = (std::uint8_t) layers;
        return h;
    }
    // Writes the layers straight into the lane, so no undo step is made. A lives in the lane's own
    // sample, which puts B at index 0 of layerOn and layerRefs and C at index 1. layerMix counts
    // from A and has three entries.
    void withLayers (bool b, bool c)
    {
        auto& l = lane();
        l.layerOn = { b, c };
        l.layerRefs[0] = b ? SampleRef { "pack", "b", {}, false } : SampleRef {};
        l.layerRefs[1] = c ? SampleRef { "pack", "c", {}, false } : SampleRef {};
        l.layerMix = { 0.5f, b ? 0.3f : 0.0f, c ? 0.2f : 0.0f };
    }
    Lane& lane() { return fieldsOf (p).pattern.lanes[0]; }
    // Needs at least one step in the history, since the newest one is dereferenced.
    juce::String newestLabel() const { return fieldsOf (p).undoHistory.newest()->label; }
    std::vector<int> masks() { std::vector<int> m; for (const auto& h : lane().steps[0]) m.push_back (h.ly); return m; }

    // The order of these members matters: the data root exists before the processor starts and
    // outlives it, and the target and the edits refer to the member above them.
    test::TempDataRoot root;
    DuskerProcessor p;
    ProcessorEditTarget target { p };
    SoundEdits edits { target };
};
} // namespace

TEST_F (SoundLayerEdits, RemovingLayersKeepsWhatStillPlays)
{
    // The only layer: the lane is emptied and its hits stay.
    EXPECT_TRUE (edits.removeLayer (0, 0).committed);
    EXPECT_EQ (newestLabel(), "EMPTY SNARE");
    EXPECT_TRUE (lane().ns);
    EXPECT_TRUE (lane().sample.isEmpty());
    EXPECT_EQ (lane().layerMix[0], 0.0f);
    // Mask 1 stays although layer A is now empty, and so do the masks naming B and C.
    EXPECT_EQ (masks(), (std::vector<int> { 1, 2, 7, 4 }));
    EXPECT_FALSE (edits.removeLayer (0, 0).committed) << "an empty layer A is not removed again";

    // With B and C, removing A moves B into A and C into B; hits of A alone go.
    SetUp();
    withLayers (true, true);
    EXPECT_TRUE (edits.removeLayer (0, 0).committed);
    EXPECT_EQ (newestLabel(), "REMOVE LAYER A FROM SNARE");
    EXPECT_EQ (lane().sample.sampleId, "b");
    EXPECT_EQ (lane().layerRefs[0].sampleId, "c");
    EXPECT_TRUE (lane().layerOn[0]);
    EXPECT_FALSE (lane().layerOn[1]);
    EXPECT_EQ (lane().layerMix[2], 0.0f);
    // Every mask loses bit 0 and shifts down by one: 1 becomes 0 and its hit is deleted, 2 becomes
    // 1, 7 becomes 3 and 4 becomes 2.
    EXPECT_EQ (masks(), (std::vector<int> { 1, 3, 2 }));

    // Removing B deletes the hits that played only B; a hit of all three layers stays.
    SetUp();
    withLayers (true, true);
    EXPECT_TRUE (edits.removeLayer (0, 1).committed);
    EXPECT_EQ (newestLabel(), "REMOVE LAYER B FROM SNARE");
    EXPECT_FALSE (lane().layerOn[0]);
    // C does not move up when B goes, so mask 4 keeps its meaning. Mask 7 keeps the bit of the
    // removed layer; only the hit with mask 2 is deleted.
    EXPECT_EQ (masks(), (std::vector<int> { 1, 7, 4 }));
}

TEST_F (SoundLayerEdits, EditsOfAbsentLayersOrLanesChangeNothing)
{
    // Taken once for the whole table: no case may add a step, so the same count must hold after
    // each.
    const int steps = fieldsOf (p).undoHistory.undoCount();
    struct Case
    {
        const char* name;
        std::function<EditOutcome()> edit;
    };
    // These run on the lane as set up, with layer A alone. Layers count from 0, so 2 is C and 3 is
    // past the end; lane 4 is past a pattern of one lane; ring modes 1 and 2 are cut and fade, so
    // 3 is out of range.
    const Case cases[] = {
        { "mute a layer that is not there", [&] { return edits.muteLayer (0, 2); } },
        { "remove a layer that is not there", [&] { return edits.removeLayer (0, 1); } },
        { "a layer beyond C", [&] { return edits.muteLayer (0, 3); } },
        { "a lane beyond the loop", [&] { return edits.setBlend (4, 1.0f, 0.0f, 0.0f); } },
        { "a ring mode beyond fade", [&] { return edits.setRing (0, 3, 10.0f); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_FALSE (c.edit().committed);
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);
    }
}

TEST_F (SoundLayerEdits, RingRowsAndHitResponse)
{
    // Joins the text of all marked rows, so an empty string means none is marked and a second mark
    // would show up after a comma.
    auto current = [&] {
        juce::StringArray marked;
        for (const auto& row : SoundEdits::ringRows (lane()))
            if (row.current)
                marked.add (row.text);
        return marked.joinIntoString (",");
    };
    lane().retrig = 2;
    // A fade close to a row's time still marks that row: 40.3 counts as 40, but 42 is too far off
    // and marks nothing.
    lane().fadeMs = 40.3f;
    EXPECT_EQ (current(), "FADE 40 MS");
    lane().fadeMs = 42.0f;
    EXPECT_EQ (current(), "");

    // The time passed along with a cut is 0 and must be ignored, or it would overwrite the 42 ms.
    edits.setRing (0, 1, 0.0f);
    EXPECT_EQ (newestLabel(), "CUT SNARE");
    EXPECT_EQ (lane().retrig, 1);
    EXPECT_EQ (lane().fadeMs, 42.0f) << "cutting keeps the fade time";
    edits.setRing (0, 2, 80.0f);
    EXPECT_EQ (newestLabel(), "FADE SNARE");
    EXPECT_EQ (lane().fadeMs, 80.0f);

    withLayers (true, false);
    // One call toggles: the first mutes the layer, the same call again unmutes it.
    edits.muteLayer (0, 0);
    EXPECT_EQ (newestLabel(), "MUTE LAYER A");
    EXPECT_TRUE (lane().layerMute[0]);
    edits.muteLayer (0, 0);
    EXPECT_EQ (newestLabel(), "UNMUTE LAYER A");

    // Switching the response on names the edit and marks the lane; a change of shape does not.
    HandSettings h = lane().hand;
    h.on = ! h.on;
    // For a whole number, 1 - d never equals d, so the copy surely differs from the lane here.
    // setHand must leave the lane's own value in place.
    h.d = (std::uint8_t) (1 - lane().hand.d);
    const auto keptByte = lane().hand.d;
    edits.setHand (0, h);
    EXPECT_EQ (newestLabel(), h.on ? "MAKE SNARE ANSWER FORCE" : "PLAY SNARE FLAT");
    EXPECT_TRUE (lane().handTouched);
    EXPECT_EQ (lane().hand.d, keptByte);
    // Cleared by hand so that the next edit would be caught setting it again. The copy already
    // agrees with the lane on the switch, so only the shape changes.
    lane().handTouched = false;
    h.a = 0.9f;
    edits.setHand (0, h);
    EXPECT_EQ (lane().hand.a, 0.9f);
    EXPECT_FALSE (lane().handTouched);
    EXPECT_EQ (newestLabel(), "");
}

TEST_F (SoundLayerEdits, LayerMutesSurviveASavedSession)
{
    struct Case
    {
        const char* name;
        bool layerB;
        int muted;
    };
    const Case cases[] = { { "layer A of a one-layer lane", false, 0 }, { "layer B beside A", true, 1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        withLayers (c.layerB, false);
        // The first case leaves A muted. Without this reset the second case would save two mutes
        // and the comparison for layer 0 would fail.
        lane().layerMute = {};
        ASSERT_TRUE (edits.muteLayer (0, c.muted).committed);
        juce::MemoryBlock block;
        p.getStateInformation (block);
        // A fresh processor, so the mute can only have come out of the saved block.
        DuskerProcessor other;
        other.setStateInformation (block.getData(), (int) block.getSize());
        ASSERT_EQ (fieldsOf (other).pattern.lanes.size(), 1u);
        // Checks the unmuted layers too: a mute restored on the wrong layer fails twice.
        for (int k = 0; k < layerCount; ++k)
            EXPECT_EQ (fieldsOf (other).pattern.lanes[0].layerMute[(size_t) k], k == c.muted) << "layer " << k;
    }
}
