// The sound browser page in the real editor: the panel shows it over the library, a click opens
// a kit, a sound chip auditions through processBlock, and Escape closes the kit, then the panel.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "EditorRig.h"

using namespace dusker;

namespace
{
float peakOf (test::EditorRig& rig, int blocks)
{
    float peak = 0.0f;
    for (int i = 0; i < blocks; ++i)
    {
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 480));
    }
    return peak;
}
} // namespace

TEST (EditorSoundBrowser, opensAKitAuditionsASoundAndEscapeClosesInOrder)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    rig.tick();
    auto& page = ed.soundBrowserPage();
    auto& model = ed.libraryDesk().browser();
    EXPECT_FALSE (page.isVisible());
    // The top bar's kit name is the kit chooser: it opens the browser.
    auto& bar = const_cast<TopBar&> (ed.topBarComponent());
    EXPECT_TRUE (bar.getLayout().kitCover.contains (134, 22)) << "scripts/screenshots opens the browser there: " << bar.getLayout().kitCover.toString();
    const auto name = bar.getLayout().kitNameArea.getCentre();
    bar.mouseDown (test::mouseAt (bar, name.x, name.y));
    ASSERT_TRUE (page.isVisible());
    EXPECT_EQ (ed.panelModeNow(), 4);
    EXPECT_EQ (page.getBounds(), ed.layoutRegions().content);
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty()) << "the factory pack's kits show as cards";

    const auto card = page.cardOnPage (0);
    page.mouseDown (test::mouseAt (page, card.getCentreX(), card.getCentreY()));
    ASSERT_TRUE (model.openKitKey.isNotEmpty());
    ASSERT_FALSE (model.soundCells.empty());

    EXPECT_EQ (peakOf (rig, 5), 0.0f) << "silent before the audition";
    const auto chip = page.soundOnPage (0);
    page.mouseDown (test::mouseAt (page, chip.getCentreX(), chip.getCentreY()));
    // The preview decodes on its worker and starts on its 30 Hz timer.
    float peak = 0.0f;
    for (int i = 0; i < 200 && peak == 0.0f; ++i)
    {
        juce::Thread::sleep (5);
        rig.p().samplePreview.timerCallback();
        peak = peakOf (rig, 2);
    }
    EXPECT_GT (peak, 0.001f) << "the sound chip's audition is heard through processBlock";

    EXPECT_TRUE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (model.openKitKey.isEmpty()) << "Escape closes the open kit first";
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (page.isVisible()) << "then the panel";
    EXPECT_EQ (ed.panelModeNow(), 0);
}
