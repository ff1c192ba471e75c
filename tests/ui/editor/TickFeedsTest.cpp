// The tick's feeds that rest while nothing changes: the sound band, the feel dials and their lane
// caption are read again only when what they show from moved, and they still follow every kind
// of change: a live drag, an undo the processor applies, an opened session, the host.
#include "EditorRig.h"
#include "processor/ParameterLayout.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct FeedRig
{
    FeedRig()
    {
        EXPECT_TRUE (rig.loadFirstKit());
        rig.settle();
    }

    Lane& lane() { return fieldsOf (rig.p()).pattern.lanes[(size_t) rig.ed().patternSection().selectedLaneNow()]; }
    float shownTrim() { return rig.ed().soundSection().soundBandView().shownTrimStart(); }
    float laneTrim()
    {
        const int layer = rig.ed().soundSection().soundBandView().shownLayer();
        return layer < 0 ? lane().masterTrimStart : lane().layerShape (layer).start;
    }
    void setTrim (float start)
    {
        const int layer = rig.ed().soundSection().soundBandView().shownLayer();
        if (layer < 0)
        {
            lane().masterTrimStart = start;
            return;
        }
        auto shape = lane().layerShape (layer);
        shape.start = start;
        lane().setLayerShape (layer, shape);
    }
    std::uint64_t feeds() { return rig.ed().tickState().soundBandFeeds; }

    test::EditorRig rig;
};
} // namespace

TEST (TickFeeds, TheSoundBandRestsWhileNothingChangesAndFollowsEveryKindOfChange)
{
    FeedRig r;
    auto& p = r.rig.p();
    const auto rested = r.feeds();
    for (int i = 0; i < 30; ++i)
        r.rig.tick();
    EXPECT_EQ (r.feeds(), rested) << "nothing changed: the band is not read again";

    juce::MemoryBlock before;
    p.getStateInformation (before);
    const float original = r.laneTrim();

    // A live drag: the processor commits each move while the gesture is held.
    p.setEditGesture (true);
    for (const float trim : { 0.1f, 0.2f, 0.3f })
    {
        SCOPED_TRACE (trim);
        r.setTrim (trim);
        p.patternChanged();
        r.rig.tick();
        EXPECT_FLOAT_EQ (r.shownTrim(), trim);
    }
    p.setEditGesture (false);

    // An undo the processor applies by itself: it raises no edit count.
    const auto edits = fieldsOf (p).editCount;
    p.undo();
    EXPECT_EQ (fieldsOf (p).editCount, edits);
    r.rig.tick();
    EXPECT_FLOAT_EQ (r.shownTrim(), r.laneTrim());
    EXPECT_LT (r.shownTrim(), 0.3f);

    // An opened session brings the first trim back.
    p.setStateInformation (before.getData(), (int) before.getSize());
    r.rig.tick();
    EXPECT_FLOAT_EQ (r.laneTrim(), original);
    EXPECT_FLOAT_EQ (r.shownTrim(), original);
}

TEST (TickFeeds, TheModelRevisionMovesOnEveryKindOfChange)
{
    FeedRig r;
    auto& p = r.rig.p();
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    juce::MemoryBlock state;
    p.getStateInformation (state);
    const std::vector<Case> cases {
        { "a commit", [&] { r.setTrim (0.2f); p.patternChanged(); } },
        { "a step that only pushes an undo step", [&] { p.pushUndoStep(); } },
        { "an undo", [&] { p.undo(); } },
        { "a redo", [&] { p.redo(); } },
        { "an opened session", [&] { p.setStateInformation (state.getData(), (int) state.getSize()); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto revision = fieldsOf (p).modelRevision;
        c.change();
        EXPECT_GT (fieldsOf (p).modelRevision, revision);
    }
}

TEST (TickFeeds, TheFeelDialsCaptionIsMadeOnlyWhenItsLanesOrTheModelChange)
{
    FeedRig r;
    auto& p = r.rig.p();
    auto& ed = r.rig.ed();
    ed.patternSection().sequencerPanelComponent().setSelectedLane (0); // the dials now speak for that lane
    r.rig.tick();
    const auto made = ed.tickState().feelLabelsMade;
    for (int i = 0; i < 30; ++i)
        r.rig.tick();
    EXPECT_EQ (ed.tickState().feelLabelsMade, made);

    // A rename the processor undoes: the caption follows both ways.
    const auto caption = ed.chromeSection().topBarComponent().state.selectedLanesLabel;
    ASSERT_TRUE (caption.isNotEmpty());
    r.lane().name = "WOBBLE";
    p.pushUndoStep();
    r.rig.tick();
    EXPECT_EQ (ed.chromeSection().topBarComponent().state.selectedLanesLabel, "WOBBLE");
    p.undo();
    r.rig.tick();
    EXPECT_EQ (ed.chromeSection().topBarComponent().state.selectedLanesLabel, caption);
}

// The feel dials are read again only when the selection, the model, the loop's feel or the
// shown lane's own feel moved, and they follow each: the host moving a parameter, a live drag
// that has not committed yet, an undo, an opened session, a selection of several lanes.
TEST (TickFeeds, TheFeelDialsRestWhileNothingChangesAndFollowEveryKindOfChange)
{
    FeedRig r;
    auto& p = r.rig.p();
    auto& ed = r.rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    const auto& dials = ed.chromeSection().topBarComponent().state;
    auto* swing = fieldsOf (p).parameters.getParameter (paramid::swing);
    auto* humanize = fieldsOf (p).parameters.getParameter (paramid::humanize);
    ASSERT_TRUE (swing != nullptr && humanize != nullptr);
    const auto laneOf = [&p] (int i) -> Lane& { return fieldsOf (p).pattern.lanes[(size_t) i]; };
    const auto global = [&p] (const char* id) { return fieldsOf (p).parameters.getRawParameterValue (id)->load(); };
    ASSERT_GE (fieldsOf (p).pattern.lanes.size(), 3u);

    panel.setSelectedLane (0);
    r.rig.tick();
    const auto reads = ed.tickState().feelDialReads;
    for (int i = 0; i < 30; ++i)
        r.rig.tick();
    EXPECT_EQ (ed.tickState().feelDialReads, reads) << "nothing changed: the dials are not read again";

    juce::MemoryBlock before;
    p.getStateInformation (before);
    const float firstSwing = dials.swing;

    struct Case
    {
        const char* name;
        std::function<void()> change;
        std::function<float()> swing, loose;
    };
    const auto laneSwing = [&] (int i) { return [&, i] { return juce::jlimit (0.0f, 1.0f, global (paramid::swing) + laneOf (i).swingOff); }; };
    const auto laneLoose = [&] (int i)
    {
        return [&, i]
        {
            const auto& l = laneOf (i);
            return juce::jlimit (0.0f, 1.0f, l.humanizeOverride >= 0.0f ? l.humanizeOverride : global (paramid::humanize) * l.humTime);
        };
    };
    const std::vector<Case> cases {
        { "the host moves swing", [&] { swing->setValueNotifyingHost (0.8f); }, laneSwing (0), laneLoose (0) },
        { "the host moves humanize", [&] { humanize->setValueNotifyingHost (0.6f); }, laneSwing (0), laneLoose (0) },
        { "a live drag of the lane's swing", [&] { laneOf (0).swingOff = -0.25f; }, laneSwing (0), laneLoose (0) },
        { "a live drag of the lane's looseness", [&] { laneOf (0).humanizeOverride = 0.15f; }, laneSwing (0), laneLoose (0) },
        { "a commit", [&] { laneOf (0).swingOff = 0.1f; p.patternChanged(); }, laneSwing (0), laneLoose (0) },
        { "an undo", [&] { p.undo(); }, laneSwing (0), laneLoose (0) },
        { "two lanes, the last clicked shown",
          [&] { panel.clickLane (1, {}); panel.clickLane (2, juce::ModifierKeys::commandModifier); }, laneSwing (2), laneLoose (2) },
        { "a live drag on the shown one of them", [&] { laneOf (2).swingOff = 0.35f; }, laneSwing (2), laneLoose (2) },
        { "no lane: the loop's own feel", [&] { panel.clearLaneSelection(); },
          [&] { return global (paramid::swing); }, [&] { return global (paramid::humanize); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto readsBefore = ed.tickState().feelDialReads;
        c.change();
        r.rig.tick();
        EXPECT_GT (ed.tickState().feelDialReads, readsBefore);
        EXPECT_FLOAT_EQ (dials.swing, c.swing());
        EXPECT_FLOAT_EQ (dials.loose, c.loose());
    }

    // An opened session brings the first feel back.
    panel.setSelectedLane (0);
    p.setStateInformation (before.getData(), (int) before.getSize());
    r.rig.tick();
    EXPECT_FLOAT_EQ (dials.swing, firstSwing);
    EXPECT_FLOAT_EQ (dials.swing, laneSwing (0)());
}
