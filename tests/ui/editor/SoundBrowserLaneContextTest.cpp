// The sound browser follows the selected lane: a click on a lane card, a layer picked on the
// sound band, the panel opening and closing and a sound placed all hand it the lane's name,
// colour, layer and the sounds its layers play, and the open page marks those sounds.
#include <gtest/gtest.h>

#include "../UiTestSupport.h"
#include "../browsers/SoundBrowserPageFixture.h"
#include "EditorRig.h"
#include "processor/LaneNames.h"
#include "ui/editor/library/EditorSoundBrowserSync.h"
#include "core/RoleTables.h"
#include "ui/toolkit/LayerColour.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Clicks lane's card where it shows below the open page; true when the lane is then selected.
bool clickLaneCard (DuskerEditor& ed, int lane)
{
    auto* card = ed.patternSection().sequencerPanelComponent().cardOf (lane);
    if (card == nullptr)
        return false;
    const auto at = ed.getLocalPoint (card, juce::Point<int> (30, card->getHeight() / 2));
    if (ed.librarySection().soundBrowserPage().isVisible() && at.y <= ed.librarySection().soundBrowserPage().getBottom())
        return false;
    const auto local = card->getLocalPoint (&ed, at);
    card->mouseDown (test::mouseAt (*card, local.x, local.y));
    card->mouseUp (test::mouseAt (*card, local.x, local.y));
    return ed.patternSection().selectedLaneNow() == lane;
}

juce::String idOf (const SampleRef& ref) { return ref.packId + ":" + ref.sampleId; }

// What lane n's layer A plays: its own sound, else the kit's for its role.
juce::String soundOf (DuskerProcessor& p, int n)
{
    const auto sample = p.laneSampleIdAt (n);
    return sample.isEmpty() ? juce::String() : p.lanePackIdAt (n) + ":" + sample;
}

// The chip of a sound on the open page, where it shows whole (-1 when it is not shown).
int chipOf (DuskerEditor& ed, const juce::String& id)
{
    auto& page = ed.librarySection().soundBrowserPage();
    const auto& model = ed.libraryDesk().browser();
    for (int i = 0; i < (int) model.soundCells.size(); ++i)
        if (model.sounds[(size_t) model.soundCells[(size_t) i].index].id == id && page.getLocalBounds().contains (page.soundOnPage (i)))
            return i;
    return -1;
}

// A chip carries the lane's badge in a colour when the badge's disc, beside its letter, is
// painted in that colour.
bool badgeShows (SoundBrowserPage& page, int chip, juce::Colour colour)
{
    const auto r = page.soundOnPage (chip);
    return test::near (test::snapshot (page).getPixelAt (r.getRight() - 18, r.getY() + 11), colour, 10);
}

// A chip is highlighted as the sound the pick would replace when its ground is its kind's colour.
bool highlighted (SoundBrowserPage& page, int chip, const SoundBrowserModel::Sound& sound)
{
    const auto r = page.soundOnPage (chip);
    return test::near (test::snapshot (page).getPixelAt (r.getX() + 5, r.getCentreY()), juce::Colour (roleColour ((Role) sound.kind)), 6);
}

// The editor with the sound browser open on the lanes' kit and two of its sounds placed as new
// lanes, first and second, whose rows show below the open page.
struct OpenBrowser
{
    OpenBrowser()
    {
        ed.setBounds (0, 0, 1100, 668);
        ed.setVisible (true);
        if (! rig.loadFirstKit())
            return;
        rig.tick();
        ed.setPanel (editor::Panel::soundBrowser);
        auto& model = ed.libraryDesk().browser();
        model.openKit (model.lanesKitKey, -1, true);
        rig.settle();
        first = (int) fieldsOf (rig.p()).pattern.lanes.size();
        second = first + 1;
        // Placing refreshes the library, so each pick is read afresh from the model.
        juce::String placed;
        for (int tries = 0; tries < 4 && fieldsOf (rig.p()).pattern.lanes.size() < (size_t) second + 1; ++tries)
        {
            int choice = -1;
            juce::String id;
            for (const auto& cell : model.soundCells)
                if (const auto& s = model.sounds[(size_t) cell.index]; s.choice >= 0 && s.id != placed)
                {
                    choice = s.choice;
                    id = s.id;
                    break;
                }
            if (choice < 0 || ! ed.placeSoundChoice (choice, -1))
                break;
            placed = id;
        }
        rig.settle();
        ready = (int) fieldsOf (rig.p()).pattern.lanes.size() == second + 1;
    }
    const SoundBrowserModel::SoundTarget& target() { return ed.libraryDesk().browser().soundTarget; }
    Lane& lane (int i) { return fieldsOf (rig.p()).pattern.lanes[(size_t) i]; }

    test::EditorRig rig;
    DuskerEditor& ed = rig.ed();
    bool ready = false;
    int first = -1, second = -1;
};
} // namespace

TEST (SoundBrowserLaneContext, TheBrowserHoldsTheSelectedLanesContext)
{
    OpenBrowser b;
    ASSERT_TRUE (b.ready);
    const int n = b.first;
    SampleRef other;
    other.packId = b.rig.p().lanePackIdAt (b.second);
    other.sampleId = b.rig.p().laneSampleIdAt (b.second);
    ASSERT_TRUE (other.sampleId.isNotEmpty());

    struct Case
    {
        const char* name;
        std::function<void (Lane&)> prepare;
        int layer;    // picked on the sound band after the click (an empty layer asks the library for a sound); -1 none
        editor::Panel panel; // the side panel at the end
        int wantLayer;
        bool wantEmpty;
    };
    const auto withB = [other] (bool on) {
        return [other, on] (Lane& l) { l.layerRefs[0] = other; l.layerOn[0] = on; };
    };
    const Case cases[] = {
        { "lane with a sound", [] (Lane&) {}, -1, editor::Panel::soundBrowser, 0, false },
        { "lane with layer A off", [] (Lane& l) { l.ns = true; }, -1, editor::Panel::soundBrowser, 0, true },
        { "layer B picked while it is off", withB (false), 1, editor::Panel::soundBrowser, 1, true },
        { "layer B picked while it is on", withB (true), 1, editor::Panel::soundBrowser, 1, false },
        { "layer B picked, the browser closed", withB (true), 1, editor::Panel::none, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        b.ed.patternSection().selectLane (0);
        if (b.ed.panelModeNow() != editor::Panel::soundBrowser)
            b.ed.libraryDesk().openLibrary (0);
        const auto kept = b.lane (n);
        c.prepare (b.lane (n));
        b.rig.p().patternChanged();
        ASSERT_TRUE (clickLaneCard (b.ed, n));
        if (c.layer >= 0)
        {
            auto& band = b.ed.soundSection().soundBandView();
            if (b.lane (n).layerOn[(size_t) c.layer - 1])
                band.onSelectLayer (c.layer);
            else
                band.onChooseLayerSound (c.layer);
        }
        if (c.panel != b.ed.panelModeNow())
            b.ed.setPanel (c.panel);

        const auto& lane = b.lane (n);
        const auto& t = b.target();
        EXPECT_FALSE (t.noLane);
        EXPECT_EQ (t.laneName, laneNameWithNumber (lane));
        EXPECT_EQ (t.laneColour, lane.colour);
        EXPECT_EQ (t.layer, c.wantLayer);
        EXPECT_EQ (t.addsLayer, c.wantEmpty);
        EXPECT_EQ (t.layerSounds[0], soundOf (b.rig.p(), n));
        EXPECT_EQ (t.layerSounds[0].isEmpty(), lane.ns);
        EXPECT_EQ (t.layerSounds[1], lane.layerRefs[0].sampleId.isEmpty() ? juce::String() : idOf (lane.layerRefs[0]));
        EXPECT_TRUE (t.layerSounds[2].isEmpty());

        b.ed.soundSection().soundBandView().onSelectLayer (-1);
        b.lane (n) = kept;
        b.rig.p().patternChanged();
    }

    // Without lanes, and while a sound would go to a new lane, the browser gets no lane at all.
    const auto defaults = [] (const SoundBrowserModel::SoundTarget& t) {
        return t.noLane && t.laneName.isEmpty() && t.laneColour == 0xff8f7f5eu && t.layer == 0 && ! t.addsLayer
               && t.layerSounds[0].isEmpty() && t.layerSounds[1].isEmpty() && t.layerSounds[2].isEmpty();
    };
    EXPECT_TRUE (defaults (editor::soundTargetFor (&b.lane (n), soundOf (b.rig.p(), n), editor::Panel::soundBrowser, 1, true)));
    fieldsOf (b.rig.p()).pattern.lanes.clear();
    b.rig.p().patternChanged();
    b.ed.setPanel (editor::Panel::none);
    b.ed.setPanel (editor::Panel::soundBrowser);
    EXPECT_TRUE (defaults (b.target()));
}

TEST (SoundBrowserLaneContext, TheOpenPageMarksTheClickedLanesSoundAndAPlacedOne)
{
    OpenBrowser b;
    ASSERT_TRUE (b.ready);
    auto& page = b.ed.librarySection().soundBrowserPage();
    auto& model = b.ed.libraryDesk().browser();
    const auto chipOf = [&] (const juce::String& id) { return ::chipOf (b.ed, id); };
    const auto marked = [&] (int chip, std::uint32_t laneColour) { return badgeShows (page, chip, juce::Colour (laneColour)); };
    const int first = b.first, second = b.second;
    ASSERT_TRUE (clickLaneCard (b.ed, first));
    const int firstChip = chipOf (soundOf (b.rig.p(), first)), secondChip = chipOf (soundOf (b.rig.p(), second));
    ASSERT_GE (firstChip, 0);
    ASSERT_GE (secondChip, 0);
    const auto firstColour = b.lane (first).colour, secondColour = b.lane (second).colour;
    EXPECT_TRUE (marked (firstChip, firstColour)) << "the selected lane's sound is marked on the open page";
    EXPECT_FALSE (marked (secondChip, secondColour));

    ASSERT_TRUE (clickLaneCard (b.ed, second));
    EXPECT_EQ (model.soundTarget.laneName, laneNameWithNumber (b.lane (second)));
    EXPECT_TRUE (marked (secondChip, secondColour)) << "the click on another lane marks that lane's sound";
    EXPECT_FALSE (marked (firstChip, firstColour)) << "and no longer the first lane's";

    // Placing the first lane's sound on the selected lane: the browser holds it as the lane's.
    const auto placed = model.sounds[(size_t) model.soundCells[(size_t) firstChip].index];
    ASSERT_GE (placed.choice, 0);
    ASSERT_TRUE (b.ed.placeSoundChoice (placed.choice, second));
    EXPECT_EQ (model.soundTarget.layerSounds[0], placed.id);
    EXPECT_EQ (soundOf (b.rig.p(), second), placed.id);
}

TEST (SoundBrowserLaneContext, EachLayersSoundWearsItsBadgeAndTheTargetLayersSoundIsHighlighted)
{
    OpenBrowser b;
    ASSERT_TRUE (b.ready);
    auto& page = b.ed.librarySection().soundBrowserPage();
    auto& model = b.ed.libraryDesk().browser();
    const int n = b.first;
    // Lane n plays its own sound on A and the other lane's on B.
    const auto onA = soundOf (b.rig.p(), n), onB = soundOf (b.rig.p(), b.second);
    SampleRef other;
    other.packId = b.rig.p().lanePackIdAt (b.second);
    other.sampleId = b.rig.p().laneSampleIdAt (b.second);
    b.lane (n).layerRefs[0] = other;
    b.lane (n).layerOn[0] = true;
    b.rig.p().patternChanged();
    ASSERT_TRUE (clickLaneCard (b.ed, n));
    const int chipA = chipOf (b.ed, onA), chipB = chipOf (b.ed, onB);
    ASSERT_GE (chipA, 0);
    ASSERT_GE (chipB, 0);
    const auto soundAt = [&] (int chip) { return model.sounds[(size_t) model.soundCells[(size_t) chip].index]; };
    const juce::Colour lane (b.lane (n).colour);

    struct Case
    {
        const char* name;
        int layer; // picked on the sound band
        bool aHighlighted, bHighlighted;
    };
    const Case cases[] = { { "layer A is the target", 0, true, false }, { "layer B is the target", 1, false, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        b.ed.soundSection().soundBandView().onSelectLayer (c.layer);
        ASSERT_EQ (model.soundTarget.layer, c.layer);
        EXPECT_TRUE (badgeShows (page, chipA, layerColour (lane, 0))) << "A wears the lane's colour";
        EXPECT_TRUE (badgeShows (page, chipB, layerColour (lane, 1))) << "B wears the lane's colour turned";
        EXPECT_FALSE (badgeShows (page, chipB, lane));
        EXPECT_EQ (highlighted (page, chipA, soundAt (chipA)), c.aHighlighted);
        EXPECT_EQ (highlighted (page, chipB, soundAt (chipB)), c.bHighlighted);
    }

    // Another lane selected: neither sound is this lane's any more, so neither wears a badge.
    ASSERT_TRUE (clickLaneCard (b.ed, b.second));
    EXPECT_FALSE (badgeShows (page, chipA, lane));
    EXPECT_FALSE (highlighted (page, chipA, soundAt (chipA)));
}
