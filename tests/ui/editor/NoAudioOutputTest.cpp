// The standalone program without an audio output device: the transport bar says where to choose
// one in place of its master section and refuses to play, instead of claiming to play while
// nothing moves; the Space key is refused the same way. While the silent device keeps the clock,
// the loop plays unheard, and the play key, Space and the vinyl say what it does. With a device,
// everything is as before.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "processor/ParameterLayout.h"
#include "../UiTestSupport.h"
#include "ui/chrome/TransportBar.h"
#include "ui/chrome/TransportTexts.h"
#include "ui/toolkit/Palette.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
void click (TransportBar& bar, juce::Rectangle<int> r)
{
    bar.mouseDown (test::mouseAt (bar, r.getCentreX(), r.getCentreY()));
    bar.mouseUp (test::mouseAt (bar, r.getCentreX(), r.getCentreY()));
}

// Pixels of the caption's gold in the area.
int goldPixels (TransportBar& bar, juce::Rectangle<int> area)
{
    const auto image = bar.createComponentSnapshot (bar.getLocalBounds(), true, 1.0f);
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            n += std::abs (c.getRed() - palette::gold.getRed()) < 24 && std::abs (c.getGreen() - palette::gold.getGreen()) < 24
                         && std::abs (c.getBlue() - palette::gold.getBlue()) < 24
                     ? 1
                     : 0;
        }
    return n;
}
} // namespace

TEST (NoAudioOutput, TheTransportBarSaysWhereToChooseADeviceAndRefusesToPlay)
{
    test::EditorRig rig;
    auto& bar = rig.ed().chromeSection().transportBarComponent();
    juce::StringArray captions;
    bar.callbacks.onCaption = [&] (const juce::String& s) { captions.add (s); };
    const auto layout = bar.getLayout();
    const auto caption = noAudioOutputCaption();
    EXPECT_EQ (caption, juce::String::fromUTF8 ("NO AUDIO OUTPUT \xc2\xb7 OPTIONS \xe2\x80\xba AUDIO/MIDI SETTINGS"));

    rig.p().setPlaying (true);
    rig.tick();
    ASSERT_TRUE (bar.getView().running);
    const int goldBefore = goldPixels (bar, layout.masterSegment);

    bar.setAudioOutputMissing (true);
    EXPECT_FALSE (bar.getView().running) << "nothing plays without a device";
    EXPECT_TRUE (bar.getView().noAudioOutput);
    EXPECT_GT (goldPixels (bar, layout.masterSegment), goldBefore + 200) << "the notice is painted";
    EXPECT_EQ (bar.hoverHelpAt (layout.muteKey.getCentre()), caption);

    // Play and the master section's controls answer with the notice and change nothing.
    const float muted = finiteParameterValue (fieldsOf (rig.p()).parameters, paramid::masterMute);
    for (const auto& key : { layout.playKey, layout.muteKey, layout.fxToggle })
    {
        captions.clear();
        click (bar, key);
        EXPECT_EQ (captions, juce::StringArray (caption));
    }
    EXPECT_TRUE (fieldsOf (rig.p()).playRequest.load());
    EXPECT_EQ (finiteParameterValue (fieldsOf (rig.p()).parameters, paramid::masterMute), muted);
    rig.tick();
    EXPECT_FALSE (bar.getView().running);

    // A device chosen: the loop that was asked for plays, and play pauses it again.
    bar.setAudioOutputMissing (false);
    EXPECT_TRUE (bar.getView().running);
    captions.clear();
    click (bar, layout.playKey);
    EXPECT_TRUE (captions.isEmpty());
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());
}

TEST (NoAudioOutput, TheSpaceKeyIsRefusedWithTheNoticeUntilThereIsADevice)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.chromeSection().transportBarComponent().setAudioOutputMissing (true);
    ed.chromeSection().togglePlay();
    EXPECT_EQ (ed.chromeSection().caption().getText(), noAudioOutputCaption());
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());

    ed.chromeSection().transportBarComponent().setAudioOutputMissing (false);
    ed.chromeSection().togglePlay();
    EXPECT_TRUE (fieldsOf (rig.p()).playRequest.load());
}

TEST (NoAudioOutput, WhileTheSilentDeviceKeepsTheClockPlayAndSpaceSayWhatTheLoopDoes)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& bar = ed.chromeSection().transportBarComponent();
    juce::StringArray captions;
    bar.callbacks.onCaption = [&] (const juce::String& s) { captions.add (s); };
    const auto layout = bar.getLayout();
    bar.setAudioOutputMissing (true, true);
    EXPECT_TRUE (bar.getView().noAudioOutput) << "the master section still says nothing is heard";
    EXPECT_EQ (bar.hoverHelpAt (layout.muteKey.getCentre()), noAudioOutputCaption());

    // A roll starts the loop: the play key shows it playing.
    rig.p().setPlaying (true);
    rig.tick();
    EXPECT_TRUE (bar.getView().running);

    // The play key pauses it and plays it again, without the notice.
    click (bar, layout.playKey);
    EXPECT_TRUE (captions.isEmpty()) << captions.joinIntoString (" / ");
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());
    rig.tick();
    EXPECT_FALSE (bar.getView().running);
    click (bar, layout.playKey);
    EXPECT_TRUE (fieldsOf (rig.p()).playRequest.load());

    // Space does the same.
    ed.chromeSection().togglePlay();
    EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());
    EXPECT_NE (ed.chromeSection().caption().getText(), noAudioOutputCaption());
    ed.chromeSection().togglePlay();
    EXPECT_TRUE (fieldsOf (rig.p()).playRequest.load());
    rig.tick();
    EXPECT_TRUE (bar.getView().running);
}
