// The recording source in the real editor, through the kit builder's fake input devices: the
// workbench's MIC menu choosing a device channel and the mic toggle, the record control asking
// for the mic where the system asks and captioning where it refuses, the phone as the source,
// a full sound making room for the take, the side-chain hint, and the same source rows in the
// chop strip's and the ambiance well's input menus.
#include "../../kitbuilder/FakeInputDevices.h"
#include "../UiTestSupport.h"
#include "AmbianceLane.h"
#include "EditorRig.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "kitbuilder/MicAccess.h"
#include "online/FolderInbox.h"
#include "online/PhoneInbox.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Written as UTF-8 bytes and read with fromUTF8, so the result does not depend on the encoding of
// the source file. The captions are compared exactly, spaces included.
const juce::String dash = juce::String::fromUTF8 (" \xe2\x80\x94 ");
const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");

// An editor rig whose workbench sees two fake input devices instead of the machine's own. The
// helpers find menu rows by their exact text and click them where the menu draws them.
struct MicRig : test::EditorRig
{
    explicit MicRig (bool standalone = true) : test::EditorRig (standalone)
    {
        ed().setBounds (0, 0, 1100, 668);
        world.add ("Desk Microphone");
        // Two named channels give this device a second menu level, with INPUT 1 and INPUT 2 as its
        // rows.
        world.add ("Audio Interface", { { "1", "2" } });
        // Each device type the factory makes refers to the rig's one world, so the tests can read
        // from it which channel was opened. It is installed before the first tick.
        ed().workbenchSection().workbenchDesk().inputDevices = [this] { return std::make_unique<test::FakeInputDeviceType> (world); };
        tick();
    }
    kit::KitBuilderService& service() { return p().getKitBuilder(); }
    InkMenu& menu() { return ed().inkMenu(); }
    // Returns -1 both when that level is not open and when it has no row with this text, so the
    // tests can also use it to prove that a row is absent.
    int rowOf (int level, const juce::String& text)
    {
        const auto& levels = menu().getLevels();
        if ((int) levels.size() <= level)
            return -1;
        for (size_t r = 0; r < levels[(size_t) level].items.size(); ++r)
            if (levels[(size_t) level].items[r].text == text)
                return (int) r;
        return -1;
    }
    // The pointer leads into the menu's own levels, so look the row up again after a click or
    // after reopening the menu. It is null for an absent row, hence the ASSERT_NE before some
    // uses.
    const InkMenu::Item* row (int level, const juce::String& text)
    {
        const int r = rowOf (level, text);
        return r < 0 ? nullptr : &menu().getLevels()[(size_t) level].items[(size_t) r];
    }
    // A click on the row, as the pointer does.
    bool clickRow (int level, const juce::String& text)
    {
        const int r = rowOf (level, text);
        if (r < 0)
            return false;
        const auto at = menu().rowBounds (level, r).getCentre();
        menu().mouseMove (test::mouseAt (menu(), at.x, at.y));
        // A row with a submenu opens its level through openSubmenu and reports whether that
        // worked. For a plain row, true means only that the row was found and pressed; the caller
        // has to check the effect.
        if (menu().getLevels()[(size_t) level].items[(size_t) r].isSubmenuRow())
            return menu().openSubmenu (level, r);
        menu().mouseDown (test::mouseAt (menu(), at.x, at.y));
        menu().mouseUp (test::mouseAt (menu(), at.x, at.y));
        return true;
    }
    // Ticks the editor before each look at the condition, so work that moves on with ticks or with
    // messages can finish. The result is false if the condition does not hold within the time
    // limit, 8 s by default.
    bool tickUntil (const std::function<bool()>& condition, int ms = 8000)
    {
        return testsupport::runMessageLoopUntil ([&] {
            tick();
            return condition();
        }, ms);
    }
    test::FakeDeviceWorld world;
};

// Stands in for the bounds of the key that opens the menu. Its bottom edge is 120 + 22 = 142, so
// the menu has to start at y 142 or lower.
const juce::Rectangle<int> micKey { 700, 120, 60, 22 };
} // namespace

TEST (EditorMicSource, TheMicMenuChoosesADeviceChannelAndTurnsTheMicOffAndOn)
{
    MicRig rig;
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    ed.workbenchSection().showKitMicMenu (micKey);
    ASSERT_TRUE (rig.menu().isVisible());
    EXPECT_EQ (rig.menu().getTitle(), "MIC menu");
    EXPECT_EQ (rig.menu().getLevels()[0].bounds.getY() >= micKey.getBottom(), true) << "below its key";
    const juce::StringArray want { "DESK MIC", "AUDIO INTERFACE", "TURN THE MIC OFF" };
    juce::StringArray shown;
    for (const auto& item : rig.menu().getLevels()[0].items)
        shown.add (item.text);
    EXPECT_EQ (shown, want) << "no host row in the standalone program, no phone row without a phone link";
    ASSERT_NE (rig.row (0, "DESK MIC"), nullptr);
    EXPECT_TRUE (rig.row (0, "DESK MIC")->ticked) << "the preferred device";
    EXPECT_TRUE (rig.row (0, "TURN THE MIC OFF")->separatorBefore);

    ASSERT_TRUE (rig.clickRow (0, "AUDIO INTERFACE"));
    ASSERT_TRUE (rig.clickRow (1, "INPUT 2"));
    EXPECT_FALSE (rig.menu().isVisible());
    EXPECT_EQ (rig.service().getMicInput(), "Audio Interface");
    // Channels count from 0 while the menu counts from 1, so INPUT 2 is channel 1. The fake
    // world's activeChannel below shows that the same channel was really opened.
    EXPECT_EQ (rig.service().getMicChannel(), 1);
    ASSERT_TRUE (rig.service().isListening()) << ed.chromeSection().caption().getText();
    EXPECT_EQ (rig.world.activeChannel, 1);
    EXPECT_EQ (rig.service().sourceLabel(), "AUDIO INTERFACE" + dot + "INPUT 2");
    // Listening began through the menu and not through a record press, so the mic does not count
    // as opened for one take.
    EXPECT_FALSE (ed.workbenchSection().workbenchDesk().micStartedForTake);

    // Choosing a row closed the menu, so it is opened again to read the new ticks: the device's
    // row and, one level down, the channel's row.
    ed.workbenchSection().showKitMicMenu (micKey);
    EXPECT_FALSE (rig.row (0, "DESK MIC")->ticked);
    EXPECT_TRUE (rig.row (0, "AUDIO INTERFACE")->ticked);
    ASSERT_EQ (rig.row (0, "AUDIO INTERFACE")->children.size(), 2u);
    EXPECT_TRUE (rig.row (0, "AUDIO INTERFACE")->children[1].ticked);
    ASSERT_TRUE (rig.clickRow (0, "TURN THE MIC OFF"));
    EXPECT_FALSE (rig.service().isListening());
    EXPECT_FALSE (rig.service().micIsListening());
    EXPECT_EQ (ed.chromeSection().caption().getText(), "MIC OFF" + dash + "IT OPENS ONLY WHILE YOU RECORD");

    ed.workbenchSection().showKitMicMenu (micKey);
    // The same row now has the opposite text, because the mic is off.
    ASSERT_TRUE (rig.clickRow (0, "TURN THE MIC ON"));
    EXPECT_TRUE (rig.service().micIsListening());
    EXPECT_TRUE (rig.service().isListening());
    EXPECT_EQ (rig.world.activeChannel, 1) << "the remembered channel";
}

TEST (EditorMicSource, RecordingAsksForTheMicWhereTheSystemAsksAndSaysWhyWhereItRefuses)
{
    MicRig rig;
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    // Starts from a closed input, so that isListening() further down tells whether the record
    // press opened one.
    rig.service().stopListening();

    int state = kit::mic::notDecided, settingsOpened = 0;
    bool canAsk = true;
    // Empty until the editor asks for access, then holds its callback. A non-null value therefore
    // proves that a request was made, and the test decides when to answer it.
    std::function<void (bool)> pending;
    // The answers read the locals by reference, so changing state or canAsk changes what the
    // editor is told next. The object is declared after the locals it captures and is thus
    // destroyed before them.
    kit::mic::ScopedAnswers answers ({ [&] { return state; }, [&] { return canAsk; },
                                       [&] (std::function<void (bool)> answer) { pending = std::move (answer); },
                                       [&] { ++settingsOpened; }, [] { return juce::String ("LET TOLVA USE THE MIC"); } });
    struct Case
    {
        const char* name;
        int state;
        bool canAsk;
        bool asks;
        juce::String caption;
        int settingsOpened;
    };
    const Case refusals[] {
        { "not decided, the system cannot ask", kit::mic::notDecided, false, false, "LET TOLVA USE THE MIC", 0 },
        { "denied: the privacy settings open", kit::mic::denied, true, false, "LET TOLVA USE THE MIC", 1 },
    };
    for (const auto& c : refusals)
    {
        SCOPED_TRACE (c.name);
        state = c.state;
        canAsk = c.canAsk;
        settingsOpened = 0;
        // Both refusals end in the same caption, so the old text is cleared first; otherwise the
        // second case could pass on what the first one left.
        ed.chromeSection().showCaption ({});
        ed.workbenchSection().kitRecord (true);
        EXPECT_EQ (pending != nullptr, c.asks);
        EXPECT_EQ (ed.chromeSection().caption().getText(), c.caption);
        EXPECT_EQ (settingsOpened, c.settingsOpened);
        EXPECT_FALSE (rig.service().isListening());
        EXPECT_EQ (rig.service().getRecorder().state(), kit::Recorder::idle);
    }

    // The system asks; the take starts once access is granted.
    state = kit::mic::notDecided;
    canAsk = true;
    ed.workbenchSection().kitRecord (true);
    ASSERT_NE (pending, nullptr);
    EXPECT_FALSE (rig.service().isListening()) << "nothing opens before the answer";
    state = kit::mic::allowed;
    // The exchange empties pending before the callback runs, so the later check for a new request
    // cannot pass on the old one. The state is set to allowed beforehand, so code that reads it
    // during the answer agrees with the granted access.
    std::exchange (pending, nullptr) (true);
    ASSERT_TRUE (rig.service().isListening()) << ed.chromeSection().caption().getText();
    EXPECT_NE (rig.service().getRecorder().state(), kit::Recorder::idle);
    EXPECT_TRUE (ed.workbenchSection().workbenchDesk().micStartedForTake) << "the mic opened for this take alone";
    rig.service().stopRecording();
    // The recorder need not be idle as soon as stopRecording returns, so the test ticks until it
    // is before it closes the input and starts the next round.
    ASSERT_TRUE (rig.tickUntil ([&] { return rig.service().getRecorder().state() == kit::Recorder::idle; }));

    // Refused at the prompt: the denied text.
    rig.service().stopListening();
    // Back to undecided, because with access still allowed there would be nothing to ask. It stays
    // undecided when false is answered, so the caption has to follow from the answer itself.
    state = kit::mic::notDecided;
    ed.chromeSection().showCaption ({});
    ed.workbenchSection().kitRecord (true);
    ASSERT_NE (pending, nullptr);
    std::exchange (pending, nullptr) (false);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "LET TOLVA USE THE MIC");
    EXPECT_FALSE (rig.service().isListening());
}

TEST (EditorMicSource, ThePhoneAsSourceOnlyCaptionsAndAFullSoundMakesRoomForTheTake)
{
    MicRig rig;
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    auto& service = rig.service();

    service.usePhoneSource (true);
    ed.workbenchSection().kitRecord (false);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CONTINUE ON YOUR PHONE");
    // With the phone as the source a record press arms the layer, but starts no recorder and opens
    // no input on this machine.
    EXPECT_TRUE (ed.workbenchSection().workbenchDesk().layerRecordArmed);
    EXPECT_EQ (service.getRecorder().state(), kit::Recorder::idle);
    EXPECT_FALSE (service.isListening());
    ed.workbenchSection().showKitMicMenu (micKey);
    EXPECT_EQ (rig.rowOf (0, "TURN THE MIC OFF"), -1);
    EXPECT_EQ (rig.rowOf (0, "TURN THE MIC ON"), -1);
    // Picking a device is also the way back from the phone, as usesPhone() shows on the next line.
    ASSERT_TRUE (rig.clickRow (0, "DESK MIC"));
    EXPECT_FALSE (service.usesPhone());
    // The phone press left this armed. It is cleared by hand so that the next kitRecord call
    // starts a take and is not taken for a second press.
    ed.workbenchSection().workbenchDesk().layerRecordArmed = false;

    // A sound of a column whose three layers all hold audio.
    const auto& project = service.getProject();
    ASSERT_GE (project.categories.size(), 2u);
    const auto column = project.categories[1].id;
    juce::String full;
    // Builds three sounds with the full one in the middle, so that "right after it" differs from
    // "at the end". Its id is copied before the third sound is made, because the pointer s may not
    // survive another insertion.
    service.edit ("FULL", [&] (kit::KitProject& p) {
        p.makeSound (column, 0);
        auto* s = p.makeSound (column, 1);
        for (auto& raw : s->raw)
            raw = "take.wav";
        full = s->id;
        p.makeSound (column, 2);
    }, {}, false);
    ed.workbenchSection().selectBuiltSound (full, false);
    ASSERT_TRUE (service.isListening());
    ed.workbenchSection().kitRecord (false);
    // The expected order is first sound, full sound, new blank sound, last sound. The new one at
    // index 2 must also be the selected sound and the record target, or the take would go
    // elsewhere.
    const auto sounds = service.getProject().soundsIn (column);
    ASSERT_EQ (sounds.size(), 4u);
    EXPECT_EQ (sounds[1]->id, full);
    EXPECT_TRUE (sounds[2]->isBlank()) << "a new sound right after the full one";
    EXPECT_EQ (ed.workbenchSection().workbenchDesk().selectedSoundId, sounds[2]->id);
    EXPECT_EQ (service.getRecordTarget(), sounds[2]->id);
    EXPECT_EQ (service.getUndoSteps().back().label, "NEW " + project.categories[1].one);
    // Pressed again, the running take stops.
    ed.workbenchSection().kitRecord (false);
    EXPECT_TRUE (rig.tickUntil ([&] { return service.getRecorder().state() == kit::Recorder::idle; }));
}

TEST (EditorMicSource, TheHostInputRowAndItsSideChainHint)
{
    MicRig rig (false); // the plug-in, with its "Record In" bus
    auto& ed = rig.ed();
    ed.workbenchSection().startBuiltKit();
    ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
    ASSERT_TRUE (ed.workbenchSection().hostInputUsable());
    ed.workbenchSection().showKitMicMenu (micKey);
    const auto* host = rig.row (0, "YOUR DAW");
    ASSERT_NE (host, nullptr);
    EXPECT_EQ (host->detail, "ROUTE A TRACK TO TOLVA'S SIDECHAIN");
    EXPECT_FALSE (host->ticked);
    ASSERT_TRUE (rig.clickRow (0, "YOUR DAW"));
    EXPECT_TRUE (rig.service().usesDaw());
    EXPECT_TRUE (ed.workbenchSection().currentMicSource().hostInput);
    ASSERT_TRUE (rig.service().isListening());
    EXPECT_EQ (rig.service().sourceLabel(), "YOUR DAW");
    EXPECT_EQ (ed.chromeSection().caption().getText(), "ROUTE A TRACK TO TOLVA'S SIDECHAIN") << "nothing came in yet";

    // Audio on the host input: no hint.
    ed.chromeSection().showCaption ({});
    // Sets the peak as if audio had arrived. The caption was cleared just before, so an empty text
    // after showSidechainHint() means that no hint was given.
    fieldsOf (rig.p()).hostTap.peak.store (0.3f);
    ed.workbenchSection().showSidechainHint();
    EXPECT_EQ (ed.chromeSection().caption().getText(), "");
    ed.workbenchSection().showKitMicMenu (micKey);
    EXPECT_TRUE (rig.row (0, "YOUR DAW")->ticked);
    EXPECT_FALSE (rig.row (0, "DESK MIC")->ticked);
    EXPECT_FLOAT_EQ (fieldsOf (rig.p()).hostTap.peak.load(), 0.0f) << "the menu resets the peak";
}

TEST (EditorMicSource, TheChopStripsInputMenuSwitchesBetweenTheMicAndThePhone)
{
    testsupport::TempFolder mirror;
    // An empty but valid item list, so the folder inbox made from this folder below has a file to
    // read.
    ASSERT_TRUE (mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"items":[]})"));
    MicRig rig;
    auto& ed = rig.ed();
    const auto inbox = PhoneInbox::shared();
    // The inbox is shared beyond this test, so its folder is remembered here and put back at the
    // end.
    const auto inboxWas = inbox->folder();
    inbox->setFolder (rig.root.dataRoot());
    inbox->useService (makeFolderInbox (mirror.path()));
    auto& strip = ed.soundSection().breakFlow().strip();
    ed.soundSection().breakFlow().openBreakRecorder (false);
    ed.soundSection().breakFlow().setChopStripOpen (true);
    // The strip opens over time. The clicks below are meant for a strip that is fully open and
    // accepts input, so the message loop runs until both hold, for at most 3 s.
    testsupport::runMessageLoopUntil ([&] { return strip.openness() >= 1.0f && strip.isInteractive(); }, 3000);
    ASSERT_EQ (strip.currentMode(), ChopStrip::readyToRecord);

    const auto chooser = strip.inputChooserBounds().getCentre();
    strip.mouseMove (test::mouseAt (strip, chooser.x, chooser.y));
    strip.mouseDown (test::mouseAt (strip, chooser.x, chooser.y));
    strip.mouseUp (test::mouseAt (strip, chooser.x, chooser.y));
    ASSERT_TRUE (rig.menu().isVisible());
    EXPECT_EQ (rig.menu().getTitle(), "MIC menu");
    ASSERT_NE (rig.row (0, "YOUR PHONE"), nullptr);
    EXPECT_TRUE (rig.row (0, "YOUR PHONE")->enabled);
    EXPECT_EQ (rig.rowOf (0, "TURN THE MIC OFF"), -1) << "the toggle is the workbench's";

    ASSERT_TRUE (rig.clickRow (0, "YOUR PHONE"));
    EXPECT_TRUE (rig.service().usesPhone());
    EXPECT_EQ (strip.currentMode(), ChopStrip::phoneWait);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "CONTINUE ON YOUR PHONE");

    // The chooser's bounds are relative to the strip, so the strip's position is added to give the
    // menu an anchor in the coordinates of the strip's parent.
    ed.workbenchSection().showBreakMicMenu (strip.inputChooserBounds() + strip.getPosition());
    EXPECT_TRUE (rig.row (0, "YOUR PHONE")->ticked);
    ASSERT_TRUE (rig.clickRow (0, "AUDIO INTERFACE"));
    ASSERT_TRUE (rig.clickRow (1, "INPUT 2"));
    EXPECT_FALSE (rig.service().usesPhone());
    EXPECT_EQ (strip.currentMode(), ChopStrip::readyToRecord);
    // Choosing a device must also remove the phone caption, which no longer applies.
    EXPECT_EQ (ed.chromeSection().caption().getText(), "");
    EXPECT_EQ (strip.input().caption, "AUDIO INTERFACE" + dot + "INPUT 2");
    EXPECT_FALSE (strip.input().phone);

    // The take comes from the device chosen.
    const auto record = strip.recordButtonBounds().getCentre().toInt();
    strip.mouseDown (test::mouseAt (strip, record.x, record.y));
    strip.mouseUp (test::mouseAt (strip, record.x, record.y));
    ASSERT_EQ (strip.currentMode(), ChopStrip::recording) << ed.chromeSection().caption().getText();
    EXPECT_EQ (rig.world.activeChannel, 1);
    ed.soundSection().breakFlow().stopBreakRecording();
    ed.soundSection().breakFlow().cancelBreakRecording();

    // Detaches the folder service before the test ends, so the shared inbox does not keep using
    // the temporary folder.
    inbox->useService (nullptr);
    inbox->setFolder (inboxWas);
}

TEST (EditorMicSource, TheAmbianceWellsSourceRowOpensTheInputMenu)
{
    MicRig rig;
    auto& ed = rig.ed();
    test::selectBlankAmbiance (rig);
    auto& band = ed.soundSection().soundBandView();
    // Takes points in the band's own coordinates, as wellRegions() gives them.
    auto click = [&] (juce::Point<float> at) { test::clickBand (rig, at); };
    click (band.wellRegions().recordKey.toFloat().getCentre());
    ASSERT_TRUE (band.shownWellState().armed);
    ASSERT_TRUE (rig.service().isListening()) << ed.chromeSection().caption().getText();
    EXPECT_EQ (band.shownWellState().source, "DESK MIC");

    click (band.wellRegions().sourceRow.toFloat().getCentre());
    ASSERT_TRUE (rig.menu().isVisible());
    EXPECT_EQ (rig.menu().getTitle(), "MIC menu");
    EXPECT_TRUE (rig.row (0, "DESK MIC")->ticked);
    ASSERT_TRUE (rig.clickRow (0, "AUDIO INTERFACE"));
    ASSERT_TRUE (rig.clickRow (1, "INPUT 1"));
    EXPECT_EQ (rig.service().getMicInput(), "Audio Interface");
    ASSERT_TRUE (rig.service().isListening());
    // The well's shown source is read after a tick, which gives the band the chance to take over
    // the new device's label.
    rig.tick();
    EXPECT_EQ (band.shownWellState().source, "AUDIO INTERFACE" + dot + "INPUT 1") << "the armed well listens to the new device";
    EXPECT_TRUE (band.shownWellState().armed);
}

// With no input device at all, or only one that will not open, RECORD on the workbench says so
// and where one is chosen.
TEST (EditorMicSource, RecordWithNoUsableInputSaysSoAndWhereToChooseOne)
{
    struct Case
    {
        const char* name;
        bool deviceFailsToOpen;
        juce::String caption;
    };
    const Case cases[] {
        { "no input device", false, "NO MIC FOUND" + dash + "CHOOSE ONE UNDER MIC OR DROP A FILE" },
        { "an input that will not open", true, "THE MIC WOULDN'T OPEN" + dash + "CHOOSE ONE UNDER MIC OR DROP A FILE" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Uses the plain rig because MicRig always adds two working devices, while these cases
        // need none or one that fails.
        test::EditorRig rig;
        auto& ed = rig.ed();
        ed.setBounds (0, 0, 1100, 668);
        test::FakeDeviceWorld world;
        // The first case leaves the world empty. The second adds a device with one channel whose
        // last field, true, makes it refuse to open.
        if (c.deviceFailsToOpen)
            world.add ("USB Microphone", { { "1" }, 48000.0, true });
        ed.workbenchSection().workbenchDesk().inputDevices = [&world] { return std::make_unique<test::FakeInputDeviceType> (world); };
        rig.tick();
        ed.workbenchSection().startBuiltKit();
        ASSERT_TRUE (ed.workbenchSection().isInWorkbench());
        rig.settle();
        // The RECORDINGS column's record slot, where the page's own test finds it.
        auto& page = ed.workbenchSection().kitBuilderPage();
        ASSERT_TRUE (page.isVisible());
        // The pointer moves onto the slot before pressing, as a real one would, so the page has
        // seen the hover when the press arrives.
        page.mouseMove (test::mouseAt (page, 280, 90, {}));
        page.mouseDown (test::mouseAt (page, 280, 90));
        page.mouseUp (test::mouseAt (page, 280, 90));
        rig.tick();
        const auto& caption = ed.chromeSection().caption();
        EXPECT_TRUE (caption.isVisible());
        EXPECT_EQ (caption.getText(), c.caption);
        // A hover over the slot after the press leaves the answer standing.
        page.mouseMove (test::mouseAt (page, 282, 91, {}));
        EXPECT_EQ (caption.getText(), c.caption);
        // The caption is the whole result of the press: no take may have started.
        EXPECT_EQ (rig.p().getKitBuilder().getRecorder().state(), kit::Recorder::idle);
    }
}
