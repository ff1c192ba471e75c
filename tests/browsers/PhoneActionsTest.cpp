/*
 * Covers the phone features of the browser: taking landed recordings into a kit, naming them, and
 * the captions and states of arrivals and sends. Recordings pass from the landed list through the
 * check of their folder and the cleaning of their name to a callback that adds them, and a set
 * owned by the caller remembers what was dealt with between passes. The first test uses the real
 * kit builder and a real WAV file; the others give plain values to the functions and compare the
 * results, mostly from tables.
 */
#include <gtest/gtest.h>
#include "TempFolder.h"
#include "TempDataRoot.h"
#include "core/DataFolders.h"
#include "core/RoleTables.h"
#include "processor/DuskerProcessor.h"
#include "ui/browsers/PhoneActions.h"

#include <juce_audio_formats/juce_audio_formats.h>

using namespace dusker;

// A recording that landed in the phone folder goes into the kit being built by the real kit
// builder, named by its display text made safe; a second pass takes nothing.
TEST (PhoneActions, ALandedRecordingIsTakenIntoTheKitBeingBuilt)
{
    // Must exist before dataRoot() is asked, so the Phone folder is created in the temporary root.
    test::TempDataRoot root;
    const auto inbox = dataRoot().getChildFile ("Phone");
    ASSERT_TRUE (inbox.createDirectory());
    const auto file = inbox.getChildFile ("take.wav");
    {
        // The writer has to be gone before the builder reads the file, because its destructor
        // completes the WAV header; the block sees to that.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (file.createOutputStream().release(), 44100.0, 1, 16, {}, 0));
        juce::AudioBuffer<float> audio (1, 22050);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.6f * std::sin (0.07f * (float) i) * std::exp (-0.0003f * (float) i));
        writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    }
    std::vector<PhoneLanded> landed (1);
    // A name as a phone might send it, with path steps and a line break in it. The steps go and
    // the break becomes a space, giving "Snare hit".
    landed[0].name = "../../Snare\nhit";
    landed[0].file = file;
    landed[0].inPhoneKit = false;

    DuskerProcessor processor;
    auto& builder = processor.getKitBuilder();
    // Owned by the caller and passed to both passes; it is what makes the second one skip the
    // item.
    std::set<juce::String> known;
    juce::StringArray names;
    // The callback receives the file and the cleaned name and returns the new sample's id; the ids
    // come back as the result.
    const auto ids = phone::takePhoneItemsIntoKit (landed, inbox, known, [&] (const juce::File& f, const juce::String& n) {
        names.add (n);
        return builder.addTakeFrom (f, n);
    });
    EXPECT_EQ (names, juce::StringArray ({ "Snare hit" }));
    EXPECT_EQ (ids.size(), 1);
    // The set holds the name as it was sent, not the cleaned one, so two names that clean to the
    // same text stay two items.
    EXPECT_TRUE (known.count ("../../Snare\nhit") > 0);
    // This callback would return an id if it were asked, so an empty result shows the item was
    // skipped before reaching it.
    EXPECT_TRUE (phone::takePhoneItemsIntoKit (landed, inbox, known, [] (const juce::File&, const juce::String&) { return juce::String ("x"); }).isEmpty());
}

TEST (PhoneActions, OnlyFilesInsideTheInboxFolderAreTaken)
{
    testsupport::TempFolder t;
    const auto inbox = t.path().getChildFile ("Phone");
    inbox.createDirectory();
    const auto inside = inbox.getChildFile ("a.wav");
    const auto outside = t.path().getChildFile ("secret.wav");
    inside.replaceWithText ("x");
    outside.replaceWithText ("x");
    // The link's own path is inside the inbox but its target is not, so the link has to be
    // followed before the folder is compared.
    const auto sneaky = inbox.getChildFile ("link.wav");
    ASSERT_TRUE (outside.createSymbolicLink (sneaky, true));
    std::vector<PhoneLanded> landed (4);
    // The last path climbs back out of the inbox and names the same file as outside.
    const juce::File files[] = { inside, outside, sneaky, inbox.getChildFile ("../secret.wav") };
    for (size_t i = 0; i < 4; ++i)
    {
        // The names must differ, because items are remembered by name and a repeated one would be
        // skipped as already known, whatever its path.
        landed[i].name = "item " + juce::String ((int) i);
        landed[i].file = files[i];
        landed[i].inPhoneKit = false;
    }
    std::set<juce::String> known;
    juce::Array<juce::File> given;
    phone::takePhoneItemsIntoKit (landed, inbox, known, [&] (const juce::File& f, const juce::String&) {
        given.add (f);
        return juce::String ("id");
    });
    EXPECT_EQ (given, juce::Array<juce::File> ({ inside }));
    // Refused items are remembered as well: one file was taken, but all four names are in the set
    // and will not be tried again.
    EXPECT_EQ (known.size(), 4u);
}

TEST (PhoneActions, ItemNamesAreMadeSafeDisplayText)
{
    struct Case { const char* name; const char* safe; };
    // Slashes, backslashes and colons are removed with nothing in their place, as are the leading
    // dots, so "../../etc/passwd" becomes "etcpasswd". When nothing is left, the name falls back
    // to "Phone take".
    const Case cases[] = {
        { "Kick 1", "Kick 1" },
        { "../../etc/passwd", "etcpasswd" },
        { "a\\b:c", "abc" },
        { "\n\t", "Phone take" },
        { "...hidden", "hidden" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (phone::safeItemName (c.name), c.safe);
    }
    // Long names are cut: 200 characters come back as 64.
    EXPECT_EQ (phone::safeItemName (juce::String::repeatedString ("x", 200)).length(), 64);
}

TEST (PhoneActions, ArrivalCaptionsAddUpWhileTheyShow)
{
    phone::ArrivalCaption c;
    // The arguments are the numbers of kits and of takes, whether a break and an ambiance came,
    // the number of sounds, whether the last caption still shows, and the time in milliseconds.
    ASSERT_TRUE (c.note (0, 0, false, false, 1, false, 0));
    EXPECT_EQ (c.text, "A SOUND FROM YOUR PHONE");
    // The caption still shows, so the new sound is added to the earlier one: 1 + 1 gives 2. Its
    // time on screen starts again from now, 1000 + 4000 = 5000.
    ASSERT_TRUE (c.note (0, 0, false, false, 1, true, 1000));
    EXPECT_EQ (c.text, "2 SOUNDS FROM YOUR PHONE");
    EXPECT_DOUBLE_EQ (c.expiresMs, 5000);
    // Another type of arrival starts its own count: the two sounds are not added to the one kit,
    // even though their caption still shows.
    ASSERT_TRUE (c.note (1, 0, false, false, 0, true, 1100));
    EXPECT_EQ (c.text, "A KIT FROM YOUR PHONE");
    ASSERT_TRUE (c.note (1, 0, false, false, 0, true, 1200));
    EXPECT_EQ (c.text, "2 KITS FROM YOUR PHONE");
    ASSERT_TRUE (c.note (0, 0, true, false, 0, true, 1300));
    EXPECT_EQ (c.text, "A BREAK FROM YOUR PHONE");
    ASSERT_TRUE (c.note (0, 0, false, true, 0, true, 1400));
    EXPECT_EQ (c.text, "AN AMBIANCE FROM YOUR PHONE");
    // With no caption showing there is nothing to add to, so the count is that of this arrival.
    ASSERT_TRUE (c.note (0, 3, false, false, 0, false, 1500));
    EXPECT_EQ (c.text, "3 TAKES FROM YOUR PHONE");
    // Nothing arrived, so there is no new caption, even while an old one shows.
    EXPECT_FALSE (c.note (0, 0, false, false, 0, true, 1600));
}

// A send that cannot start says why, instead of always blaming the user's sound.
TEST (PhoneActions, SendRefusalsAreToldApart)
{
    struct Case { bool usable, connected; int drops; bool started; int sender; const char* text; };
    // Signing in, the service and the phone each have a reason of their own, and the missing sound
    // is named once those three are in order. The last case did not start either, but a send under
    // way is no refusal and gets no text.
    const Case cases[] = {
        { false, true, 1, false, 0, "SIGN IN TO TOLVA TO USE IT" },
        { true, false, 0, false, 0, "THIS BUILD HAS NO ONLINE SERVICE" },
        { true, true, 2, false, 0, "NO PHONE CAN TAKE IT YET" },
        { true, true, 1, false, 0, "CHOOSE A SOUND BEFORE SENDING" },
        { true, true, 1, true, 0, "" },
        { true, true, 1, false, 2, "" }, // already sending
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (phone::sendRefusal (c.usable, c.connected, c.drops, c.started, c.sender), c.text);
    }
}

// The export sheet's phone row from the link and the sender: a result counts only for the loop
// it was sent for, and "no phone" holds until a later poll finds a phone that takes loops.
TEST (PhoneActions, TheSendFaceFollowsTheLinkTheSenderAndTheLoop)
{
    using Phase = PhoneDrops::Phase;
    // refusedAt is the poll count at which a phone was last found missing, -1 for never; tag is
    // the loop the sender worked on, compared with the link's loopHash.
    struct Case
    {
        const char* name;
        bool inbox, drops, usable, landed;
        int dropsState;
        juce::int64 polls, refusedAt;
        Phase phase;
        juce::int64 tag;
        int state;
        juce::String message;
    };
    // State 4 is ready to send, also when the phone's state is unknown (0). Without a phone to
    // take loops (2), landed items decide between 3, an app that is not open, and 2, no app.
    // Preparing and uploading give 5 even with tag 7, while sent, delivered and failed count for
    // tag 42 alone. After a refusal at poll 5, poll 5 still gives 2, and poll 6 with a phone gives
    // 4.
    const Case cases[] = {
        { "no inbox service", false, true, true, false, 1, 0, -1, Phase::idle, 0, 0, {} },
        { "no drops service", true, false, true, false, 1, 0, -1, Phase::idle, 0, 0, {} },
        { "not signed in", true, true, false, false, 1, 0, -1, Phase::idle, 0, 1, {} },
        { "idle, the phone takes loops", true, true, true, false, 1, 0, -1, Phase::idle, 0, 4, {} },
        { "idle, the state unknown", true, true, true, false, 0, 0, -1, Phase::idle, 0, 4, {} },
        { "idle, no phone app, nothing landed", true, true, true, false, 2, 0, -1, Phase::idle, 0, 2, {} },
        { "idle, no phone app open, items landed", true, true, true, true, 2, 0, -1, Phase::idle, 0, 3, {} },
        { "preparing", true, true, true, false, 1, 0, -1, Phase::preparing, 7, 5, {} },
        { "uploading", true, true, true, false, 1, 0, -1, Phase::uploading, 7, 5, {} },
        { "sent, this loop", true, true, true, false, 1, 0, -1, Phase::sent, 42, 6, {} },
        { "sent, the loop changed since", true, true, true, false, 1, 0, -1, Phase::sent, 41, 4, {} },
        { "on the phone", true, true, true, false, 1, 0, -1, Phase::delivered, 42, 7, {} },
        { "failed", true, true, true, false, 1, 0, -1, Phase::failed, 42, 8, "UPLOAD FAILED" },
        { "failed for another loop", true, true, true, false, 2, 0, -1, Phase::failed, 1, 2, {} },
        { "no phone, not polled since", true, true, true, false, 1, 5, 5, Phase::noPhone, 42, 2, {} },
        { "no phone, a later poll found one", true, true, true, true, 1, 6, 5, Phase::noPhone, 42, 4, {} },
        { "no phone, still none", true, true, true, true, 2, 6, 5, Phase::noPhone, 42, 3, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        phone::SendLink link;
        link.inboxConnected = c.inbox;
        link.dropsConnected = c.drops;
        link.usable = c.usable;
        link.landed = c.landed;
        link.dropsState = c.dropsState;
        // The current loop for every case, so a tag of 42 means this loop and any other tag a
        // different one.
        link.loopHash = 42;
        link.pollCount = c.polls;
        link.refusedAt = c.refusedAt;
        PhoneDrops::Sender::Status status;
        status.phase = c.phase;
        status.tag = c.tag;
        // Set for every case, so the face must leave it out itself in all states but 5.
        status.progress = 0.25f;
        status.message = c.message;
        const auto face = phone::sendFace (link, status);
        EXPECT_EQ (face.state, c.state);
        EXPECT_EQ (face.message, c.message);
        EXPECT_FLOAT_EQ (face.progress, c.state == 5 ? 0.25f : 0.0f);
    }
}

TEST (PhoneActions, TheSendersChangesHaveTheirCaptions)
{
    struct Case
    {
        int state;
        juce::String message;
        bool sentShown;
        juce::String caption;
    };
    // The numbers are those of senderState, tied to the phases by the two checks at the end. A
    // failure shows the sender's own message in capitals; the first three states have no caption.
    const Case cases[] = {
        { 0, {}, false, {} },
        { 1, {}, false, {} },
        { 2, {}, false, {} },
        { 3, {}, false, "SENT TO YOUR PHONE" },
        { 4, {}, false, "ON YOUR PHONE" },
        { 4, {}, true, {} }, // a still visible "SENT TO YOUR PHONE" stays
        { 5, "Upload failed", false, "UPLOAD FAILED" },
        { 6, {}, false, "NO PHONE CAN TAKE IT YET" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        EXPECT_EQ (phone::sendStatusCaption (c.state, c.message, c.sentShown), c.caption);
    }
    EXPECT_EQ (phone::senderState (PhoneDrops::Phase::signInNeeded), 0);
    EXPECT_EQ (phone::senderState (PhoneDrops::Phase::noPhone), 6);
}

// The settings overlay's phone section: the newest three, coloured by the role they play.
TEST (PhoneActions, TheNewestPhoneSoundsComeFirstColouredByTheirRole)
{
    UserKit kit;
    // Samples are appended, so the last one added is the newest. A lane of -1 and a kind of
    // unknown mean that nothing was chosen.
    const auto add = [&kit] (const char* name, Role stored, int lane, SoundKind chosen, SoundKind kind, int heard)
    {
        UserSample s;
        s.name = name;
        s.role = stored;
        s.override = lane;
        s.kindOverride = chosen;
        s.kind = kind;
        s.heard = heard;
        kit.samples.push_back (s);
    };
    // Each later sample adds a stronger source for its colour: a chosen kind beats the stored
    // role, a lane beats the chosen kind, and the kind that was heard beats the lane. Snare is
    // stored in the last four, so its colour in a checked row would mean the stronger source was
    // passed over.
    add ("oldest", Role::kick, -1, SoundKind::unknown, SoundKind::unknown, 0);
    add ("stored", Role::snare, -1, SoundKind::unknown, SoundKind::unknown, 0);
    add ("chosen kind", Role::snare, -1, SoundKind::kick, SoundKind::unknown, 0);
    add ("lane role", Role::snare, (int) Role::clap, SoundKind::kick, SoundKind::unknown, 0);
    add ("heard", Role::snare, (int) Role::clap, SoundKind::unknown, SoundKind::kick, 2);
    const auto rows = phone::newestSounds (kit, 3);
    ASSERT_EQ (rows.size(), 3u);
    EXPECT_EQ (rows[0].name, "heard");
    EXPECT_EQ (rows[0].colour, juce::Colour (roleColour (roleForKind (SoundKind::kick))));
    EXPECT_EQ (rows[1].name, "lane role");
    EXPECT_EQ (rows[1].colour, juce::Colour (roleColour (Role::clap)));
    EXPECT_EQ (rows[2].name, "chosen kind");
    EXPECT_EQ (rows[2].colour, juce::Colour (roleColour (roleForKind (SoundKind::kick))));

    // The first sample is the oldest and so comes last. Asking for 9 of five returns all of them,
    // and a role outside the table gets white instead of a lookup past its end.
    kit.samples[0].role = (Role) 99;
    EXPECT_EQ (phone::newestSounds (kit, 9).back().colour, juce::Colours::white);
    EXPECT_TRUE (phone::newestSounds (UserKit(), 3).empty());
}
