// The take row's remix control in the running window: the wheel and the step buttons set the
// remix amount in fives within 5 … 100 and say what it means; the remix button flashes and
// remixes; the wheel elsewhere leaves the amount alone.
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "ui/generator/MachineBand.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
juce::String captionFor (int percent)
{
    return juce::String (percent) + juce::String::fromUTF8 ("% OF THE LOOP PER REMIX \xe2\x80\x94 THE REST STAYS");
}

struct RemixKey : ::testing::Test
{
    test::EditorRig rig;
    MachineBand& band = rig.ed().patternSection().machineBand();

    void SetUp() override
    {
        rig.ed().setBounds (0, 0, 1100, 668);
        fieldsOf (rig.p()).pattern.lanes[0].steps[0].push_back (Hit {});
        rig.ed().patternChanged();
        rig.settle();
    }
    // An event at a point of the window, given to the band under it.
    juce::MouseEvent at (juce::Point<int> p) { return test::mouseAt (band, p.x - band.getX(), p.y - band.getY()); }
    void wheel (juce::Point<int> p, float deltaY) { band.mouseWheelMove (at (p), test::wheel (deltaY)); }
    void click (juce::Point<int> p)
    {
        band.mouseDown (at (p));
        band.mouseUp (at (p));
    }
};
} // namespace

TEST_F (RemixKey, TheWheelStepsTheAmountInFivesAndSaysWhatItMeans)
{
    struct Case
    {
        int from;
        float deltaY;
        int to;
    };
    const Case cases[] = { { 25, 1.0f, 30 }, { 25, -1.0f, 20 }, { 100, 1.0f, 100 }, { 5, -1.0f, 5 }, { 95, 0.5f, 100 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " " + juce::String (c.deltaY));
        fieldsOf (rig.p()).varyPercent = c.from;
        rig.ed().refreshAfterEdit ({}, true);
        wheel (MachineBand::remixAmountValue().getCentre(), c.deltaY);
        EXPECT_EQ (fieldsOf (rig.p()).varyPercent, c.to);
        EXPECT_EQ (band.remixPercent, c.to);
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), captionFor (c.to));
    }
}

TEST_F (RemixKey, TheWheelElsewhereLeavesTheAmount)
{
    fieldsOf (rig.p()).varyPercent = 25;
    wheel ({ 900, 102 }, 1.0f); // the GROOVES key
    wheel (MachineBand::remixControl().getBottomRight() + juce::Point<int> (0, 4), 1.0f);
    EXPECT_EQ (fieldsOf (rig.p()).varyPercent, 25);
    EXPECT_NE (rig.ed().chromeSection().caption().getText(), captionFor (30));
}

TEST_F (RemixKey, StepButtonsMoveTheAmountAndPushOneUndoStepEach)
{
    fieldsOf (rig.p()).varyPercent = 25;
    const auto steps = fieldsOf (rig.p()).editCount;
    click (MachineBand::remixPlusKey().getCentre());
    EXPECT_EQ (fieldsOf (rig.p()).varyPercent, 30);
    click (MachineBand::remixMinusKey().getCentre());
    click (MachineBand::remixMinusKey().getCentre());
    EXPECT_EQ (fieldsOf (rig.p()).varyPercent, 20);
    EXPECT_EQ (band.remixPercent, 20);
    EXPECT_EQ (fieldsOf (rig.p()).editCount, steps + 3);
}

TEST_F (RemixKey, TheRemixButtonFlashesAndRemixesOnlyInsideItsRoundOutline)
{
    fieldsOf (rig.p()).varyPercent = 100;
    const auto button = MachineBand::remixButtonOutline().getBounds().toNearestInt();
    // The corner of the button's box lies outside its outline.
    click (button.getTopRight() + juce::Point<int> (-1, 1));
    EXPECT_FALSE (band.remixFlash.running);
    const auto steps = fieldsOf (rig.p()).editCount;
    click (button.getCentre());
    EXPECT_TRUE (band.remixFlash.running);
    // A remix of the whole loop rolls its one hit again as one step, or changes nothing.
    if (fieldsOf (rig.p()).editCount != steps)
    {
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.newest()->label, "REROLL 100%");
    }
    band.tick (140);
    EXPECT_FALSE (band.remixFlash.running);
}
