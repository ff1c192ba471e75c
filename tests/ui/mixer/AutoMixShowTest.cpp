// The show of a real run in the real editor: its timeline asks for each stage's mix through
// the stage callback, its field names every lane, and at the result the picture held down
// plays the loop as it was.
#include "LoopEnergy.h"
#include "MixerRig.h"
#include "../PaintedText.h"
#include "processor/LaneNames.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using test::loopEnergies;
using test::loopSamples;
using test::MixerRig;

namespace
{
// Steps until a change waiting for silence is on the loop.
bool settle (MixerRig& r)
{
    return testsupport::runMessageLoopUntil ([&] { r.step(); return ! r.ed().mixerSection().autoMixRun().fading(); }, 10000);
}

double relativeGap (double a, double b)
{
    return std::abs (a - b) / juce::jmax (1.0e-12, juce::jmax (a, b));
}
} // namespace

TEST (AutoMixShow, EachStageOfTheTimelineIsAskedForThroughTheShow)
{
    MixerRig r;
    auto& show = r.ed().mixerSection().autoMixShow();
    std::vector<int> stages;
    const auto forward = show.onStage;
    ASSERT_TRUE (forward != nullptr);
    show.onStage = [&] (int stage)
    {
        stages.push_back (stage);
        forward (stage);
    };
    r.pressAutoMix();
    ASSERT_TRUE (r.runToResult());
    const std::vector<int> timeline (std::find (stages.begin(), stages.end(), 6), stages.end());
    EXPECT_EQ (timeline, (std::vector<int> { 6, 7, 8, 9 }));
    // Stage 9 wrote the final mix as its step.
    EXPECT_EQ (r.newestLabel(), "AUTO MIX");
    const auto& finalMix = r.ed().mixerSection().autoMixRun().runResult()->steps[4];
    EXPECT_FLOAT_EQ (fieldsOf (r.p()).pattern.lanes[0].level, finalMix.lanes[0].level);
}

TEST (AutoMixShow, HoldingThePictureAtTheResultPlaysTheLoopAsItWas)
{
    MixerRig r;
    const int loop = loopSamples (r.p());
    const double original = loopEnergies (r.rig, loop).total();
    ASSERT_GT (original, 0.0);
    r.pressAutoMix();
    ASSERT_TRUE (r.runToResult());
    const auto state = r.state();
    const double mixed = loopEnergies (r.rig, loop).total();
    const double moved = relativeGap (mixed, original);
    ASSERT_GT (moved, 0.05) << "the run changed what is heard";

    auto& show = r.ed().mixerSection().autoMixShow();
    const auto c = AutoMixShow::fieldRect().getCentre();
    show.mouseMove (test::mouseAt (show, c.x, c.y));
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), "HOLD TO HEAR THE LOOP AS IT WAS");
    show.mouseDown (test::mouseAt (show, c.x, c.y));
    ASSERT_TRUE (settle (r));
    EXPECT_TRUE (show.showingBefore());
    EXPECT_LT (relativeGap (loopEnergies (r.rig, loop).total(), original), moved / 4) << "mixed " << mixed << ", as it was " << original;
    EXPECT_EQ (r.newestLabel(), "AUTO MIX") << "comparing records no step";

    show.mouseUp (test::mouseAt (show, c.x, c.y));
    ASSERT_TRUE (settle (r));
    EXPECT_FALSE (show.showingBefore());
    EXPECT_LT (relativeGap (loopEnergies (r.rig, loop).total(), mixed), moved / 4);
    EXPECT_TRUE (r.state().isEquivalentTo (state));

    // Held again and kept: KEEP leaves the mix, not the loop as it was.
    show.mouseDown (test::mouseAt (show, c.x, c.y));
    ASSERT_TRUE (settle (r));
    r.pressShow (show.keepRect());
    EXPECT_FALSE (r.ed().mixerSection().autoMixRun().running());
    EXPECT_FALSE (show.showingBefore());
    EXPECT_LT (relativeGap (loopEnergies (r.rig, loop).total(), mixed), moved / 4);
}

TEST (AutoMixShow, TheFieldNamesEveryLaneUnderItsPicture)
{
    MixerRig r;
    r.pressAutoMix();
    auto& show = r.ed().mixerSection().autoMixShow();
    ASSERT_TRUE (testsupport::runMessageLoopUntil ([&] { r.step(); return show.revealValue() >= 1.0f; }, 5000));
    const auto& lanes = fieldsOf (r.p()).pattern.lanes;
    ASSERT_EQ (show.laneLabels.size(), (int) lanes.size());
    ASSERT_EQ (show.laneHasSound.size(), lanes.size());
    const auto painted = test::paintedGlyphs (show);
    const auto field = AutoMixShow::fieldRect().toFloat();
    for (int i = 0; i < (int) lanes.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (show.laneLabels[i], laneNameWithNumber (lanes[(size_t) i]).toUpperCase());
        const auto box = show.laneLabelRect (i);
        if (box.isEmpty())
            continue; // past the field's right end
        // The label's letters, and only they, inside its box along the field's foot.
        EXPECT_TRUE (field.contains (box));
        EXPECT_GT (box.getY(), 200.0f);
        std::vector<test::PaintedGlyph> inBox;
        for (const auto& glyph : painted)
            if (! glyph.box.isEmpty() && box.expanded (1.0f).contains (glyph.box.getCentre()))
                inBox.push_back (glyph);
        EXPECT_TRUE (test::paintsText (inBox, show.laneLabels[i]));
        EXPECT_EQ (inBox.size(), test::glyphsOf (inBox.empty() ? juce::Font() : inBox[0].font, show.laneLabels[i]).size());
    }
    EXPECT_FALSE (show.laneLabelRect (0).isEmpty());
    EXPECT_TRUE (std::find (show.laneHasSound.begin(), show.laneHasSound.end(), true) != show.laneHasSound.end());
}
