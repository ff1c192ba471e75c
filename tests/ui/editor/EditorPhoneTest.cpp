// What the phone sends, in the editor: a recording landing in the inbox joins the phone kit, the
// caption says so and goes after 4 s, the library's phone badge counts it until someone looks at
// the phone sounds, and looking marks it seen. The other way, the loop sent from the export
// sheet through the real sender is captioned and the sheet's phone row follows it and the loop;
// a send that cannot start says which of its four reasons stopped it; with no phone set up the
// row's key leads to the phone page of the settings.
#include <gtest/gtest.h>
#include "EditorRig.h"
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "TempFolder.h"
#include "online/FolderInbox.h"
#include "online/PhoneDrops.h"
#include "online/PhoneInbox.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// One recording in a mirror folder the folder inbox reads as the phone's.
void writeOneRecording (const juce::File& mirror)
{
    const auto file = mirror.getChildFile ("r1.wav");
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 8000.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> audio (1, 4000);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.6f * std::sin (0.07f * (float) i) * std::exp (-0.001f * (float) i));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    auto* o = new juce::DynamicObject();
    o->setProperty ("id", "00000001-3333-4444-8555-000000000001");
    o->setProperty ("name", "Snare hit");
    o->setProperty ("bytes", file.getSize());
    o->setProperty ("sha256", juce::SHA256 (file).toHexString());
    o->setProperty ("seconds", 0.5);
    o->setProperty ("sample_rate", 8000);
    o->setProperty ("channels", 1);
    o->setProperty ("file", file.getFileName());
    auto* root = new juce::DynamicObject();
    root->setProperty ("items", juce::Array<juce::var> { juce::var (o) });
    ASSERT_TRUE (mirror.getChildFile ("inbox.json").replaceWithText (juce::JSON::toString (juce::var (root))));
}
// The process-wide inbox and drops sender on a mirror folder for one test, back to their own
// folders and unconnected afterwards, whatever happens.
struct PhoneLink
{
    PhoneLink (test::EditorRig& rig, const juce::File& mirror, bool inbox = true, bool drops = true)
    {
        inboxWas = inboxShared->folder();
        dropsWas = dropsShared->dropsFolder();
        inboxShared->setFolder (rig.root.dataRoot());
        dropsShared->setDropsFolder (rig.root.dataRoot());
        if (inbox)
            inboxShared->useService (makeFolderInbox (mirror));
        if (drops)
            dropsShared->useService (makeFolderInbox (mirror));
    }
    ~PhoneLink()
    {
        inboxShared->useService (nullptr);
        dropsShared->useService (nullptr);
        inboxShared->setFolder (inboxWas);
        dropsShared->setDropsFolder (dropsWas);
    }
    std::shared_ptr<PhoneInbox> inboxShared = PhoneInbox::shared();
    std::shared_ptr<PhoneDrops> dropsShared = PhoneDrops::shared();
    juce::File inboxWas, dropsWas;
};

// Ticks the editor until the inbox polled and knows whether the phone takes loops.
bool pollUntilDropsKnown (test::EditorRig& rig, int state)
{
    PhoneInbox::shared()->pollNow();
    return testsupport::runMessageLoopUntil ([&] {
        rig.tick();
        return PhoneInbox::shared()->dropsState() == state;
    }, 15000);
}
} // namespace

TEST (EditorPhone, aLoopSentFromTheExportSheetIsCaptionedAndTheRowFollowsTheLoop)
{
    testsupport::TempFolder mirror;
    ASSERT_TRUE (mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"items":[],"phone_drops":true})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    auto& library = ed.libraryDesk();
    juce::int64 now = 5'000'000;
    library.nowMs = [&] { return now; };
    PhoneLink link (rig, mirror.path());
    ASSERT_TRUE (pollUntilDropsKnown (rig, 1));
    EXPECT_EQ (library.phoneSendState().state, 4) << "SEND TO PHONE";

    auto& sheet = ed.takesSection().exportSheetComponent();
    ASSERT_TRUE (sheet.onSendToPhone != nullptr);
    sheet.onSendToPhone();
    const bool sent = testsupport::runMessageLoopUntil ([&] {
        rig.tick();
        return ed.chromeSection().caption().getText() == "SENT TO YOUR PHONE";
    }, 20000);
    ASSERT_TRUE (sent) << ed.chromeSection().caption().getText();
    EXPECT_EQ (sheet.currentPhoneFace().state, 6) << "WAITING FOR YOUR PHONE";
    const auto status = rig.p().phoneDropsStatus();
    EXPECT_TRUE (mirror.path().getChildFile ("drops").getChildFile (status.dropId + ".wav").existsAsFile());

    // The loop changed: the sent state was for the loop before.
    fieldsOf (rig.p()).pattern.lanes[0].level -= 3.0f;
    rig.p().patternChanged();
    EXPECT_EQ (library.phoneSendState().state, 4);

    now += (juce::int64) phone::ArrivalCaption::lifeMs;
    rig.tick();
    EXPECT_EQ (ed.chromeSection().caption().getText(), "") << "the send caption goes after 4 s";
}

TEST (EditorPhone, aSendThatCannotStartSaysWhy)
{
    testsupport::TempFolder mirror;
    ASSERT_TRUE (mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"items":[],"phone_drops":true})"));
    {
        // No service at all: the phone row hides and the key asks for a sign-in.
        test::EditorRig rig;
        rig.ed().libraryDesk().sendToPhone();
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "SIGN IN TO TOLVA TO USE IT");
        EXPECT_EQ (rig.ed().libraryDesk().phoneSendState().state, 0);
    }
    {
        // The inbox but not yet the sender.
        test::EditorRig rig;
        PhoneLink link (rig, mirror.path(), true, false);
        rig.ed().libraryDesk().sendToPhone();
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "THIS BUILD HAS NO ONLINE SERVICE");
    }
    {
        // A new instance has no kit, so there is nothing to render.
        test::EditorRig rig;
        PhoneLink link (rig, mirror.path());
        ASSERT_TRUE (pollUntilDropsKnown (rig, 1));
        rig.ed().libraryDesk().sendToPhone();
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "CHOOSE A SOUND BEFORE SENDING");
    }
    {
        test::EditorRig rig;
        ASSERT_TRUE (mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"items":[],"phone_drops":false})"));
        PhoneLink link (rig, mirror.path());
        ASSERT_TRUE (pollUntilDropsKnown (rig, 2));
        rig.ed().libraryDesk().sendToPhone();
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "NO PHONE CAN TAKE IT YET");
        EXPECT_EQ (rig.ed().libraryDesk().phoneSendState().state, 2) << "SET UP: nothing landed yet";
    }
}

TEST (EditorPhone, aLandedRecordingJoinsThePhoneKitIsCaptionedAndBadgedUntilLookedAt)
{
    testsupport::TempFolder mirror;
    writeOneRecording (mirror.path());
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    auto& library = ed.libraryDesk();
    juce::int64 now = 5'000'000;
    library.nowMs = [&] { return now; };
    const auto inbox = PhoneInbox::shared();
    // The process-wide inbox goes back to its folder for the next tests, whatever happens here.
    const struct Restore
    {
        std::shared_ptr<PhoneInbox> inbox;
        juce::File folder;
        ~Restore() { inbox->setFolder (folder); }
    } restore { inbox, inbox->folder() };
    inbox->setFolder (rig.root.dataRoot());
    inbox->useService (makeFolderInbox (mirror.path()));

    const bool landed = testsupport::runMessageLoopUntil ([&] {
        rig.tick();
        return library.phoneSoundCount() == 1;
    }, 15000);
    inbox->useService (nullptr); // the process-wide inbox goes back to unconnected for the next tests
    ASSERT_TRUE (landed) << "polls " << inbox->status().polls;
    EXPECT_EQ (ed.chromeSection().caption().getText(), "A SOUND FROM YOUR PHONE");
    bool phoneRow = false;
    for (const auto& k : library.browser().kits)
        phoneRow = phoneRow || (k.isPhone && k.soundsTotal == 1);
    EXPECT_TRUE (phoneRow) << "the library lists the phone kit with its sound";
    EXPECT_EQ (library.browser().phoneNewItems, 1) << "the badge counts it while nobody looks";

    library.openLibrary (0);
    rig.tick();
    EXPECT_EQ (library.browser().phoneNewItems, 0) << "looking at the phone sounds clears the badge";
    now += EditorLibrary::markGapMs + 1;
    rig.tick();
    EXPECT_EQ (inbox->unseenCount(), 0) << "and marks the items seen";

    now += (juce::int64) phone::ArrivalCaption::lifeMs;
    rig.tick();
    EXPECT_EQ (ed.chromeSection().caption().getText(), "") << "the arrival caption goes after 4 s";

    // The settings overlay's phone section lists it.
    ed.setPanel (editor::Panel::settings);
    rig.tick();
    EXPECT_EQ (ed.settingsSection().settingsOverlay().shownPhoneCount(), 1);
    ASSERT_EQ (ed.settingsSection().settingsOverlay().shownPhoneSounds().size(), 1u);
    EXPECT_EQ (ed.settingsSection().settingsOverlay().shownPhoneSounds()[0].name, "Snare hit");
}

TEST (EditorPhone, SetUpInTheExportSheetOpensThePhonePageOfTheSettings)
{
    testsupport::TempFolder mirror;
    ASSERT_TRUE (mirror.path().getChildFile ("inbox.json").replaceWithText (R"({"items":[],"phone_drops":false})"));
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    PhoneLink link (rig, mirror.path());
    ASSERT_TRUE (pollUntilDropsKnown (rig, 2));

    auto& bar = ed.chromeSection().transportBarComponent();
    const auto key = bar.getLayout().exportKey.getCentre();
    bar.mouseDown (test::mouseAt (bar, key.x, key.y));
    bar.mouseUp (test::mouseAt (bar, key.x, key.y));
    auto& sheet = ed.takesSection().exportSheetComponent();
    ASSERT_TRUE (sheet.isVisible());
    ASSERT_EQ (sheet.currentPhoneFace().state, 2) << "SET UP BREVANE";
    const auto phone = sheet.layout().phoneKey;
    ASSERT_FALSE (phone.isEmpty());
    sheet.mouseDown (test::mouseAt (sheet, phone.getCentreX(), phone.getCentreY()));
    sheet.mouseUp (test::mouseAt (sheet, phone.getCentreX(), phone.getCentreY()));

    EXPECT_FALSE (sheet.isVisible()) << "the sheet closes";
    EXPECT_FALSE (bar.extras.exportSheetShowing);
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::settings) << "the settings are the panel";
    // Signed out, the phone page is behind the account page, where signing in starts.
    EXPECT_EQ (ed.settingsSection().settingsOverlay().currentPage(), SettingsOverlay::you);
    EXPECT_EQ (ed.settingsSection().settingsOverlay().currentSubView(), SettingsOverlay::SubView::none);
}
