// Growing the rack and placing sounds in the running window: the add pad's menu of empty lanes,
// a chop whose file no longer decodes, where a placed sound shows on the sound band, and an
// ambiance lane from the chips, which has no sound to fail yet.
#include "../PaintedText.h"
#include "../UiTestSupport.h"
#include "EditorRig.h"
#include "LibraryDrag.h"
#include "MessageLoop.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/SequencerPanel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
const juce::File amen ("/usr/share/sonic-pi/samples/loop_amen.flac");

juce::String soundOf (const Lane& lane)
{
    return lane.sample.packId + "/" + lane.sample.sampleId + "/" + lane.sample.externalPath;
}

void click (juce::Component& c, juce::Point<int> at)
{
    c.mouseDown (test::mouseAt (c, at.x, at.y));
    c.mouseUp (test::mouseAt (c, at.x, at.y));
}

struct AddLaneRig
{
    test::EditorRig rig;
    DuskerEditor& ed() { return rig.ed(); }
    DuskerProcessor& p() { return rig.p(); }

    void lanes (int count)
    {
        fieldsOf (p()).pattern.lanes.clear();
        for (int i = 0; i < count; ++i)
            fieldsOf (p()).pattern.lanes.push_back (makeLane (Role::perc));
        ed().patternChanged();
        rig.tick();
    }
    // A click on the pads face's first add pad, as the user opens the menu.
    void clickAddPad()
    {
        ed().patternSection().setPadsView (true);
        auto& pads = ed().patternSection().padViewComponent();
        click (pads, pads.padBounds (pads.lanePadCount()).getCentre());
    }
    // The library's first kit on the lanes, each sounding on layer A, and a break chopped.
    bool kitAndChops()
    {
        if (! rig.loadFirstKit())
            return false;
        p().applyKitToLanes (false);
        return chopABreak();
    }
    bool chopABreak()
    {
        auto& strip = ed().soundSection().breakFlow().strip();
        ed().filesDropped ({ amen.getFullPathName() }, 550, 100);
        return testsupport::runMessageLoopUntil ([&] { rig.tick(); return strip.currentMode() != ChopStrip::reading; }, 90000)
            && strip.currentMode() == ChopStrip::chopped && strip.chopRows().size() >= 2;
    }
};
} // namespace

// The add pad opens the titled menu of fourteen kinds in their own colours; the row clicked adds
// that empty lane in one step, selects it everywhere and says to pick its sound.
TEST (AddLaneSteps, TheAddPadsMenuAddsTheKindClickedAndSelectsIt)
{
    AddLaneRig r;
    struct Case
    {
        int row;
        Role role;
        const char* undo;
    };
    const Case cases[] { { 2, Role::closedHat, "ADD A CL HAT LANE" }, { 13, Role::ambiance, "ADD AN AMBIANCE LANE" } };
    r.lanes (3);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.undo);
        const auto before = fieldsOf (r.p()).pattern.lanes.size();
        const int steps = fieldsOf (r.p()).undoHistory.undoCount();
        r.clickAddPad();
        auto& menu = r.ed().inkMenu();
        ASSERT_TRUE (menu.isVisible());
        EXPECT_EQ (menu.getHeading(), "ADD AN EMPTY LANE");
        const auto& level = menu.getLevels().front();
        ASSERT_EQ (level.items.size(), 14u);
        EXPECT_GE (level.bounds.getWidth(), 170);
        for (const auto& item : level.items)
            EXPECT_TRUE (item.enabled && ! item.ticked && item.glyph == noIcon) << item.text;
        EXPECT_EQ (level.items[(size_t) c.row].colour, juce::Colour (roleColour (c.role)));
        EXPECT_EQ (level.items[(size_t) c.row].text, roleLabel (c.role));

        click (menu, menu.rowBounds (0, c.row).getCentre());
        ASSERT_EQ (fieldsOf (r.p()).pattern.lanes.size(), before + 1);
        const int added = (int) before;
        EXPECT_EQ (fieldsOf (r.p()).pattern.lanes.back().role, c.role);
        EXPECT_EQ (fieldsOf (r.p()).undoHistory.undoCount(), steps + 1);
        EXPECT_EQ (fieldsOf (r.p()).undoHistory.newest()->label, c.undo);
        EXPECT_EQ (r.ed().chromeSection().caption().getText(), "NEW LANE " + laneNameWithNumber (fieldsOf (r.p()).pattern.lanes.back())
                                                   + juce::String::fromUTF8 (" \xe2\x80\x94 PICK ITS SOUND BELOW"));
        EXPECT_EQ (r.ed().patternSection().selectedLaneNow(), added);
        EXPECT_EQ (r.ed().patternSection().sequencerPanelComponent().getCurrentLane(), added);
        r.rig.tick();
        EXPECT_EQ (r.ed().patternSection().padViewComponent().selectedPad, added);
        EXPECT_EQ (r.ed().soundSection().soundBandView().shownLaneIndex(), added);
    }
}

// A menu opened on 11 lanes whose rack fills before a row is chosen adds nothing.
TEST (AddLaneSteps, ARowChosenAfterTheRackFilledOnlySaysSo)
{
    AddLaneRig r;
    r.lanes (11);
    r.clickAddPad();
    auto& menu = r.ed().inkMenu();
    ASSERT_TRUE (menu.isVisible());
    const auto row = menu.rowBounds (0, 0).getCentre();
    fieldsOf (r.p()).pattern.lanes.push_back (makeLane (Role::kick));
    r.p().patternChanged();
    const int steps = fieldsOf (r.p()).undoHistory.undoCount();
    click (menu, row);
    EXPECT_EQ (fieldsOf (r.p()).pattern.lanes.size(), 12u);
    EXPECT_EQ (fieldsOf (r.p()).undoHistory.undoCount(), steps);
    EXPECT_EQ (r.ed().chromeSection().caption().getText(), "12 lanes maximum. Replace a sound or remove a lane first.");
}

// A chop whose file on disk no longer decodes, dropped on a target: it says so, and the lane,
// the rack and the undo history stay as they were.
TEST (AddLaneSteps, AChopWhoseFileDoesNotDecodeChangesNothing)
{
    if (! amen.existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    AddLaneRig r;
    ASSERT_TRUE (r.kitAndChops());
    auto& strip = r.ed().soundSection().breakFlow().strip();
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
    };
    const char header[] = "RIFF\x24\0\0\0WAVEfmt ";
    const Case cases[] {
        { "text in a .wav", juce::MemoryBlock ("not a sound at all", 18) },
        { "a header cut short", juce::MemoryBlock (header, sizeof (header) - 1) },
    };
    const auto file = r.rig.root.root().getChildFile ("chops/broken.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        strip.setChopFile (1, file.getFullPathName());
        const auto lanes = fieldsOf (r.p()).pattern.lanes.size();
        const auto before = soundOf (fieldsOf (r.p()).pattern.lanes[1]);
        const int steps = fieldsOf (r.p()).undoHistory.undoCount();
        r.ed().dropTargets().onChopDrop (1, { SoundPlacement::Mode::replace, 1, 0 });
        EXPECT_EQ (r.ed().chromeSection().caption().getText(), "COULD NOT LOAD SOUND / NOTHING CHANGED");
        EXPECT_EQ (fieldsOf (r.p()).pattern.lanes.size(), lanes);
        EXPECT_EQ (soundOf (fieldsOf (r.p()).pattern.lanes[1]), before);
        EXPECT_EQ (fieldsOf (r.p()).undoHistory.undoCount(), steps);
    }
}

// Wherever a sound lands, the sound band shows that lane with the placed layer chosen and lit.
TEST (AddLaneSteps, APlacedSoundShowsItsLayerOnTheSoundBand)
{
    if (! amen.existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    AddLaneRig r;
    ASSERT_TRUE (r.kitAndChops());
    auto& p = r.p();
    fieldsOf (p).pattern.lanes[2].layerOn = { false, false };
    r.ed().patternChanged();
    r.rig.tick();
    struct Case
    {
        const char* name;
        SoundPlacement placement;
    };
    const Case cases[] {
        { "an extra layer B", { SoundPlacement::Mode::layer, 2, 1 } },
        { "over layer A", { SoundPlacement::Mode::replace, 2, 0 } },
        { "a new lane", { SoundPlacement::Mode::newLane, -1, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int steps = fieldsOf (p).undoHistory.undoCount();
        const int lane = c.placement.lane < 0 ? (int) fieldsOf (p).pattern.lanes.size() : c.placement.lane;
        r.ed().dropTargets().onChopDrop (1, c.placement);
        ASSERT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1) << r.ed().chromeSection().caption().getText();
        r.rig.tick();
        auto& band = r.ed().soundSection().soundBandView();
        EXPECT_EQ (band.shownLaneIndex(), lane);
        EXPECT_EQ (band.shownLayer(), c.placement.layer);
        EXPECT_EQ (band.flashingLayer(), c.placement.layer);
        r.rig.tick (200.0);
        EXPECT_EQ (band.flashingLayer(), -1) << "the light lasts 170 ms";
        EXPECT_TRUE (test::heardAlone (r.rig, lane));
    }
}

// A library sound dropped from a drag ends the browser's pick for a layer: a row clicked in the
// browser afterwards auditions rather than placing.
TEST (AddLaneSteps, ALibraryDropEndsTheBrowsersLayerPick)
{
    AddLaneRig r;
    ASSERT_TRUE (r.rig.loadFirstKit());
    r.p().applyKitToLanes (false); // each lane plays its kit sound on layer A
    const auto [sound, choice] = test::openLibrarySound (r.ed());
    ASSERT_GE (sound, 0);
    auto& library = r.ed().libraryDesk();
    library.pickForLayer (0, 1);
    const juce::DragAndDropTarget::SourceDetails details (r.ed().librarySection().soundBrowserShare().dragDescription (sound),
                                                          &r.ed().librarySection().soundBrowserPage(), {});
    r.ed().dragOperationStarted (details);
    r.ed().dropTargets().onSoundDrop (sound, { SoundPlacement::Mode::replace, 1, 0 });
    r.ed().dragOperationEnded (details);
    EXPECT_TRUE (r.ed().chromeSection().caption().getText().startsWith ("REPLACED ")) << r.ed().chromeSection().caption().getText();
    EXPECT_EQ (library.layerPickSlot(), -1);
    EXPECT_TRUE (r.ed().internalDragNow().libraryUsed);
}

// A library sound dropped as a new lane on a full rack: "12 LANES MAXIMUM" and nothing else;
// over a lane of the full rack it still lands.
TEST (AddLaneSteps, AFullRackRefusesALibrarySoundAsANewLaneOnly)
{
    AddLaneRig r;
    ASSERT_TRUE (r.rig.loadFirstKit());
    const auto [sound, choice] = test::openLibrarySound (r.ed());
    ASSERT_GE (sound, 0);
    r.lanes (12);
    r.p().applyKitToLanes (false);
    struct Case
    {
        const char* name;
        SoundPlacement placement;
        int steps;
        const char* caption; // how it starts
    };
    const Case cases[] { { "a new lane", { SoundPlacement::Mode::newLane, -1, 0 }, 0, "12 LANES MAXIMUM" },
                         { "over lane 5", { SoundPlacement::Mode::replace, 4, 0 }, 1, "REPLACED " } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int steps = fieldsOf (r.p()).undoHistory.undoCount();
        const juce::DragAndDropTarget::SourceDetails details (r.ed().librarySection().soundBrowserShare().dragDescription (sound),
                                                              &r.ed().librarySection().soundBrowserPage(), {});
        r.ed().dragOperationStarted (details);
        r.ed().dropTargets().onSoundDrop (sound, c.placement);
        r.ed().dragOperationEnded (details);
        EXPECT_TRUE (r.ed().chromeSection().caption().getText().startsWith (c.caption)) << r.ed().chromeSection().caption().getText();
        EXPECT_EQ (fieldsOf (r.p()).pattern.lanes.size(), 12u);
        EXPECT_EQ (fieldsOf (r.p()).undoHistory.undoCount(), steps + c.steps);
    }
}

TEST (AddLaneSteps, AnAmbianceLaneFromTheChipsOffersToBrowseOrRecordAndNothingFailsToLoad)
{
    AddLaneRig r;
    ASSERT_TRUE (r.rig.loadFirstKit());
    r.ed().setBounds (0, 0, 1100, 668);
    r.rig.tick();
    auto& deck = r.ed().patternSection().sequencerPanelComponent().laneDeck();
    deck.openLanePicker();
    const auto items = deck.lanePickerItems();
    const auto ambiance = std::find_if (items.begin(), items.end(), [] (const auto& item) { return item.first == Role::ambiance; });
    ASSERT_NE (ambiance, items.end());
    const int before = (int) fieldsOf (r.p()).pattern.lanes.size();
    deck.mouseDown (test::mouseAt (deck, ambiance->second.getCentreX(), ambiance->second.getCentreY()));
    ASSERT_EQ ((int) fieldsOf (r.p()).pattern.lanes.size(), before + 1);
    r.ed().patternSection().sequencerPanelComponent().clickLane (before, {});
    for (int i = 0; i < 4; ++i)
        r.rig.tick();
    auto& band = r.ed().soundSection().soundBandView();
    EXPECT_TRUE (band.showsAmbianceWell());
    const auto painted = test::paintedGlyphs (band);
    EXPECT_FALSE (test::paintsText (painted, "CAN'T LOAD")) << "a lane that asks for no sound has none failing";
    EXPECT_TRUE (test::paintsText (painted, juce::String::fromUTF8 ("RECORD\xe2\x80\xa6")));
    EXPECT_TRUE (test::paintsText (painted, juce::String::fromUTF8 ("BROWSE\xe2\x80\xa6")));
}
