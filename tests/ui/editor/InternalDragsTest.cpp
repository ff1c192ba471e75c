// Drags between the pages of the real editor: a library sound, a chop of the chop strip and a
// built sound of the workbench dropped on a lane's row and on the add-lane bar, and a take of a
// kept take pack dropped on the lanes; the sounds and chops also on each target of the drop
// layer laid out over the lanes while they are dragged, a built sound not on the lane's band the
// workbench covers. Each lands in one undo step and is heard through the processor's audio
// callback; the editor's drag hooks hold what is dragged and let go of it.
#include "../UiTestSupport.h"
#include "../takes/SentTakePack.h"
#include "../workbench/WorkbenchAudio.h"
#include "../workbench/WorkbenchRig.h"
#include "DeckDropPoint.h"
#include "LaneFilesOut.h"
#include "LibraryDrag.h"
#include "MessageLoop.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/shared/GrooveDrag.h"
#include "core/LaneFactory.h"
#include "ui/takes/TakePacksView.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
const juce::File sonicPi ("/usr/share/sonic-pi/samples");

juce::String soundOf (const Lane& lane)
{
    return lane.sample.packId + "/" + lane.sample.sampleId + "/" + lane.sample.externalPath;
}

struct Drag
{
    juce::String description;
    juce::Component* source = nullptr;
};

// The drag runs as the editor's container runs it: started, moved over the deck, dropped, ended.
void dropOnDeck (DuskerEditor& ed, const Drag& drag, juce::Point<int> at)
{
    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();
    const juce::DragAndDropTarget::SourceDetails details (drag.description, drag.source, at);
    ed.dragOperationStarted (details);
    if (deck.isInterestedInDragSource (details))
    {
        deck.itemDragMove (details);
        deck.itemDropped (details);
    }
    ed.dragOperationEnded (details);
}

// The drop layer's first target of the mode that shows its centre, on the lane when one is
// given (the add-lane target for a new lane).
const SoundDropTargets::Area* areaFor (const SoundDropTargets& layer, SoundPlacement::Mode mode, std::optional<int> lane)
{
    if (mode == SoundPlacement::Mode::newLane)
        return layer.addLaneArea.bounds.isEmpty() ? nullptr : &layer.addLaneArea;
    for (const auto& row : layer.rows)
        for (const auto& a : row.areas)
            if (a.placement.mode == mode && (! lane || a.placement.lane == *lane) && row.visible.contains (a.bounds.getCentre()))
                return &a;
    return nullptr;
}

int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

struct DragRig : test::WorkbenchRig
{
    DuskerEditor& ed() { return rig.ed(); }
    LaneDeck& deck() { return ed().patternSection().sequencerPanelComponent().laneDeck(); }

    // The sources, each made ready to drag: a sound of a kit opened in the sound browser (its
    // row there and its place in the editor's list), a chopped break, a built sound of the
    // workbench (its id).
    std::pair<int, int> openLibrarySound() { return test::openLibrarySound (ed()); }
    Drag librarySoundDrag (int sound)
    {
        return { ed().librarySection().soundBrowserShare().dragDescription (sound), &ed().librarySection().soundBrowserPage() };
    }
    bool chopABreak()
    {
        auto& flow = ed().soundSection().breakFlow();
        ed().filesDropped ({ sonicPi.getChildFile ("loop_amen.flac").getFullPathName() }, 550, 100);
        return tickUntil ([&] { return flow.strip().currentMode() != ChopStrip::reading; }, 90000)
            && flow.strip().currentMode() == ChopStrip::chopped && flow.strip().chopRows().size() >= 2;
    }
    Drag chopDrag (int chop) { return { chopDragDescription (chop, ed().soundSection().breakFlow().dragInstance()), &ed().soundSection().breakFlow().strip() }; }
    juce::String buildASound()
    {
        ed().workbenchSection().startBuiltKit();
        if (! ed().workbenchSection().isInWorkbench())
            return {};
        auto& page = ed().workbenchSection().kitBuilderPage();
        const auto kick = test::writeHit (rig.root.root().getChildFile ("drops/kick.wav"), 70.0f);
        const auto column = page.columnBounds (1).getCentre();
        page.filesDropped ({ kick.getFullPathName() }, column.x, 300);
        if (! tickUntil ([&] { return service().getProject().countIn ("kicks") == 1; }))
            return {};
        return service().getProject().soundsIn ("kicks").front()->id;
    }
    // The workbench's drag out starts from the library page's source under the workbench's number.
    Drag builtSoundDrag (const juce::String& id)
    {
        ed().workbenchSection().kitBuilderPage().onDragSoundOut (id, juce::Image (juce::Image::ARGB, 40, 20, true), {}, {});
        return { soundDragDescription (dragtext::workbenchSound, ed().librarySection().soundBrowserShare().dragInstance()),
                 &ed().librarySection().soundBrowserPage() };
    }

    // The drag started over the lanes shows the drop layer, which the container hands the drag
    // to over each target: hovering lights the target and says what it does, a drop does it in
    // one undo step, and the placed sound plays.
    void targetsPlaceWhereTheySay (const std::function<Drag()>& start)
    {
        using Mode = SoundPlacement::Mode;
        auto& p = rig.p();
        ed().setVisible (true); // as the window shows it: the container finds what is under the pointer
        while (fieldsOf (p).pattern.lanes.size() > 4)
            fieldsOf (p).pattern.lanes.pop_back();
        while (fieldsOf (p).pattern.lanes.size() < 4)
            fieldsOf (p).pattern.lanes.push_back (makeLane (Role::perc));
        p.applyKitToLanes (false); // each lane plays its kit sound on layer A
        ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 4u);
        for (auto& lane : fieldsOf (p).pattern.lanes)
            lane.layerOn = { false, false };
        auto& empty = fieldsOf (p).pattern.lanes[3];
        empty.ns = true;
        empty.sample = {};
        empty.name = {};
        const auto pattern = fieldsOf (p).pattern;
        struct Case
        {
            const char* name;
            Mode mode;
            std::optional<int> lane; // none: any lane shown below the source
            juce::String caption;    // how the caption starts
        };
        const Case cases[] {
            { "replace sound", Mode::replace, std::nullopt, "REPLACED " },
            { "+ Layer into the lane", Mode::layer, std::nullopt, "ADDED TO " },
            { "load sound into an empty lane", Mode::load, 3, "ADDED TO " },
            { "a new lane", Mode::newLane, std::nullopt, "ADDED " },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            fieldsOf (p).pattern = pattern;
            ed().patternChanged();
            auto& panel = ed().patternSection().sequencerPanelComponent();
            ASSERT_TRUE (tickUntil ([&] { return panel.laneRowBounds (panel.rowCount() - 1).getHeight() > 30; }, 3000))
                << "the rows do not grow in";
            const int undoBefore = fieldsOf (p).undoHistory.undoCount();
            const auto drag = start();
            ed().dragOperationStarted ({ drag.description, drag.source, {} });
            rig.settle(); // the sound browser steps aside and the targets follow it
            const auto& layer = ed().dropTargets();
            ASSERT_TRUE (layer.isVisible());
            const auto* area = areaFor (layer, c.mode, c.lane);
            ASSERT_NE (area, nullptr) << "no target laid out";
            const auto label = area->label;
            const bool fresh = c.mode == Mode::newLane;
            const int lane = fresh ? (int) pattern.lanes.size() : area->placement.lane;
            const auto soundBefore = fresh ? juce::String() : soundOf (fieldsOf (p).pattern.lanes[(size_t) lane]);
            const juce::DragAndDropTarget::SourceDetails over (drag.description, drag.source, area->bounds.getCentre());
            auto* under = test::targetUnder (ed(), over);
            ASSERT_EQ (under, (const juce::Component*) &layer) << "the drag goes to another component";
            auto& target = dynamic_cast<juce::DragAndDropTarget&> (*under);

            const auto dim = under->createComponentSnapshot (under->getLocalBounds());
            target.itemDragEnter (over);
            const auto lit = under->createComponentSnapshot (under->getLocalBounds());
            EXPECT_GT (differingPixels (dim, lit, area->bounds), 40) << "hovering does not light the target";
            EXPECT_EQ (ed().chromeSection().caption().getText(), label);
            target.itemDropped (over);
            ed().dragOperationEnded (over);
            EXPECT_FALSE (layer.isVisible());

            EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
            EXPECT_TRUE (ed().chromeSection().caption().getText().startsWith (c.caption)) << ed().chromeSection().caption().getText();
            ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), pattern.lanes.size() + (fresh ? 1u : 0u));
            auto& placed = fieldsOf (p).pattern.lanes[(size_t) lane];
            if (c.mode == Mode::layer)
            {
                ASSERT_TRUE (placed.layerOn[0]) << "layer B is not on";
                EXPECT_EQ (soundOf (placed), soundBefore) << "layer A is kept";
                placed.layerMute[0] = true; // only the new layer plays
            }
            else
                EXPECT_NE (soundOf (placed), soundBefore);
            EXPECT_TRUE (test::heardAlone (rig, lane));
        }
    }

    // Drops the drag on lane 1 and on the add-lane bar: one undo step each, a new sound there
    // that the processor plays.
    void landsOnALaneAndANewLane (const std::function<Drag()>& start)
    {
        auto& p = rig.p();
        for (const int target : { 1, -1 })
        {
            SCOPED_TRACE (target < 0 ? "the add-lane bar" : "a lane's row");
            while (target < 0 && fieldsOf (p).pattern.lanes.size() > 6)
                fieldsOf (p).pattern.lanes.pop_back();
            p.patternChanged();
            rig.tick();
            const auto lanesBefore = fieldsOf (p).pattern.lanes.size();
            const auto before = target < 0 ? juce::String() : soundOf (fieldsOf (p).pattern.lanes[(size_t) target]);
            const int undoBefore = fieldsOf (p).undoHistory.undoCount();
            const auto at = test::dropPoint (deck(), target);
            ASSERT_TRUE (at.has_value());
            const auto drag = start();
            dropOnDeck (ed(), drag, *at);
            const int lane = target < 0 ? (int) lanesBefore : target;
            ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), lanesBefore + (target < 0 ? 1u : 0u)) << ed().chromeSection().caption().getText();
            const auto placed = soundOf (fieldsOf (p).pattern.lanes[(size_t) lane]);
            EXPECT_NE (placed, before);
            EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
            // One Ctrl+Z takes the drop back whole, and Ctrl+Shift+Z brings it back.
            const auto shownSound = [&] { return fieldsOf (p).pattern.lanes.size() > (size_t) lane ? soundOf (fieldsOf (p).pattern.lanes[(size_t) lane]) : juce::String(); };
            ASSERT_TRUE (ed().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 'z')));
            EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), lanesBefore);
            EXPECT_EQ (shownSound(), before);
            ASSERT_TRUE (ed().keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 'Z')));
            ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), lanesBefore + (target < 0 ? 1u : 0u));
            EXPECT_EQ (shownSound(), placed);
            EXPECT_TRUE (test::heardAlone (rig, lane));
            test::expectLaneFilesOut (rig, lane);
            EXPECT_EQ (ed().internalDragNow().sound, -1) << "the end of the drag lets go of it";
            EXPECT_EQ (ed().internalDragNow().chop, -1);
            EXPECT_FALSE (ed().internalDragNow().held.has_value());
        }
    }
};
} // namespace

TEST_F (DragRig, ALibrarySoundLandsOnALaneAndAsANewLane)
{
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    const auto [sound, choice] = openLibrarySound();
    ASSERT_GE (sound, 0);

    // The start copies the sound out of the list and says a library drag runs.
    const juce::DragAndDropTarget::SourceDetails held (ed().librarySection().soundBrowserShare().dragDescription (sound),
                                                       &ed().librarySection().soundBrowserPage(), {});
    ed().dragOperationStarted (held);
    EXPECT_EQ (ed().internalDragNow().sound, choice);
    EXPECT_TRUE (ed().internalDragNow().library);
    ASSERT_TRUE (ed().internalDragNow().held.has_value());
    EXPECT_EQ (ed().internalDragNow().held->sampleId, ed().libraryDesk().soundChoices()[(size_t) choice].sampleId);
    ed().dragOperationEnded (held);
    EXPECT_FALSE (ed().internalDragNow().held.has_value());

    landsOnALaneAndANewLane ([&, sound = sound] { return librarySoundDrag (sound); });
    EXPECT_TRUE (ed().internalDragNow().libraryUsed);
}

TEST_F (DragRig, AChopOfTheStripLandsOnALaneAndAsANewLane)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    ASSERT_TRUE (rig.loadFirstKit());
    auto& flow = ed().soundSection().breakFlow();
    ASSERT_TRUE (chopABreak());
    landsOnALaneAndANewLane ([&] { return chopDrag (1); });
    // A chop number past the strip's rows starts nothing.
    const juce::DragAndDropTarget::SourceDetails past (chopDragDescription (999, flow.dragInstance()), &flow.strip(), {});
    ed().dragOperationStarted (past);
    EXPECT_EQ (ed().internalDragNow().chop, -1);
}

// A chop with no file yet is written to the chops folder as it lands; when it cannot be, it says
// so and the lane keeps its sound.
TEST_F (DragRig, AChopThatCannotBeWrittenChangesNothing)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    ASSERT_TRUE (rig.loadFirstKit());
    ASSERT_TRUE (chopABreak());
    auto& strip = ed().soundSection().breakFlow().strip();
    strip.setChopFile (1, {});
    const auto folder = chopsFolder();
    ASSERT_TRUE (folder.deleteRecursively());
    ASSERT_TRUE (folder.replaceWithText ("in the way"));
    auto& p = rig.p();
    const auto before = soundOf (fieldsOf (p).pattern.lanes[1]);
    const int undoBefore = fieldsOf (p).undoHistory.undoCount();
    const auto at = test::dropPoint (deck(), 1);
    ASSERT_TRUE (at.has_value());
    dropOnDeck (ed(), chopDrag (1), *at);
    EXPECT_EQ (ed().chromeSection().caption().getText(), "COULD NOT WRITE THAT SOUND");
    EXPECT_EQ (soundOf (fieldsOf (p).pattern.lanes[1]), before);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), undoBefore);
    folder.deleteFile();
}

TEST_F (DragRig, ABuiltSoundOfTheWorkbenchLandsOnALaneAndAsANewLane)
{
    ASSERT_TRUE (rig.loadFirstKit());
    ASSERT_TRUE (ed().workbenchSection().kitBuilderPage().onDragSoundOut) << "the workbench's sounds drag out onto the lanes";
    const auto id = buildASound();
    ASSERT_TRUE (id.isNotEmpty()) << ed().chromeSection().caption().getText();

    landsOnALaneAndANewLane ([&] {
        auto drag = builtSoundDrag (id);
        EXPECT_EQ (ed().internalDragNow().builtSoundId, id);
        return drag;
    });
    for (const auto& lane : fieldsOf (rig.p()).pattern.lanes)
    {
        if (lane.sample.isExternal && lane.sample.externalPath.isNotEmpty())
            EXPECT_TRUE (juce::File (lane.sample.externalPath).existsAsFile()) << lane.sample.externalPath;
    }
}

// On the workbench one Ctrl+Z takes back the newest step of the loop's and the kit's histories:
// a placed built sound while no kit step came after it, else the kit's step first.
TEST_F (DragRig, ABuiltSoundPlacedOnTheWorkbenchIsUndoneInTurnWithTheKitsSteps)
{
    ASSERT_TRUE (rig.loadFirstKit());
    const auto id = buildASound();
    ASSERT_TRUE (id.isNotEmpty()) << ed().chromeSection().caption().getText();
    auto& p = rig.p();
    const juce::KeyPress undo ('z', juce::ModifierKeys::commandModifier, 'z');
    struct Case
    {
        const char* name;
        bool kitStepAfter;
    };
    for (const auto& c : { Case { "the placement is the newest", false }, Case { "a kit step after it goes first", true } })
    {
        SCOPED_TRACE (c.name);
        const auto before = soundOf (fieldsOf (p).pattern.lanes[1]);
        const auto at = test::dropPoint (deck(), 1);
        ASSERT_TRUE (at.has_value());
        dropOnDeck (ed(), builtSoundDrag (id), *at);
        const auto placed = soundOf (fieldsOf (p).pattern.lanes[1]);
        ASSERT_NE (placed, before) << ed().chromeSection().caption().getText();
        rig.settle(); // the sound's print may finish meanwhile: no step of either history
        if (c.kitStepAfter)
            ed().workbenchSection().kitBuilderPage().onCreateSound ("snares", "Crack");
        const auto kitSteps = service().getUndoSteps().size();

        ASSERT_TRUE (ed().keyPressed (undo));
        EXPECT_EQ (soundOf (fieldsOf (p).pattern.lanes[1]), c.kitStepAfter ? placed : before);
        EXPECT_EQ (service().getUndoSteps().size(), kitSteps - (c.kitStepAfter ? 1u : 0u));
    }
}

TEST_F (DragRig, ALibrarySoundDropsOnEachTarget)
{
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    const auto [sound, choice] = openLibrarySound();
    ASSERT_GE (sound, 0);
    targetsPlaceWhereTheySay ([&, sound = sound] { return librarySoundDrag (sound); });
}

TEST_F (DragRig, AChopDropsOnEachTarget)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    ASSERT_TRUE (rig.loadFirstKit());
    ASSERT_TRUE (chopABreak());
    targetsPlaceWhereTheySay ([&] { return chopDrag (1); });
}

TEST_F (DragRig, ABuiltSoundDropsOnEachTarget)
{
    ASSERT_TRUE (rig.loadFirstKit());
    const auto id = buildASound();
    ASSERT_TRUE (id.isNotEmpty()) << ed().chromeSection().caption().getText();
    targetsPlaceWhereTheySay ([&] { return builtSoundDrag (id); });
}

// On the workbench its own band stands where the lane's sound band was: a built sound dragged out
// is offered the lanes and no target of the hidden band, and let go over the workbench's band it
// changes nothing. Back on the pattern page the lane's band shows again.
TEST_F (DragRig, ABuiltSoundIsOfferedTheLanesNotTheBandTheWorkbenchCovers)
{
    ASSERT_TRUE (rig.loadFirstKit());
    const auto id = buildASound();
    ASSERT_TRUE (id.isNotEmpty()) << ed().chromeSection().caption().getText();
    ed().setVisible (true); // as the window shows it: the container finds what is under the pointer
    ed().patternSection().selectLane (1);
    rig.settle();
    EXPECT_FALSE (ed().soundSection().soundBandView().isVisible());
    ASSERT_TRUE (ed().workbenchSection().workbenchBand().isVisible());

    auto& p = rig.p();
    const auto pattern = fieldsOf (p).pattern;
    const int undoBefore = fieldsOf (p).undoHistory.undoCount();
    const auto drag = builtSoundDrag (id);
    ed().dragOperationStarted ({ drag.description, drag.source, {} });
    rig.settle();
    const auto& layer = ed().dropTargets();
    ASSERT_TRUE (layer.isVisible());
    EXPECT_FALSE (layer.rows.empty()) << "the lanes take it";
    EXPECT_TRUE (layer.bandAreas.empty());
    EXPECT_TRUE (layer.bandClip.isEmpty());
    // Where the lane band's round target for layer B would be.
    const juce::DragAndDropTarget::SourceDetails over (drag.description, drag.source, { 337, 574 });
    ASSERT_TRUE (ed().workbenchSection().workbenchBand().getBounds().contains (over.localPosition));
    if (auto* under = test::targetUnder (ed(), over))
    {
        EXPECT_NE (under, (const juce::Component*) &layer);
        dynamic_cast<juce::DragAndDropTarget&> (*under).itemDropped (over);
    }
    ed().dragOperationEnded (over);
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), undoBefore);
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), pattern.lanes.size());
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
        EXPECT_EQ (soundOf (fieldsOf (p).pattern.lanes[i]), soundOf (pattern.lanes[i])) << "lane " << i;

    ed().setPanel (editor::Panel::none);
    rig.settle();
    EXPECT_FALSE (ed().workbenchSection().isInWorkbench());
    EXPECT_TRUE (ed().soundSection().soundBandView().isVisible());
}

// A groove or a pack take is no sound for the lanes' targets: no layer shows, the lanes take it.
TEST_F (DragRig, GroovesAndPackTakesShowNoDropTargets)
{
    ASSERT_TRUE (rig.loadFirstKit());
    rig.tick();
    const auto at = test::dropPoint (deck(), 1);
    ASSERT_TRUE (at.has_value());
    const auto onEditor = ed().getLocalPoint (&deck(), *at);
    ed().setVisible (true);
    for (const auto& description : { grooveDragDescription ("factory-groove"), TakePacksView::takeDragDescription ("pack", 0) })
    {
        SCOPED_TRACE (description);
        const juce::DragAndDropTarget::SourceDetails details (description, &ed().takesSection().takePacksView(), onEditor);
        ed().dragOperationStarted (details);
        EXPECT_FALSE (ed().dropTargets().isVisible());
        EXPECT_EQ (test::targetUnder (ed(), details), (const juce::Component*) &deck());
        ed().dragOperationEnded (details);
    }
}

// A take of a kept pack dropped on the lanes (on a row or on the add-lane bar) is kept as a take
// and becomes the loop, one undo step, the lanes play it and drag out to the host as files.
TEST (InternalDrags, APackTakeDroppedOnTheLanesBecomesTheLoop)
{
    juce::TemporaryFile received ("received.zip");
    {
        test::EditorRig sender;
        test::buildSentTakePack (sender);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE (fieldsOf (sender.p()).takePackBuilder.result().copyFileTo (received.getFile()));
    }
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    ed.filesDropped ({ received.getFile().getFullPathName() }, 500, 300);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! fieldsOf (rig.p()).takePackShelf.packs.empty(); }, 20000)) << ed.chromeSection().caption().getText();
    const auto packId = fieldsOf (rig.p()).takePackShelf.packs.front().id;
    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();

    for (const int target : { 0, -1 })
    {
        SCOPED_TRACE (target < 0 ? "the add-lane bar" : "a lane's row");
        auto& p = rig.p();
        for (auto& lane : fieldsOf (p).pattern.lanes)
            for (auto& step : lane.steps)
                step.clear();
        p.patternChanged();
        rig.tick();
        const int undoBefore = fieldsOf (p).undoHistory.undoCount();
        const auto at = test::dropPoint (deck, target);
        ASSERT_TRUE (at.has_value());
        dropOnDeck (ed, { TakePacksView::takeDragDescription (packId, 0), &ed.takesSection().takePacksView() }, *at);
        EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 5) << ed.chromeSection().caption().getText();
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
        ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 'z')));
        EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 0) << "one Ctrl+Z takes the drop back";
        ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 'Z')));
        EXPECT_EQ (test::hitCount (fieldsOf (p).pattern), 5);
        p.setPlaying (true);
        EXPECT_GT (test::loudestBlock (rig, 220), 0.001f);
        p.setPlaying (false);
        test::expectPlayingLanesFilesOut (rig);
        // A pack the shelf does not hold places nothing.
        dropOnDeck (ed, { TakePacksView::takeDragDescription ("nopack", 0), &ed.takesSection().takePacksView() }, *at);
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
    }
}
