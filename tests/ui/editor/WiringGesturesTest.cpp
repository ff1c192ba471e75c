// The editor's answers to gestures on the real window, one row each: the pattern page's slicing
// key and a press on a note, a right click on an ambiance bed, and Space and the play key in a
// plug-in with and without the host's transport. Each row checks what the window shows, the undo
// step and what processBlock plays afterwards.
#include "EditorOnScreen.h"
#include "EditorRig.h"
#include "LoudestBlock.h"
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/TopBar.h"
#include "ui/sequencer/SequencerPanel.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// Drives gestures through the editor's widgets and follows them to the sound. Each row sets up a
// rig, makes one gesture and checks its effect, while the loop at the end counts undo steps and
// hits around the gesture and tries undo and redo on it. The helpers build a one-bar pattern with
// known timing, find a drawn note to press, and play the bar block by block to learn which steps
// sounded. Audio blocks and editor ticks must advance together, because the hits heard are read
// from the vinyl disc's flashes.
constexpr int blockMs = 10;     // 480 samples at 48 kHz
// At 120 bpm a beat lasts 500 ms, so four beats last 2000 ms, which is 200 blocks of 10 ms.
constexpr int loopBlocks = 200; // one bar at 120 bpm

// Calls the component's own mouse handlers with a point in its coordinates, down and up at the
// same place, so no drag comes between.
void press (juce::Component& c, juce::Point<int> at, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
{
    c.mouseDown (test::mouseAt (c, at.x, at.y, button));
    c.mouseUp (test::mouseAt (c, at.x, at.y, button));
}

// A kick lane and, when asked, an ambiance lane, both playing the kit's kick; one bar at 120 bpm
// without swing or looseness, so each hit sounds at its step.
void kickLanes (test::EditorRig& rig, bool ambiance)
{
    auto& p = rig.p();
    ASSERT_TRUE (rig.loadFirstKit());
    auto* bpm = fieldsOf (p).parameters.getParameter (paramid::bpm);
    // The parameter takes values from 0 to 1, so the tempo is converted to that range first.
    bpm->setValueNotifyingHost (bpm->convertTo0to1 (120.0f));
    setFeelAmount (p, false, 0.0f);
    setFeelAmount (p, true, 0.0f);
    fieldsOf (p).pattern.lanes.clear();
    fieldsOf (p).pattern.lanes.push_back (makeLane (Role::kick));
    // Comes after the kick lane is added, so that lane has its sample by the time the ambiance
    // lane copies it.
    p.applyKitToLanes (false);
    fieldsOf (p).pattern.bars = 1;
    if (ambiance)
    {
        auto bed = makeLane (Role::ambiance);
        bed.sample = fieldsOf (p).pattern.lanes[0].sample;
        bed.ns = false;
        fieldsOf (p).pattern.lanes.push_back (bed);
        // The ambiance lane joined after the kit was applied, so its sample has to be loaded
        // separately.
        p.reloadLaneSamples();
    }
    // The grids need a size before a note's place can be measured, hence bounds first, then the
    // pattern, then time to settle.
    rig.ed().setBounds (0, 0, 1100, 668);
    rig.ed().patternChanged();
    rig.settle();
}

SequencerPanel& panelOf (test::EditorRig& rig) { return rig.ed().patternSection().sequencerPanelComponent(); }

// The middle of the first hit the lane's grid draws, in the grid's coordinates.
juce::Point<int> firstNote (StepGrid& grid)
{
    const auto blocks = grid.layoutBlocks ((float) grid.getFirstStep());
    // With nothing drawn the point lies outside the grid, so a press there can't land on a note.
    return blocks.empty() ? juce::Point<int> { -1, -1 } : grid.barOf (blocks.front()).getCentre().roundToInt();
}

// Stopped at the top of the loop, nothing of an earlier start left sounding.
void rewind (test::EditorRig& rig)
{
    auto& p = rig.p();
    p.setPlaying (false);
    p.seekTo (0.0f);
    fieldsOf (p).resetRequest = true;
    // One block is run while stopped, so the processor takes up the stop, the seek and the reset
    // before playing starts again.
    rig.block();
    rig.tick();
}

// The steps at which the lane's hits sounded over one bar from the top of the loop, as the
// vinyl disc lights them from the engine's hit events.
std::vector<float> heardSteps (test::EditorRig& rig, int lane)
{
    auto& p = rig.p();
    rewind (rig);
    p.setPlaying (true);
    std::vector<float> steps;
    for (int b = 0; b < loopBlocks; ++b)
    {
        rig.block();
        // The editor's time moves on by exactly one block, keeping the age of the flashes in step
        // with the audio.
        rig.tick (blockMs);
        for (const auto& f : rig.ed().patternSection().vinylDisc().getFlashes())
            if (f.ring == lane && f.age <= (float) blockMs + 0.01f)
                steps.push_back (f.step);
    }
    p.setPlaying (false);
    return steps;
}

// The lane played alone from the top of the loop: whether it sounds.
bool soundsAlone (test::EditorRig& rig, int lane)
{
    auto& p = rig.p();
    // Mutes every lane but the one asked for. The mutes are all cleared at the end, so a lane that
    // was muted beforehand comes back unmuted.
    for (size_t i = 0; i < fieldsOf (p).pattern.lanes.size(); ++i)
        fieldsOf (p).pattern.lanes[i].muted = (int) i != lane;
    p.patternChanged();
    rewind (rig);
    p.setPlaying (true);
    const bool heard = test::loudestBlock (rig, 100) > 0.001f;
    p.setPlaying (false);
    for (auto& l : fieldsOf (p).pattern.lanes)
        l.muted = false;
    p.patternChanged();
    return heard;
}

juce::String newestStep (test::EditorRig& rig)
{
    const auto* step = fieldsOf (rig.p()).undoHistory.newest();
    return step != nullptr ? step->label : juce::String();
}

// What the play key must answer when the host rules; Space in the same situation must leave the
// caption empty.
const juce::String followTheHost = juce::String::fromUTF8 ("DAW SYNC IS ON \xe2\x80\x94 PLAY FROM YOUR DAW, OR TURN SYNC OFF");

// The three functions run in this order on one rig. Undo steps left by setUp don't count against
// the gesture, because the loop takes its counts between the two.
struct Row
{
    const char* name;
    bool standalone;
    std::function<void (test::EditorRig&)> setUp;
    std::function<void (test::EditorRig&)> gesture;
    std::function<void (test::EditorRig&)> effect;
    bool oneStep = true; // one undo step takes the gesture back, else it leaves no step
};
} // namespace

TEST (WiringGestures, EachGestureReachesTheEditorsAnswer)
{
    const Row rows[] {
        { "slicing a note: the header's slicing key, then a press on the note", true,
          [] (test::EditorRig& rig) {
              kickLanes (rig, false);
              auto& note = fieldsOf (rig.p()).pattern.lanes[0].steps[0];
              note = { Hit {} };
              // The note reaches from step 0 to step 4, long enough for a cut at step 2 to leave
              // two equal halves.
              note[0].gate = 4.0f;
              note[0].v = 1.0f;
              rig.ed().patternChanged();
              rig.tick();
          },
          [] (test::EditorRig& rig) {
              auto& panel = panelOf (rig);
              press (panel, panel.slicingToggleBounds().getCentre());
              ASSERT_TRUE (panel.isSlicing());
              auto* grid = panel.gridOf (0);
              ASSERT_NE (grid, nullptr);
              // Keeps the note's height but sets x to two step widths, the start of step 2. The
              // 4-step note is so cut into 2 and 2, the lengths the effect checks.
              const auto at = firstNote (*grid).withX (juce::roundToInt (2.0f * grid->stepWidth()));
              press (*grid, at);
          },
          [] (test::EditorRig& rig) {
              EXPECT_EQ (newestStep (rig), "SLICE NOTE");
              const auto& steps = fieldsOf (rig.p()).pattern.lanes[0].steps;
              // ASSERT here, because the lines below index into both steps.
              ASSERT_EQ (steps[0].size(), 1u);
              ASSERT_EQ (steps[2].size(), 1u) << "the cut's second half starts where the press was";
              EXPECT_NEAR (steps[0][0].gate, 2.0f, 1.0e-3f);
              EXPECT_NEAR (steps[2][0].gate, 2.0f, 1.0e-3f);
              EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 2);
              const auto heard = heardSteps (rig, 0);
              ASSERT_EQ (heard.size(), 2u) << "both halves play";
              EXPECT_NEAR (heard[0], 0.0f, 0.01f);
              EXPECT_NEAR (heard[1], 2.0f, 0.01f);
          } },
        { "removing an ambiance bed: a right click on it", true,
          [] (test::EditorRig& rig) {
              kickLanes (rig, true);
              auto* grid = panelOf (rig).gridOf (1);
              ASSERT_NE (grid, nullptr);
              press (*grid, { 40, grid->getHeight() / 2 }); // lays the bed
              ASSERT_TRUE (newestStep (rig).startsWith ("LAY ")) << newestStep (rig);
              ASSERT_GT (test::hitCount (fieldsOf (rig.p()).pattern), 0);
              // Shows that the bed can be heard before it is removed; without this, the silence
              // checked afterwards would prove nothing.
              ASSERT_TRUE (soundsAlone (rig, 1));
              rig.tick();
          },
          [] (test::EditorRig& rig) {
              auto* grid = panelOf (rig).gridOf (1);
              ASSERT_NE (grid, nullptr);
              press (*grid, firstNote (*grid), juce::ModifierKeys::rightButtonModifier);
          },
          [] (test::EditorRig& rig) {
              EXPECT_EQ (rig.ed().chromeSection().caption().getText(), "CLICK THE TRACK TO LAY IT AGAIN");
              EXPECT_EQ (newestStep (rig), "REMOVE " + laneNameWithNumber (fieldsOf (rig.p()).pattern.lanes[1]));
              // The kick lane was given no hits, so removing the bed empties the pattern.
              EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 0);
              EXPECT_FALSE (soundsAlone (rig, 1)) << "the bed still plays";
          } },
        { "Space in a plug-in that follows the host's transport", false,
          [] (test::EditorRig& rig) { rig.p().setSyncTempo (true, false); },
          [] (test::EditorRig& rig) {
              juce::Component host;
              // Declared after the host component and so destroyed before it; the window lasts
              // only for this gesture.
              test::EditorOnScreen window (rig.ed(), host);
              // False means that the editor left the key unused.
              EXPECT_FALSE (window.press (juce::KeyPress (juce::KeyPress::spaceKey))) << "the host keeps its transport key";
          },
          [] (test::EditorRig& rig) {
              EXPECT_TRUE (rig.ed().chromeSection().caption().getText().isEmpty()) << "the host plays: nothing to say";
              EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());
              // playRequest can be read at once, but the clock's display is checked after a block
              // has been processed.
              rig.block();
              EXPECT_FALSE (fieldsOf (rig.p()).clock.displayPlaying.load());
          },
          false },
        { "Space in a plug-in on its own clock", false,
          [] (test::EditorRig& rig) { rig.p().setSyncTempo (false, false); },
          [] (test::EditorRig& rig) {
              juce::Component host;
              test::EditorOnScreen window (rig.ed(), host);
              EXPECT_TRUE (window.press (juce::KeyPress (juce::KeyPress::spaceKey)));
          },
          [] (test::EditorRig& rig) {
              rig.block();
              EXPECT_TRUE (fieldsOf (rig.p()).clock.displayPlaying.load());
          },
          false },
        { "the play key in a plug-in that follows the host's transport", false,
          [] (test::EditorRig& rig) {
              rig.p().setSyncTempo (true, false);
              // The bar needs its size before the play key's place can be taken from its layout.
              rig.ed().setBounds (0, 0, 1100, 668);
          },
          [] (test::EditorRig& rig) {
              auto& bar = rig.ed().chromeSection().transportBarComponent();
              press (bar, bar.getLayout().playKey.getCentre());
          },
          [] (test::EditorRig& rig) {
              EXPECT_EQ (rig.ed().chromeSection().caption().getText(), followTheHost);
              EXPECT_FALSE (fieldsOf (rig.p()).playRequest.load());
              rig.block();
              EXPECT_FALSE (fieldsOf (rig.p()).clock.displayPlaying.load());
          },
          false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        test::EditorRig rig (row.standalone);
        row.setUp (rig);
        // A failed ASSERT leaves only the function it stands in, so the loop has to ask here
        // before it goes on to the gesture.
        if (::testing::Test::HasFatalFailure())
            return;
        const int stepsBefore = fieldsOf (rig.p()).undoHistory.undoCount();
        const int hitsBefore = test::hitCount (fieldsOf (rig.p()).pattern);
        row.gesture (rig);
        if (::testing::Test::HasFatalFailure())
            return;
        const int hitsAfter = test::hitCount (fieldsOf (rig.p()).pattern);
        EXPECT_EQ (fieldsOf (rig.p()).undoHistory.undoCount() - stepsBefore, row.oneStep ? 1 : 0);
        if (row.oneStep)
        {
            // Undo must bring back the earlier hit count and redo the later one: slicing goes 1,
            // 2, 1, 2. Ending on redo leaves the pattern as the gesture made it, which the effect
            // relies on.
            ASSERT_TRUE (rig.ed().undo());
            EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), hitsBefore) << "one step takes it back";
            ASSERT_TRUE (rig.ed().redo());
            EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), hitsAfter);
        }
        row.effect (rig);
    }
}
