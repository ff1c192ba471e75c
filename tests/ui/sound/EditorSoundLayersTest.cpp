// The layer rows' keys in the real editor: the die rolls a new sound for a layer or the whole
// stack, the arrows step a layer through the library's sounds of its role, the star saves the
// layer's sound for the next session, the add row opens the library. Each new sound is what
// the kit then holds for the lane and what its loop plays; its one undo step brings the old back.
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/SoundPlacement.h"
#include "ui/sound/SoundBandNotices.h"
#include <optional>
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

namespace
{
juce::String soundOf (Rig& rig, int lane, int layer)
{
    const auto sound = rig.p().currentLayerSound (fieldsOf (rig.p()).pattern.lanes[(size_t) lane], layer);
    return sound.packId + ":" + sound.sampleId;
}

// Lane 0 (a kick) gets layer B: the second kick sound of the library.
void addLayerB (Rig& rig)
{
    const auto kicks = rig.p().librarySoundsForRole (Role::kick);
    ASSERT_GE (kicks.size(), 3u);
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    lane.layerOn[0] = true;
    lane.layerRefs[0] = { kicks[1].packId, kicks[1].sampleId, {}, false };
    lane.layerNames[0] = kicks[1].sampleName;
    lane.layerMix = { 0.5f, 0.5f, 0.0f };
    rig.soloHit (0);
    rig.show (0);
}

// In the open library, a click on the first row of another sound than the one named; the
// sound of that row.
std::optional<SoundChoice> clickAnotherSound (Rig& rig, const juce::String& notSampleId)
{
    rig.settle();
    auto& page = rig.ed().librarySection().soundBrowserPage();
    auto& model = rig.ed().libraryDesk().browser();
    const auto& choices = rig.ed().libraryDesk().soundChoices();
    for (int i = 0; i < (int) model.soundCells.size(); ++i)
    {
        const auto choice = choices[(size_t) model.sounds[(size_t) model.soundCells[(size_t) i].index].choice];
        if (choice.sampleId != notSampleId && ! page.soundOnPage (i).isEmpty())
        {
            test::clickAt (page, page.soundOnPage (i).getCentre());
            rig.tick();
            return choice;
        }
    }
    return std::nullopt;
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
        const int steps = fieldsOf (rig.p()).undoHistory.undoCount();
        // Kept alive, so the new sound cannot take its address.
        const auto held = layer == 0 ? fieldsOf (rig.p()).soundBank.getCurrent()->samples[0] : fieldsOf (rig.p()).soundBank.getCurrent()->layerSamples[0];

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
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
        // The kit holds the new sound, the band draws it, and the audition plays it.
        const auto* kit = fieldsOf (rig.p()).soundBank.getCurrent();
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
        const auto* back = (layer == 0 ? fieldsOf (rig.p()).soundBank.getCurrent()->samples[0] : fieldsOf (rig.p()).soundBank.getCurrent()->layerSamples[0]).get();
        ASSERT_NE (back, nullptr);
        EXPECT_EQ ((layer == 0 ? fieldsOf (rig.p()).soundBank.getCurrent()->samples[0] : fieldsOf (rig.p()).soundBank.getCurrent()->layerSamples[0])->name,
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
    const auto held = fieldsOf (rig.p()).soundBank.getCurrent()->samples[1];
    const int steps = fieldsOf (rig.p()).undoHistory.undoCount();
    juce::String help;
    rig.band().onHoverText = [&help] (const juce::String& t) { help = t; };
    const auto die = SoundBand::randomizeLayersBox().getCentre();
    rig.band().mouseMove (rig.at (die));
    EXPECT_EQ (help, "RANDOMIZE SOUND LAYERS");
    rig.click (die);
    EXPECT_NE (soundOf (rig, 1, 0), was);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().startsWith ("ROLLED ")) << rig.ed().chromeSection().caption().getText();
    EXPECT_EQ (rig.band().shownLayer(), -1);
    rig.settle();
    EXPECT_GT (rig.playLoop().getMagnitude (0, 24000), 0.01f);
    EXPECT_NE (fieldsOf (rig.p()).soundBank.getCurrent()->samples[1].get(), held.get());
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
    EXPECT_TRUE (fieldsOf (rig.p()).savedSounds.sounds.contains (key));
    EXPECT_TRUE (band.isLayerSoundSaved (0));
    EXPECT_TRUE (rig.ed().chromeSection().caption().getText().endsWith (" IS SAVED")) << rig.ed().chromeSection().caption().getText();
    rig.ed().dismissOverlays (nullptr); // the collection offer

    const auto pattern = fieldsOf (rig.p()).pattern;
    rig.restartOn (rig.root.root().getChildFile ("Content"));
    fieldsOf (rig.p()).savedSounds.load();
    EXPECT_TRUE (fieldsOf (rig.p()).savedSounds.sounds.contains (key));
    fieldsOf (rig.p()).pattern = pattern;
    ASSERT_TRUE (rig.loadFirstKit());
    rig.editor->setBounds (0, 0, 1100, 668);
    rig.show (2);
    EXPECT_TRUE (rig.band().isLayerSoundSaved (0));
    rig.band().onHoverText = [&help] (const juce::String& t) { help = t; };
    rig.band().mouseMove (rig.at (star.translated (0.0f, 1.0f)));
    EXPECT_EQ (help, "SAVED / PRESS TO CHANGE");
    rig.click (star);
    EXPECT_FALSE (fieldsOf (rig.p()).savedSounds.sounds.contains (key));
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
    EXPECT_EQ (rig.ed().panelModeNow(), editor::Panel::soundBrowser);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "CHOOSING A SOUND FOR LAYER B");
    EXPECT_EQ (soundOf (rig, 3, 0), was);
    EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes[3].layerOn[0]);
}

// The add row asks the library for layer B; the sound row clicked there goes into B of that lane,
// A stays as it was, the loop plays both, and one undo takes B away again. A second click only
// auditions: the pick ended with the placing.
TEST (EditorSoundLayers, TheSoundPickedForTheFreeLayerGoesIntoIt)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (3);
    rig.show (3);
    const auto aloneLane = fieldsOf (rig.p()).pattern.lanes[3];
    const auto alone = rig.playLoop();
    ASSERT_GT (alone.getMagnitude (0, alone.getNumSamples()), 0.01f);
    const int steps = fieldsOf (rig.p()).undoHistory.undoCount();

    rig.click (SoundBand::layerRowBounds (1).toFloat().getCentre());
    ASSERT_EQ (rig.ed().panelModeNow(), editor::Panel::soundBrowser);
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "CHOOSING A SOUND FOR LAYER B");
    const auto picked = clickAnotherSound (rig, aloneLane.sample.sampleId);
    ASSERT_TRUE (picked.has_value());
    auto& page = rig.ed().librarySection().soundBrowserPage();
    const int cell = 0;
    rig.tick();

    const auto& lane = fieldsOf (rig.p()).pattern.lanes[3];
    ASSERT_TRUE (lane.layerOn[0]) << "layer B is in use";
    EXPECT_EQ (lane.layerRefs[0].packId, picked->packId);
    EXPECT_EQ (lane.layerRefs[0].sampleId, picked->sampleId);
    EXPECT_EQ (lane.sample.packId, aloneLane.sample.packId) << "layer A keeps its sound";
    EXPECT_EQ (lane.sample.sampleId, aloneLane.sample.sampleId);
    EXPECT_FALSE (lane.ns);
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_EQ (rig.band().shownLayer(), 1) << "the band shapes the new layer";
    EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "ADDED TO " + laneNameWithNumber (lane).toUpperCase() + " / B");
    EXPECT_NE (fieldsOf (rig.p()).soundBank.getCurrent()->layerSamples[(size_t) (2 * 3)], nullptr) << "the kit holds layer B's sound";

    const auto layered = rig.playLoop();
    float diff = 0.0f;
    for (int i = 0; i < layered.getNumSamples(); ++i)
        diff = std::max (diff, std::abs (layered.getSample (0, i) - alone.getSample (0, i)));
    EXPECT_GT (diff, 0.01f) << "the loop plays layer B with A";

    // The pick ended: another row only auditions.
    test::clickAt (page, page.soundOnPage (cell).getCentre());
    EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
    EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes[3].layerOn[1]);

    rig.p().undo();
    rig.settle();
    EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes[3].layerOn[0]);
    EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes[3].layerRefs[0].sampleId, aloneLane.layerRefs[0].sampleId);
}

// A pick asked for and left: the panel closed, or another lane selected. A row clicked later
// goes where the browser then says, never into the layer the pick was for.
TEST (EditorSoundLayers, ALeftPickPlacesNothing)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    struct Case
    {
        const char* name;
        std::function<void (Rig&)> leave;
    };
    const Case cases[] = {
        { "the panel closed and opened again", [] (Rig& r) { r.ed().setPanel (editor::Panel::none); r.ed().setPanel (editor::Panel::soundBrowser); } },
        { "another lane selected", [] (Rig& r) { r.show (4); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.ed().setPanel (editor::Panel::none);
        rig.show (3);
        rig.click (SoundBand::layerRowBounds (1).toFloat().getCentre());
        ASSERT_EQ (rig.ed().libraryDesk().layerPickSlot(), 1);
        c.leave (rig);
        rig.settle();
        const int steps = fieldsOf (rig.p()).undoHistory.undoCount();
        auto& page = rig.ed().librarySection().soundBrowserPage();
        auto& model = rig.ed().libraryDesk().browser();
        if (model.openKitKey.isEmpty())
            model.openKit (model.kits[(size_t) model.kitCards.front().index].key, -1, true);
        ASSERT_FALSE (model.soundCells.empty());
        EXPECT_FALSE (model.soundTarget.addsLayer && model.soundTarget.layer == 1) << "the target forgot the pick";
        test::clickAt (page, page.soundOnPage (0).getCentre());
        EXPECT_LE (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
        EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes[3].layerOn[0]);
        EXPECT_FALSE (fieldsOf (rig.p()).pattern.lanes[4].layerOn[0]);
    }
}

namespace
{
// The band painted alone; the colour at a point of the editor.
juce::Colour bandPixel (SoundBand& band, juce::Point<float> editorPoint)
{
    juce::Image image (juce::Image::ARGB, band.getWidth(), band.getHeight(), true);
    {
        juce::Graphics g (image);
        band.paintEntireComponent (g, false);
    }
    const auto p = (editorPoint - band.getPosition().toFloat()).roundToInt();
    return image.getPixelAt (p.x, p.y);
}
} // namespace

// The blend's empty corners are add buttons: a lane with A alone offers B and C, a lane without
// any layer offers A. Hovered, a button says which sound it adds, shows the pointing hand and
// darkens; pressed, it asks the library for that layer, and the sound picked there lands in it.
TEST (EditorSoundLayers, AnEmptyCornerOfTheBlendAddsThatLayer)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    // Lane 5 emptied by its row's cross.
    rig.show (5);
    rig.click (SoundBand::removeButtonBox (0).getCentre());
    rig.settle();
    ASSERT_TRUE (fieldsOf (rig.p()).pattern.lanes[5].ns);
    struct Case
    {
        const char* name;
        int lane, slot;
        std::array<int, 3> offered; // what each corner offers, -1 none
    };
    const Case cases[] = {
        { "layer C of a lane with A", 3, 2, { -1, 1, 2 } },
        { "layer A of a lane without a sound", 5, 0, { 0, -1, -1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig.ed().setPanel (editor::Panel::none);
        rig.show (c.lane);
        auto& band = rig.band();
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (band.emptySlotAt (SoundBand::blendCorner (k)), c.offered[(size_t) k]) << "corner " << k;
        const auto corner = SoundBand::blendCorner (c.slot);
        EXPECT_EQ (band.emptySlotAt (corner.translated (12.9f, 0.0f)), c.slot) << "within 13 px";
        EXPECT_EQ (band.emptySlotAt (corner.translated (13.1f, 0.0f)), -1);

        // The paper button and its plus, darker while hovered.
        const auto paper = bandPixel (band, corner.translated (4.0f, -4.0f));
        EXPECT_EQ (paper.getARGB(), 0xffece1c6u);
        const float plusIdle = bandPixel (band, corner).getBrightness();
        juce::String help;
        band.onHoverText = [&help] (const juce::String& t) { help = t; };
        band.mouseMove (rig.at (corner));
        EXPECT_EQ (help, "ADD SOUND " + placing::layerLetter (c.slot));
        EXPECT_EQ (band.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
        EXPECT_LT (bandPixel (band, corner).getBrightness(), plusIdle - 0.05f);

        const int steps = fieldsOf (rig.p()).undoHistory.undoCount();
        const auto before = fieldsOf (rig.p()).pattern.lanes[(size_t) c.lane];
        rig.click (corner);
        ASSERT_EQ (rig.ed().panelModeNow(), editor::Panel::soundBrowser);
        EXPECT_EQ (rig.ed().libraryDesk().layerPickSlot(), c.slot);
        if (c.slot > 0)
        {
            EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "CHOOSING A SOUND FOR LAYER " + placing::layerLetter (c.slot));
        }
        const auto picked = clickAnotherSound (rig, before.sample.sampleId);
        ASSERT_TRUE (picked.has_value());
        const auto& lane = fieldsOf (rig.p()).pattern.lanes[(size_t) c.lane];
        EXPECT_TRUE (placing::layerInUse (lane, c.slot));
        const auto& ref = c.slot == 0 ? lane.sample : lane.layerRefs[(size_t) c.slot - 1];
        EXPECT_EQ (ref.sampleId, picked->sampleId);
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount(), steps + 1);
        rig.p().undo();
        rig.settle();
        EXPECT_FALSE (placing::layerInUse (fieldsOf (rig.p()).pattern.lanes[(size_t) c.lane], c.slot));
    }
}

// The rig's renders: an unchanged loop renders the same twice, and an edit taken back renders
// as before it, bit for bit.
TEST (EditorSoundLayers, TheLoopRendersAlikeAndUndoRestoresItExactly)
{
    Rig rig (true);
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (1);
    rig.show (1);
    const auto first = rig.playLoop();
    ASSERT_GT (first.getMagnitude (0, first.getNumSamples()), 0.01f);
    const auto same = [] (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < a.getNumSamples(); ++i)
                if (a.getSample (ch, i) != b.getSample (ch, i))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (first, rig.playLoop())) << "an unchanged loop";
    rig.click (SoundBand::reverseButtonBounds().toFloat().getCentre());
    ASSERT_TRUE (fieldsOf (rig.p()).pattern.lanes[1].masterReverse);
    rig.settle();
    EXPECT_FALSE (same (first, rig.playLoop())) << "the reversed sound";
    rig.p().undo();
    rig.settle();
    EXPECT_TRUE (same (first, rig.playLoop())) << "after the undo";
}

// A lane without any sound shows its add row first, saying so, and the row opens the library
// for layer A.
TEST (EditorSoundLayers, ALaneWithoutASoundOffersItsFirstOneInTheAddRow)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    auto& lane = fieldsOf (rig.p()).pattern.lanes[3];
    lane.ns = true;
    lane.sample = {};
    lane.layerOn = {};
    rig.p().patternChanged();
    rig.show (3);
    auto& band = rig.band();
    EXPECT_EQ (band.layerRowCount(), 0);
    ASSERT_TRUE (band.addRowShown());
    juce::Image image (juce::Image::RGB, 1100, 668, true);
    {
        juce::Graphics g (image);
        rig.ed().paintEntireComponent (g, true);
    }
    const auto row = SoundBand::layerRowBounds (0);
    int inked = 0;
    for (int y = row.getY(); y < row.getBottom(); ++y)
        for (int x = 66; x < 276; ++x)
            inked += image.getPixelAt (x, y).getBrightness() < 0.4f ? 1 : 0;
    EXPECT_GT (inked, 80) << "the row's text is drawn at the first row";
    juce::String help;
    band.onHoverText = [&help] (const juce::String& t) { help = t; };
    band.mouseMove (rig.at (row.toFloat().getCentre()));
    EXPECT_EQ (help, "ADD A SOUND LAYER");
    rig.click (row.toFloat().getCentre());
    EXPECT_EQ (rig.ed().panelModeNow(), editor::Panel::soundBrowser);
    EXPECT_TRUE (lane.ns);

    EXPECT_EQ (soundband::addRowText (false, false), juce::String::fromUTF8 ("THIS LANE HAS NO SOUND \xe2\x80\x94 ADD ONE"));
    EXPECT_EQ (soundband::addRowText (false, true), "RECORD OR DROP A SOUND");
    EXPECT_EQ (soundband::addRowText (true, false), "ADD A LAYER");
}
