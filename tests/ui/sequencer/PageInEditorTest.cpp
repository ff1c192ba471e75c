// The page mounted in the window: its rows show the live loop, a click on them edits it, and
// undo and a roll bring the rows along.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../editor/EditorRig.h"
#include "ui/sequencer/SequencerPanel.h"
#include "ui/sequencer/StepNoteEditor.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
SequencerPanel* panelOf (DuskerEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* panel = dynamic_cast<SequencerPanel*> (child))
            return panel;
    return nullptr;
}

int hitsOf (const Lane& lane, int steps)
{
    int n = 0;
    for (int s = 0; s < steps; ++s)
        n += (int) lane.steps[(size_t) s].size();
    return n;
}
} // namespace

TEST (PageInEditor, RowsShowTheLiveLoopAndGesturesEditIt)
{
    test::TempDataRoot root; // the roll below stays out of the other tests' recent rolls
    test::EditorRig rig;
    auto* panel = panelOf (rig.ed());
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getBounds(), rig.ed().layoutRegions().content);
    auto& p = rig.p();
    ASSERT_EQ (panel->rowCount(), (int) fieldsOf (p).pattern.lanes.size());

    for (auto& step : fieldsOf (p).pattern.lanes[0].steps)
        step.clear();
    rig.ed().refreshAfterEdit ({}, true);
    auto* grid = panel->gridOf (0);
    const int x = juce::roundToInt (5.5f * grid->stepWidth());
    grid->mouseDown (test::mouseAt (*grid, x, grid->getHeight() - 3));
    grid->mouseUp (test::mouseAt (*grid, x, grid->getHeight() - 3));
    ASSERT_EQ (fieldsOf (p).pattern.lanes[0].steps[5].size(), 1u);
    EXPECT_EQ (grid->layoutBlocks ((float) grid->getFirstStep()).size(), 1u);

    // A double-click opens the note editor; Escape closes it, and a second Escape finds
    // nothing more to close.
    grid->mouseDoubleClick (test::mouseAt (*grid, x, grid->getHeight() - 3));
    const auto isNoteEditor = [] (juce::Component* c) { return dynamic_cast<StepNoteEditor*> (c) != nullptr; };
    const auto& children = rig.ed().getChildren();
    auto* noteEditor = *std::find_if (children.begin(), children.end(), isNoteEditor);
    EXPECT_TRUE (noteEditor->isVisible());
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (noteEditor->isVisible());
    EXPECT_FALSE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));

    // Delete removes a selected hit (and only then is the key taken).
    EXPECT_FALSE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    panel->setSelectedNotes ({ { 0, 5, 0 } });
    EXPECT_TRUE (rig.ed().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey)));
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].steps[5].empty());
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "DELETE 1 HIT");
    rig.ed().undo();
    ASSERT_EQ (fieldsOf (p).pattern.lanes[0].steps[5].size(), 1u);

    rig.ed().undo();
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].steps[5].empty());
    EXPECT_TRUE (panel->gridOf (0)->layoutBlocks (0.0f).empty());

    // A roll: every row shows its lane's new hits.
    ASSERT_TRUE (rig.ed().patternSection().rollAll());
    ASSERT_EQ (panel->rowCount(), (int) fieldsOf (p).pattern.lanes.size());
    const int steps = juce::jlimit (1, 4, (int) fieldsOf (p).pattern.bars) * 16;
    int rolled = 0;
    for (int lane = 0; lane < panel->rowCount(); ++lane)
    {
        EXPECT_EQ (panel->gridOf (lane)->getLane(), &fieldsOf (p).pattern.lanes[(size_t) lane]);
        rolled += hitsOf (fieldsOf (p).pattern.lanes[(size_t) lane], steps);
    }
    EXPECT_GT (rolled, 0);
    EXPECT_FALSE (panel->gridOf (0)->layoutBlocks (0.0f).empty() && hitsOf (fieldsOf (p).pattern.lanes[0], 16) > 0);
}
