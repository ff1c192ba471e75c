// Audio files dragged from the desktop onto the window: each drop target places the sound where
// it says (a new lane, over a layer, as a further layer, into an empty lane, on the band's
// layers) with its exact caption and one undo step, and the refusals change nothing.
#include <gtest/gtest.h>
#include "../editor/EditorRig.h"
#include "OutsideReader.h"
#include "SyntheticAudio.h"
#include "TempFolder.h"
#include "core/DataFolders.h"
#include "core/LaneFactory.h"
#include "analysis/KindDecision.h"
#include "analysis/KindFromNames.h"
#include "core/RoleTables.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/SoundPlacement.h"
#include "ProcessorFields.h"

using namespace dusker;
using Mode = SoundPlacement::Mode;

namespace
{
bool writeSound (const juce::File& file, juce::AudioFormat& format, int bits, double hz)
{
    auto samples = test::silence (44100.0, 0.3);
    test::addDecayingSine (samples, 44100.0, 0.0, hz, 0.05);
    juce::AudioBuffer<float> audio (1, (int) samples.size());
    audio.copyFrom (0, 0, samples.data(), (int) samples.size());
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 44100.0, 1, bits, {}, 0));
    if (writer == nullptr)
        return false;
    stream.release();
    return writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

Lane laneWith (Role role, bool sounds, const juce::String& name)
{
    auto lane = makeLane (role);
    lane.customName = name;
    lane.ns = ! sounds;
    lane.steps = {};
    lane.steps[0].push_back (Hit {});
    lane.steps[0].back().ly = 1;
    lane.steps[4].push_back (Hit {});
    lane.steps[4].back().ly = 1;
    return lane;
}

class DropRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::WavAudioFormat wavFormat;
        juce::FlacAudioFormat flacFormat;
        ASSERT_TRUE (writeSound (wav, wavFormat, 16, 180.0));
        ASSERT_TRUE (writeSound (flac, flacFormat, 24, 60.0));
        // What an outside reader makes of the files the test drops.
        EXPECT_EQ (testsupport::runTool ("soxi", { "-t", wav.getFullPathName() }).output.trim(), "wav");
        EXPECT_EQ (testsupport::runTool ("soxi", { "-t", flac.getFullPathName() }).output.trim(), "flac");
        bogus.replaceWithText ("not a sound at all");
        text.replaceWithText ("notes");
        lanes (3);
    }

    void lanes (int count)
    {
        static constexpr Role roles[] { Role::kick, Role::snare, Role::perc };
        static const char* names[] { "BOOM", "CRACK", "TICK" };
        fieldsOf (p()).pattern.lanes.clear();
        for (int i = 0; i < count; ++i)
            fieldsOf (p()).pattern.lanes.push_back (laneWith (roles[i % 3], i % 3 != 2, names[i % 3] + juce::String (i < 3 ? "" : juce::String (i))));
        ed().patternChanged();
    }

    DuskerProcessor& p() { return rig.p(); }
    DuskerEditor& ed() { return rig.ed(); }

    // Holds the file over the window until the probe has answered.
    void hold (const juce::File& file, juce::Point<int> at)
    {
        ed().fileDragEnter ({ file.getFullPathName() }, at.x, at.y);
        for (int i = 0; i < 500 && ed().fileProbe().isAwaiting(); ++i)
        {
            juce::Thread::sleep (10);
            rig.tick();
        }
        rig.tick();
        ed().fileDragMove ({ file.getFullPathName() }, at.x, at.y);
    }

    // The centre of the target carrying the placement, found while the file is held.
    juce::Point<int> targetOf (const juce::File& file, SoundPlacement want)
    {
        hold (file, { 600, 20 });
        const auto& layer = ed().dropTargets();
        if (layer.addLaneArea.placement == want)
            return layer.addLaneArea.bounds.getCentre();
        for (const auto& row : layer.rows)
            for (const auto& a : row.areas)
                if (a.placement == want && a.bounds.getWidth() > 30)
                    return a.bounds.getCentre();
        ADD_FAILURE() << "no target";
        return {};
    }

    juce::String dropOn (const juce::File& file, SoundPlacement want)
    {
        const auto at = targetOf (file, want);
        ed().filesDropped ({ file.getFullPathName() }, at.x, at.y);
        return ed().chromeSection().caption().getText();
    }

    juce::String title (int lane) { return laneNameWithNumber (fieldsOf (p()).pattern.lanes[(size_t) lane]).toUpperCase(); }
    juce::String label() { return fieldsOf (p()).undoHistory.newest()->label; }

    test::EditorRig rig;
    testsupport::TempFolder folder;
    juce::File wav = folder.path().getChildFile ("Snare hit.wav"), flac = folder.path().getChildFile ("Deep kick.flac"),
               bogus = folder.path().getChildFile ("Broken.wav"), text = folder.path().getChildFile ("Notes.txt");
};

// Steps the window until a drop waiting for the probe has landed.
void land (test::EditorRig& rig)
{
    for (int i = 0; i < 500 && rig.ed().dropIsWaiting(); ++i)
    {
        juce::Thread::sleep (10);
        rig.tick();
    }
    EXPECT_FALSE (rig.ed().dropIsWaiting());
}

void dropAndLand (test::EditorRig& rig, const juce::File& file, juce::Point<int> at)
{
    rig.ed().filesDropped ({ file.getFullPathName() }, at.x, at.y);
    land (rig);
}
} // namespace

TEST_F (DropRig, EachTargetPlacesTheDroppedFileWithItsCaption)
{
    struct Case
    {
        const char* name;
        bool flacFile;
        SoundPlacement placement;
        int lane, layer;
        const char* caption; // then the title and " / " + letter, or " LANE"
        const char* undo;
    };
    const Case cases[] {
        { "replace layer A", false, { Mode::replace, 0, 0 }, 0, 0, "REPLACED ", "REPLACE " },
        { "layer into a lane", true, { Mode::layer, 1, 1 }, 1, 1, "ADDED TO ", "ADD " },
        { "load an empty lane", false, { Mode::load, 2, 0 }, 2, 0, "ADDED TO ", "ADD " },
        { "a new lane", true, { Mode::newLane, -1, 0 }, 3, 0, "ADDED ", "ADD " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& file = c.flacFile ? flac : wav;
        const int steps = fieldsOf (p()).undoHistory.undoCount();
        const auto caption = dropOn (file, c.placement);
        ASSERT_LT (c.lane, (int) fieldsOf (p()).pattern.lanes.size());
        const auto& lane = fieldsOf (p()).pattern.lanes[(size_t) c.lane];
        const auto where = c.placement.mode == Mode::newLane ? juce::String (" LANE") : " / " + juce::String::charToString ('A' + c.layer);
        EXPECT_EQ (caption, c.caption + title (c.lane) + where);
        EXPECT_EQ (label(), c.undo + title (c.lane) + where);
        EXPECT_EQ (fieldsOf (p()).undoHistory.undoCount(), steps + 1);
        const auto& ref = c.layer == 0 ? lane.sample : lane.layerRefs[(size_t) c.layer - 1];
        EXPECT_TRUE (ref.isExternal);
        EXPECT_EQ (ref.externalPath, file.getFullPathName());
        EXPECT_TRUE (placing::layerInUse (lane, c.layer));
        EXPECT_TRUE (lane.hand.on); // the user's own sound plays with the hand response
        EXPECT_FALSE (ed().dropTargets().isVisible());
    }
    // The flac's new lane takes the role the probe heard, or percussion when it could not tell.
    const auto& added = fieldsOf (p()).pattern.lanes[3];
    EXPECT_EQ (added.name, "DEEP KICK");
    // A layer added to the snare shares the blend and sounds on every hit.
    const auto& snare = fieldsOf (p()).pattern.lanes[1];
    EXPECT_FLOAT_EQ (snare.layerMix[0], 0.5f);
    EXPECT_FLOAT_EQ (snare.layerMix[1], 0.5f);
    EXPECT_EQ (snare.steps[4].front().ly, 0b011);
    // Undo takes the new lane away again.
    EXPECT_TRUE (ed().undo());
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 3u);
}

TEST_F (DropRig, RefusalsLeaveTheLanesAsTheyWere)
{
    // Not a sound: the window is not interested in a text file, and a broken file changes nothing.
    EXPECT_FALSE (ed().isInterestedInFileDrag ({ text.getFullPathName() }));
    EXPECT_FALSE (ed().isInterestedInFileDrag ({ "relative/Kick.wav" }));
    const int steps = fieldsOf (p()).undoHistory.undoCount();
    EXPECT_EQ (dropOn (bogus, { Mode::newLane, -1, 0 }), "CAN'T READ THIS AUDIO FILE");
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 3u);

    // A full rack: the add-lane target is disabled and a drop there adds no 13th lane, while a
    // replace on the full rack still works.
    lanes (12);
    const int full = fieldsOf (p()).undoHistory.undoCount();
    hold (wav, { 600, 20 });
    const auto& layer = ed().dropTargets();
    EXPECT_TRUE (layer.isVisible());
    EXPECT_EQ (layer.addLaneArea.label, "12 lanes / remove a lane to add another");
    EXPECT_FALSE (layer.addLaneArea.enabled);
    EXPECT_EQ (layer.card.defaultAction, "Rack full / replace or layer a sound");
    const auto at = layer.addLaneArea.bounds.getCentre();
    ed().filesDropped ({ wav.getFullPathName() }, at.x, at.y);
    EXPECT_EQ (ed().chromeSection().caption().getText(), "12 LANES / REMOVE A LANE TO ADD ANOTHER") << "the refusing target's own reason";
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 12u);
    EXPECT_EQ (fieldsOf (p()).undoHistory.undoCount(), full);
    EXPECT_FALSE (ed().dropIsWaiting());
    EXPECT_FALSE (ed().dropTargets().isVisible());
    EXPECT_EQ (dropOn (wav, { Mode::replace, 1, 0 }), "REPLACED " + title (1) + " / A");
    EXPECT_GT (full, steps);

    // Leaving the window hides the targets.
    hold (wav, { 600, 20 });
    ed().fileDragExit ({ wav.getFullPathName() });
    EXPECT_FALSE (ed().dropTargets().isVisible());
}

TEST_F (DropRig, TheBandsTargetsPlaceOnTheSelectedLane)
{
    // The band's targets carry placements like the lanes' do.
    SoundDropTargets::Scene scene;
    scene.pattern = &fieldsOf (p()).pattern;
    scene.bounds = ed().getLocalBounds();
    scene.selectedLane = 0;
    SoundDropTargets::BandSpots band;
    band.acceptsLayerDrop = { false, true, true };
    band.blendCorner = { juce::Point<float> (320.0f, 515.0f), { 320.0f, 549.0f }, { 320.0f, 583.0f } };
    band.layerRowCount = 1;
    scene.band = band;
    SoundDropTargets layer;
    layer.layout (scene);
    ASSERT_EQ (layer.bandAreas.size(), 4u);
    auto placement = layer.bandAreas[2].placement; // the free row under layer A
    ASSERT_EQ (placement, (SoundPlacement { Mode::layer, 0, 1 }));
    EXPECT_TRUE (ed().placeSound ({ {}, {}, flac.getFullPathName(), true }, Role::kick, "DEEP KICK", placement));
    EXPECT_EQ (ed().chromeSection().caption().getText(), "ADDED TO " + title (0) + " / B");
    placement = layer.bandAreas[0].placement; // replace A
    EXPECT_TRUE (ed().placeSound ({ {}, {}, wav.getFullPathName(), true }, Role::kick, "SNARE HIT", placement));
    EXPECT_EQ (ed().chromeSection().caption().getText(), "REPLACED " + title (0) + " / A");
    EXPECT_EQ (label(), "REPLACE " + title (0) + " / A");
}

TEST (SoundPlacing, AnAddedLayerSharesTheBlendAndSoundsOnEveryStoredHit)
{
    struct Case
    {
        const char* name;
        std::array<bool, 3> inUse;
        std::array<float, 3> levels;
        int layer;
        std::array<float, 3> after;
    };
    const Case cases[] {
        { "A alone at 0.8", { true, false, false }, { 0.8f, 0.0f, 0.0f }, 1, { 0.5f, 0.5f, 0.0f } },
        { "A 0.9 and C 0.3", { true, false, true }, { 0.9f, 0.0f, 0.3f }, 1, { 0.5f, 1.0f / 3.0f, 1.0f / 6.0f } },
        { "both others silent", { true, false, true }, { 0.0f, 0.0f, -1.0f }, 1, { 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f } },
        { "into C beside B", { false, true, false }, { 0.0f, 0.4f, 0.0f }, 2, { 0.0f, 0.5f, 0.5f } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PatternModel pattern;
        auto lane = laneWith (Role::snare, c.inUse[0], "CRACK");
        lane.layerOn = { c.inUse[1], c.inUse[2] };
        lane.layerMix = c.levels;
        pattern.lanes = { lane };
        pattern.pages[1] = { lane.steps };
        pattern.pageSaved[1] = true;
        SoundPlacement placement { Mode::layer, 0, c.layer };
        ASSERT_TRUE (placing::fits (pattern, placement));
        EXPECT_TRUE (placing::write (pattern, placement, { "p", "s", {}, false }, Role::snare, "NEW"));
        const auto& out = pattern.lanes[0];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (out.layerMix[(size_t) k], c.after[(size_t) k], 1e-6f) << "layer " << k;
        const auto bit = (std::uint8_t) (1u << c.layer);
        EXPECT_EQ (out.steps[4].front().ly & bit, bit);
        EXPECT_EQ (pattern.pages[1][0][4].front().ly & bit, bit);
        EXPECT_EQ (out.hand.on, lane.hand.on); // a library sound leaves the hand response alone
        EXPECT_FALSE (out.handTouched);
    }

    // Targets that do not fit their mode are refused.
    PatternModel pattern;
    pattern.lanes = { laneWith (Role::snare, true, "CRACK"), laneWith (Role::perc, false, "TICK") };
    const SoundPlacement refused[] { { Mode::replace, 0, 1 }, { Mode::layer, 1, 1 }, { Mode::load, 0, 0 },
                                     { Mode::load, 1, 1 }, { Mode::replace, 2, 0 }, { Mode::replace, 0, 3 },
                                     { Mode::layer, -1, 1 }, { (Mode) 7, 0, 0 } };
    for (const auto& r : refused)
        EXPECT_FALSE (placing::fits (pattern, r)) << (int) r.mode << " " << r.lane << " " << r.layer;

    // A user's file on an ambiance lane keeps the hand response off and lays the bed hit.
    auto bed = makeLane (Role::ambiance);
    bed.steps = {};
    bed.ns = true;
    pattern.lanes = { bed };
    SoundPlacement load { Mode::load, 0, 0 };
    placing::write (pattern, load, { {}, {}, "/tmp/Rain.wav", true }, Role::ambiance, "RAIN");
    EXPECT_FALSE (pattern.lanes[0].hand.on);
    EXPECT_EQ (pattern.lanes[0].steps[0].size(), 1u);
    EXPECT_TRUE (pattern.lanes[0].norm[0]);
}

TEST_F (DropRig, TheAddLaneMenuOffersEveryKindUntilTheRackIsFull)
{
    lanes (11);
    InkMenu* menu = nullptr;
    for (auto* child : ed().getChildren())
        if (auto* m = dynamic_cast<InkMenu*> (child))
            menu = m;
    ASSERT_NE (menu, nullptr);
    ed().showAddLaneMenu ({ 500, 300, 40, 40 });
    ASSERT_TRUE (menu->isVisible());
    ASSERT_FALSE (menu->getLevels().empty());
    const auto& level = menu->getLevels().front();
    juce::StringArray texts;
    for (const auto& item : level.items)
        texts.add (item.text);
    EXPECT_EQ (texts.joinIntoString (","), "KICK,SNARE,CL HAT,OP HAT,RIDE,CRASH,TOM,SHAKER,PERC,RIM,CLAP,COWBELL,FX,AMBIANCE");
    const auto clap = level.items[10].action;
    clap();
    ASSERT_EQ (fieldsOf (p()).pattern.lanes.size(), 12u);
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.back().role, Role::clap);
    EXPECT_EQ (label(), "ADD A CLAP LANE");
    menu->dismiss();
    ed().showAddLaneMenu ({ 500, 300, 40, 40 });
    EXPECT_EQ (ed().chromeSection().caption().getText(), "12 lanes maximum. Replace a sound or remove a lane first.");
}

TEST_F (DropRig, AFileHeldOverTheLaneDeckShowsTheWindowsTargets)
{
    SequencerPanel* panel = nullptr;
    for (auto* child : ed().getChildren())
        if (auto* found = dynamic_cast<SequencerPanel*> (child))
            panel = found;
    ASSERT_NE (panel, nullptr);
    auto& deck = panel->laneDeck();
    const juce::StringArray files { wav.getFullPathName() };
    ASSERT_TRUE (deck.isInterestedInFileDrag (files));
    // Over lane 1's step grid: the window's targets show, and no card of the deck lights.
    const auto zone = deck.getLocalArea (panel, panel->laneStepsBounds (1));
    deck.fileDragEnter (files, zone.getRight() - 20, zone.getCentreY());
    EXPECT_TRUE (ed().dropTargets().isVisible());
    EXPECT_EQ (deck.dropLane(), -1);
    const auto* target = ed().dropTargets().targetAt (ed().getLocalPoint (&deck, juce::Point<int> (zone.getRight() - 20, zone.getCentreY())));
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (target->placement, (SoundPlacement { Mode::layer, 1, 1 }));
    deck.filesDropped (files, zone.getRight() - 20, zone.getCentreY());
    land (rig); // dropped before the probe answered
    EXPECT_EQ (ed().chromeSection().caption().getText(), "ADDED TO " + title (1) + " / B");
    EXPECT_FALSE (ed().dropTargets().isVisible());
    EXPECT_TRUE (fieldsOf (p()).pattern.lanes[1].layerOn[0]);
}

TEST_F (DropRig, ADropBeforeTheProbeAnswersWaitsForItsReading)
{
    // Where the add-lane target lies, found with another file so the kick is not probed yet.
    const auto add = targetOf (wav, { Mode::newLane, -1, 0 });
    const auto replace = targetOf (wav, { Mode::replace, 1, 0 });
    ed().fileDragExit ({ wav.getFullPathName() });
    // Held, the probe cannot answer before the drop is made, however loaded the machine is.
    auto& probe = ed().fileProbe();
    probe.holdRequests (true);
    ed().filesDropped ({ flac.getFullPathName() }, add.x, add.y);
    ASSERT_TRUE (ed().dropIsWaiting());
    // Nothing is placed meanwhile; the card says the sample is loading.
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 3u);
    EXPECT_TRUE (ed().dropTargets().isVisible());
    EXPECT_TRUE (ed().dropTargets().card.loading);
    EXPECT_EQ (ed().dropTargets().cardTitle(), "LOADING SAMPLE");
    EXPECT_EQ (ed().dropTargets().cardDetail(), "Add as a new lane");
    probe.holdRequests (false);
    land (rig);
    ASSERT_EQ (fieldsOf (p()).pattern.lanes.size(), 4u);
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[3].role, Role::kick);
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[3].name, "DEEP KICK");
    EXPECT_EQ (ed().chromeSection().caption().getText(), "ADDED " + title (3) + " LANE");
    EXPECT_FALSE (ed().dropTargets().isVisible());

    // An edit made while the drop waits refuses it: its target was chosen on another pattern.
    const int steps = fieldsOf (p()).undoHistory.undoCount();
    const auto sound = fieldsOf (p()).pattern.lanes[1].sample;
    probe.holdRequests (true);
    ed().filesDropped ({ wav.getFullPathName() }, replace.x, replace.y);
    ASSERT_TRUE (ed().dropIsWaiting());
    EXPECT_EQ (ed().dropTargets().cardDetail(), "Replace " + laneNameWithNumber (fieldsOf (p()).pattern.lanes[1]) + " / A");
    fieldsOf (p()).pattern.lanes[0].steps[2].push_back (Hit {});
    probe.holdRequests (false);
    land (rig);
    EXPECT_EQ (ed().chromeSection().caption().getText(), "PATTERN CHANGED / DROP THE SAMPLE AGAIN");
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 4u);
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[1].sample.externalPath, sound.externalPath);
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[1].sample.sampleId, sound.sampleId);
    EXPECT_EQ (fieldsOf (p()).undoHistory.undoCount(), steps);

    // Escape gives up a drop that waits, as it ends a drag.
    probe.holdRequests (true);
    ed().filesDropped ({ flac.getFullPathName() }, add.x, add.y);
    ASSERT_TRUE (ed().dropIsWaiting());
    EXPECT_TRUE (ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (ed().dropIsWaiting());
    EXPECT_FALSE (ed().dropTargets().isVisible());
    probe.holdRequests (false);
    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 4u);
}

TEST_F (DropRig, CopyingImportedSamplesPointsTheLaneAtItsOwnCopy)
{
    const auto samples = samplesFolder();
    ASSERT_TRUE (samples.isAChildOf (dataRoot()));
    fieldsOf (p()).copyImportedSamples = true;
    juce::MemoryBlock original;
    ASSERT_TRUE (wav.loadFileAsData (original));
    EXPECT_EQ (dropOn (wav, { Mode::replace, 0, 0 }), "REPLACED " + title (0) + " / A");
    const auto copy = samples.getChildFile ("Snare hit.wav");
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[0].sample.externalPath, copy.getFullPathName());
    EXPECT_TRUE (copy.hasIdenticalContentTo (wav));
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[0].name, "SNARE HIT");

    // A second drop of the same file gets a free name; a drop of the copy itself copies nothing.
    EXPECT_EQ (dropOn (wav, { Mode::load, 2, 0 }), "ADDED TO " + title (2) + " / A");
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[2].sample.externalPath, samples.getChildFile ("Snare hit2.wav").getFullPathName());
    dropOn (copy, { Mode::replace, 1, 0 });
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[1].sample.externalPath, copy.getFullPathName());
    EXPECT_EQ (samples.getNumberOfChildFiles (juce::File::findFiles), 2);

    // The user deletes the file they dropped: the lanes still play their copies.
    ASSERT_TRUE (wav.deleteFile());
    p().reloadLaneSamples();
    for (int lane : { 0, 1, 2 })
    {
        SCOPED_TRACE (lane);
        EXPECT_FALSE (p().laneSoundMissing (lane));
        EXPECT_TRUE (juce::File (fieldsOf (p()).pattern.lanes[(size_t) lane].sample.externalPath).isAChildOf (samples));
    }
    juce::MemoryBlock kept;
    ASSERT_TRUE (copy.loadFileAsData (kept));
    EXPECT_EQ (kept, original);

    // Without the setting the lane points at the dropped file itself.
    fieldsOf (p()).copyImportedSamples = false;
    EXPECT_EQ (dropOn (flac, { Mode::replace, 0, 0 }), "REPLACED " + title (0) + " / A");
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[0].sample.externalPath, flac.getFullPathName());
    EXPECT_EQ (samples.getNumberOfChildFiles (juce::File::findFiles), 2);
}

TEST_F (DropRig, ASampleThatCannotBeCopiedChangesNothing)
{
    // A file where the samples folder should be: the folder cannot be made, so nothing is copied.
    const auto samples = samplesFolder();
    ASSERT_TRUE (samples.deleteRecursively());
    ASSERT_TRUE (samples.replaceWithText ("in the way"));
    fieldsOf (p()).copyImportedSamples = true;
    const auto before = fieldsOf (p()).pattern;
    const int steps = fieldsOf (p()).undoHistory.undoCount();
    for (const SoundPlacement placement : { SoundPlacement { Mode::replace, 0, 0 }, SoundPlacement { Mode::newLane, -1, 0 } })
    {
        SCOPED_TRACE ((int) placement.mode);
        EXPECT_EQ (dropOn (wav, placement), "COULD NOT COPY SAMPLE / NOTHING CHANGED");
        ASSERT_EQ (fieldsOf (p()).pattern.lanes.size(), before.lanes.size());
        EXPECT_EQ (fieldsOf (p()).pattern.lanes[0].sample.externalPath, before.lanes[0].sample.externalPath);
        EXPECT_EQ (fieldsOf (p()).undoHistory.undoCount(), steps);
        EXPECT_FALSE (ed().dropTargets().isVisible());
    }
    fieldsOf (p()).copyImportedSamples = false;
    samples.deleteFile();
}

// Only a sure reading of a single hit gives the new lane its kind: a loop, however sure the name
// is of its drum, is percussion.
TEST_F (DropRig, AConfidentLoopIsPlacedAsPercussion)
{
    struct Case
    {
        const char* file;
        Role role;
    };
    const Case cases[] { { "Kick 01.wav", Role::kick }, { "Kick loop.wav", Role::perc } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file);
        const auto file = folder.path().getChildFile (c.file);
        ASSERT_TRUE (wav.copyFileTo (file));
        const auto reading = analysis::decideKind (analysis::kindFromFileName (file), std::nullopt, std::nullopt, std::nullopt);
        ASSERT_GE (reading.conf, 0.6f);
        ASSERT_EQ (reading.kind, SoundKind::kick);
        lanes (3);
        const auto caption = dropOn (file, { Mode::newLane, -1, 0 });
        ASSERT_EQ (fieldsOf (p()).pattern.lanes.size(), 4u) << caption;
        EXPECT_EQ (fieldsOf (p()).pattern.lanes[3].role, c.role);
        EXPECT_EQ (fieldsOf (p()).pattern.lanes[3].sample.externalPath, file.getFullPathName());
    }
}

TEST_F (DropRig, AFullRackRefusesANewLaneWhereverTheDropLands)
{
    lanes (12);
    hold (wav, { 600, 20 });
    const auto addLane = ed().dropTargets().addLaneArea.bounds.getCentre();
    const juce::Point<int> nowhere { 4, ed().getHeight() - 4 };
    ASSERT_EQ (ed().dropTargets().targetAt (nowhere), nullptr);
    // The disabled target gives its own reason; past every target the drop asks for a new lane.
    struct Case
    {
        const char* name;
        juce::Point<int> at;
        const char* caption;
    };
    const Case cases[] { { "the disabled add-lane target", addLane, "12 LANES / REMOVE A LANE TO ADD ANOTHER" },
                         { "no target at all", nowhere, "RACK FULL / REPLACE OR LAYER A SOUND" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int steps = fieldsOf (p()).undoHistory.undoCount();
        ed().chromeSection().showCaption ({});
        dropAndLand (rig, wav, c.at);
        EXPECT_EQ (ed().chromeSection().caption().getText(), c.caption);
        EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 12u);
        EXPECT_EQ (fieldsOf (p()).undoHistory.undoCount(), steps);
        EXPECT_FALSE (ed().dropTargets().isVisible());
    }
}

TEST_F (DropRig, ADragThatComesBackWithin80MsKeepsTheProbesReading)
{
    const juce::StringArray files { wav.getFullPathName() };
    hold (wav, { 600, 20 });
    const auto generation = ed().fileProbe().generation();
    ed().fileDragExit (files);
    EXPECT_FALSE (ed().dropTargets().isVisible());
    rig.tick (50.0);
    ed().fileDragEnter (files, 600, 30);
    EXPECT_FALSE (ed().dropTargets().card.analysing);
    EXPECT_EQ (ed().fileProbe().generation(), generation);

    // Gone for 80 ms, the drag has ended: the same file is probed afresh.
    ed().fileDragExit (files);
    rig.tick (50.0);
    rig.tick (50.0);
    ed().fileDragEnter (files, 600, 30);
    EXPECT_TRUE (ed().dropTargets().card.analysing);
    EXPECT_GT (ed().fileProbe().generation(), generation);
}

TEST_F (DropRig, ADropOnALaneRowBetweenItsTargetsGoesToThatLane)
{
    hold (wav, { 600, 20 });
    const auto& layer = ed().dropTargets();
    std::optional<juce::Point<int>> gap; // the 4 px between the pad card's target and the step grid's
    for (const auto& row : layer.rows)
        if (row.areas.front().placement.lane == 1)
            for (int x = row.visible.getX(); x < row.visible.getRight() && ! gap; ++x)
                if (layer.targetAt ({ x, row.visible.getCentreY() }) == nullptr)
                    gap = juce::Point<int> (x, row.visible.getCentreY());
    ASSERT_TRUE (gap.has_value());
    dropAndLand (rig, wav, *gap);
    EXPECT_EQ (ed().chromeSection().caption().getText(), "REPLACED " + title (1) + " / A");
    EXPECT_EQ (fieldsOf (p()).pattern.lanes.size(), 3u);
    EXPECT_EQ (fieldsOf (p()).pattern.lanes[1].sample.externalPath, wav.getFullPathName());
}
