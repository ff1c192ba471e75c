// A groove card dragged from the groove browser of the real editor and dropped on a lane's row
// and on the add-lane bar: either way the groove becomes the whole loop in one undo step, the
// processor plays it, its lanes drag out to the host as files, and the deck's drop highlights are
// let go of.
#include "../UiTestSupport.h"
#include "BandClick.h"
#include "EditorRig.h"
#include "DeckDropPoint.h"
#include "LaneFilesOut.h"
#include "LoudestBlock.h"
#include "MessageLoop.h"
#include "ui/shared/GrooveDrag.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;

namespace
{
// How many hits each step of each lane holds: what a loaded groove decides.
std::vector<size_t> stepShape (const PatternModel& pattern)
{
    std::vector<size_t> shape;
    for (const auto& lane : pattern.lanes)
        for (const auto& step : lane.steps)
            shape.push_back (step.size());
    return shape;
}

} // namespace

TEST (GrooveDrops, AGrooveCardDroppedOnALaneOrTheAddLaneBarBecomesTheLoop)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    test::clickBand (ed, { 70, 114 }); // ROLL
    rig.tick();
    auto& b = ed.librarySection().grooveBrowser();
    test::clickBand (ed, { 900, 102 }); // GROOVES
    b.finishAnimations();
    auto click = [&] (juce::Point<int> at) {
        b.mouseMove (test::mouseAt (b, at.x, at.y, {}));
        b.mouseDown (test::mouseAt (b, at.x, at.y));
        b.mouseUp (test::mouseAt (b, at.x, at.y));
    };
    ASSERT_FALSE (b.packCardCells().empty());
    click (b.panelBoundsOf (b.packCardCells()[0]).getCentre());
    ASSERT_GE (b.grooveCardCells().size(), 2u);

    const auto rolled = stepShape (fieldsOf (p).pattern);

    auto& deck = ed.patternSection().sequencerPanelComponent().laneDeck();
    for (const int target : { 0, -1 })
    {
        SCOPED_TRACE (target < 0 ? "the add-lane bar" : "a lane's row");
        rig.tick();
        // A groove at the browser's head is not dragged again: each drop takes another card.
        const int card = target < 0 ? 0 : 1;
        const auto cardCentre = b.panelBoundsOf (b.grooveCardCells()[(size_t) card]).getCentre();
        const auto id = b.shownGrooves()[(size_t) b.grooveCardCells()[(size_t) card].index].id;
        const auto lanesBefore = fieldsOf (p).pattern.lanes.size();
        const int undoBefore = fieldsOf (p).undoHistory.undoCount();
        const auto at = test::dropPoint (deck, target);
        ASSERT_TRUE (at.has_value());

        // The card is dragged with a real press and move; the editor starts the drag.
        juce::String dragged;
        const auto wired = b.onDragGroove;
        b.onDragGroove = [&] (const juce::String& g, const juce::Image& picture) {
            dragged = g;
            wired (g, picture);
        };
        b.mouseMove (test::mouseAt (b, cardCentre.x, cardCentre.y, {}));
        b.mouseDown (test::mouseAt (b, cardCentre.x, cardCentre.y));
        b.mouseDrag (test::mouseAt (b, cardCentre.x + 30, cardCentre.y + 40));
        b.mouseUp (test::mouseAt (b, cardCentre.x + 30, cardCentre.y + 40));
        b.onDragGroove = wired;
        ASSERT_EQ (dragged, id);
        EXPECT_EQ (stepShape (fieldsOf (p).pattern), rolled) << "dragging alone changes nothing";

        const juce::DragAndDropTarget::SourceDetails details (grooveDragDescription (id), &b.dragSource(), *at);
        ed.dragOperationStarted (details);
        ASSERT_TRUE (deck.isInterestedInDragSource (details));
        deck.itemDragMove (details);
        EXPECT_EQ (deck.addBarDropHovered(), target < 0);
        deck.itemDropped (details);
        ed.dragOperationEnded (details);

        EXPECT_NE (stepShape (fieldsOf (p).pattern), rolled) << "the groove is the whole loop, wherever it lands";
        EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), lanesBefore) << "a groove adds no lane";
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount() - undoBefore, 1);
        EXPECT_EQ (ed.libraryDesk().libraryShelf().recentGrooves[0], id);
        EXPECT_FALSE (deck.addBarDropHovered()) << "the drop lets go of the bar's highlight";
        p.setPlaying (true);
        EXPECT_GT (test::loudestBlock (rig, 400), 0.01f) << "its hits play";
        p.setPlaying (false);
        test::expectPlayingLanesFilesOut (rig);

        ASSERT_TRUE (ed.undo());
        EXPECT_EQ (stepShape (fieldsOf (p).pattern), rolled) << "one undo gives the loop back";
    }
}
