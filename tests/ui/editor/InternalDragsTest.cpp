// Drags between the pages of the real editor: a library sound, a chop of the chop strip and a
// built sound of the workbench dropped on a lane's row and on the add-lane bar, and a take of a
// kept take pack dropped on the lanes. Each lands in one undo step and is heard through the
// processor's audio callback; the editor's drag hooks hold what is dragged and let go of it.
#include "../UiTestSupport.h"
#include "../takes/SentTakePack.h"
#include "../workbench/WorkbenchAudio.h"
#include "../workbench/WorkbenchRig.h"
#include "DeckDropPoint.h"
#include "LoudestBlock.h"
#include "MessageLoop.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/takes/TakePacksView.h"
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
const juce::File sonicPi ("/usr/share/sonic-pi/samples");

// The lane played alone, a hit on every beat of its first bar: whether it sounds.
bool heardAlone (test::EditorRig& rig, int lane)
{
    auto& p = rig.p();
    for (size_t i = 0; i < p.pattern.lanes.size(); ++i)
        p.pattern.lanes[i].muted = (int) i != lane;
    auto& steps = p.pattern.lanes[(size_t) lane].steps;
    for (int s = 0; s < 16; s += 4)
        if (steps[(size_t) s].empty())
            steps[(size_t) s].push_back (Hit {});
    p.patternChanged();
    p.setPlaying (true);
    const bool heard = test::loudestBlock (rig, 220) > 0.001f;
    p.setPlaying (false);
    for (auto& l : p.pattern.lanes)
        l.muted = false;
    p.patternChanged();
    return heard;
}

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
    auto& deck = ed.sequencerPanelComponent().laneDeck();
    const juce::DragAndDropTarget::SourceDetails details (drag.description, drag.source, at);
    ed.dragOperationStarted (details);
    if (deck.isInterestedInDragSource (details))
    {
        deck.itemDragMove (details);
        deck.itemDropped (details);
    }
    ed.dragOperationEnded (details);
}

struct DragRig : test::WorkbenchRig
{
    DuskerEditor& ed() { return rig.ed(); }
    LaneDeck& deck() { return ed().sequencerPanelComponent().laneDeck(); }

    // Drops the drag on lane 1 and on the add-lane bar: one undo step each, a new sound there
    // that the processor plays.
    void landsOnALaneAndANewLane (const std::function<Drag()>& start)
    {
        auto& p = rig.p();
        for (const int target : { 1, -1 })
        {
            SCOPED_TRACE (target < 0 ? "the add-lane bar" : "a lane's row");
            while (target < 0 && p.pattern.lanes.size() > 6)
                p.pattern.lanes.pop_back();
            p.patternChanged();
            rig.tick();
            const auto lanesBefore = p.pattern.lanes.size();
            const auto before = target < 0 ? juce::String() : soundOf (p.pattern.lanes[(size_t) target]);
            const int undoBefore = p.undoHistory.undoCount();
            const auto at = test::dropPoint (deck(), target);
            ASSERT_TRUE (at.has_value());
            const auto drag = start();
            dropOnDeck (ed(), drag, *at);
            const int lane = target < 0 ? (int) lanesBefore : target;
            ASSERT_EQ (p.pattern.lanes.size(), lanesBefore + (target < 0 ? 1u : 0u)) << ed().caption().getText();
            EXPECT_NE (soundOf (p.pattern.lanes[(size_t) lane]), before);
            EXPECT_EQ (p.undoHistory.undoCount() - undoBefore, 1);
            EXPECT_TRUE (heardAlone (rig, lane));
            // Dragged out to the host, the lane gives files that exist and stay.
            auto& panel = ed().sequencerPanelComponent();
            ASSERT_TRUE (panel.onLaneAudioFile && panel.onLaneMidiFile);
            for (const auto& out : { panel.onLaneAudioFile (lane), panel.onLaneMidiFile (lane) })
            {
                EXPECT_TRUE (out.existsAsFile()) << out.getFullPathName();
                rig.tick();
                EXPECT_TRUE (out.existsAsFile()) << out.getFullPathName();
            }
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
    ed().setPanel (4);
    auto& model = ed().libraryDesk().browser();
    model.openShelf (SoundBrowserModel::libraryShelf);
    ASSERT_FALSE (model.kitCards.empty());
    model.openKit (model.kits[(size_t) model.kitCards.back().index].key, -1, true);
    ASSERT_GE (model.soundCells.size(), 2u);
    const int sound = model.soundCells[1].index;
    const int choice = model.sounds[(size_t) sound].choice;

    // The start copies the sound out of the list and says a library drag runs.
    const juce::DragAndDropTarget::SourceDetails held (ed().soundBrowserShare().dragDescription (sound),
                                                       &ed().soundBrowserPage(), {});
    ed().dragOperationStarted (held);
    EXPECT_EQ (ed().internalDragNow().sound, choice);
    EXPECT_TRUE (ed().internalDragNow().library);
    ASSERT_TRUE (ed().internalDragNow().held.has_value());
    EXPECT_EQ (ed().internalDragNow().held->sampleId, ed().libraryDesk().soundChoices()[(size_t) choice].sampleId);
    ed().dragOperationEnded (held);
    EXPECT_FALSE (ed().internalDragNow().held.has_value());

    landsOnALaneAndANewLane ([&] {
        return Drag { ed().soundBrowserShare().dragDescription (sound), &ed().soundBrowserPage() };
    });
    EXPECT_TRUE (ed().internalDragNow().libraryUsed);
}

TEST_F (DragRig, AChopOfTheStripLandsOnALaneAndAsANewLane)
{
    if (! sonicPi.getChildFile ("loop_amen.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";
    ASSERT_TRUE (rig.loadFirstKit());
    auto& flow = ed().breakFlow();
    ed().filesDropped ({ sonicPi.getChildFile ("loop_amen.flac").getFullPathName() }, 550, 100);
    ASSERT_TRUE (tickUntil ([&] { return flow.strip().currentMode() != ChopStrip::reading; }, 90000));
    ASSERT_EQ (flow.strip().currentMode(), ChopStrip::chopped);
    ASSERT_GE (flow.strip().chopRows().size(), 2u);
    landsOnALaneAndANewLane ([&] { return Drag { chopDragDescription (1, flow.dragInstance()), &flow.strip() }; });
    // A chop number past the strip's rows starts nothing.
    const juce::DragAndDropTarget::SourceDetails past (chopDragDescription (999, flow.dragInstance()), &flow.strip(), {});
    ed().dragOperationStarted (past);
    EXPECT_EQ (ed().internalDragNow().chop, -1);
}

TEST_F (DragRig, ABuiltSoundOfTheWorkbenchLandsOnALaneAndAsANewLane)
{
    ASSERT_TRUE (rig.loadFirstKit());
    ed().startBuiltKit();
    ASSERT_TRUE (ed().isInWorkbench()) << ed().caption().getText();
    auto& page = ed().kitBuilderPage();
    const auto kick = test::writeHit (rig.root.root().getChildFile ("drops/kick.wav"), 70.0f);
    const auto column = page.columnBounds (1).getCentre();
    page.filesDropped ({ kick.getFullPathName() }, column.x, 300);
    ASSERT_TRUE (tickUntil ([&] { return service().getProject().countIn ("kicks") == 1; }));
    const auto id = service().getProject().soundsIn ("kicks").front()->id;
    ASSERT_TRUE (page.onDragSoundOut) << "the workbench's sounds drag out onto the lanes";

    landsOnALaneAndANewLane ([&] {
        page.onDragSoundOut (id, juce::Image (juce::Image::ARGB, 40, 20, true), {}, {});
        EXPECT_EQ (ed().internalDragNow().builtSoundId, id);
        return Drag { soundDragDescription (dragtext::workbenchSound, ed().soundBrowserShare().dragInstance()),
                      &ed().soundBrowserPage() };
    });
    for (const auto& lane : rig.p().pattern.lanes)
    {
        if (lane.sample.isExternal && lane.sample.externalPath.isNotEmpty())
            EXPECT_TRUE (juce::File (lane.sample.externalPath).existsAsFile()) << lane.sample.externalPath;
    }
}

// A take of a kept pack dropped on the lanes (on a row or on the add-lane bar) is kept as a take
// and becomes the loop, one undo step, and the lanes play it.
TEST (InternalDrags, APackTakeDroppedOnTheLanesBecomesTheLoop)
{
    juce::TemporaryFile received ("received.zip");
    {
        test::EditorRig sender;
        test::buildSentTakePack (sender);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE (sender.p().takePackBuilder.result().copyFileTo (received.getFile()));
    }
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ASSERT_TRUE (rig.loadFirstKit());
    ed.filesDropped ({ received.getFile().getFullPathName() }, 500, 300);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return ! rig.p().takePackShelf.packs.empty(); }, 20000)) << ed.caption().getText();
    const auto packId = rig.p().takePackShelf.packs.front().id;
    auto& deck = ed.sequencerPanelComponent().laneDeck();

    for (const int target : { 0, -1 })
    {
        SCOPED_TRACE (target < 0 ? "the add-lane bar" : "a lane's row");
        auto& p = rig.p();
        for (auto& lane : p.pattern.lanes)
            for (auto& step : lane.steps)
                step.clear();
        p.patternChanged();
        rig.tick();
        const int undoBefore = p.undoHistory.undoCount();
        const auto at = test::dropPoint (deck, target);
        ASSERT_TRUE (at.has_value());
        dropOnDeck (ed, { TakePacksView::takeDragDescription (packId, 0), &ed.takePacksView() }, *at);
        EXPECT_EQ (test::hitCount (p.pattern), 5) << ed.caption().getText();
        EXPECT_EQ (p.undoHistory.undoCount() - undoBefore, 1);
        p.setPlaying (true);
        EXPECT_GT (test::loudestBlock (rig, 220), 0.001f);
        p.setPlaying (false);
        // A pack the shelf does not hold places nothing.
        dropOnDeck (ed, { TakePacksView::takeDragDescription ("nopack", 0), &ed.takePacksView() }, *at);
        EXPECT_EQ (p.undoHistory.undoCount() - undoBefore, 1);
    }
}
