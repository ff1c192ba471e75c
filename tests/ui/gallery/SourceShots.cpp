// The recording source menus and the phone waiting pages in the window: the workbench's MIC
// menu over fake input devices (one with two channels) and its band's wait for the phone, the
// chop strip's input menu and its wait for the phone, and the ambiance well's input menu and
// its wait for the phone.
#include "../../kitbuilder/FakeInputDevices.h"
#include "BuiltFactoryContent.h"
#include "Gallery.h"
#include "TempDataRoot.h"
#include "TempFolder.h"
#include "core/LaneFactory.h"
#include "online/FolderInbox.h"
#include "online/PhoneInbox.h"
#include "ui/editor/DuskerEditor.h"
#include "ProcessorFields.h"

// JUCE's plugin entry point. It is declared outside the namespace because a declaration inside
// would name a different function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace dusker::gallery
{
// One processor and one editor serve all the pictures, taken in turn from the workbench, the chop
// strip and the ambiance well. Each part therefore puts back what the next would inherit: menus
// are dismissed, the phone source is switched off and the strip is closed.
void addSourceShots (Gallery& gallery)
{
    test::TempDataRoot root;
    testsupport::TempFolder mirror;
    mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"items":[],"phone_open":true})");
    delete createPluginFilter();
    auto processor = std::make_unique<DuskerProcessor> (test::builtFactoryContent());
    processor->setRateAndBufferSizeDetails (48000.0, 480);
    processor->prepareToPlay (48000.0, 480);
    std::unique_ptr<DuskerEditor> editor (dynamic_cast<DuskerEditor*> (processor->createEditor()));
    // The shared inbox is still untouched here, so this exit has no inbox setting to restore.
    if (editor == nullptr)
        return;
    // The inbox is shared and outlives this function, so its folder is remembered now and put back
    // at the end.
    const auto inbox = PhoneInbox::shared();
    const auto inboxWas = inbox->folder();
    inbox->setFolder (root.root());
    inbox->useService (makeFolderInbox (mirror.path()));
    test::FakeDeviceWorld world;
    world.add ("Desk Microphone");
    world.add ("Audio Interface", { { "1", "2" } });
    world.add ("AirPods Hands-Free", { {} });
    editor->workbenchSection().workbenchDesk().inputDevices = [&world] { return std::make_unique<test::FakeInputDeviceType> (world); };
    editor->setBounds (0, 0, 1100, 668);
    double now = 1000.0;
    // The editor reads its time from this variable, so animations advance by the steps below and
    // not by how fast the test runs.
    editor->hiResMs = [&now] { return now; };
    const auto settle = [&] {
        // Thirty steps of 16 ms move the clock on by 480 ms, from 1000 to 1480 on the first call.
        for (int i = 0; i < 30; ++i)
        {
            now += 16.0;
            editor->timerCallback();
        }
    };
    // Expects the menu to be open already. It is dismissed after the picture so that it doesn't
    // cover the next one.
    auto shotMenu = [&] (const juce::String& name) {
        editor->inkMenu().fadeTick (500.0f);
        gallery.add (name, componentShot (*editor));
        editor->inkMenu().dismiss();
    };

    editor->workbenchSection().startBuiltKit();
    settle();
    // The band's MIC key under its empty well opens the menu; the phone as the source gives the
    // band's phone page.
    editor->workbenchSection().showKitMicMenu (editor->workbenchSection().workbenchBand().kitMicKeyBounds());
    editor->inkMenu().openSubmenu (0, 1);
    shotMenu ("workbench-mic-menu");
    processor->getKitBuilder().usePhoneSource (true);
    editor->workbenchSection().refreshKitPage();
    settle();
    gallery.add ("editor-workbench-phone-wait", componentShot (*editor));
    processor->getKitBuilder().usePhoneSource (false);
    editor->workbenchSection().leaveWorkbench (false);
    settle();

    auto& strip = editor->soundSection().breakFlow().strip();
    editor->soundSection().breakFlow().openBreakRecorder (false);
    editor->soundSection().breakFlow().setChopStripOpen (true);
    strip.endAnimations();
    settle();
    // The chooser's bounds are relative to the strip, so the strip's position is added to give
    // them in its parent's space.
    editor->workbenchSection().showBreakMicMenu (strip.inputChooserBounds() + strip.getPosition());
    shotMenu ("chop-strip-mic-menu");
    editor->workbenchSection().recordBreakOnPhone();
    strip.setPhoneOpen (true);
    settle();
    gallery.add ("editor-chop-strip-phone-wait", componentShot (*editor));
    editor->soundSection().breakFlow().setChopStripOpen (false);
    strip.endAnimations();
    processor->getKitBuilder().usePhoneSource (false);

    auto& pattern = fieldsOf (*processor).pattern;
    pattern.lanes.clear();
    for (auto role : { Role::kick, Role::snare, Role::ambiance })
        pattern.lanes.push_back (makeLane (role));
    processor->patternChanged();
    // Index 2 is the ambiance lane, the last of the three just added.
    editor->patternSection().selectLane (2);
    settle();
    auto& band = editor->soundSection().soundBandView();
    // Takes a key in the space of the band's parent: with the band at y 470, a key centred at y
    // 500 is pressed at local y 30. It settles before returning, so the next call reads the well's
    // regions as this press left them.
    const auto press = [&] (juce::Rectangle<int> key) {
        const auto p = key.getCentre() - band.getPosition();
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), p.toFloat(), juce::ModifierKeys::leftButtonModifier,
                                  juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &band, &band, now, p.toFloat(), now, 1, false);
        band.mouseMove (e);
        band.mouseDown (e);
        band.mouseUp (e);
        settle();
    };
    press (band.wellRegions().recordKey);
    editor->workbenchSection().showAmbianceMicMenu (editor->soundSection().soundBandView().wellRegions().sourceRow);
    shotMenu ("sound-well-mic-menu");
    press (band.wellRegions().backKey);
    // The source changes before the record key is pressed again, so the same key now leads to the
    // phone page.
    processor->getKitBuilder().usePhoneSource (true);
    press (band.wellRegions().recordKey);
    gallery.add ("sound-well-phone-wait", componentShot (*editor));

    processor->getKitBuilder().stopListening();
    // The editor's callbacks hold references to the clock and the fake devices, which are declared
    // after it and would be destroyed first. Resetting it here ends it while they, and the
    // processor, still exist.
    editor.reset();
    inbox->useService (nullptr);
    inbox->setFolder (inboxWas);
    processor->releaseResources();
}
} // namespace dusker::gallery
