// The lane editor in the real editor: with the channel strip open on a mixer channel without
// effects it shows under the strip with the lane's sample; each knob drag and each handle drag is one
// "Sample shape" undo step that undo takes back.
#include "MixerPageRig.h"
#include "processor/UndoHistory.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Lane 0's strip chosen with the channel strip open: its channel has no effects.
struct LaneEditorRig : test::MixerPageRig
{
    LaneEditorRig()
    {
        clickStrip (0);
        ed().setChannelStripShown (true);
        rig.tick();
    }
    SoundPanel& panel() { return rig.ed().laneEditorPanel(); }
    int steps() { return rig.p().undoHistory.undoCount(); }
    void drag (juce::Point<float> from, juce::Point<float> by)
    {
        auto& pn = panel();
        pn.mouseDown (test::mouseAt (pn, from));
        for (int k = 1; k <= 10; ++k)
            pn.mouseDrag (test::mouseAt (pn, from + by * ((float) k / 10.0f)));
        pn.mouseUp (test::mouseAt (pn, from + by));
        rig.tick();
    }
};
} // namespace

TEST (EditorLaneEditor, AChannelWithoutEffectsShowsItsSampleUnderTheChannelStrip)
{
    LaneEditorRig r;
    EXPECT_FALSE (r.ed().isMixerSoundOpen());
    ASSERT_TRUE (r.panel().isVisible());
    EXPECT_EQ (r.panel().getBounds(), juce::Rectangle<int> (0, 432, 1100, 176));
    EXPECT_EQ (r.panel().shownLaneIndex(), 0);
    EXPECT_TRUE (r.panel().handlePoint (41).has_value());
    EXPECT_FALSE (r.ed().soundRackPanel().isVisible());
}

TEST (EditorLaneEditor, EachKnobDragIsOneSampleShapeStep)
{
    struct Case
    {
        int id;
        float Lane::*field;
    };
    const Case cases[] = {
        { 2, &Lane::level }, { 1, &Lane::pitch },   { 14, &Lane::pan },
        { 7, &Lane::attack }, { 8, &Lane::release }, { 9, &Lane::nudgeMs },
    };
    LaneEditorRig r;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& lane = r.rig.p().pattern.lanes[0];
        const float before = lane.*c.field;
        const int steps = r.steps();
        const auto cell = r.panel().knobCell (c.id);
        ASSERT_FALSE (cell.isEmpty());
        r.drag (cell.getCentre().toFloat(), { 0.0f, -40.0f });
        EXPECT_NE (r.rig.p().pattern.lanes[0].*c.field, before);
        EXPECT_EQ (r.steps(), steps + 1);
        EXPECT_EQ (r.rig.p().undoHistory.newest()->label, "Sample shape");
        EXPECT_TRUE (r.ed().undo());
        EXPECT_FLOAT_EQ (r.rig.p().pattern.lanes[0].*c.field, before);
    }
}

TEST (EditorLaneEditor, ATrimDragIsOneStepAndTheWheelZoomsTheView)
{
    LaneEditorRig r;
    const int steps = r.steps();
    const auto at = *r.panel().handlePoint (41);
    r.drag (at, { 80.0f, 0.0f });
    EXPECT_GT (r.rig.p().pattern.lanes[0].trimStart, 0.1f);
    EXPECT_EQ (r.steps(), steps + 1);
    EXPECT_EQ (r.rig.p().undoHistory.newest()->label, "Sample shape");
    EXPECT_TRUE (r.ed().undo());
    EXPECT_FLOAT_EQ (r.rig.p().pattern.lanes[0].trimStart, 0.0f);

    const auto area = r.panel().waveArea().toFloat();
    r.panel().mouseWheelMove (test::mouseAt (r.panel(), area.getCentre()), test::wheel (1.0f / 3.0f));
    EXPECT_NEAR (r.panel().waveView().viewWidth, 0.5f, 1.0e-5f);
    EXPECT_EQ (r.steps(), steps); // the view is no edit: nothing after the undo
}
