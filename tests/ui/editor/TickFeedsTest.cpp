// The tick's feeds that rest while nothing changes: the sound band and the feel dials' lane
// caption are read again only when the model, the kit or the selection moved, and they still
// follow every kind of change: a live drag, an undo the processor applies, an opened session.
#include "EditorRig.h"
#include <gtest/gtest.h>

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

    Lane& lane() { return rig.p().pattern.lanes[(size_t) rig.ed().selectedLaneNow()]; }
    float shownTrim() { return rig.ed().soundBandView().shownTrimStart(); }
    float laneTrim()
    {
        const int layer = rig.ed().soundBandView().shownLayer();
        return layer < 0 ? lane().masterTrimStart : lane().layerShape (layer).start;
    }
    void setTrim (float start)
    {
        const int layer = rig.ed().soundBandView().shownLayer();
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
    const auto edits = p.editCount;
    p.undo();
    EXPECT_EQ (p.editCount, edits);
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
        const auto revision = p.modelRevision;
        c.change();
        EXPECT_GT (p.modelRevision, revision);
    }
}

TEST (TickFeeds, TheFeelDialsCaptionIsMadeOnlyWhenItsLanesOrTheModelChange)
{
    FeedRig r;
    auto& p = r.rig.p();
    auto& ed = r.rig.ed();
    ed.sequencerPanelComponent().setSelectedLane (0); // the dials now speak for that lane
    r.rig.tick();
    const auto made = ed.tickState().feelLabelsMade;
    for (int i = 0; i < 30; ++i)
        r.rig.tick();
    EXPECT_EQ (ed.tickState().feelLabelsMade, made);

    // A rename the processor undoes: the caption follows both ways.
    const auto caption = ed.topBarComponent().state.selectedLanesLabel;
    ASSERT_TRUE (caption.isNotEmpty());
    r.lane().name = "WOBBLE";
    p.pushUndoStep();
    r.rig.tick();
    EXPECT_EQ (ed.topBarComponent().state.selectedLanesLabel, "WOBBLE");
    p.undo();
    r.rig.tick();
    EXPECT_EQ (ed.topBarComponent().state.selectedLanesLabel, caption);
}
