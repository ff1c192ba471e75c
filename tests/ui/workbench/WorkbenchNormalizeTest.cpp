// The workbench band's NORMALIZE key in the real editor: a click normalises the selected built
// sound (or its shown layer) as one undo step of the kit, keeps the file it came from, plays it
// louder at once and prints it at full level; a second click takes it back. With a chop focused
// in the chop view the click plays that chop.
#include "../editor/LoudestBlock.h"
#include "WorkbenchBandRig.h"
#include "kitbuilder/BuiltSoundAudio.h"
#include "TempFolder.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// The tests here check one click against three views of it: the kit project read through service()
// and sound(), the state the band shows, and the audio that comes out, measured by heard() or read
// back from written files. Clicks go through the band's own hit area, so a key that moves is still
// found.
struct Normalize : test::WorkbenchBandRig
{
    // The loudest the next half second of the audio callback plays.
    float heard() { return test::loudestBlock (rig, 50); }
    void clickNormalize() { clickBand (SoundBand::normalizeButtonBounds().getCentre()); }
    // Looks the sound up again on each call, so a check after a click or an undo reads the project
    // as it is then. The id has to name a sound of the open kit, because the result is
    // dereferenced at once.
    const kit::BuiltSound& sound (const juce::String& id) { return *service().getProject().findSound (id); }
};
} // namespace

TEST_F (Normalize, TheKeyNormalisesTheSoundOrItsLayerAsOneStepAndPlaysItLouder)
{
    struct Case
    {
        const char* what;
        int layer;
        // What the undo label adds after the sound's name: nothing when the whole sound is
        // selected, " A" when layer 0 is.
        const char* letter;
    };
    for (const auto& c : { Case { "the whole sound", -1, "" }, Case { "layer A", 0, " A" } })
    {
        SCOPED_TRACE (c.what);
        // A sound of its own for each case, "Boom 0" for layer -1 and "Boom 1" for layer 0, so the
        // second case doesn't start from one already toggled.
        const auto id = dropSound ("kicks", juce::String ("Boom ") + juce::String (c.layer + 1));
        band().onSelectLayer (c.layer);
        ASSERT_EQ (band().shownLayer(), c.layer);
        // Copied before the click, to compare with the file name the sound holds afterwards.
        const auto raw = sound (id).raw[0];
        const auto name = sound (id).name.toUpperCase();
        rig.ed().workbenchSection().auditionBuiltSound (id, c.layer);
        const float before = heard();
        // A silent baseline would let the later 1.15 ratio pass on almost any output, so the raw
        // sound must be clearly audible first.
        ASSERT_GT (before, 0.3f);
        // Counted after the drop, so only the steps the two clicks add are measured.
        const auto steps = service().getUndoSteps().size();

        clickNormalize();
        EXPECT_TRUE (sound (id).lane.norm[0]);
        EXPECT_FALSE (sound (id).lane.norm[1]) << "an empty layer is left alone";
        EXPECT_TRUE (sound (id).asIs) << "normalised, the sound is still as it came";
        EXPECT_EQ (sound (id).raw[0], raw) << "the file it came from is kept";
        EXPECT_TRUE (band().shownNormalized()) << "the key lights";
        ASSERT_EQ (service().getUndoSteps().size(), steps + 1);
        EXPECT_EQ (service().getUndoSteps().back().label, "NORMALIZE " + name + c.letter);
        // No audition is asked for between the click and this reading, so the click itself has to
        // start the sound. From a baseline of 0.5 the new peak must pass 0.575.
        EXPECT_GT (heard(), 1.15f * before) << "the click plays the normalised sound";

        clickNormalize();
        EXPECT_FALSE (sound (id).lane.norm[0]);
        EXPECT_FALSE (band().shownNormalized());
        // Taking it back is an edit of its own, not an undo: the list grows to steps + 2 and the
        // label changes to UN-NORMALIZE.
        ASSERT_EQ (service().getUndoSteps().size(), steps + 2);
        EXPECT_EQ (service().getUndoSteps().back().label, "UN-NORMALIZE " + name + c.letter);
        EXPECT_NEAR (heard(), before, 0.02f) << "back at its own level";
    }
}

TEST_F (Normalize, TheNormalisedSoundIsPrintedAtFullLevelAndUndoTakesItBack)
{
    const auto id = dropSound ("kicks", "Boom");
    const auto rawFile = service().kitFolder().getChildFile ("raw").getChildFile (sound (id).raw[0]);
    const auto original = kit::readAudioFile (rawFile);
    ASSERT_NE (original, nullptr);
    // The peak before the click, held so the raw file can be read again later and shown to have
    // kept its level.
    const float rawPeak = original->buffer.getMagnitude (0, original->buffer.getNumSamples());

    clickNormalize();
    // The file to play is asked for only once printing is over, since until then the print may not
    // be there to read.
    service().finishPending (4000);
    ASSERT_TRUE (tickUntil ([&] { return ! service().isPrinting(); }));
    const auto printedFile = service().soundFile (sound (id));
    EXPECT_NE (printedFile, rawFile) << "the normalised sound has a print of its own";
    const auto printed = kit::readAudioFile (printedFile);
    ASSERT_NE (printed, nullptr);
    EXPECT_GT (printed->buffer.getMagnitude (0, printed->buffer.getNumSamples()), 0.97f);
    const auto kept = kit::readAudioFile (rawFile);
    ASSERT_NE (kept, nullptr);
    EXPECT_FLOAT_EQ (kept->buffer.getMagnitude (0, kept->buffer.getNumSamples()), rawPeak) << "the file it came from is untouched";

    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 0);
    // Undo goes through the editor's key handling, and the sound points at its raw file again with
    // no wait for another print.
    EXPECT_TRUE (rig.ed().keyPressed (undo));
    EXPECT_FALSE (sound (id).lane.norm[0]);
    EXPECT_EQ (service().soundFile (sound (id)), rawFile) << "as it came again, the sound plays its own file";
}

TEST_F (Normalize, WithAChopFocusedTheKeyPlaysThatChop)
{
    // The last argument makes the take 44100 samples long, the length by which the queued layer is
    // recognised below.
    const auto take = test::writeHit (rig.root.root().getChildFile ("take.wav"), 120.0f, 2000.0f, 44100);
    const auto takeId = service().addTakeFrom (take, "Take");
    ASSERT_TRUE (takeId.isNotEmpty());
    rig.ed().workbenchSection().selectBuiltSound (takeId, false);
    ASSERT_GE (service().detectChops (takeId, 0), 1);
    // The chops were found through the service, not the panel, so the page is refreshed and ticked
    // before the band and panel are read.
    rig.ed().workbenchSection().refreshKitPage();
    rig.tick();
    ASSERT_EQ (band().kitState().mode, KitBandState::chopping);
    auto& panel = rig.ed().soundSection().workbenchChopPanel().panel();
    ASSERT_EQ (panel.state().stage, 3);

    // A click on the chop focuses it.
    const auto local = panel.chopBodyBounds (0).getCentre() - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY);
    // The chop's bounds include the panel's seat while mouse events count from the panel's own
    // corner, hence the subtraction. Press and release at one point make a click, not a drag.
    panel.mouseDown (test::mouseAt (panel, local));
    panel.mouseUp (test::mouseAt (panel, local, {}));
    ASSERT_EQ (panel.focused(), 0);

    // The layer plays, then NORMALIZE plays the focused chop in its place.
    auto& player = fieldsOf (rig.p()).auditionPlayer;
    rig.ed().workbenchSection().auditionBuiltSound (takeId, 0);
    // Only the length of the queued audio tells layer and chop apart here: 44100 samples for the
    // layer, then the length of the chop's piece after the click.
    ASSERT_NE (player.lastQueued(), nullptr);
    EXPECT_EQ (player.lastQueued()->audio.getNumSamples(), 44100);
    clickNormalize();
    EXPECT_TRUE (sound (takeId).lane.norm[0]);
    const auto& piece = service().getChopSession().chops[0].piece;
    ASSERT_NE (piece, nullptr);
    ASSERT_NE (player.lastQueued(), nullptr);
    EXPECT_EQ (player.lastQueued()->audio.getNumSamples(), piece->buffer.getNumSamples());
    EXPECT_TRUE (player.isPlaying());
}

// EXPORT KIT renders each sound as the kit plays it: the normalised sound leaves at full level,
// not as the file it came from.
TEST_F (Normalize, TheExportedKitCarriesTheNormalisedSound)
{
    const auto id = dropSound ("kicks", "Boom");
    const auto rawFile = service().kitFolder().getChildFile ("raw").getChildFile (sound (id).raw[0]);
    const auto original = kit::readAudioFile (rawFile);
    ASSERT_NE (original, nullptr);
    // Leaves a gap between the raw level, under 0.9, and the 0.97 asked of the export, so a raw
    // copy in the zip can't pass.
    ASSERT_LT (original->buffer.getMagnitude (0, original->buffer.getNumSamples()), 0.9f);
    clickNormalize();
    ASSERT_TRUE (sound (id).lane.norm[0]);

    // The export card opens only while no offline render runs, so the click waits for that.
    ASSERT_TRUE (tickUntil ([&] { return rig.p().renderIdle(); }, 20000));
    clickPage (page().exportButton().getCentre());
    auto& exportCard = rig.ed().takesSection().kitExportCardComponent();
    ASSERT_TRUE (exportCard.isVisible());
    ASSERT_TRUE (tickUntil ([&] { return exportCard.buildState != KitExportCard::making; }, 20000));
    ASSERT_EQ (exportCard.buildState, KitExportCard::ready) << exportCard.errorText;

    juce::ZipFile zip (exportCard.kitFile());
    testsupport::TempFolder out;
    ASSERT_TRUE (zip.uncompressTo (out.path()).wasOk());
    const auto wavs = out.path().findChildFiles (juce::File::findFiles, true, "*.wav");
    // The kit holds one sound, so one WAV is expected wherever the zip puts it, and index 0 below
    // is that sound.
    ASSERT_EQ (wavs.size(), 1);
    const auto exported = kit::readAudioFile (wavs[0]);
    ASSERT_NE (exported, nullptr);
    EXPECT_GT (exported->buffer.getMagnitude (0, exported->buffer.getNumSamples()), 0.97f);
}
