// The workbench's own sound band in the real editor: it shows the selected built sound (or NO
// SOUND), a shaping drag on it is one undo step of the kit, the printed sound plays through the
// audio callback as shaped, its LOOK menu and layer removal follow their rules, and the add row
// arms a layer so that the next take from the input device records into it.
#include "../editor/MenuAndField.h"
#include "WorkbenchBandRig.h"
#include "core/InsertedModules.h"
#include "core/SoundModules.h"
#include "ui/shared/EffectCatalogue.h"
#include "ui/shared/SoundControlMapping.h"
#include "ui/workbench/WorkbenchRecordView.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Fixture for the editor tests below. No audio runs by itself through the processor here: a test
// calls processBlock block by block and counts frames, so positions in the sound can be checked
// exactly.
struct Bench : test::WorkbenchBandRig
{
    // Where the loudest sample of the next half second of the audio callback falls, in frames.
    int loudestFrameAfterAudition()
    {
        // The audition is asked for before the first block is pulled, so frame 0 is the first
        // frame that could carry the sound.
        rig.p().requestAudition (0, true);
        int at = -1, frame = 0;
        float peak = 0.0f;
        // Fifty blocks of 480 make 24000 frames, half a second at 48 kHz. The frame counter lives
        // outside both loops, so it runs on across blocks: sample 10 of the third block is frame
        // 970.
        for (int i = 0; i < 50; ++i)
        {
            juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
            juce::MidiBuffer midi;
            rig.p().processBlock (buffer, midi);
            // The comparison is strict, so among equally loud samples the earliest one counts.
            // Channel 0 alone is measured.
            for (int s = 0; s < 480; ++s, ++frame)
                if (std::abs (buffer.getSample (0, s)) > peak)
                {
                    peak = std::abs (buffer.getSample (0, s));
                    at = frame;
                }
        }
        // A peak of 0.01 or less counts as silence and gives -1, which lets a caller tell "nothing
        // played" from "loudest at the very start", which is 0.
        return peak > 0.01f ? at : -1;
    }
};
} // namespace

// The rig's constructor has already started a built kit and ticked once, so the first half checks
// a kit with no sound in it and the second half the same band after one drop.
TEST_F (Bench, TheBandShowsTheSelectedSoundOrNoSound)
{
    ASSERT_TRUE (rig.ed().workbenchSection().isInWorkbench());
    EXPECT_TRUE (band().isVisible());
    // The box is in editor coordinates, and clickBand subtracts its corner to reach band
    // coordinates: the editor point (600, 540) becomes (600, 70) in the band.
    EXPECT_EQ (band().getBounds(), juce::Rectangle<int> (0, 470, 1100, 138));
    EXPECT_TRUE (band().showsKit());
    EXPECT_TRUE (band().kitState().noSound);
    EXPECT_EQ (band().kitState().soundName, "NO SOUND");
    EXPECT_EQ (band().kitState().mode, KitBandState::nothingYet);
    EXPECT_EQ (band().shownLaneIndex(), -1);

    const auto id = dropSound ("kicks", "Boom");
    const auto& state = band().kitState();
    EXPECT_FALSE (state.noSound);
    EXPECT_EQ (state.mode, KitBandState::soundView);
    EXPECT_EQ (state.soundName, service().getProject().findSound (id)->name);
    EXPECT_TRUE (state.layerNames[0].isNotEmpty());
    EXPECT_TRUE (state.layerHasAudio);
    EXPECT_EQ (band().shownLaneIndex(), 0);
    EXPECT_NE (rig.ed().workbenchSection().workbenchDesk().shownSample, nullptr);
}

// Follows one sound from the mouse gesture through the project and the print into the library to
// the samples the callback puts out, so a shape that is stored but never printed fails here too.
TEST_F (Bench, AShapingDragIsOneUndoStepAndThePrintedSoundPlaysAsShaped)
{
    const auto id = dropSound ("kicks", "Boom");
    // Counted after the drop, so whatever steps the drop itself made are already in the baseline.
    const auto steps = service().getUndoSteps().size();
    // The level is copied out as a plain number, because the sound's own lane is what the drag
    // changes.
    const float before = service().getProject().findSound (id)->lane.level;

    // A drag down the LEVEL dial runs through many values in one gesture.
    const auto dial = SoundBand::dialBox (0).getCentre().toInt() - band().getPosition();
    // dialBox gives editor coordinates, and these events go straight to the band, so the band's
    // corner has been taken off first, as clickBand does.
    band().mouseMove (test::mouseAt (band(), dial.x, dial.y));
    band().mouseDown (test::mouseAt (band(), dial.x, dial.y));
    // Twenty drag events, 10 to 200 points below the start. If each were an edit of its own, the
    // history would grow by twenty instead of one.
    for (int dy = 10; dy <= 200; dy += 10)
        band().mouseDrag (test::mouseAt (band(), dial.x, dial.y + dy));
    band().mouseUp (test::mouseAt (band(), dial.x, dial.y + 200));
    const auto* sound = service().getProject().findSound (id);
    EXPECT_LT (sound->lane.level, before) << "the drag lowered the sound's level";
    // Shaping has to clear this flag as well as change the level.
    EXPECT_FALSE (sound->asIs);
    ASSERT_EQ (service().getUndoSteps().size(), steps + 1) << "one undo step for the whole drag";
    EXPECT_EQ (service().getUndoSteps().back().label, "SHAPE");

    // The band's REVERSE key: the printed sound swells to its loudest at the end.
    clickBand (SoundBand::reverseButtonBounds().getCentre());
    EXPECT_TRUE (service().getProject().findSound (id)->lane.masterReverse);
    // One step for the drag and one for the key, both counted from the same baseline.
    EXPECT_EQ (service().getUndoSteps().size(), steps + 2);
    rig.ed().workbenchSection().renameBuiltKit ("Shaped Kit");
    service().finishPending (4000);
    // Two things must hold before the kit can be loaded: printing has ended, and the library holds
    // a kit under the project's id. Either one alone could come true first, so both are polled
    // together.
    ASSERT_TRUE (tickUntil ([&] { return ! service().isPrinting() && fieldsOf (rig.p()).library.findUserKit (service().getProject().id) != nullptr; }));
    const int index = libraryKitIndex ("Shaped Kit");
    ASSERT_GE (index, 0);
    ASSERT_TRUE (rig.ed().chromeSection().useLibraryKit (index));
    const int loudest = loudestFrameAfterAudition();
    // Stops on -1, since a silent lane would otherwise fail the next check for the wrong reason.
    ASSERT_GE (loudest, 0) << "the shaped sound plays on its lane";
    // The hit is 8820 frames at 44.1 kHz, some 9600 at the callback's 48 kHz: reversed, its
    // loudest part comes last.
    EXPECT_GT (loudest, 6000);
}

// Checks the menu by its row texts first, then applies looks by number to compare which modules
// each leaves switched on.
TEST_F (Bench, TheLookMenuOffersNineLooksAndASecondLookReplacesTheFirst)
{
    const auto id = dropSound ("kicks", "Boom");
    // The LOOK key leads the EFFECTS tab.
    clickBand (SoundBand::tabBounds (2, true).getCentre());
    ASSERT_EQ (band().shownSection(), 2);
    clickBand (SoundBand::effectBox (0).getCentre().toInt());
    ASSERT_TRUE (rig.ed().inkMenu().isVisible());
    const auto rows = test::rowTexts (rig.ed());
    // Ten rows are the nine looks plus NO LOOK, which takes row 0, so the last look sits in row 9.
    ASSERT_EQ (rows.size(), 10);
    EXPECT_EQ (rows[0], "NO LOOK");
    EXPECT_EQ (rows[1], "CLEAN MIX");
    EXPECT_EQ (rows[9], "KNOCK");
    ASSERT_TRUE (test::chooseRow (rig.ed(), "DUSTY"));
    const auto* sound = service().getProject().findSound (id);
    EXPECT_EQ (sound->look, 2);
    EXPECT_EQ (band().kitState().look, 2);
    EXPECT_EQ (service().getUndoSteps().back().label, "LOOK DUSTY");

    // What the second look switches on alone, on a copy of the sound as it was before any look.
    rig.ed().workbenchSection().kitApplyLook (-1);
    // -1 takes the look off. No slot may stay marked as belonging to a look, or the mask measured
    // next would not start from a clean sound.
    EXPECT_EQ (service().getProject().findSound (id)->lookSlots, 0u);
    rig.ed().workbenchSection().kitApplyLook (4);
    // The reference: the modules in the lane when look 4 is applied with no other look before it.
    const auto alone = service().getProject().findSound (id)->lane.modules.insertedMask;
    rig.ed().workbenchSection().kitApplyLook (2);
    rig.ed().workbenchSection().kitApplyLook (4);
    // Look 2 has been on in between. A module it had switched on and left behind would show as an
    // extra bit here, and one that look 4 failed to bring back as a missing bit.
    EXPECT_EQ (service().getProject().findSound (id)->lane.modules.insertedMask, alone);
    EXPECT_EQ (service().getProject().findSound (id)->look, 4);

    // A blank sound has no look menu.
    rig.ed().inkMenu().dismiss();
    // Creating a sound also selects it, so the menu request below is made for a sound without
    // audio. The menu was dismissed beforehand so that a leftover one cannot be taken for a new
    // one.
    rig.ed().workbenchSection().kitBuilderPage().onCreateSound ("snares", "Wash");
    rig.ed().workbenchSection().showKitLookMenu (SoundBand::effectBox (0).toNearestInt());
    EXPECT_FALSE (rig.ed().inkMenu().isVisible());
}

// Calls the band's removal callback directly, so the rule is tested apart from where the key lies
// on the band.
TEST_F (Bench, RemovingALayerFollowsWhatTheSoundHolds)
{
    // An empty caption means the caption line must stay untouched, and "EMPTY " is a prefix to
    // which the sound's name is added when checking.
    struct Case
    {
        const char* name;
        int layers, remove;
        bool removed;
        const char* caption;
    };
    const Case cases[] {
        { "layer A of a one-layer sound empties it", 1, 0, true, "EMPTY " },
        { "layer A while B holds audio stays", 2, 0, false, "" },
        { "layer B goes", 2, 1, true, "REMOVE LAYER B" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Every case drops a new sound into the same kit and works by its id, so sounds left by
        // earlier cases do not matter.
        const auto id = dropSound ("kicks", juce::String ("Hit ") + c.name);
        if (c.layers > 1)
        {
            const auto file = test::writeHit (rig.root.root().getChildFile ("drops/layer.wav"), 200.0f);
            // Naming an existing sound and layer index 1 puts the file into that sound's layer B,
            // where the empty id used by dropSound makes a new sound.
            service().dropFiles ({ file.getFullPathName() }, "kicks", id, 1);
            // The file went in through the service, not through the editor, so the page is
            // refreshed before the band is asked to act on the sound.
            rig.ed().workbenchSection().refreshKitPage();
        }
        const int before = service().getProject().findSound (id)->rawCount();
        ASSERT_EQ (before, c.layers);
        // Taken before the removal, since the caption is expected to carry the name the sound had
        // then.
        const auto name = service().getProject().findSound (id)->name.toUpperCase();
        // A marker text. If the removal is refused, it must still be there afterwards; without it,
        // a caption left by the previous case could hide a wrong message.
        rig.ed().chromeSection().showCaption ("-");
        band().onRemoveLayer (c.remove);
        const auto* sound = service().getProject().findSound (id);
        EXPECT_EQ (sound->rawCount(), c.removed ? before - 1 : before);
        EXPECT_EQ (sound->raw[(size_t) c.remove].isEmpty(), c.removed);
        const juce::String caption (c.caption);
        // Three outcomes: a refused removal leaves "-", emptying the sound gives "EMPTY " and its
        // name in capitals, and removing layer B gives the case's caption as it stands.
        EXPECT_EQ (rig.ed().chromeSection().caption().getText(), ! c.removed ? juce::String ("-") : caption == "EMPTY " ? caption + name : caption);
        if (c.removed && c.layers == 1)
        {
            EXPECT_EQ (band().kitState().mode, KitBandState::nothingYet) << "nothing left to show";
        }
    }
}

// Arming, recording and landing are separate states, and each is checked before the next gesture
// because the same key starts and stops the take.
TEST_F (Bench, RecordLayerRecordsTheNextTakeIntoTheArmedLayer)
{
    const auto id = dropSound ("kicks", "Boom");
    // visibleLayers fills this array and returns how many entries count. With one layer shown, row
    // 1 is the first free row, which is where the add row lies.
    int rows[3] {};
    ASSERT_EQ (band().visibleLayers (rows), 1);
    // The add row under layer A arms layer B.
    clickBand (SoundBand::layerRowBounds (1).getCentre());
    EXPECT_TRUE (rig.ed().workbenchSection().workbenchDesk().layerRecordArmed);
    EXPECT_EQ (rig.ed().workbenchSection().workbenchDesk().armedRecordLayer, 1);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), juce::String (juce::CharPointer_UTF8 ("RECORD LAYER B \xe2\x80\x94 OR DROP A FILE ON THE BAND")));
    // Layer A has audio, yet the band shows nothing: the armed layer is what it now stands for,
    // and that one is empty.
    EXPECT_EQ (band().kitState().mode, KitBandState::nothingYet);

    // The band's record key starts the take into layer B, its stop key lands it there.
    clickBand (band().kitRecordKeyBounds().getCentre());
    ASSERT_NE (service().getRecorder().state(), kit::Recorder::idle) << rig.ed().chromeSection().caption().getText();
    EXPECT_EQ (service().getRecordTarget(), id);
    // The band's recording state is read after a tick, which carries the recorder's progress to
    // the editor.
    rig.tick();
    EXPECT_EQ (band().kitState().mode, KitBandState::recording);
    EXPECT_FALSE (band().kitState().recordLevels.empty());
    // The take needs some input before it is stopped, so this waits until the fake device has
    // delivered more than 200 blocks. The pointer is tested first because no device may be running
    // yet.
    ASSERT_TRUE (tickUntil ([&] { return world.running != nullptr && static_cast<test::FakeDevice*> (world.running)->blocks > 200; }));
    clickBand (band().kitRecordKeyBounds().getCentre());
    // The stopped take does not have to be in the project at once, so its arrival is polled for. A
    // filled raw[1] is the sign that it landed in layer B.
    ASSERT_TRUE (tickUntil ([&] { return service().getProject().findSound (id)->raw[1].isNotEmpty(); }));
    EXPECT_TRUE (service().getProject().findSound (id)->raw[0].isNotEmpty()) << "layer A keeps its file";
    ASSERT_TRUE (tickUntil ([&] { return ! service().isListening(); })) << "the mic was on for this take alone";
    // Landing the take also disarms the layer, which brings the band back to showing the sound.
    EXPECT_FALSE (rig.ed().workbenchSection().workbenchDesk().layerRecordArmed);
    EXPECT_EQ (band().kitState().mode, KitBandState::soundView);
}

// Judges the painted picture, not component state, so something drawn by the wrong page is caught
// even when every visibility flag is right.
TEST_F (Bench, TheHeadNamesTheKitAndNothingOfTheBrowserShowsBetweenTheColumns)
{
    dropSound ("kicks", "Boom");
    rig.ed().workbenchSection().renameBuiltKit ("Basement Kit");
    rig.tick();
    auto& page = rig.ed().workbenchSection().kitBuilderPage();
    // The whole editor is drawn at scale 1, so one pixel is one editor point and component boxes
    // can be used as picture areas directly.
    const auto shot = rig.ed().createComponentSnapshot (rig.ed().getLocalBounds(), true, 1.0f);
    const auto inkIn = [&] (juce::Rectangle<int> area) { return test::inkPixelsIn (shot, area); };
    // The gap between RECORDINGS and the first column, down the whole strip.
    const auto recordings = page.columnBounds (0) + page.getPosition();
    const auto kicks = page.columnBounds (1) + page.getPosition();
    // Guards the width used below, which leaves out two points on each side so that the columns'
    // edges do not count. A gap of 10 points leaves 6 to inspect; one of 4 or less would leave
    // nothing and the check would prove nothing.
    ASSERT_LT (recordings.getRight() + 2, kicks.getX() - 2);
    EXPECT_EQ (inkIn ({ recordings.getRight() + 2, recordings.getY(), kicks.getX() - recordings.getRight() - 4, recordings.getHeight() }), 0);
    // The browser's head names the kit where the page's name box lies.
    EXPECT_GT (inkIn (page.kitNameBox + page.getPosition()), 40);
}

// The order matters: the second sound is removed for good, the first is then used for a removal
// that is called off, and it must still be there for the take at the end.
TEST_F (Bench, DeleteTwiceRemovesTheSelectedSoundAndEscapeTakesBackARemovalThenATake)
{
    const auto first = dropSound ("kicks", "Boom");
    const auto second = dropSound ("kicks", "Thump");
    // dropSound selects what it makes, so the key acts on the second sound.
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_NE (service().getProject().findSound (second), nullptr) << "the first press asks";
    EXPECT_EQ (rig.ed().workbenchSection().kitBuilderPage().armedRemovalId, second);
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_EQ (service().getProject().findSound (second), nullptr);
    EXPECT_EQ (rig.ed().workbenchSection().workbenchDesk().selectedSoundId, first) << "the one left in the column is selected";
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().startsWith ("REMOVED "));

    // Escape first takes back a tile's armed removal, and only then goes on.
    auto& page = rig.ed().workbenchSection().kitBuilderPage();
    // The tiles are laid out again before a tile's box is asked for, since one sound has just gone
    // from the column.
    page.refresh (true);
    const auto tile = page.tileBounds (first);
    // This point, 14 in from the tile's right edge and 13 down from its top, is where a press arms
    // the removal.
    page.mouseMove (test::mouseAt (page, tile.getRight() - 14, tile.getY() + 13));
    page.mouseDown (test::mouseAt (page, tile.getRight() - 14, tile.getY() + 13));
    // Without an armed removal the Escape below would be testing something else, so the test stops
    // here if the press missed.
    ASSERT_EQ (page.armedRemovalId, first);
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (page.armedRemovalId.isEmpty());
    EXPECT_NE (service().getProject().findSound (first), nullptr);
    // One Escape does one thing: it used itself up on the armed removal and did not leave the
    // workbench.
    EXPECT_TRUE (rig.ed().workbenchSection().isInWorkbench());

    // A running take stops at Escape.
    rig.ed().workbenchSection().kitRecord (true);
    ASSERT_NE (service().getRecorder().state(), kit::Recorder::idle) << rig.ed().chromeSection().caption().getText();
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // The recorder may take a few ticks to come to rest after the key, so its state is polled.
    EXPECT_TRUE (tickUntil ([&] { return service().getRecorder().state() == kit::Recorder::idle; }));
    EXPECT_TRUE (rig.ed().workbenchSection().isInWorkbench());
}

// Hover text comes from two places, the kit mode's own and the band's ordinary keys. The test
// checks which of them answers at a point.
TEST_F (Bench, TheBandsKitKeysSayWhatTheyDo)
{
    dropSound ("kicks", "Boom");
    const auto name = service().getProject().soundsIn ("kicks")[0]->name.toUpperCase();
    // Nothing of the kit mode lies over the band's own keys beside the tabs.
    struct Case
    {
        const char* key;
        juce::Point<int> at;
        juce::String text;
    };
    const Case cases[] {
        { "normalize", SoundBand::normalizeButtonBounds().getCentre(), "NORMALIZE TO 0 DB" },
        { "reverse", SoundBand::reverseButtonBounds().getCentre(), "REVERSE SOUND" },
        { "add row", SoundBand::layerRowBounds (1).getCentre(), "ADD A SOUND LAYER" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        // An empty text means the kit mode lays no claim to this point, so the text of the band's
        // own key is the one that applies.
        EXPECT_EQ (band().kitHoverText (c.at.toFloat()), juce::String());
        EXPECT_EQ (band().hoverTextFor (band().hitAt (c.at.toFloat())), c.text);
    }
    // A point inside the band, which spans y 470 to 608, where the kit mode must stay silent as
    // well.
    EXPECT_EQ (band().kitHoverText ({ 600.0f, 540.0f }), juce::String());
    // Only after a layer is armed is the record key asked for its text, which then names the sound
    // that will receive the take.
    rig.ed().workbenchSection().armKitLayer (1);
    EXPECT_EQ (band().kitHoverText (band().kitRecordKeyBounds().getCentre().toFloat()), "RECORD INTO " + name);
}

// A plain test without the fixture: the window length depends on the recorded seconds alone.
TEST (WorkbenchRecordView, TheWindowKeepsHalfASecondAheadInStepsOfFour)
{
    struct Case
    {
        double recorded, window;
    };
    // The window is the smallest multiple of four that holds the recorded time plus 0.5, and at
    // least 4. So 3.4 needs 3.9 and stays at 4, 3.6 needs 4.1 and goes to 8, and 11.5 needs
    // exactly 12 and still fits. A negative time gives the minimum.
    for (const auto& c : { Case { 0.0, 4.0 }, Case { 3.4, 4.0 }, Case { 3.6, 8.0 }, Case { 9.7, 12.0 }, Case { 11.5, 12.0 },
                           Case { 11.6, 16.0 }, Case { -1.0, 4.0 } })
    {
        SCOPED_TRACE (c.recorded);
        EXPECT_DOUBLE_EQ (workbench::recordWindowSeconds (c.recorded), c.window);
    }
}

// Each case builds its sound from a blank one, so the mode, the audio flag and the shown sample
// can be compared for every mix of layers.
TEST_F (Bench, TheBandStateFollowsWhatTheSoundHolds)
{
    const auto hit = test::writeHit (rig.root.root().getChildFile ("drops/b.wav"), 200.0f);
    // The first three flags say how to build the sound; mode, layerHasAudio and shown are what the
    // band and the desk must report for it.
    struct Case
    {
        const char* name;
        bool layerA, layerB, armed;
        int mode;
        bool layerHasAudio, shown;
    };
    const Case cases[] {
        { "a blank sound has nothing to show", false, false, false, KitBandState::nothingYet, false, false },
        { "layer B alone shows layer A, which is empty", false, true, false, KitBandState::soundView, false, false },
        { "layer A plays", true, false, false, KitBandState::soundView, true, true },
        { "an armed layer waits for its take", true, false, true, KitBandState::nothingYet, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The distance of the case from the start of the array is its index, which gives the names
        // "Case 0" to "Case 3".
        const auto name = juce::String ("Case ") + juce::String ((int) (&c - cases));
        rig.ed().workbenchSection().kitBuilderPage().onCreateSound ("snares", name);
        // The id is picked up from the selection, because creating a sound selects it.
        const auto id = rig.ed().workbenchSection().workbenchDesk().selectedSoundId;
        ASSERT_NE (service().getProject().findSound (id), nullptr);
        if (c.layerA)
            service().dropFiles ({ hit.getFullPathName() }, "snares", id, 0);
        if (c.layerB)
            service().dropFiles ({ hit.getFullPathName() }, "snares", id, 1);
        if (c.armed)
            rig.ed().workbenchSection().armKitLayer (1);
        rig.ed().workbenchSection().refreshKitPage();
        const auto& state = band().kitState();
        EXPECT_EQ (state.mode, c.mode);
        // This flag speaks of the layer on show, not of the whole sound. With audio in layer B
        // alone it stays false, and with A filled and B armed it stays true although the mode says
        // there is nothing yet.
        EXPECT_EQ (state.layerHasAudio, c.layerHasAudio);
        EXPECT_EQ (rig.ed().workbenchSection().workbenchDesk().shownSample != nullptr, c.shown);
        EXPECT_EQ (state.soundName, service().getProject().findSound (id)->name);
    }
}

// The number of clips the player holds shows whether audio was reused or prepared anew, and its
// position shows which stretch is playing.
TEST_F (Bench, HearingASoundTwiceQueuesOneClipAndThePlayheadRunsOverItsWave)
{
    const auto id = dropSound ("kicks", "Boom");
    auto& player = fieldsOf (rig.p()).auditionPlayer;
    rig.ed().workbenchSection().auditionBuiltSound (id, 0);
    // Measured after the first hearing, so the count already includes the clip that the second
    // hearing should use again.
    const auto held = player.heldClips();
    rig.ed().workbenchSection().auditionBuiltSound (id, 0);
    EXPECT_EQ (player.heldClips(), held) << "the same audio plays its clip again";
    ASSERT_TRUE (player.isPlaying());
    // A negative playhead means none is shown. No block has been pulled yet, so the player has not
    // moved.
    EXPECT_LT (band().shownPlayhead(), 0.0f);
    // Four blocks are 1920 frames, 40 ms at 48 kHz, while the hit lasts 8820 / 44100 = 0.2 s. The
    // playhead must therefore lie inside the wave, about a fifth of the way along.
    for (int i = 0; i < 4; ++i)
    {
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
    }
    rig.tick();
    EXPECT_GT (band().shownPlayhead(), 0.0f);
    EXPECT_LT (band().shownPlayhead(), 1.0f);

    // A reversed layer trimmed to its middle half plays that half of the reversed audio.
    service().edit ("TRIM", [&] (kit::KitProject& p) {
        auto& lane = p.findSound (id)->lane;
        // The shape is a copy, so it has to be written back with setLayerShape; changing it alone
        // would leave the lane as it was. The lane itself is held by reference for the same
        // reason.
        auto shape = lane.layerShape (0);
        shape.start = 0.25f;
        shape.end = 0.75f;
        shape.reverse = true;
        lane.setLayerShape (0, shape);
    }, { id }, false);
    rig.ed().workbenchSection().auditionBuiltSound (id, 0);
    EXPECT_EQ (player.heldClips(), held + 1) << "the reversed copy is a clip of its own";
    for (int i = 0; i < 2; ++i)
    {
        juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
        juce::MidiBuffer midi;
        rig.p().processBlock (buffer, midi);
    }
    // In seconds, like the player's position. The trimmed half runs from 0.05 to 0.15 s, and after
    // two blocks, 20 ms, playback should be near 0.07. The lower bound allows a millisecond of
    // slack.
    const double length = 8820.0 / 44100.0;
    EXPECT_GE (player.position(), 0.25 * length - 1e-3);
    EXPECT_LE (player.position(), 0.75 * length);
}

// Two histories exist side by side, the kit's and the loop's. The loop's count is recorded so that
// an undo landing in the wrong one is noticed.
TEST_F (Bench, CtrlZUndoesTheKitsLastGestureAndShiftORecords)
{
    const auto id = dropSound ("kicks", "Boom");
    const float before = service().getProject().findSound (id)->lane.level;
    const auto dial = SoundBand::dialBox (0).getCentre().toInt() - band().getPosition();
    band().mouseDown (test::mouseAt (band(), dial.x, dial.y));
    for (int dy = 10; dy <= 100; dy += 10)
        band().mouseDrag (test::mouseAt (band(), dial.x, dial.y + dy));
    band().mouseUp (test::mouseAt (band(), dial.x, dial.y + 100));
    const float shaped = service().getProject().findSound (id)->lane.level;
    // Undo and redo are told apart by the two levels, so they must differ before either key is
    // tried.
    ASSERT_LT (shaped, before);
    const int patternSteps = fieldsOf (rig.p()).undoHistory.undoCount();

    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redo ('z', juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier), 0);
    EXPECT_TRUE (rig.ed().keyPressed (undo));
    EXPECT_FLOAT_EQ (service().getProject().findSound (id)->lane.level, before) << "the whole drag is taken back";
    // The project going back is not enough: the dial must show the restored value too, so the
    // band's value is compared with the one read from the lane.
    EXPECT_FLOAT_EQ (band().parameterValue (0), controlledParameter (service().getProject().findSound (id)->lane, -1, 0));
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), patternSteps) << "the loop's history is left alone";
    EXPECT_TRUE (rig.ed().keyPressed (redo));
    EXPECT_FLOAT_EQ (service().getProject().findSound (id)->lane.level, shaped);

    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('O', juce::ModifierKeys::shiftModifier, 'O')));
    EXPECT_NE (service().getRecorder().state(), kit::Recorder::idle) << rig.ed().chromeSection().caption().getText();
    EXPECT_EQ (service().getRecordTarget(), id);
    // The take served only to show that the key works, so it is stopped before the fixture is torn
    // down.
    service().stopRecording();
}

// With both histories in play, the test walks them in order: the loop's step is undone, redone and
// undone again, and after that the same keys must reach the kit.
TEST_F (Bench, CtrlZTakesBackTheLoopsStepsMadeOnTheWorkbenchBeforeTheKits)
{
    const auto id = dropSound ("kicks", "Boom");
    const int bars = fieldsOf (rig.p()).pattern.bars;
    // The + key needs room for one more bar, or there would be no loop step to take back.
    ASSERT_LT (bars, 4);
    // A loop edit while the workbench is open: + lengthens the loop by a bar.
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress ('+', juce::ModifierKeys::shiftModifier, '+')));
    rig.tick();
    ASSERT_EQ (fieldsOf (rig.p()).pattern.bars, bars + 1);

    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 0);
    const juce::KeyPress redo ('z', juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier), 0);
    EXPECT_TRUE (rig.ed().keyPressed (undo));
    EXPECT_EQ (fieldsOf (rig.p()).pattern.bars, bars) << "the loop's step made here comes back first";
    EXPECT_NE (service().getProject().findSound (id), nullptr) << "the kit is left alone";
    EXPECT_TRUE (rig.ed().keyPressed (redo));
    EXPECT_EQ (fieldsOf (rig.p()).pattern.bars, bars + 1);
    EXPECT_TRUE (rig.ed().keyPressed (undo));
    EXPECT_EQ (fieldsOf (rig.p()).pattern.bars, bars);

    // Nothing of the loop is left to take back: the kit's own history steps.
    const int kitSteps = (int) service().getUndoSteps().size();
    EXPECT_TRUE (rig.ed().keyPressed (undo));
    EXPECT_EQ ((int) service().getUndoSteps().size(), kitSteps - 1);
    EXPECT_EQ (fieldsOf (rig.p()).pattern.bars, bars);
    EXPECT_TRUE (rig.ed().keyPressed (redo));
    // The loop's undone bar could also be redone at this point. Redo has to follow the history
    // that the last undo came from, which is why the bar count is checked again below.
    EXPECT_EQ ((int) service().getUndoSteps().size(), kitSteps) << "the kit's redo, not the loop's";
    EXPECT_EQ (fieldsOf (rig.p()).pattern.bars, bars);
}

// Goes through the real tab, the add box and the menu, then checks the lane, the label of the step
// and the menu's next offer.
TEST_F (Bench, TheKitBandsEffectsTabAddsAnEffectAsOneStep)
{
    const auto id = dropSound ("kicks", "Boom");
    const auto tab = SoundBand::tabBounds (2, true).getCentre();
    EXPECT_EQ (band().hoverTextFor (band().hitAt (tab.toFloat())), "GIVE IT EFFECTS") << "the third tab is EFFECTS";
    clickBand (tab);
    ASSERT_EQ (band().shownSection(), 2);
    const int add = band().addEffectPosition();
    // A negative position means there is no add box to click.
    ASSERT_GE (add, 0);
    clickBand (SoundBand::effectBox (add).getCentre().toInt());
    auto& menu = rig.ed().inkMenu();
    ASSERT_TRUE (menu.isVisible());
    const auto rows = test::rowTexts (rig.ed());
    // The sound module's number serves as the count of effects numbered before it.
    EXPECT_EQ (rows.size(), module::sound) << "every effect but the sound module, none in yet";
    // Row 2 matches effectSpec (2) below only because nothing is inserted yet. Once an effect is
    // in, it drops out of the menu and the rows after it move up.
    const auto name = rows[2];
    const int steps = (int) service().getUndoSteps().size();
    ASSERT_TRUE (test::chooseRow (rig.ed(), name));
    EXPECT_EQ ((int) service().getUndoSteps().size(), steps + 1);
    EXPECT_EQ (service().getUndoSteps().back().label, "ADD " + name);
    EXPECT_NE (insertedModules (service().getProject().findSound (id)->lane) & effectSpec (2).maskBit, 0);
    // The add position is asked for again, since the effect just added changes which box is free.
    clickBand (SoundBand::effectBox (band().addEffectPosition()).getCentre().toInt());
    EXPECT_FALSE (test::rowTexts (rig.ed()).contains (name)) << "an effect already in is not offered again";
}

// The rule under test is that at least one layer stays audible, so a click that would silence the
// last one must change nothing.
TEST_F (Bench, ALayerIsSilencedUnlessItIsTheLastOneHeard)
{
    const auto id = dropSound ("kicks", "Boom");
    const auto file = test::writeHit (rig.root.root().getChildFile ("drops").getChildFile ("Tick.wav"), 900.0f);
    service().dropFiles ({ file.getFullPathName() }, "kicks", id, 1);
    // The second file went in through the service, so the sound is selected again and ticked to
    // bring both layers onto the band.
    rig.ed().workbenchSection().selectBuiltSound (id, false);
    rig.tick();
    int rows[3] {};
    ASSERT_EQ (band().visibleLayers (rows), 2);
    // Looks the sound up afresh on each call, so it reports the project as it is after the latest
    // click.
    const auto muted = [&] (int layer) { return (bool) service().getProject().findSound (id)->lane.layerMute[(size_t) layer]; };
    struct Case
    {
        const char* what;
        int row;
        bool a, b;
    };
    // The cases build on one another and cannot be reordered. From both sounding, the first click
    // silences A, the second is refused, the third brings A back, and the fourth silences B, which
    // is allowed now that A is heard.
    const Case cases[] {
        { "silence A while B sounds", 0, true, false },
        { "B is the last one heard", 1, true, false },
        { "A sounds again", 0, false, false },
        { "now B may go quiet", 1, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clickBand (SoundBand::muteKeyBox (c.row).getCentre().toInt());
        EXPECT_EQ (muted (0), c.a);
        EXPECT_EQ (muted (1), c.b);
    }
    // The final click did silence a layer, so the newest step carries this label.
    EXPECT_EQ (service().getUndoSteps().back().label, "SILENCE LAYER");
}
