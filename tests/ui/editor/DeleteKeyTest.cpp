// Delete and Backspace remove only what the steps view shows: nothing under the mixer page, a
// side panel or the pads, and nothing of a bar paged away from.
#include "EditorRig.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;
using K = juce::KeyPress;

namespace
{
// What select() marks before a test presses a key.
enum class Selected
{
    nothing,
    notes,
    lanes
};

// The window at its size with hits on every lane in the first bar and one in the second.
void fillTwoBars (test::EditorRig& rig)
{
    rig.ed().setBounds (0, 0, 1100, 668);
    auto& p = rig.p();
    fieldsOf (p).pattern.bars = 2;
    // With the three lanes of this pattern, step 4 takes three hits, and step 20 of lane 0 adds
    // the one in the second bar: 4 in all, the count the tests start from.
    for (auto& lane : fieldsOf (p).pattern.lanes)
        lane.steps[4].push_back (Hit {});
    fieldsOf (p).pattern.lanes[0].steps[20].push_back (Hit {});
    // The pattern was written directly, so the editor has to be told before anything is selected
    // in it.
    rig.ed().patternChanged();
}

void select (DuskerEditor& ed, Selected what)
{
    auto& panel = ed.patternSection().sequencerPanelComponent();
    // Picks the first hit at step 4 of lanes 0 and 1. Deleting both leaves lane 2's hit and the
    // one at step 20, hence 2 hits left on 3 lanes.
    if (what == Selected::notes)
        panel.setSelectedNotes ({ { 0, 4, 0 }, { 1, 4, 0 } });
    if (what == Selected::lanes)
    {
        // A plain click selects lane 1 and the command click adds lane 2. Deleting them leaves
        // lane 0 with its two hits.
        panel.clickLane (1, {});
        panel.clickLane (2, juce::ModifierKeys::commandModifier);
    }
}
} // namespace

TEST (DeleteKey, RemovesOnlyWhatTheStepsViewShows)
{
    struct Case
    {
        const char* name;
        editor::Page page;
        bool pads;
        editor::Panel panel;
        Selected selected;
        int key;
        bool used;
        size_t lanesLeft;
        int hitsLeft;
    };
    const int del = K::deleteKey, back = K::backspaceKey;
    // Where the selection is hidden or empty, the key must be reported as unused and the pattern
    // must keep its 3 lanes and 4 hits.
    const Case cases[] = {
        { "notes on the steps view", editor::Page::pattern, false, editor::Panel::none, Selected::notes, del, true, 3, 2 },
        { "Backspace deletes notes too", editor::Page::pattern, false, editor::Panel::none, Selected::notes, back, true, 3, 2 },
        { "lanes on the steps view", editor::Page::pattern, false, editor::Panel::none, Selected::lanes, del, true, 1, 2 },
        { "nothing selected", editor::Page::pattern, false, editor::Panel::none, Selected::nothing, del, false, 3, 4 },
        { "notes under the pads view", editor::Page::pattern, true, editor::Panel::none, Selected::notes, del, false, 3, 4 },
        { "lanes under the pads view", editor::Page::pattern, true, editor::Panel::none, Selected::lanes, back, false, 3, 4 },
        { "notes on the mixer page", editor::Page::mixer, false, editor::Panel::none, Selected::notes, del, false, 3, 4 },
        { "lanes on the mixer page", editor::Page::mixer, false, editor::Panel::none, Selected::lanes, del, false, 3, 4 },
        { "lanes under the settings", editor::Page::pattern, false, editor::Panel::settings, Selected::lanes, del, false, 3, 4 },
        { "notes under the sound browser", editor::Page::pattern, false, editor::Panel::soundBrowser, Selected::notes, back, false, 3, 4 },
        { "lanes under the saved takes", editor::Page::pattern, false, editor::Panel::savedTakes, Selected::lanes, del, false, 3, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a new window, since a deletion or an open panel would carry over to the
        // next.
        test::EditorRig rig;
        auto& ed = rig.ed();
        fillTwoBars (rig);
        ASSERT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 4);
        // The selection is made while the steps view still shows, and only then is it covered by
        // the pads, a panel or the other page. In the other order the cases wouldn't test a
        // selection that has gone out of sight.
        select (ed, c.selected);
        if (c.pads)
            ed.patternSection().setPadsView (true);
        if (c.panel != editor::Panel::none)
            ed.setPanel (c.panel);
        ed.setPage (c.page);
        EXPECT_EQ (ed.keyPressed (K (c.key)), c.used);
        EXPECT_EQ (fieldsOf (rig.p()).pattern.lanes.size(), c.lanesLeft);
        EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), c.hitsLeft);
    }
}

TEST (DeleteKey, PagingABarByHandDropsTheNoteSelection)
{
    struct Case
    {
        const char* name;
        K page;
    };
    // The digit key also carries its text character, as a typed 2 would.
    const Case cases[] = { { "Right pages on", K (K::rightKey) }, { "2 shows the second bar", K ('2', {}, '2') } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        test::EditorRig rig;
        fillTwoBars (rig);
        auto& ed = rig.ed();
        auto& panel = ed.patternSection().sequencerPanelComponent();
        select (ed, Selected::notes);
        ASSERT_TRUE (ed.keyPressed (c.page));
        // Bars count from 0, so 1 is the second bar.
        ASSERT_EQ (panel.getFirstBar(), 1);
        EXPECT_TRUE (panel.getNoteSelection().empty());
        // An unused key shows that Delete did not fall back to the hit at step 20, which is in the
        // bar now shown; the count of 4 below confirms it.
        EXPECT_FALSE (ed.keyPressed (K (K::deleteKey))) << "the notes of the first bar are not shown";
        EXPECT_EQ (test::hitCount (fieldsOf (rig.p()).pattern), 4);
    }
}
