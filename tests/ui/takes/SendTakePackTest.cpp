// SEND in the real editor: the take pack card builds the row's takes into a zip through the
// processor's take-pack builder; the zip passes outside readers, and a second processor on
// another data root opens it, previews a take through its audio callback and keeps it.
#include "../UiTestSupport.h"
#include "PlainKitLoop.h"
#include "MessageLoop.h"
#include "OutsideReader.h"
#include "core/AppSettings.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
void pressAt (TakePackCard& card, juce::Rectangle<int> local)
{
    const auto c = local.getCentre() + card.getSlab().getPosition();
    card.mouseDown (test::mouseAt (card, c.x, c.y));
    card.mouseUp (test::mouseAt (card, c.x, c.y));
}

// Drags from the card's main key; the path handed to the host, empty when none was.
juce::String dragOut (TakePackCard& card, juce::String& hint)
{
    juce::String path;
    card.startFileDrag = [&path] (const juce::String& p)
    {
        path = p;
        return true;
    };
    card.onHint = [&hint] (const juce::String& t) { hint = t; };
    const auto c = card.mainKey().getCentre() + card.getSlab().getPosition();
    const auto down = test::mouseAt (card, c.x, c.y);
    card.mouseDown (down);
    card.mouseDrag (down.withNewPosition (down.position.translated (10.0f, 0.0f)));
    card.mouseUp (down);
    return path;
}

struct SendRig : test::EditorRig
{
    SendRig()
    {
        test::plainKitLoop (*this, { { 0, 4, 8, 12 }, { 4 } });
    }
    TakePackCard& card() { return ed().takesSection().takePackCard(); }
    void send() { ed().patternSection().machineBand().onSendTakes ({ 400, 40, 40, 24 }); }
    bool built()
    {
        return runMessageLoopUntil ([this] { return card().state == TakePackCard::built || card().state == TakePackCard::failed; },
                                    20000)
               && card().state == TakePackCard::built;
    }
};
} // namespace

TEST (SendTakePack, SendBuildsAPackThatASecondProcessorOpensPreviewsAndKeeps)
{
    juce::TemporaryFile received ("received.zip");
    int sentHits = 0;
    {
        SendRig rig;
        sentHits = test::hitCount (fieldsOf (rig.p()).pattern);
        ASSERT_GT (sentHits, 0);
        rig.send();
        auto& card = rig.card();
        ASSERT_TRUE (card.isVisible());
        ASSERT_EQ (card.takes.size(), fieldsOf (rig.p()).takes.size());
        EXPECT_TRUE (card.fromRow);
        EXPECT_EQ (card.takes[0].label, juce::String (fieldsOf (rig.p()).takes[0].number));
        EXPECT_EQ (card.by, ""); // no artist named: nothing taken from an account
        EXPECT_EQ (card.name, "My takes");
        ASSERT_TRUE (rig.built()) << card.message;
        EXPECT_EQ (card.mainKeyText(), "DRAG 1 TAKE");

        juce::String hint;
        const juce::File zip (dragOut (card, hint));
        ASSERT_TRUE (zip.existsAsFile()) << hint;
        const auto check = runTool ("unzip", { "-t", zip.getFullPathName() });
        EXPECT_EQ (check.exitCode, 0u) << check.output;
        const auto listing = runTool ("zipinfo", { "-1", zip.getFullPathName() });
        EXPECT_EQ (listing.exitCode, 0u) << listing.output;
        EXPECT_TRUE (listing.output.contains (".wav")) << listing.output;
        EXPECT_TRUE (listing.output.contains (".mid")) << listing.output;
        ASSERT_TRUE (zip.copyFileTo (received.getFile()));

        // Unticking the take cancels the build; the key asks for a take.
        pressAt (card, card.discBox (0));
        EXPECT_EQ (card.state, TakePackCard::idle);
        EXPECT_EQ (card.mainKeyText(), "TICK A TAKE");
        EXPECT_EQ (dragOut (card, hint), "");
        EXPECT_TRUE (rig.ed().closeTopOverlay());
        EXPECT_FALSE (card.isVisible());
    }

    // The receiver: another processor and editor on a data root of their own; the zip is
    // dropped on the window and kept through the opener on a worker.
    test::EditorRig receiver;
    auto* other = &receiver.p();
    receiver.ed().librarySection().toggleSavedTakes(); // the takes browser is open, its rail counting no pack yet
    EXPECT_EQ (receiver.ed().librarySection().savedTakesBrowser().packCount, 0);
    receiver.ed().filesDropped ({ received.getFile().getFullPathName() }, 500, 300);
    EXPECT_EQ (receiver.ed().chromeSection().caption().getText(), "OPENING THE PACK");
    ASSERT_TRUE (runMessageLoopUntil ([&] { return receiver.ed().chromeSection().caption().getText() != "OPENING THE PACK"; }, 20000));
    ASSERT_EQ (fieldsOf (*other).takePackShelf.packs.size(), 1u) << receiver.ed().chromeSection().caption().getText();
    const auto* pack = &fieldsOf (*other).takePackShelf.packs.front();
    EXPECT_EQ (receiver.ed().chromeSection().caption().getText(), pack->name.toUpperCase() + " · 1 TAKE");
    EXPECT_TRUE (pack->folder.isAChildOf (receiver.root.root()));
    EXPECT_EQ (receiver.ed().librarySection().savedTakesBrowser().packCount, 1) << "the rail counts the pack it lists";

    bool answered = false, played = false;
    other->previewPackTake (pack->takeAudioFile (0), [&] (bool ok) { answered = true; played = ok; });
    ASSERT_TRUE (runMessageLoopUntil ([&] { return answered; }, 10000));
    ASSERT_TRUE (played);
    float peak = 0.0f;
    juce::AudioBuffer<float> buffer (other->getTotalNumOutputChannels(), 480);
    for (int b = 0; b < 200; ++b)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        other->processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 480));
    }
    EXPECT_GT (peak, 0.001f);
    other->stopPackPreview();

    const auto before = fieldsOf (*other).takes.size();
    // The pack's take dropped on the take row is kept as a take of the session.
    receiver.ed().patternSection().machineBand().onTakePackDropped (pack->id, -1, 0);
    ASSERT_EQ (fieldsOf (*other).takes.size(), before + 1);
    EXPECT_EQ (test::hitCount (fieldsOf (*other).takes.back().pattern), sentHits);
}

TEST (SendTakePack, ADroppedZipThatIsNoSafePackKeepsNothing)
{
    test::EditorRig rig;
    juce::TemporaryFile zip ("hostile.zip");
    {
        juce::ZipFile::Builder builder;
        juce::MemoryOutputStream manifest;
        manifest << "{}";
        builder.addEntry (new juce::MemoryInputStream (manifest.getMemoryBlock(), true), 9, "Tolva/pack.json", {});
        builder.addEntry (new juce::MemoryInputStream ("evil", 4, true), 9, "../escape.txt", {});
        juce::FileOutputStream out (zip.getFile());
        ASSERT_TRUE (builder.writeToStream (out, nullptr));
    }
    rig.ed().filesDropped ({ zip.getFile().getFullPathName() }, 500, 300);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return rig.ed().chromeSection().caption().getText() != "OPENING THE PACK"; }, 20000));
    EXPECT_TRUE (fieldsOf (rig.p()).takePackShelf.packs.empty());
    EXPECT_NE (rig.ed().chromeSection().caption().getText(), "");
    EXPECT_FALSE (zip.getFile().getParentDirectory().getChildFile ("escape.txt").exists());
    EXPECT_FALSE (fieldsOf (rig.p()).takePackShelf.folder.getParentDirectory().getChildFile ("escape.txt").exists());
    // A zip that is no take pack at all is not taken for one.
    juce::TemporaryFile plain ("plain.zip");
    ASSERT_TRUE (plain.getFile().replaceWithText ("not a zip"));
    EXPECT_FALSE (rig.ed().takesSection().importTakePacks ({ plain.getFile().getFullPathName() }));
}

TEST (SendTakePack, TheArtistIsTheNameTheUserGaveAndANewNameRebuilds)
{
    SendRig rig;
    auto settings = AppSettings::load();
    settings.artistName = "  Nia Vale ";
    ASSERT_TRUE (settings.save());
    rig.send();
    auto& card = rig.card();
    EXPECT_EQ (card.by, "Nia Vale");
    EXPECT_EQ (card.name, "Nia Vale's takes") << "the pack's title carries the artist's name";
    ASSERT_TRUE (rig.built());
    const auto first = fieldsOf (rig.p()).takePackBuilder.result();

    // The same name again, or blanks, keeps the build.
    card.startRenaming();
    card.nameEditor().setText ("   ");
    card.commitName();
    EXPECT_EQ (card.state, TakePackCard::built);
    card.startRenaming();
    card.nameEditor().setText ("Night Beats");
    card.commitName();
    EXPECT_EQ (card.name, "Night Beats");
    EXPECT_EQ (card.state, TakePackCard::building);
    ASSERT_TRUE (rig.built());
    EXPECT_EQ (fieldsOf (rig.p()).takePackBuilder.result().getFileName(), "Night Beats.zip");
    juce::ignoreUnused (first);
}

// A press on the cover square asks for a picture; the chosen one becomes the cover and the pack
// is built again with it, while a file that is no picture or a cancelled choice leaves it bare.
TEST (SendTakePack, TheCoverSquareChoosesAPictureThatThePackCarries)
{
    SendRig rig;
    rig.send();
    auto& card = rig.card();
    ASSERT_TRUE (rig.built());
    const juce::TemporaryFile picture (".png"), text (".png");
    {
        juce::Image image (juce::Image::RGB, 300, 200, true);
        image.clear (image.getBounds(), juce::Colours::orange);
        juce::FileOutputStream out (picture.getFile());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
    ASSERT_TRUE (text.getFile().replaceWithText ("not a picture"));
    juce::File answer;
    int asked = 0;
    card.choosePicture = [&] (std::function<void (const juce::File&)> chosen) {
        ++asked;
        chosen (answer);
    };
    struct Case
    {
        const char* name;
        juce::File answer;
        bool covered;
    };
    for (const auto& c : { Case { "cancelled", juce::File() }, Case { "no picture", text.getFile() },
                           Case { "a picture", picture.getFile(), true } })
    {
        SCOPED_TRACE (c.name);
        answer = c.answer;
        pressAt (card, card.coverSquare());
        EXPECT_EQ (card.coverFile == picture.getFile(), c.covered);
    }
    EXPECT_EQ (asked, 3);
    EXPECT_EQ (card.cover.getWidth(), 200) << "cropped to its centred square";
    ASSERT_TRUE (rig.built());
    juce::ZipFile zip (fieldsOf (rig.p()).takePackBuilder.result());
    bool carried = false;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        carried = carried || zip.getEntry (i)->filename.endsWith ("/Tolva/cover.jpg");
    EXPECT_TRUE (carried) << "the built pack carries the cover";
}
