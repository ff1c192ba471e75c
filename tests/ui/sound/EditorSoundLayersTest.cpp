// The layer rows' keys in the real editor: the die rolls a new sound for a layer or the whole
// stack, the arrows step a layer through the library's sounds of its role, the star saves the
// layer's sound for the next session, the add row opens the library. Each new sound is what
// the kit then holds for the lane and what its loop plays; its one undo step brings the old back.
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "ui/sequencer/SoundPlacement.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

namespace
{
juce::String soundOf (Rig& rig, int lane, int layer)
{
    const auto sound = rig.p().currentLayerSound (rig.p().pattern.lanes[(size_t) lane], layer);
    return sound.packId + ":" + sound.sampleId;
}

// Lane 0 (a kick) gets layer B: the second kick sound of the library.
void addLayerB (Rig& rig)
{
    const auto kicks = rig.p().librarySoundsForRole (Role::kick);
    ASSERT_GE (kicks.size(), 3u);
    auto& lane = rig.p().pattern.lanes[0];
    lane.layerOn[0] = true;
    lane.layerRefs[0] = { kicks[1].packId, kicks[1].sampleId, {}, false };
    lane.layerNames[0] = kicks[1].sampleName;
    lane.layerMix = { 0.5f, 0.5f, 0.0f };
    rig.soloHit (0);
    rig.show (0);
}
} // namespace

TEST (EditorSoundLayers, RowKeysChangeTheLayersSoundAndTheAuditionPlaysIt)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    addLayerB (rig);
    auto& band = rig.band();
    const auto kicks = rig.p().librarySoundsForRole (Role::kick);
    const auto indexOf = [&] (const juce::String& key) {
        for (size_t i = 0; i < kicks.size(); ++i)
            if (kicks[i].packId + ":" + kicks[i].sampleId == key)
                return (int) i;
        return -1;
    };
    const int count = (int) kicks.size();
    // Layer A steps past loops and melodic sounds; the factory's kicks hold none.
    for (const auto& k : kicks)
        ASSERT_TRUE (k.kind != SoundKind::loop && k.kind != SoundKind::melodic);

    using Key = SoundBand::LayerKey;
    struct Case
    {
        const char* name;
        Key key;
        int row; // row 0 shows layer A, row 1 layer B
        const char* help;
        int step; // the library step the arrows take; 0 for a roll
    };
    const Case cases[] = {
        { "roll layer A", Key::randomize, 0, "RANDOMIZE SOUND A", 0 },
        { "roll layer B", Key::randomize, 1, "RANDOMIZE SOUND B", 0 },
        { "next sound of layer A", Key::next, 0, "NEXT SOUND", 1 },
        { "previous sound of layer B", Key::previous, 1, "PREVIOUS SOUND", -1 },
        { "next sound of layer B", Key::next, 1, "NEXT SOUND", 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int layer = c.row;
        const auto was = soundOf (rig, 0, layer);
        const int steps = rig.p().undoHistory.undoCount();
        // Kept alive, so the new sound cannot take its address.
        const auto held = layer == 0 ? rig.p().soundBank.getCurrent()->samples[0] : rig.p().soundBank.getCurrent()->layerSamples[0];

        const auto key = SoundBand::layerKeyBox (c.key, c.row).getCentre();
        juce::String help;
        band.onHoverText = [&help] (const juce::String& t) { help = t; };
        band.mouseMove (rig.at (key));
        EXPECT_EQ (help, c.help);
        rig.click (key);

        const auto now = soundOf (rig, 0, layer);
        EXPECT_NE (now, was);
        if (c.step != 0)
        {
            EXPECT_EQ (indexOf (now), ((indexOf (was) + c.step) % count + count) % count);
        }
        EXPECT_EQ (rig.p().undoHistory.undoCount(), steps + 1);
        // The kit holds the new sound, the band draws it, and the audition plays it.
        const auto* kit = rig.p().soundBank.getCurrent();
        const auto* nowHeld = (layer == 0 ? kit->samples[0] : kit->layerSamples[0]).get();
        EXPECT_NE (nowHeld, held.get());
        if (layer == 0)
        {
            EXPECT_EQ (band.wavePeaks().sample().get(), nowHeld);
        }
        rig.settle();
        const auto after = rig.playLoop();
        EXPECT_GT (after.getMagnitude (0, after.getNumSamples()), 0.01f) << "the new sound is not heard";

        rig.p().undo();
        rig.settle();
        EXPECT_EQ (soundOf (rig, 0, layer), was);
        const auto* back = (layer == 0 ? rig.p().soundBank.getCurrent()->samples[0] : rig.p().soundBank.getCurrent()->layerSamples[0]).get();
        ASSERT_NE (back, nullptr);
        EXPECT_EQ ((layer == 0 ? rig.p().soundBank.getCurrent()->samples[0] : rig.p().soundBank.getCurrent()->layerSamples[0])->name,
                   held->name);
    }
}

// The header's die rolls the whole stack: one to three new sounds over A, B and C, one undo step.
TEST (EditorSoundLayers, TheHeadersDieRollsTheWholeStack)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (1);
    rig.show (1);
    const auto was = soundOf (rig, 1, 0);
    const auto held = rig.p().soundBank.getCurrent()->samples[1];
    const int steps = rig.p().undoHistory.undoCount();
    juce::String help;
    rig.band().onHoverText = [&help] (const juce::String& t) { help = t; };
    const auto die = SoundBand::randomizeLayersBox().getCentre();
    rig.band().mouseMove (rig.at (die));
    EXPECT_EQ (help, "RANDOMIZE SOUND LAYERS");
    rig.click (die);
    EXPECT_NE (soundOf (rig, 1, 0), was);
    EXPECT_EQ (rig.p().undoHistory.undoCount(), steps + 1);
    EXPECT_TRUE (rig.ed().caption().getText().startsWith ("ROLLED ")) << rig.ed().caption().getText();
    EXPECT_EQ (rig.band().shownLayer(), -1);
    rig.settle();
    EXPECT_GT (rig.playLoop().getMagnitude (0, 24000), 0.01f);
    EXPECT_NE (rig.p().soundBank.getCurrent()->samples[1].get(), held.get());
    rig.p().undo();
    rig.tick();
    EXPECT_EQ (soundOf (rig, 1, 0), was);
}

// The star saves the layer's sound into the saved sounds; a new session reads it back, and the
// band shows it saved there too. Pressed again it unsaves it.
TEST (EditorSoundLayers, TheStarSavesTheLayersSoundForTheNextSession)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    rig.show (2);
    auto& band = rig.band();
    const auto key = soundOf (rig, 2, 0);
    ASSERT_TRUE (band.canSaveLayer (0));
    ASSERT_FALSE (band.isLayerSoundSaved (0));
    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    const auto star = SoundBand::layerKeyBox (SoundBand::LayerKey::save, 0).getCentre();
    band.mouseMove (rig.at (star));
    EXPECT_EQ (help, "SAVE THIS SOUND");
    rig.click (star);
    EXPECT_TRUE (rig.p().savedSounds.sounds.contains (key));
    EXPECT_TRUE (band.isLayerSoundSaved (0));
    EXPECT_TRUE (rig.ed().caption().getText().endsWith (" IS SAVED")) << rig.ed().caption().getText();
    rig.ed().dismissOverlays (nullptr); // the collection offer

    const auto pattern = rig.p().pattern;
    rig.restartOn (rig.root.root().getChildFile ("Content"));
    rig.p().savedSounds.load();
    EXPECT_TRUE (rig.p().savedSounds.sounds.contains (key));
    rig.p().pattern = pattern;
    ASSERT_TRUE (rig.loadFirstKit());
    rig.editor->setBounds (0, 0, 1100, 668);
    rig.show (2);
    EXPECT_TRUE (rig.band().isLayerSoundSaved (0));
    rig.band().onHoverText = [&help] (const juce::String& t) { help = t; };
    rig.band().mouseMove (rig.at (star.translated (0.0f, 1.0f)));
    EXPECT_EQ (help, "SAVED / PRESS TO CHANGE");
    rig.click (star);
    EXPECT_FALSE (rig.p().savedSounds.sounds.contains (key));
    EXPECT_FALSE (rig.band().isLayerSoundSaved (0));
}

// The add row of a lane with one layer opens the library to pick layer B.
TEST (EditorSoundLayers, TheAddRowOpensTheLibraryForTheFreeLayer)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    rig.show (3);
    juce::String help;
    rig.band().onHoverText = [&help] (const juce::String& t) { help = t; };
    const auto add = SoundBand::layerRowBounds (1).toFloat().getCentre();
    rig.band().mouseMove (rig.at (add));
    EXPECT_EQ (help, "ADD A SOUND LAYER");
    const auto was = soundOf (rig, 3, 0);
    rig.click (add);
    EXPECT_EQ (rig.ed().panelModeNow(), 4);
    EXPECT_EQ (rig.ed().caption().getText(), "CHOOSING A SOUND FOR LAYER B");
    EXPECT_EQ (soundOf (rig, 3, 0), was);
    EXPECT_FALSE (rig.p().pattern.lanes[3].layerOn[0]);
}
