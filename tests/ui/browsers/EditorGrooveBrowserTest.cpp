// The groove browser in the real window on a fresh data root: the band's GROOVES key opens it,
// a click on a card auditions a factory groove that the processor then plays, a card dragged
// onto the lanes becomes the loop in one undo step, a liked groove comes back with the session,
// a saved take is listed in its crate, a locked lane keeps its hits when a saved take comes on,
// and Escape closes the panel.
#include "../editor/BandClick.h"
#include "../editor/EditorRig.h"
#include "../editor/LoudestBlock.h"
#include "../editor/MenuAndField.h"
#include "../UiTestSupport.h"
#include "export/SavedTakes.h"
#include "grooves/GrooveBank.h"
#include "grooves/GroovePresetList.h"
#include "library/PackFormat.h"
#include "library/PackWriter.h"
#include "processor/ParameterLayout.h"
#include "ui/shared/GrooveDrag.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
// Whether every lane the preset wrote holds the preset's hits of its role on every step.
bool playsPreset (const PatternModel& pattern, const GroovePreset& preset)
{
    int written = 0;
    for (const auto& lane : pattern.lanes)
    {
        const int role = (int) lane.role;
        if (role < 0 || role >= roleCount || lane.role == Role::ambiance)
            continue;
        for (int step = 0; step < stepsPerBar * juce::jlimit (1, 4, (int) pattern.bars); ++step)
            if (lane.steps[(size_t) step].size() != preset.patterns[(size_t) role][(size_t) (step % stepsPerBar)].size())
                return false;
        ++written;
    }
    return written > 0;
}

struct GrooveRig
{
    test::EditorRig rig;
    GrooveBrowser& b = rig.ed().librarySection().grooveBrowser();

    // A first roll puts the library's first kit on the lanes, as a new user's G does.
    GrooveRig()
    {
        test::clickBand (rig.ed(), { 70, 114 }); // ROLL
        rig.tick();
    }
    void open()
    {
        test::clickBand (rig.ed(), { 900, 102 }); // GROOVES
        b.finishAnimations();
    }
    void click (juce::Point<int> p, bool right = false)
    {
        const auto mods = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        b.mouseMove (test::mouseAt (b, p.x, p.y, {}));
        b.mouseDown (test::mouseAt (b, p.x, p.y, mods));
        b.mouseUp (test::mouseAt (b, p.x, p.y, mods));
    }
    // Opens the family's pack card; false when the view has none of that name.
    bool openFamily (const juce::String& name)
    {
        for (const auto& cell : b.packCardCells())
            if (b.shownSections()[(size_t) cell.index].name == name)
            {
                click (b.panelBoundsOf (cell).getCentre());
                return b.titleText() == name;
            }
        return false;
    }
    const GrooveBrowser::Groove& cardGroove (int card) { return b.shownGrooves()[(size_t) b.grooveCardCells()[(size_t) card].index]; }
    juce::Point<int> cardCentre (int card) { return b.panelBoundsOf (b.grooveCardCells()[(size_t) card]).getCentre(); }
    const GroovePreset& preset (const juce::String& id)
    {
        return fieldsOf (rig.p()).groovePresets[(size_t) indexOfGroovePreset (fieldsOf (rig.p()).groovePresets, id)];
    }
};
} // namespace

TEST (EditorGrooveBrowser, TheGroovesKeyOpensItAndACardIsHeardThroughTheProcessor)
{
    GrooveRig g;
    auto& ed = g.rig.ed();
    g.open();
    ASSERT_EQ (ed.panelModeNow(), editor::Panel::grooves);
    ASSERT_TRUE (g.b.isVisible());
    EXPECT_TRUE (g.b.isOpen());
    EXPECT_EQ (g.b.getBounds(), juce::Rectangle<int> (0, 44, 1100, 564));
    EXPECT_EQ (g.b.currentView(), 1);
    ASSERT_TRUE (g.openFamily ("BOOM BAP"));
    ASSERT_GE (g.b.grooveCardCells().size(), 2u);

    const auto id = g.cardGroove (1).id;
    g.click (g.cardCentre (1));
    EXPECT_EQ (g.b.headGrooveId(), id);
    EXPECT_TRUE (playsPreset (fieldsOf (g.rig.p()).pattern, g.preset (id)));
    EXPECT_EQ (fieldsOf (g.rig.p()).activeTakeIndex, -1) << "an audition is not in the take row";
    EXPECT_EQ (ed.libraryDesk().libraryShelf().recentGrooves[0], id);
    EXPECT_GT (test::loudestBlock (g.rig, 400), 0.01f) << "its hits play";

    // The head shows what plays; RECENT lists it.
    g.rig.tick();
    g.click (g.b.sidebarRowBounds (4).getCentre());
    ASSERT_EQ (g.b.grooveCardCells().size(), 1u);
    EXPECT_EQ (g.cardGroove (0).id, id);

    // Escape closes the panel.
    EXPECT_TRUE (ed.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (ed.panelModeNow(), editor::Panel::none);
    g.b.finishAnimations();
    EXPECT_FALSE (g.b.isVisible());
}

TEST (EditorGrooveBrowser, ACardDraggedOntoTheLanesBecomesTheLoopInOneUndoStep)
{
    GrooveRig g;
    auto& ed = g.rig.ed();
    g.open();
    ASSERT_TRUE (g.openFamily ("LO-FI"));
    ASSERT_GE (g.b.grooveCardCells().size(), 2u);
    g.click (g.cardCentre (0));
    const auto first = g.cardGroove (0).id;
    ASSERT_TRUE (playsPreset (fieldsOf (g.rig.p()).pattern, g.preset (first)));
    const auto before = fieldsOf (g.rig.p()).pattern;

    // The drag starts from the card with a real press and move...
    juce::String draggedId;
    const auto wired = g.b.onDragGroove;
    g.b.onDragGroove = [&] (const juce::String& groove, const juce::Image& picture) {
        draggedId = groove;
        EXPECT_EQ (picture.getWidth(), 220);
        wired (groove, picture);
    };
    const auto c = g.cardCentre (1);
    g.b.mouseDown (test::mouseAt (g.b, c.x, c.y));
    g.b.mouseDrag (test::mouseAt (g.b, c.x + 30, c.y + 40));
    g.b.mouseUp (test::mouseAt (g.b, c.x + 30, c.y + 40));
    const auto second = g.cardGroove (1).id;
    ASSERT_EQ (draggedId, second);
    EXPECT_TRUE (playsPreset (fieldsOf (g.rig.p()).pattern, g.preset (first))) << "dragging alone changes nothing";

    // ...and lands on the lanes.
    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();
    const juce::DragAndDropTarget::SourceDetails drop (grooveDragDescription (second), &g.b.dragSource(), { 40, 20 });
    ASSERT_TRUE (deck.isInterestedInDragSource (drop));
    deck.itemDropped (drop);
    EXPECT_TRUE (playsPreset (fieldsOf (g.rig.p()).pattern, g.preset (second)));
    EXPECT_FALSE (playsPreset (fieldsOf (g.rig.p()).pattern, g.preset (first)));
    EXPECT_GT (test::loudestBlock (g.rig, 400), 0.01f);

    ASSERT_TRUE (ed.undo());
    EXPECT_TRUE (playsPreset (fieldsOf (g.rig.p()).pattern, g.preset (first))) << "one undo gives the loop back";
    EXPECT_EQ (test::hitCount (fieldsOf (g.rig.p()).pattern), test::hitCount (before));

    // A made-up id on the lanes does nothing.
    const auto hits = test::hitCount (fieldsOf (g.rig.p()).pattern);
    deck.itemDropped ({ grooveDragDescription ("take:/etc/passwd"), &g.b.dragSource(), { 40, 20 } });
    deck.itemDropped ({ grooveDragDescription ("no.such.groove"), &g.b.dragSource(), { 40, 20 } });
    EXPECT_EQ (test::hitCount (fieldsOf (g.rig.p()).pattern), hits);
}

TEST (EditorGrooveBrowser, ALikedGrooveComesBackWithTheSession)
{
    GrooveRig g;
    auto& ed = g.rig.ed();
    g.open();
    ASSERT_TRUE (g.openFamily ("TRAP"));
    const auto id = g.cardGroove (0).id;
    g.click (g.cardCentre (0), true);
    ASSERT_TRUE (ed.inkMenu().isVisible());
    EXPECT_EQ (test::rowTexts (ed), juce::StringArray ("Like")) << "a factory groove's menu holds only Like";
    ASSERT_TRUE (test::chooseRow (ed, "Like"));
    EXPECT_TRUE (g.cardGroove (0).liked);
    EXPECT_EQ (fieldsOf (g.rig.p()).favourites, juce::StringArray (id));

    juce::MemoryBlock state;
    g.rig.p().getStateInformation (state);
    g.rig.restart();
    g.rig.p().setStateInformation (state.getData(), (int) state.getSize());
    auto& again = g.rig.ed().librarySection().grooveBrowser();
    test::clickBand (g.rig.ed(), juce::Point<int> (900, 102));
    again.finishAnimations();
    again.setView (2);
    ASSERT_EQ (again.grooveCardCells().size(), 1u);
    EXPECT_EQ (again.shownGrooves()[(size_t) again.grooveCardCells()[0].index].id, id);
}

TEST (EditorGrooveBrowser, ASavedTakeIsListedInItsCrateAndAuditionsOntoTheLanes)
{
    GrooveRig g;
    auto& ed = g.rig.ed();
    const auto rolled = fieldsOf (g.rig.p()).pattern;
    ASSERT_GT (test::hitCount (rolled), 0);
    ASSERT_TRUE (takes::createCrate (presetsFolder(), "night drive").wasOk());
    ed.patternSection().saveTake (-1, { 800, 60, 10, 10 }, "night drive");
    ASSERT_TRUE (test::nameInField (ed, "Night Ride"));
    ed.chromeSection().clearAll();
    ASSERT_EQ (test::hitCount (fieldsOf (g.rig.p()).pattern), 0);

    g.open();
    g.b.setView (3);
    ASSERT_EQ (g.b.packCardCells().size(), 1u);
    EXPECT_EQ (g.b.shownSections()[(size_t) g.b.packCardCells()[0].index].name, "NIGHT DRIVE");
    ASSERT_TRUE (g.openFamily ("NIGHT DRIVE"));
    ASSERT_EQ (g.b.grooveCardCells().size(), 1u);
    EXPECT_EQ (g.cardGroove (0).name, "Night Ride");
    g.click (g.cardCentre (0));
    EXPECT_EQ (test::hitCount (fieldsOf (g.rig.p()).pattern), test::hitCount (rolled));
    EXPECT_GT (test::loudestBlock (g.rig, 400), 0.01f);
}
} // namespace dusker

namespace dusker
{
TEST (EditorGrooveBrowser, AnAuditionLeavesTheCurrentTakeAndIsKeptAsANewTake)
{
    GrooveRig g;
    auto& ed = g.rig.ed();
    auto& p = g.rig.p();
    fieldsOf (p).takes.clear();
    for (int i = 0; i < 2; ++i)
    {
        auto take = ed.patternSection().takeRowOps().captureTake();
        take.number = 3 + i;
        fieldsOf (p).takes.push_back (take);
    }
    p.setActiveTakeIndex (1);
    const auto takeTwo = fieldsOf (p).takes[1].pattern;
    g.open();
    ASSERT_TRUE (g.openFamily ("JAZZ"));
    const auto id = g.cardGroove (0).id;
    g.click (g.cardCentre (0));
    ASSERT_TRUE (playsPreset (fieldsOf (p).pattern, g.preset (id)));
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, -1);
    EXPECT_EQ (test::hitCount (fieldsOf (p).takes[1].pattern), test::hitCount (takeTwo)) << "the take that was current keeps its loop";
    ASSERT_TRUE (g.b.canKeepNow());

    g.click (g.b.newTakeSlotBounds().getCentre());
    ASSERT_EQ (fieldsOf (p).takes.size(), 3u);
    EXPECT_EQ (fieldsOf (p).takes[2].number, 5) << "numbered above every take so far";
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, 2);
    EXPECT_TRUE (playsPreset (fieldsOf (p).takes[2].pattern, g.preset (id)));
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "KEEP GROOVE");

    // With four takes in the row the audition is not kept.
    fieldsOf (p).takes.push_back (fieldsOf (p).takes[0]);
    fieldsOf (p).takes.back().number = 6;
    g.click (g.cardCentre (1));
    ed.librarySection().keepGroove();
    EXPECT_EQ (fieldsOf (p).takes.size(), 4u);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "TAKES FULL - SAVE TO A CRATE OR REMOVE A TAKE");
}
} // namespace dusker

namespace dusker
{
namespace
{
// Each hit of a lane as its step, place and velocity.
std::vector<std::tuple<int, float, float>> hitsOf (const Lane& lane)
{
    std::vector<std::tuple<int, float, float>> out;
    for (int step = 0; step < (int) lane.steps.size(); ++step)
        for (const auto& h : lane.steps[(size_t) step])
            out.emplace_back (step, h.t, h.v);
    return out;
}
} // namespace

// A lane locked to its pattern keeps its own hits when a saved take's notes come onto the lanes,
// whether the take is auditioned from its card or put on with "Use pattern only".
TEST (EditorGrooveBrowser, ALockedLaneKeepsItsHitsWhenASavedTakesNotesComeOn)
{
    struct Case
    {
        const char* name;
        bool fromCard;
    };
    for (const auto& c : { Case { "auditioned from its card", true }, Case { "used as pattern only", false } })
    {
        SCOPED_TRACE (c.name);
        GrooveRig g;
        auto& ed = g.rig.ed();
        auto& p = g.rig.p();
        const auto saved = fieldsOf (p).pattern;
        ASSERT_TRUE (takes::createCrate (presetsFolder(), "night drive").wasOk());
        ed.patternSection().saveTake (-1, { 800, 60, 10, 10 }, "night drive");
        ASSERT_TRUE (test::nameInField (ed, "Night Ride"));

        // Other kick hits than the saved take's, then the kick lane locked through its lock menu.
        for (int roll = 0; roll < 8 && hitsOf (fieldsOf (p).pattern.lanes[0]) == hitsOf (saved.lanes[0]); ++roll)
            ed.keyPressed (juce::KeyPress ('g', {}, 'g'));
        ASSERT_NE (hitsOf (fieldsOf (p).pattern.lanes[0]), hitsOf (saved.lanes[0]));
        ASSERT_TRUE (ed.patternSection().sequencerPanelComponent().onLockMenu);
        ed.patternSection().sequencerPanelComponent().onLockMenu (0, { 40, 200, 20, 20 });
        ASSERT_TRUE (test::chooseRow (ed, "Pattern only"));
        ASSERT_TRUE (fieldsOf (p).pattern.lanes[0].lockPattern);
        const auto kept = hitsOf (fieldsOf (p).pattern.lanes[0]);
        ASSERT_FALSE (kept.empty());

        if (c.fromCard)
        {
            g.open();
            g.b.setView (3);
            ASSERT_TRUE (g.openFamily ("NIGHT DRIVE"));
            g.click (g.cardCentre (0));
        }
        else
        {
            ASSERT_EQ (ed.librarySection().savedTakesBrowser().listed().size(), 1u);
            ed.librarySection().showSavedTakeMenu (ed.librarySection().savedTakesBrowser().listed()[0].file.getFullPathName(), { 300, 300, 31, 22 });
            ASSERT_TRUE (test::chooseRow (ed, "Use pattern only"));
        }
        EXPECT_EQ (hitsOf (fieldsOf (p).pattern.lanes[0]), kept) << "the locked kick keeps its hits";
        EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].lockPattern);
        for (size_t lane = 1; lane < saved.lanes.size(); ++lane)
            EXPECT_EQ (hitsOf (fieldsOf (p).pattern.lanes[lane]), hitsOf (saved.lanes[lane])) << "lane " << lane << " takes the saved notes";
        EXPECT_GT (test::loudestBlock (g.rig, 400), 0.01f);
    }
}
} // namespace dusker

namespace dusker
{
namespace
{
// A sound pack with one kick and, when given, a groove bank.
juce::File writeBankPack (const juce::File& folder, const juce::String& packId, const std::vector<GroovePreset>& bank)
{
    PackWriter writer (packId, packId.toUpperCase());
    juce::AudioBuffer<float> kick (1, 4410);
    for (int i = 0; i < kick.getNumSamples(); ++i)
        kick.setSample (0, i, 0.8f * std::exp (-i / 600.0f) * std::sin (0.05f * (float) i));
    writer.addSample ("k", "kick", "Bank kick", kick, 44100.0, 16);
    if (! bank.empty())
        writer.setChunk (packformat::groovesChunk, writeGrooveBank (bank));
    const auto file = folder.getChildFile (packId + ".pack");
    folder.createDirectory();
    return writer.writeTo (file) ? file : juce::File();
}
} // namespace

TEST (EditorGrooveBrowser, ASoundPacksGrooveBankIsListedAuditionedAndPlayed)
{
    GrooveRig g;
    auto& p = g.rig.p();
    auto& ed = g.rig.ed();
    ASSERT_GE (fieldsOf (p).groovePresets.size(), 2u);
    auto first = fieldsOf (p).groovePresets[0], second = fieldsOf (p).groovePresets[1];
    first.id = "bank.first";
    first.name = "BANK FIRST";
    first.bpm = 101.0;
    second.id = "bank.second";
    second.name = "BANK SECOND";
    const auto folder = g.rig.root.root().getChildFile ("packs");
    ASSERT_TRUE (fieldsOf (p).library.addPack (writeBankPack (folder, "bankpack", { first, second }), PackSource::synced));
    ASSERT_TRUE (fieldsOf (p).library.addPack (writeBankPack (folder, "plainpack", {}), PackSource::synced));

    g.open();
    // The panel opened full height shows the second row of families.
    g.click (g.b.expandToggleBounds().getCentre());
    g.b.finishAnimations();
    ASSERT_TRUE (g.b.isExpanded());
    EXPECT_FALSE (g.openFamily ("PLAINPACK")) << "a pack without a bank lists nothing";
    ASSERT_TRUE (g.openFamily ("BANKPACK"));
    ASSERT_EQ (g.b.grooveCardCells().size(), 2u);
    EXPECT_EQ (g.cardGroove (0).name, "BANK FIRST");
    EXPECT_EQ (g.cardGroove (1).name, "BANK SECOND");

    // A click auditions it as a factory groove: its parts on the lanes, its tempo, heard.
    fieldsOf (p).rollRecipe.tempoLock = false;
    fieldsOf (p).syncTempo = false; // the tempo is the program's own, not a host's
    g.click (g.cardCentre (0));
    EXPECT_TRUE (playsPreset (fieldsOf (p).pattern, first));
    EXPECT_EQ (g.b.headGrooveId(), "pack:bankpack:bank.first");
    EXPECT_EQ (ed.libraryDesk().libraryShelf().recentGrooves[0], "pack:bankpack:bank.first");
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "LOAD BANK FIRST");
    EXPECT_NEAR (p.currentBpm(), 101.0, 0.5);
    EXPECT_EQ (fieldsOf (p).activeTakeIndex, -1);
    EXPECT_GT (test::loudestBlock (g.rig, 400), 0.01f) << "its hits play";

    // Dropped on the lanes, the other one becomes the loop.
    ASSERT_TRUE (ed.patternSection().sequencerPanelComponent().onDropGroove);
    ed.patternSection().sequencerPanelComponent().onDropGroove ("pack:bankpack:bank.second");
    EXPECT_TRUE (playsPreset (fieldsOf (p).pattern, second));
}

// A saved take auditioned or dropped from the groove browser plays at the tempo it was saved
// with, under the undo label "Use groove …"; one that no longer reads says so.
TEST (EditorGrooveBrowser, ASavedTakeIsUsedAtItsOwnTempo)
{
    GrooveRig g;
    auto& ed = g.rig.ed();
    auto& p = g.rig.p();
    ASSERT_TRUE (takes::createCrate (presetsFolder(), "night drive").wasOk());
    const auto savedBpm = p.currentBpm();
    ed.patternSection().saveTake (-1, { 800, 60, 10, 10 }, "night drive");
    ASSERT_TRUE (test::nameInField (ed, "Night Ride"));
    auto* tempo = dynamic_cast<juce::RangedAudioParameter*> (fieldsOf (p).parameters.getParameter (paramid::bpm));
    ASSERT_NE (tempo, nullptr);
    tempo->setValueNotifyingHost (tempo->convertTo0to1 ((float) savedBpm + 23.0f));
    ASSERT_NEAR (p.currentBpm(), savedBpm + 23.0, 0.5);

    g.open();
    g.b.setView (3);
    ASSERT_TRUE (g.openFamily ("NIGHT DRIVE"));
    ASSERT_TRUE (fieldsOf (p).rollRecipe.tempoLock);
    fieldsOf (p).syncTempo = false; // the tempo is the program's own, not a host's
    g.click (g.cardCentre (0));
    EXPECT_NEAR (p.currentBpm(), savedBpm, 0.5) << "the take's own tempo, whatever the tempo lock";
    // Dropped on the lanes (a click on the card now playing only pauses it).
    tempo->setValueNotifyingHost (tempo->convertTo0to1 ((float) savedBpm + 23.0f));
    ASSERT_NEAR (p.currentBpm(), savedBpm + 23.0, 0.5);
    const auto id = g.cardGroove (0).id;
    ed.patternSection().sequencerPanelComponent().onDropGroove (id);
    EXPECT_NEAR (p.currentBpm(), savedBpm, 0.5) << "the take's own tempo";
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "Use groove Night Ride");

    // The file goes bad under the browser: the use says it could not read it.
    ASSERT_TRUE (juce::File (id.substring (5)).replaceWithText ("not a saved take"));
    ed.chromeSection().showCaption ({});
    ed.patternSection().sequencerPanelComponent().onDropGroove (id);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "COULD NOT READ THIS GROOVE");
}
} // namespace dusker
