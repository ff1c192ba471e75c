// The step grid's model and gestures: block layout and hit tests against the Part's geometry,
// and clicks, drags, paint and erase on the lanes of a live processor, with exact captions.
#include <gtest/gtest.h>
#include "TempDataRoot.h"
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/SequencerHandlers.h"
#include "ui/sequencer/StepGrid.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
constexpr int gridWidth = 640; // 40 px a step over one bar
constexpr int gridHeight = 33;

// The grid's x of a position in steps, and a y inside every bar.
int x (float steps)
{
    return juce::roundToInt (steps * gridWidth / 16.0f);
}
constexpr int lowY = gridHeight - 3;

Hit hitAt (float t, float gate = -1.0f, float v = 1.0f)
{
    Hit h;
    h.t = t;
    h.gate = gate;
    h.v = v;
    return h;
}

// A processor with the lanes' grids wired to the editor's handlers as the page wires them.
class GridRig : public ::testing::Test
{
protected:
    void lanes (int count)
    {
        static constexpr Role roles[] { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::shaker,
                                        Role::rim, Role::clap, Role::cowbell, Role::ride, Role::crash, Role::tom,
                                        Role::perc };
        fieldsOf (p).pattern.lanes.clear();
        for (int i = 0; i < count; ++i)
        {
            auto lane = makeLane (roles[i]);
            lane.name = "LANE " + juce::String (i + 1);
            lane.steps = {};
            lane.hand.on = false;
            fieldsOf (p).pattern.lanes.push_back (lane);
        }
        fieldsOf (p).pattern.bars = 1;
        p.patternChanged();
        grids.clear();
        for (int i = 0; i < count; ++i)
        {
            auto& grid = *grids.emplace_back (std::make_unique<StepGrid>());
            grid.setBounds (0, 0, gridWidth, gridHeight);
            grid.setSnap (1.0f);
            grid.setLane (&fieldsOf (p).pattern, i);
            grid.onAddHit = [this, &grid] (int l, int s, float v, float o, bool f)
            {
                handlers.addHit (l, s, v, o, f);
                grid.setLane (&fieldsOf (p).pattern, l);
            };
            grid.onEditHit = [this] (int l, int s, int h, HitEdit k, float v) { return handlers.editHit (l, s, h, k, v); };
            grid.onStepVelocity = [this] (int l, int s, float v) { handlers.stepVelocity (l, s, v); };
            grid.onStepLength = [this] (int l, int s, float v) { handlers.noteLength (l, s, v); };
            grid.onStepOffset = [this] (int l, int s, float v) { handlers.trimStep (l, s, v); };
            grid.onEraseStep = [this] (int l, int s) { handlers.clearStep (l, s); };
            grid.onRollCount = [this] (int l, int s, int n) { handlers.setRoll (l, s, n); };
            grid.onCaption = [this] (const juce::String& c) { captions.add (c); };
            grid.onPointer = [this] (bool down) { pointer.push_back (down); };
        }
    }
    StepGrid& grid (int lane) { return *grids[(size_t) lane]; }
    const StepHits& step (int lane, int s) const { return fieldsOf (p).pattern.lanes[(size_t) lane].steps[(size_t) s]; }
    juce::String label() const { return fieldsOf (p).undoHistory.newest()->label; }

    // Press, drag through the points and release, as a user does.
    void gesture (StepGrid& g, std::vector<juce::Point<int>> path, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        const auto press = path.front();
        g.mouseDown (test::mouseAt (g, press.x, press.y, mods));
        for (size_t i = 1; i < path.size(); ++i)
        {
            auto e = test::mouseAt (g, path[i].x, path[i].y, mods);
            g.mouseDrag (e.withNewPosition (path[i]).getEventRelativeTo (&g));
        }
        g.mouseUp (test::mouseAt (g, path.back().x, path.back().y, mods));
    }
    test::TempDataRoot root;
    DuskerProcessor p;
    ProcessorEditTarget target { p };
    SequencerEdits edits { target };
    SequencerHandlers handlers { target, edits };
    std::vector<std::unique_ptr<StepGrid>> grids;
    juce::StringArray captions;
    std::vector<bool> pointer;
};
} // namespace

TEST (StepGridModel, PositionsSnapAndBlocksFollowTheParts)
{
    PatternModel pattern;
    pattern.lanes = { makeLane (Role::snare) };
    auto& lane = pattern.lanes[0];
    lane.steps = {};
    StepGrid grid;
    grid.setBounds (0, 0, gridWidth, gridHeight);
    grid.setLane (&pattern, 0);

    struct SnapCase
    {
        float snap, x;
        bool alt;
        float step, snapped;
    };
    for (const auto& c : { SnapCase { 1.0f, 101.0f, false, 2.0f, 3.0f }, SnapCase { 1.0f, 101.0f, true, 2.525f, 2.525f },
                           SnapCase { 0.0f, 101.0f, false, 2.525f, 2.525f }, SnapCase { 0.0f, 101.0f, true, 2.0f, 3.0f },
                           SnapCase { 0.5f, 101.0f, false, 2.5f, 2.5f }, SnapCase { 1.0f, 9999.0f, false, 15.9999f, 250.0f } })
    {
        SCOPED_TRACE (juce::String (c.snap) + " " + juce::String (c.x) + (c.alt ? " alt" : ""));
        grid.setSnap (c.snap);
        EXPECT_NEAR (grid.positionToStep (c.x, c.alt), c.step, 1e-4f);
        EXPECT_NEAR (grid.snapValue (c.x / 40.0f, c.alt), c.snapped, 1e-4f);
    }
    grid.setSnap (1.0f);

    // Eight hits on one step keep their order; a negative gate is one step, or rings out.
    lane.steps[2] = std::vector<Hit> (8, hitAt (0.0f));
    lane.steps[9] = { hitAt (0.5f, -1.0f, 0.0f) };
    lane.steps[12] = { hitAt (0.0f, 0.25f) };
    auto blocks = grid.layoutBlocks (0.0f);
    ASSERT_EQ (blocks.size(), 10u);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (blocks[(size_t) k].hit, k);
    EXPECT_NEAR (blocks[8].width, 40.0f, 1e-3f);
    EXPECT_NEAR (blocks[8].level, 0.05f, 1e-6f); // velocity 0 draws at the floor
    EXPECT_NEAR (blocks[9].width, 10.0f, 1e-3f);
    grid.setRingOut (true);
    blocks = grid.layoutBlocks (0.0f);
    EXPECT_NEAR (blocks[8].width, 2.5f * 40.0f, 1e-3f); // to step 12's hit
    EXPECT_NEAR (grid.barOf (blocks[0]).getHeight(), gridHeight * 0.84f, 1e-3f);

    // Hit test: nothing above 16 % of the row; edges by the handle widths.
    grid.setRingOut (false);
    lane.steps[2].clear();
    struct SpotCase
    {
        const char* name;
        juce::Point<int> at;
        int step;
        StepGrid::HitPart part;
    };
    const SpotCase spots[] = {
        { "above the bars", { x (9.7f), 3 }, -1, StepGrid::HitPart::none },
        { "body", { x (9.75f), lowY }, 9, StepGrid::HitPart::body },
        { "end edge", { x (10.45f), lowY }, 9, StepGrid::HitPart::endEdge },
        { "start edge", { x (9.55f), lowY }, 9, StepGrid::HitPart::startEdge },
        { "narrow block has no start", { x (12.0f), lowY }, 12, StepGrid::HitPart::body },
        { "narrow block's end", { x (12.2f), lowY }, 12, StepGrid::HitPart::endEdge },
        { "empty", { x (5.5f), lowY }, -1, StepGrid::HitPart::none },
    };
    for (const auto& c : spots)
    {
        SCOPED_TRACE (c.name);
        const auto spot = grid.hitTest (c.at);
        EXPECT_EQ (spot.step, c.step);
        EXPECT_EQ (spot.part, c.part);
    }
    EXPECT_EQ (grid.hitsInRange ((float) x (9.0f), (float) x (13.0f)), (NoteRefs { { 0, 9, 0 }, { 0, 12, 0 } }));
    EXPECT_TRUE (grid.hitsInRange (0.0f, (float) x (9.0f)).empty());

    // Slicing: only inside a hit, and not within 1/960 step of its ends.
    const auto place = grid.sliceAt ({ (float) x (10.0f), (float) lowY }, false);
    ASSERT_TRUE (place.has_value());
    EXPECT_EQ (place->step, 9);
    EXPECT_NEAR (place->position, 10.0f, 1e-4f);
    EXPECT_FALSE (grid.sliceAt ({ 380.01f, (float) lowY }, true).has_value()); // the hit starts at 9.5
    EXPECT_FALSE (grid.sliceAt ({ 419.99f, (float) lowY }, true).has_value()); // and ends at 10.5
    EXPECT_EQ (grid.columnBounds (3), juce::Rectangle<int> (120, 0, 40, gridHeight));
    EXPECT_TRUE (grid.columnBounds (17).isEmpty());

    EXPECT_EQ (StepGrid::gateCaption (-1.0f), "RINGS OUT");
    EXPECT_EQ (StepGrid::gateCaption (0.5f), juce::String::fromUTF8 ("CUT AT 50% \xe2\x80\x94 32TH"));
    EXPECT_EQ (StepGrid::gateCaption (2.0f), juce::String::fromUTF8 ("GATE 2 STEPS \xe2\x80\x94 8/64"));
}

TEST_F (GridRig, ClicksAddDragsEditAndRightDragsErase)
{
    for (int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        lanes (count);
        pointer.clear();
        const int l = count - 1;
        auto& g = grid (l);

        // A click adds one hit on the snapped step; a second click at the same place adds none.
        gesture (g, { { x (4.3f), lowY } });
        ASSERT_EQ (step (l, 4).size(), 1u);
        EXPECT_EQ (step (l, 4)[0].t, 0.0f);
        EXPECT_TRUE (step (l, 4)[0].followsFeel);
        gesture (g, { { x (4.6f), 5 } }); // above the bar: an empty place at the same snapped step
        EXPECT_EQ (step (l, 4).size(), 1u);
        EXPECT_EQ (pointer, (std::vector<bool> { true, false, true, false }));

        // A drag up on a hit that follows the feel sets the step's level.
        captions.clear();
        gesture (g, { { x (4.5f), lowY }, { x (4.5f), lowY - 10 }, { x (4.5f), lowY + 40 } });
        EXPECT_NEAR (step (l, 4)[0].v, 0.75f, 1e-3f); // 1 - 40/160
        EXPECT_TRUE (captions.contains ("75% VELOCITY  /  SHIFT: FINE"));

        // A sideways drag moves that hit alone, snapped, with one undo step.
        const auto before = fieldsOf (p).undoHistory.undoCount();
        target.setGestureMark (true);
        gesture (g, { { x (4.5f), lowY }, { x (6.5f), lowY }, { x (9.5f), lowY } });
        target.setGestureMark (false);
        EXPECT_TRUE (step (l, 4).empty());
        ASSERT_EQ (step (l, 9).size(), 1u);
        EXPECT_EQ (label(), "EDIT NOTE");
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before + 1);

        // The end edge sets the length; below the snap it gives the snap.
        captions.clear();
        gesture (g, { { x (9.97f), lowY }, { x (11.1f), lowY } });
        EXPECT_NEAR (step (l, 9)[0].gate, 2.0f, 1e-4f);
        EXPECT_TRUE (captions.contains (juce::String::fromUTF8 ("GATE 2 STEPS \xe2\x80\x94 8/64")));
        EXPECT_EQ (label(), "LENGTH LANE " + juce::String (count));
        gesture (g, { { x (10.97f), lowY }, { x (9.3f), lowY } });
        EXPECT_NEAR (step (l, 9)[0].gate, 1.0f, 1e-4f);

        // Alt + wheel rolls the step.
        captions.clear();
        g.mouseWheelMove (test::mouseAt (g, x (9.5f), lowY, juce::ModifierKeys::altModifier), test::wheel (0.1f));
        EXPECT_EQ (step (l, 9).size(), 2u);
        EXPECT_EQ (captions[captions.size() - 1], juce::String::fromUTF8 ("ROLL \xc3\x97" "2 \xe2\x80\x94 32TH NOTES"));
        EXPECT_EQ (label(), "ROLL LANE " + juce::String (count));

        // Paint three hits, then a right-drag over them erases all of them.
        for (float s : { 1.5f, 2.5f, 3.5f })
            gesture (g, { { x (s), lowY } });
        ASSERT_EQ (step (l, 2).size(), 1u);
        gesture (g, { { x (1.5f), lowY }, { x (2.5f), lowY }, { x (3.5f), lowY } },
                 juce::ModifierKeys::rightButtonModifier);
        for (int s : { 1, 2, 3 })
            EXPECT_TRUE (step (l, s).empty());
        EXPECT_EQ (label(), "ERASE NOTE");
        // The other lanes never changed.
        for (int other = 0; other < l; ++other)
            for (int s = 0; s < 16; ++s)
                EXPECT_TRUE (step (other, s).empty());
    }
}

TEST_F (GridRig, FreeGridsPlaceOffTheFeelAndStartDragsReadTheirOffset)
{
    lanes (3);
    auto& g = grid (1);
    g.setSnap (0.0f);
    gesture (g, { { x (5.25f), lowY } });
    ASSERT_EQ (step (1, 5).size(), 1u);
    EXPECT_NEAR (step (1, 5)[0].t, 0.25f, 0.01f);
    EXPECT_FALSE (step (1, 5)[0].followsFeel);
    // Alt on a free grid lands on a whole step and follows the feel.
    g.mouseDown (test::mouseAt (g, x (7.6f), lowY, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier));
    g.mouseUp (test::mouseAt (g, x (7.6f), lowY));
    ASSERT_EQ (step (1, 7).size(), 1u);
    EXPECT_EQ (step (1, 7)[0].t, 0.0f);
    EXPECT_TRUE (step (1, 7)[0].followsFeel);

    // A step full of 8 hits takes no ninth.
    g.setSnap (1.0f);
    fieldsOf (p).pattern.lanes[1].steps[12] = std::vector<Hit> (8, hitAt (0.5f, 0.1f));
    gesture (g, { { x (12.0f), 5 } });
    EXPECT_EQ (step (1, 12).size(), 8u);

    // Hovering reads what a press would do.
    captions.clear();
    g.mouseMove (test::mouseAt (g, x (2.5f), lowY));
    g.mouseMove (test::mouseAt (g, x (5.3f), lowY));
    g.mouseMove (test::mouseAt (g, x (5.6f), lowY));
    g.mouseMove (test::mouseAt (g, x (5.6f), lowY, juce::ModifierKeys::commandModifier));
    g.mouseExit (test::mouseAt (g, 0, 0));
    EXPECT_EQ (captions.joinIntoString ("|"), juce::StringArray ({ "CLICK: ADD / RIGHT-CLICK: ERASE", "DRAG TO TRIM NOTE START",
                                                     "DRAG: VELOCITY / DOUBLE-CLICK: EDIT",
                                              "DRAG: SELECT HITS / CLICK: ONE HIT", "" })
                                                  .joinIntoString ("|"));

    // The start edge of a wide hit trims it; on the grid line it reads ON THE GRID.
    fieldsOf (p).pattern.lanes[2].steps[3] = { hitAt (0.5f, 2.0f) };
    grid (2).setLane (&fieldsOf (p).pattern, 2);
    captions.clear();
    gesture (grid (2), { { x (3.52f), lowY }, { x (3.0f), lowY }, { x (2.9f), lowY } });
    EXPECT_NEAR (step (2, 3)[0].t, 0.0f, 1e-4f);
    EXPECT_EQ (captions[captions.size() - 2], "ON THE GRID");
}

TEST_F (GridRig, ARowWhoseLaneIsGoneShowsAndEditsNothing)
{
    lanes (12);
    auto& g = grid (11);
    fieldsOf (p).pattern.lanes[11].steps[3] = { hitAt (0.0f) };
    EXPECT_EQ (g.layoutBlocks (0.0f).size(), 1u);
    // A new, shorter lane list (an undo, a new session) before the page rebinds its rows.
    fieldsOf (p).pattern.lanes.resize (3);
    fieldsOf (p).pattern.lanes.shrink_to_fit();
    EXPECT_EQ (g.getLane(), nullptr);
    EXPECT_TRUE (g.layoutBlocks (0.0f).empty());
    gesture (g, { { x (3.5f), lowY } });
    gesture (g, { { x (3.5f), lowY } }, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (test::snapshot (g).getWidth(), gridWidth); // paints its ground only
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 3u);
}
