// The page on a live processor with 3 and 12 lanes: rows follow the pattern, gestures on the
// rows reach the editor's handlers, the marquee selects across lanes and the selection moves
// as a group, the card keys toggle their lanes, and the header pages and opens bar menus.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/SequencerPage.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class PanelRig : public ::testing::Test
{
protected:
    void lanes (int count, int bars = 1)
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
            fieldsOf (p).pattern.lanes.push_back (lane);
        }
        fieldsOf (p).pattern.bars = bars;
        p.patternChanged();
        page.patternChanged();
    }
    // A point of a lane's grid at a step position, in the grid's own pixels.
    juce::Point<int> at (int lane, float step)
    {
        auto* g = panel.gridOf (lane);
        return { juce::roundToInt (step * g->stepWidth()), g->getHeight() - 3 };
    }
    void click (int lane, float step, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        auto* g = panel.gridOf (lane);
        const auto pt = at (lane, step);
        g->mouseDown (test::mouseAt (*g, pt.x, pt.y, mods));
        g->mouseUp (test::mouseAt (*g, pt.x, pt.y, mods));
    }
    void drag (int lane, std::vector<float> steps, int dyAtEnd = 0,
               juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        auto* g = panel.gridOf (lane);
        auto pt = at (lane, steps.front());
        g->mouseDown (test::mouseAt (*g, pt.x, pt.y, mods));
        for (size_t i = 1; i < steps.size(); ++i)
        {
            pt = at (lane, steps[i]);
            g->mouseDrag (test::mouseAt (*g, pt.x, pt.y - (i + 1 == steps.size() ? dyAtEnd : 0), mods));
        }
        g->mouseUp (test::mouseAt (*g, pt.x, pt.y, mods));
    }
    const StepHits& step (int lane, int s) const { return fieldsOf (p).pattern.lanes[(size_t) lane].steps[(size_t) s]; }
    juce::String label() const { return fieldsOf (p).undoHistory.newest()->label; }

    void SetUp() override
    {
        panel.setBounds (0, 0, 1100, 500);
        page.onCaption = [this] (const juce::String& c) { captions.add (c); };
        page.onHover = [this] (const juce::String& c) { captions.add (c); };
        page.onBarMenu = [this] (int bar, juce::Rectangle<int>) { barMenus.push_back (bar); };
        page.connect();
    }

    test::TempDataRoot root;
    DuskerProcessor p;
    SequencerPanel panel;
    SequencerPage page { p, panel };
    juce::StringArray captions;
    std::vector<int> barMenus;
};
} // namespace

TEST_F (PanelRig, RowsFollowThePatternAndGesturesReachTheLoop)
{
    for (int count : { 3, 12 })
    {
        SCOPED_TRACE (count);
        lanes (count);
        ASSERT_EQ (panel.rowCount(), count);
        EXPECT_EQ (panel.padCardBounds (0), juce::Rectangle<int> (24, 28, 206, 33));
        EXPECT_EQ (panel.gridOf (0)->getX(), 214);

        const int last = count - 1;
        click (last, 6.5f);
        ASSERT_EQ (step (last, 6).size(), 1u);
        EXPECT_EQ (panel.gridOf (last)->layoutBlocks (0.0f).size(), 1u); // the row shows the new hit

        // Hover help reaches the caption.
        captions.clear();
        auto* g = panel.gridOf (last);
        g->mouseMove (test::mouseAt (*g, at (last, 6.5f).x, at (last, 6.5f).y));
        EXPECT_EQ (captions[0], "DRAG: VELOCITY / DOUBLE-CLICK: EDIT");

        // The mute key of the card: one lane by its name.
        auto* card = panel.cardOf (last);
        const auto mute = card->regionBounds (PadCard::Region::mute).getCentre();
        card->mouseDown (test::mouseAt (*card, mute.x, mute.y));
        EXPECT_TRUE (fieldsOf (p).pattern.lanes[(size_t) last].muted);
        EXPECT_EQ (label(), "MUTE LANE " + juce::String (count));
        const auto solo = card->regionBounds (PadCard::Region::solo).getCentre();
        card->mouseDown (test::mouseAt (*card, solo.x, solo.y));
        EXPECT_EQ (label(), "SOLO LANE " + juce::String (count));
        const auto lock = card->regionBounds (PadCard::Region::lock).getCentre();
        const auto published = fieldsOf (p).snapshots.publishCount();
        card->mouseDown (test::mouseAt (*card, lock.x, lock.y));
        EXPECT_EQ (label(), "LOCK LANE " + juce::String (count));
        EXPECT_EQ (fieldsOf (p).snapshots.publishCount(), published);
    }
}

TEST_F (PanelRig, MarqueeAcrossLanesThenAGroupDragMovesEveryHit)
{
    lanes (12);
    for (int lane : { 2, 3, 4 })
        fieldsOf (p).pattern.lanes[(size_t) lane].steps[(size_t) lane] = { Hit {} };
    p.patternChanged();
    page.patternChanged();

    // Ctrl-drag from lane 2 down to lane 3, over steps 1.5 to 4.2: lanes 2 and 3 only.
    auto* from = panel.gridOf (2);
    const auto start = at (2, 1.5f);
    const auto endInDeck = from->getParentComponent()->getParentComponent()->getLocalPoint (panel.gridOf (3), at (3, 4.2f));
    const auto end = from->getLocalPoint (from->getParentComponent()->getParentComponent(), endInDeck);
    const auto ctrl = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier;
    from->mouseDown (test::mouseAt (*from, start.x, start.y, ctrl));
    from->mouseDrag (test::mouseAt (*from, end.x, end.y, ctrl));
    from->mouseUp (test::mouseAt (*from, end.x, end.y, ctrl));
    EXPECT_EQ (panel.getNoteSelection(), (NoteRefs { { 2, 2, 0 }, { 3, 3, 0 } }));

    // Dragging a selected hit two steps later moves both, as one undo step.
    const auto before = fieldsOf (p).undoHistory.undoCount();
    page.target().setGestureMark (true);
    drag (2, { 2.5f, 3.5f, 4.5f });
    page.target().setGestureMark (false);
    EXPECT_TRUE (step (2, 2).empty());
    EXPECT_EQ (step (2, 4).size(), 1u);
    EXPECT_EQ (step (3, 5).size(), 1u);
    EXPECT_EQ (step (4, 4).size(), 1u); // not selected: stays
    EXPECT_EQ (label(), "MOVE 2 HITS");
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), before + 1);
    EXPECT_EQ (panel.getNoteSelection(), (NoteRefs { { 2, 4, 0 }, { 3, 5, 0 } }));

    // A ctrl-click toggles one hit; a plain press elsewhere clears the selection.
    click (4, 4.5f, ctrl);
    EXPECT_EQ (panel.getNoteSelection().size(), 3u);
    click (0, 9.5f);
    EXPECT_TRUE (panel.getNoteSelection().empty());
}

TEST_F (PanelRig, TheHeaderPagesAndOpensBarMenus)
{
    lanes (3, 4);
    EXPECT_EQ (panel.getFirstBar(), 0);
    // The overview strip holds every bar: a click on the third shows it.
    const auto cell = panel.barCellBounds (2).getCentre();
    panel.mouseDown (test::mouseAt (panel, cell.x, cell.y));
    panel.mouseUp (test::mouseAt (panel, cell.x, cell.y));
    EXPECT_EQ (panel.getFirstBar(), 2);
    EXPECT_EQ (panel.gridOf (0)->getFirstStep(), 32);
    panel.mouseDown (test::mouseAt (panel, cell.x, cell.y, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (barMenus, (std::vector<int> { 2 }));
    const auto first = panel.barCellBounds (0).getCentre();
    panel.mouseDown (test::mouseAt (panel, first.x, first.y, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (barMenus, (std::vector<int> { 2, 0 })) << "a bar off the shown page has its menu too";

    // Two bars a page: the page holding bar 4 starts at bar 3.
    panel.setVisibleBars (2);
    panel.showBar (3, false);
    EXPECT_EQ (panel.getFirstBar(), 2);
    click (0, 20.5f); // step 20 of the page = step 52 of the loop
    EXPECT_EQ (step (0, 52).size(), 1u);

    // The grid label asks for the snap menu, which the editor opens (SnapMenuTest).
    int snapAsks = 0;
    panel.onSnapMenu = [&] (juce::Rectangle<int> at) { snapAsks += at == panel.gridLabelBounds() ? 1 : 0; };
    const auto grid = panel.gridLabelBounds().getCentre();
    panel.mouseDown (test::mouseAt (panel, grid.x, grid.y));
    EXPECT_EQ (snapAsks, 1);

    // Shrinking the loop keeps the page inside it.
    page.apply (page.edits().setLoopBars (1, panel.getFirstBar()));
    EXPECT_EQ (panel.getFirstBar(), 0);
    EXPECT_EQ (label(), "SHRINK TO 1 BARS");
}

TEST_F (PanelRig, TheMenusOfBarsLanesAndLocksRunTheirEdits)
{
    lanes (4, 2);
    std::vector<InkMenu::Item> items;
    std::vector<InkMenu::Chip> chips;
    juce::String title;
    page.onBarMenu = nullptr;
    page.onShowMenuBelow = [&] (std::vector<InkMenu::Item> i, std::vector<InkMenu::Chip> c, juce::Rectangle<int>, int,
                                const juce::String& t, juce::Colour)
    {
        items = std::move (i);
        chips = std::move (c);
        title = t;
    };
    fieldsOf (p).pattern.lanes[1].steps[15] = { Hit {} };

    // The bar menu of the ruler: copy, paste once copied, shift by the submenu, clear.
    page.showBarMenu (0, {});
    EXPECT_EQ (title, "Bar 1");
    ASSERT_EQ (chips.size(), 3u);
    EXPECT_FALSE (chips[1].enabled);
    chips[0].action();
    page.showBarMenu (1, {});
    EXPECT_TRUE (chips[1].enabled);
    chips[1].action();
    EXPECT_EQ (label(), "PASTE BAR 1 INTO BAR 2");
    EXPECT_EQ (step (1, 31).size(), 1u);
    ASSERT_EQ (items[0].children.size(), 2u);
    items[0].children[1].action(); // one step right
    EXPECT_EQ (label(), "SHIFT BAR 2");
    EXPECT_EQ (step (1, 16).size(), 1u);
    items[1].action();
    EXPECT_EQ (label(), "CLEAR BAR 2");
    page.showBarMenu (2, {}); // beyond the loop: no menu
    EXPECT_EQ (title, "Bar 2");

    // The lane menu: its Pattern submenu and removal; a selected lane opens the lanes menu.
    page.showLaneMenu (1, {});
    EXPECT_EQ (title, "LANE 2");
    const auto pattern = std::find_if (items.begin(), items.end(), [] (const InkMenu::Item& i) { return i.text == "Pattern"; });
    ASSERT_NE (pattern, items.end());
    pattern->children[2].action(); // shift right
    EXPECT_EQ (label(), "SHIFT LANE 2");
    items.back().action();
    EXPECT_EQ (panel.removingLane(), 1);
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 4u); // until its row has collapsed
    for (int tick = 0; tick < 20 && panel.removingLane() >= 0; ++tick)
        panel.advanceAnimations();
    EXPECT_EQ (label(), "REMOVE LANE 2");
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 3u);
    EXPECT_EQ (panel.rowCount(), 3);

    // The lock menu keeps the three locks exclusive.
    page.showLockMenu (0, {});
    ASSERT_EQ (items.size(), 4u);
    items[1].action();
    EXPECT_EQ (label(), "LOCK PATTERN LANE 1");
    EXPECT_TRUE (fieldsOf (p).pattern.lanes[0].lockPattern);
    EXPECT_FALSE (fieldsOf (p).pattern.lanes[0].locked);
}

TEST_F (PanelRig, TheAddLaneBarAddsTheNextKindAndCardClicksSelectLanes)
{
    lanes (3);
    EXPECT_EQ (nextLaneKind (&fieldsOf (p).pattern), Role::openHat);
    // A press on the bar opens the kind picker; a press on a kind adds a lane of it.
    const auto bar = panel.addLaneBounds().getCentre();
    auto* deck = &panel.laneDeck();
    const auto inDeck = deck->getLocalPoint (&panel, bar);
    deck->mouseDown (test::mouseAt (*deck, inDeck.x, inDeck.y));
    ASSERT_TRUE (deck->pickerIsOpen());
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 3u);
    for (const auto& [role, area] : deck->lanePickerItems())
        if (role == nextLaneKind (&fieldsOf (p).pattern))
            deck->mouseDown (test::mouseAt (*deck, area.getCentreX(), area.getCentreY()));
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 4u);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[3].role, Role::openHat);
    EXPECT_EQ (label(), "ADD A OP HAT LANE");
    EXPECT_EQ (panel.rowCount(), 4);
    EXPECT_EQ (panel.getCurrentLane(), 3);
    EXPECT_TRUE (captions[captions.size() - 1].startsWith ("NEW LANE "));
    EXPECT_EQ (page.edits().addEmptyLane (Role::ambiance).committed, true);
    EXPECT_EQ (label(), "ADD AN AMBIANCE LANE");

    // Ctrl-clicks gather lanes; the lane menu of one of them is the menu for several.
    auto click = [this] (int lane, juce::ModifierKeys mods)
    {
        auto* card = panel.cardOf (lane);
        card->mouseDown (test::mouseAt (*card, 30, 10, mods));
    };
    click (0, juce::ModifierKeys::leftButtonModifier);
    click (2, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier);
    EXPECT_EQ (panel.selectedLaneMask(), 0b101u);
    click (3, juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (panel.selectedLaneMask(), 0b1100u);
    juce::String title;
    page.onShowMenuBelow = [&] (std::vector<InkMenu::Item>, std::vector<InkMenu::Chip>, juce::Rectangle<int>, int,
                                const juce::String& t, juce::Colour) { title = t; };
    page.showLaneMenu (3, {});
    EXPECT_EQ (title, "2 LANES");

    // A full rack refuses with the caption.
    while (fieldsOf (p).pattern.lanes.size() < 12)
        page.edits().addEmptyLane (Role::perc);
    const auto full = page.edits().addEmptyLane (Role::kick);
    EXPECT_FALSE (full.committed);
    EXPECT_EQ (full.caption, "12 lanes maximum. Replace a sound or remove a lane first.");
}
