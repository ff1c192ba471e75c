// Recording on the phone in the real editor, with the phone inbox over a mirror folder: the
// chop strip, the ambiance well and the workbench wait for the phone app, and the recording the
// inbox lands becomes the break, the lane's ambiance or the workbench's take; a recording that
// landed before the wait began is not taken.
#include "../../kitbuilder/FakeInputDevices.h"
#include "../UiTestSupport.h"
#include "AmbianceLane.h"
#include "EditorRig.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "online/FolderInbox.h"
#include "online/PhoneInbox.h"
#include "ui/sound/ChopPanel.h"
#include <gtest/gtest.h>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

using namespace dusker;

namespace
{
// The phone's mirror folder, as the folder inbox reads it: recordings listed in "inbox.json".
struct Mirror
{
    testsupport::TempFolder folder;
    juce::Array<juce::var> items;
    bool phoneOpen = false;

    // The empty list is written at once, so inbox.json exists before the folder inbox first reads
    // it.
    Mirror() { write(); }
    // Replaces the whole file from items and phoneOpen, so a change to either reaches the inbox
    // only through another write. ASSERT_TRUE needs a function returning void, so the constructor
    // leaves the check to this one.
    void write() const
    {
        auto* root = new juce::DynamicObject();
        root->setProperty ("items", items);
        root->setProperty ("phone_open", phoneOpen);
        ASSERT_TRUE (folder.path().getChildFile ("inbox.json").replaceWithText (juce::JSON::toString (juce::var (root))));
    }
    // A drum-like recording of that many seconds.
    void add (int n, const juce::String& name, double seconds)
    {
        // n names the file, seeds the noise and ends the id, so each recording in a mirror needs
        // its own, from 0 to 9 to keep the id's last group at 12 digits.
        const auto file = folder.path().getChildFile ("r" + juce::String (n) + ".wav");
        const int rate = 22050, length = (int) (seconds * rate);
        {
            // The inner scope destroys the writer, which finishes the WAV file, before its size
            // and hash are read below.
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), rate, 1, 16, {}, 0));
            ASSERT_NE (writer, nullptr);
            juce::AudioBuffer<float> audio (1, length);
            juce::Random random (n);
            for (int i = 0; i < length; ++i)
            {
                // Noise starting at up to 0.7 and dying away: rate / 4 is 5512 samples, so about
                // four hits a second, and just before the next one the factor is exp(-11),
                // practically silence.
                const int sinceHit = i % (rate / 4);
                audio.setSample (0, i, 0.7f * (random.nextFloat() * 2.0f - 1.0f) * std::exp (-0.002f * (float) sinceHit));
            }
            writer->writeFromAudioSampleBuffer (audio, 0, length);
        }
        auto* o = new juce::DynamicObject();
        o->setProperty ("id", "00000001-3333-4444-8555-00000000000" + juce::String (n));
        o->setProperty ("name", name);
        o->setProperty ("bytes", file.getSize());
        o->setProperty ("sha256", juce::SHA256 (file).toHexString());
        o->setProperty ("seconds", seconds);
        o->setProperty ("sample_rate", rate);
        o->setProperty ("channels", 1);
        o->setProperty ("file", file.getFileName());
        items.add (juce::var (o));
        // Listed last, when the WAV is complete, so a poll finds no entry whose file is still
        // being written.
        write();
    }
};

// An editor rig whose process-wide phone inbox reads a mirror folder and files what lands under
// the rig's own data root. The inbox is shared with other tests, so its folder is remembered here
// and given back.
struct PhoneRig : test::EditorRig
{
    PhoneRig()
    {
        ed().setBounds (0, 0, 1100, 668);
        inboxWas = inbox->folder();
        inbox->setFolder (root.dataRoot());
        // Connected after the folder is set, so nothing lands in the folder the inbox had before.
        inbox->useService (makeFolderInbox (mirror.folder.path()));
        tick();
    }
    ~PhoneRig()
    {
        // Disconnected first, so no recording of this mirror lands in the folder given back. The
        // body runs before the members and the base go, so the mirror and data root still exist.
        inbox->useService (nullptr);
        inbox->setFolder (inboxWas);
    }
    // Asks for one poll, then runs the message loop, ticking the editor before each check so that
    // it can react to what landed. ms is the loop's time limit; the editor's own clock moves 16 ms
    // a tick.
    bool tickUntil (const std::function<bool()>& condition, int ms = 15000)
    {
        inbox->pollNow();
        return testsupport::runMessageLoopUntil ([&] {
            tick();
            return condition();
        }, ms);
    }
    size_t landedCount() { return inbox->landed().size(); }

    Mirror mirror;
    std::shared_ptr<PhoneInbox> inbox = PhoneInbox::shared();
    juce::File inboxWas;
};
} // namespace

TEST (EditorPhoneSource, AStripWaitingForThePhoneTakesOnlyTheRecordingThatCameAfter)
{
    PhoneRig rig;
    auto& ed = rig.ed();
    // A sound the phone sent earlier: it goes to the phone kit, never into the break.
    rig.mirror.add (1, "Old snare", 0.5);
    // Waiting for the caption as well as the landing makes sure the editor has dealt with the old
    // recording before the strip starts to wait.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.landedCount() == 1 && ed.chromeSection().caption().getText() == "A SOUND FROM YOUR PHONE"; }));

    auto& strip = ed.soundSection().breakFlow().strip();
    ed.soundSection().breakFlow().setChopStripOpen (true);
    ed.workbenchSection().recordBreakOnPhone();
    ASSERT_EQ (strip.currentMode(), ChopStrip::phoneWait);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CONTINUE ON YOUR PHONE");
    EXPECT_TRUE (rig.p().getKitBuilder().usesPhone());
    EXPECT_TRUE (ed.workbenchSection().waitsForPhone());
    // These ticks give the editor the chance to take the old recording by mistake.
    rig.tick();
    rig.tick();
    EXPECT_EQ (strip.currentMode(), ChopStrip::phoneWait) << "the earlier sound is not the break";

    rig.mirror.add (2, "Phone break", 3.0);
    // Leaving phoneWait means a recording was taken; the strip may still be reading it, so the end
    // of the reading is awaited separately, with a longer limit of 90 s.
    ASSERT_TRUE (rig.tickUntil ([&] { return strip.currentMode() != ChopStrip::phoneWait; }));
    EXPECT_EQ (ed.soundSection().breakFlow().source(), 2);
    EXPECT_EQ (ed.soundSection().breakFlow().currentBreakFile().getFileName(), rig.inbox->landed().back().file.getFileName());
    EXPECT_FALSE (ed.workbenchSection().waitsForPhone());
    ASSERT_TRUE (rig.tickUntil ([&] { return strip.currentMode() != ChopStrip::reading; }, 90000));
    // Either outcome will do: the test follows the recording into the strip, not how well noise
    // chops.
    EXPECT_TRUE (strip.currentMode() == ChopStrip::chopped || strip.currentMode() == ChopStrip::problem);
    EXPECT_EQ (rig.inbox->unseenCount(), 0) << "the landed items are marked seen";
}

TEST (EditorPhoneSource, AnAmbianceRecordedOnThePhoneBecomesTheLanesBed)
{
    PhoneRig rig;
    auto& ed = rig.ed();
    test::selectBlankAmbiance (rig);
    rig.p().getKitBuilder().usePhoneSource (true);
    auto& band = ed.soundSection().soundBandView();
    test::clickBand (rig, band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().armed);
    EXPECT_EQ (band.shownWellState().source, "YOUR PHONE");
    EXPECT_TRUE (band.shownWellState().onPhone) << "the well shows the phone's prompt";
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CONTINUE ON YOUR PHONE");
    EXPECT_FALSE (rig.p().getKitBuilder().isListening()) << "nothing is captured here";

    // The record key does nothing while the phone records.
    test::clickBand (rig, band.wellRegions().recordKey.toFloat().getCentre());
    EXPECT_FALSE (band.shownWellState().recording);

    rig.mirror.add (3, "Rain", 2.5);
    // The well disappearing is the sign that the recording was taken; on a timeout the caption is
    // printed to show how far it got.
    ASSERT_TRUE (rig.tickUntil ([&] { return ! band.showsAmbianceWell(); })) << ed.chromeSection().caption().getText();
    EXPECT_FALSE (band.shownWellState().armed);
    EXPECT_FALSE (ed.workbenchSection().waitsForPhone());
}

TEST (EditorPhoneSource, TheWorkbenchWaitsForThePhoneAndFilesItsTake)
{
    PhoneRig rig;
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    auto& service = rig.p().getKitBuilder();
    service.usePhoneSource (true);
    // Takes are counted from here, so the test does not rely on a built kit starting with none.
    const int before = service.getProject().countIn (kit::takesId);
    ed.workbenchSection().kitRecord (true);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CONTINUE ON YOUR PHONE");
    ASSERT_TRUE (ed.workbenchSection().waitsForPhone());
    // Clears the selection, so the sound selected at the end must have been selected by the
    // landing.
    ed.workbenchSection().selectBuiltSound ({}, false);

    rig.mirror.add (4, "Clap take", 1.0);
    ASSERT_TRUE (rig.tickUntil ([&] { return service.getProject().countIn (kit::takesId) == before + 1; }))
        << ed.chromeSection().caption().getText();
    EXPECT_FALSE (ed.workbenchSection().workbenchDesk().layerRecordArmed);
    // Unlike the strip and the ambiance well, whose wait ends with the first recording taken.
    EXPECT_TRUE (ed.workbenchSection().waitsForPhone()) << "the workbench waits for as long as the phone is its source";
    const auto* sound = ed.workbenchSection().selectedBuiltSound();
    ASSERT_NE (sound, nullptr);
    EXPECT_EQ (sound->category, kit::takesId);
    EXPECT_FALSE (sound->isBlank());
}

TEST (EditorPhoneSource, TheBandsMicKeyChoosesThePhoneAndTheTakeItSendsIsHeard)
{
    PhoneRig rig;
    auto& ed = rig.ed();
    test::FakeDeviceWorld world;
    world.add ("Desk Microphone");
    // Fake devices keep the MIC menu independent of the machine's own inputs; they are in place
    // before the workbench opens.
    ed.workbenchSection().workbenchDesk().inputDevices = [&world] { return std::make_unique<test::FakeInputDeviceType> (world); };
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    auto& service = rig.p().getKitBuilder();
    auto& band = ed.workbenchSection().workbenchBand();
    // A blank sound of a column: the band waits for its first take.
    const auto column = service.getProject().categories[1].id;
    juce::String blank;
    service.edit ("NEW", [&] (kit::KitProject& p) { blank = p.makeSound (column, 0)->id; }, {}, false);
    ed.workbenchSection().selectBuiltSound (blank, false);
    rig.tick();
    rig.tick();
    ASSERT_EQ (band.kitState().mode, KitBandState::nothingYet);

    // A selected blank sound shows the chop panel ready to record: its mic button, under the
    // well where the band's own MIC key lies, takes the pointer.
    auto* panel = dynamic_cast<ChopPanel*> (band.chopSeat());
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->state().stage, 1);
    const auto key = panel->micButtonBounds().getSmallestIntegerContainer();
    // The button's bounds are in the editor's coordinates: taking away the band's position gives
    // the band's, and getLocalPoint below gives the panel's.
    EXPECT_EQ (band.getComponentAt (key.getCentre() - band.getPosition()), panel) << "the mic button takes the pointer";
    const auto zone = panel->chopZoneAt (key.getCentre().toFloat());
    ASSERT_TRUE (zone.has_value());
    EXPECT_EQ (panel->hoverTextFor (*zone), "CHOOSE THE MIC, OR TURN IT OFF");
    const auto p = panel->getLocalPoint (&ed, key.getCentre());
    panel->mouseMove (test::mouseAt (*panel, p.x, p.y));
    panel->mouseDown (test::mouseAt (*panel, p.x, p.y));
    panel->mouseUp (test::mouseAt (*panel, p.x, p.y));
    auto& menu = ed.inkMenu();
    ASSERT_TRUE (menu.isVisible());
    EXPECT_EQ (menu.getTitle(), "MIC menu");
    const auto& rows = menu.getLevels()[0].items;
    const auto phone = std::find_if (rows.begin(), rows.end(), [] (const InkMenu::Item& i) { return i.text == "YOUR PHONE"; });
    ASSERT_NE (phone, rows.end());
    ASSERT_TRUE (phone->enabled);
    const auto r = (int) (phone - rows.begin());
    const auto at = menu.rowBounds (0, r).getCentre();
    menu.mouseMove (test::mouseAt (menu, at.x, at.y));
    menu.mouseDown (test::mouseAt (menu, at.x, at.y));
    menu.mouseUp (test::mouseAt (menu, at.x, at.y));
    ASSERT_TRUE (service.usesPhone());

    // The band's phone page: the prompt instead of the record key, dim while the phone app is shut.
    EXPECT_TRUE (band.kitState().phoneSource);
    EXPECT_EQ (band.kitState().micLabel, "YOUR PHONE");
    EXPECT_FALSE (band.kitState().micOn);
    EXPECT_TRUE (band.kitHoverText (band.kitRecordKeyBounds().getCentre().toFloat()).isEmpty()) << "no record key";
    EXPECT_TRUE (ed.workbenchSection().waitsForPhone());
    // The flag reaches the band through the file: write it, then poll until the band's state
    // follows.
    rig.mirror.phoneOpen = true;
    rig.mirror.write();
    ASSERT_TRUE (rig.tickUntil ([&] { return band.kitState().phoneOpen; }));
    EXPECT_TRUE (band.kitState().micOn);
    EXPECT_TRUE (panel->state().phoneSource) << "the panel shows the phone's prompt in place of its record button";

    // What the phone records lands as a take of its own; the blank sound keeps waiting.
    const int before = service.getProject().countIn (kit::takesId);
    rig.mirror.add (5, "Snap take", 1.0);
    ASSERT_TRUE (rig.tickUntil ([&] { return service.getProject().countIn (kit::takesId) == before + 1; }))
        << ed.chromeSection().caption().getText();
    EXPECT_TRUE (service.getProject().findSound (blank)->isBlank()) << "nothing armed: the blank sound is left alone";
    const auto* take = ed.workbenchSection().selectedBuiltSound();
    ASSERT_NE (take, nullptr);
    EXPECT_EQ (take->category, kit::takesId);
    ASSERT_FALSE (take->isBlank());
    EXPECT_EQ (band.kitState().mode, KitBandState::soundView);

    ed.workbenchSection().auditionBuiltSound (take->id, -1);
    // Forty blocks of 480 samples at 48 kHz cover 0.4 s, and the loudest sample of channel 0 is
    // kept, so a late start of the sound does not matter. rig.block() would drop the buffer that
    // is measured here.
    float peak = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
        peak = std::max (peak, buffer.getMagnitude (0, 0, 480));
    }
    EXPECT_GT (peak, 0.05f) << "the phone's take plays";

    // Two recordings landing together become two takes.
    const int takes = service.getProject().countIn (kit::takesId);
    rig.mirror.add (6, "Shaker take", 1.0);
    rig.mirror.add (7, "Knock take", 1.0);
    // The Snap take landed earlier in this rig, so both new ones make three.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.landedCount() >= 3; }));
    rig.tick();
    // Landing in the inbox and being filed in the kit are separate steps, so the takes get a wait
    // of their own.
    ASSERT_TRUE (rig.tickUntil ([&] { return service.getProject().countIn (kit::takesId) == takes + 2; }))
        << ed.chromeSection().caption().getText() << " " << (int) rig.landedCount() << " " << service.getProject().countIn (kit::takesId);
}
