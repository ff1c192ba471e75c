// The mixer's sound panel in the real editor: a click on a strip whose lane has effects opens
// its rack under the channel strip, a drag in a module is heard and is one "Channel effects"
// undo step, the add menu opens in the window's menu, and Escape closes the panel.
#include "MixerPageRig.h"
#include "../editor/MenuAndField.h"
#include "../UiTestSupport.h"
#include "processor/UndoHistory.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Lane 1 holds a chorus.
struct RackRig : test::MixerPageRig
{
    RackRig()
    {
        auto& lane = fieldsOf (rig.p()).pattern.lanes[1];
        lane.modules.insertedMask = 8; // a chorus
        lane.modules.chorusOn = true;
        rig.p().patternChanged();
    }
};
} // namespace

TEST (EditorSoundRack, AStripWithEffectsOpensItsRackUnderTheChannelStrip)
{
    RackRig r;
    auto& rack = r.ed().mixerSection().soundRackPanel();
    r.clickStrip (0);
    EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen());
    EXPECT_FALSE (rack.isVisible());

    r.clickStrip (1);
    ASSERT_TRUE (r.ed().mixerSection().isMixerSoundOpen());
    EXPECT_TRUE (rack.isVisible());
    EXPECT_EQ (rack.getBounds(), juce::Rectangle<int> (0, 432, 1100, 176));
    EXPECT_EQ (rack.shownLaneIndex(), 1);
    auto* chorus = rack.modulePanel (SoundPanel::chorus);
    ASSERT_NE (chorus, nullptr);
    EXPECT_TRUE (chorus->isVisible());
    EXPECT_EQ (chorus->getWidth(), 1100);

    // Escape closes it; the next channel chosen decides again.
    EXPECT_TRUE (r.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen());
    EXPECT_FALSE (rack.isVisible());
    r.clickStrip (1);
    EXPECT_TRUE (r.ed().mixerSection().isMixerSoundOpen());

    // A lane that gained effects elsewhere shows its rack at the next click on its strip.
    r.clickStrip (0);
    EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen());
    fieldsOf (r.rig.p()).pattern.lanes[0].reverb = 0.4f;
    r.rig.p().patternChanged();
    r.clickStrip (0);
    EXPECT_TRUE (r.ed().mixerSection().isMixerSoundOpen());
    EXPECT_TRUE (rack.modulePanel (SoundPanel::reverb)->isVisible());
}

TEST (EditorSoundRack, ADragInAModuleIsOneChannelEffectsStepThatUndoRestores)
{
    RackRig r;
    r.clickStrip (1);
    auto& rack = r.ed().mixerSection().soundRackPanel();
    auto* chorus = rack.modulePanel (SoundPanel::chorus);
    ASSERT_NE (chorus, nullptr);
    auto& lane = fieldsOf (r.rig.p()).pattern.lanes[1];
    const float before = lane.modules.chorusRate;
    const int steps = fieldsOf (r.rig.p()).undoHistory.undoCount();
    const auto at = chorus->controlRect (23).getCentre().toFloat();
    chorus->mouseDown (test::mouseAt (*chorus, at));
    for (int dx = 10; dx <= 200; dx += 10)
        chorus->mouseDrag (test::mouseAt (*chorus, at.translated ((float) dx, 0.0f)));
    chorus->mouseUp (test::mouseAt (*chorus, at.translated (200.0f, 0.0f)));
    EXPECT_GT (lane.modules.chorusRate, before + 0.2f);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "Channel effects");
    EXPECT_TRUE (r.ed().undo());
    EXPECT_FLOAT_EQ (fieldsOf (r.rig.p()).pattern.lanes[1].modules.chorusRate, before);
}

TEST (EditorSoundRack, TheAddMenuOpensInTheWindowAndInsertsTheChoice)
{
    RackRig r;
    r.clickStrip (1);
    auto& rack = r.ed().mixerSection().soundRackPanel();
    rack.showAddEffectMenu ({ 40, 0, 90, 20 });
    EXPECT_EQ (test::rowTexts (r.ed()), (juce::StringArray { "EQ", "Boom", "Saturation", "Pitch", "Effects", "Reverb" }));
    ASSERT_TRUE (test::chooseRow (r.ed(), "Boom"));
    const auto& lane = fieldsOf (r.rig.p()).pattern.lanes[1];
    EXPECT_TRUE (lane.modules.boomOn);
    EXPECT_EQ (lane.modules.insertedMask, 8 | 4);
    EXPECT_EQ (fieldsOf (r.rig.p()).undoHistory.newest()->label, "Channel effects");
    EXPECT_TRUE (rack.modulePanel (SoundPanel::boom)->isVisible());

    // Removing every module closes the panel.
    rack.removeModule (SoundPanel::boom);
    rack.removeModule (SoundPanel::chorus);
    EXPECT_FALSE (r.ed().mixerSection().isMixerSoundOpen());
}
