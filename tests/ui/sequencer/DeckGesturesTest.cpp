// The lane deck on a live processor with 3 and 12 lanes: a card dragged to another place moves
// its lane (hits, ducking and selection follow, one undo step), a drop on its own place springs
// back, the add-lane bar turns into the kind picker, and dragged sounds, chops and files land
// on the lane under the pointer.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "TempDataRoot.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "processor/DuskerProcessor.h"
#include "ui/sequencer/AddLanePicker.h"
#include "ui/sequencer/DragDescriptions.h"
#include "ui/sequencer/SequencerPage.h"
#include "ui/toolkit/Fonts.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
class DeckRig : public ::testing::Test
{
protected:
    // Replaces the whole pattern with lanes that can be recognised after a move: the lane built at
    // index i is named LANE i + 1 and has its one hit on step i. The processor hears of the change
    // before the page does, so the page refreshes from an updated pattern.
    void lanes (int count)
    {
        fieldsOf (p).pattern.lanes.clear();
        for (int i = 0; i < count; ++i)
        {
            auto lane = makeLane (i == 0 ? Role::kick : Role::perc);
            lane.customName = "LANE " + juce::String (i + 1);
            // Emptied first, so that the hit pushed next is the lane's only one.
            lane.steps = {};
            lane.steps[(size_t) i].push_back (Hit {}); // each lane's hit on its own step
            fieldsOf (p).pattern.lanes.push_back (lane);
        }
        p.patternChanged();
        page.patternChanged();
    }
    // Captions and hover texts go into one list, so its last entry is the latest word from either
    // source. The panel is tall enough for twelve rows of 37 px (444) with the add-lane bar below
    // them.
    void SetUp() override
    {
        panel.setBounds (0, 0, 1100, 560);
        page.onCaption = [this] (const juce::String& c) { captions.add (c); };
        page.onHover = [this] (const juce::String& c) { captions.add (c); };
        page.connect();
    }
    LaneDeck& deck() { return panel.laneDeck(); }
    // A press, drag or release on a lane's card body, at a y of the deck.
    juce::MouseEvent cardEvent (int lane, int deckY)
    {
        // The event belongs to the card, but the tests think in deck coordinates. The card's top
        // is read anew for each event because a dragged card may have moved since the last one; a
        // stored top would then shift the pointer.
        auto* card = panel.cardOf (lane);
        const auto top = deck().getLocalArea (card, card->getLocalBounds()).getY();
        const auto body = card->regionBounds (PadCard::Region::body);
        return test::mouseAt (*card, body.getX() + 40, deckY - top);
    }
    void press (int lane, int deckY) { panel.cardOf (lane)->mouseDown (cardEvent (lane, deckY)); }
    void move (int lane, int deckY) { panel.cardOf (lane)->mouseDrag (cardEvent (lane, deckY)); }
    void release (int lane, int deckY) { panel.cardOf (lane)->mouseUp (cardEvent (lane, deckY)); }
    // Drags lane's card by its middle to a y of the deck and lets go.
    void dragCard (int lane, int deckY)
    {
        // 16 px below the row's top: with rows 37 px apart, lane 3 is grabbed at 3 * 37 + 16 =
        // 127.
        const int grab = lane * LaneDeck::pitch + 16;
        press (lane, grab);
        // Two moves, halfway and then the target. From a grab at 16 to a drop at 116 the pointer
        // passes 66.
        for (int y : { grab + (deckY - grab) / 2, deckY })
            move (lane, y);
        release (lane, deckY);
    }
    std::vector<juce::String> names() const
    {
        std::vector<juce::String> out;
        for (const auto& l : fieldsOf (p).pattern.lanes)
            out.push_back (l.customName);
        return out;
    }
    // Steps the animation by hand, 40 ticks or about two thirds of a second at 60 Hz, without
    // waiting in real time. Call it before reading positions that are still gliding or fading.
    void settle()
    {
        for (int i = 0; i < 40; ++i)
            deck().advance();
    }
    // There is no source component, so the deck has to judge a drag by its description and
    // position alone.
    juce::DragAndDropTarget::SourceDetails dragOf (const juce::String& description, juce::Point<int> at)
    {
        return { description, nullptr, at };
    }

    // Declaration order matters: the data root is there before the processor and outlives it, and
    // the page, built from p and panel, comes after both and is destroyed before them.
    test::TempDataRoot root;
    DuskerProcessor p;
    SequencerPanel panel;
    SequencerPage page { p, panel };
    juce::StringArray captions;
};
} // namespace

TEST_F (DeckRig, ACardDraggedToAnotherPlaceMovesItsLaneAsOneStep)
{
    struct Case
    {
        int lanes, from, toY;
        std::vector<int> order; // old indices in their new places
        const char* label;
    };
    // A drop picks a gap between rows, counted while the dragged lane is still in the list. In the
    // third case y = 79 lies at the top of row 2, so the gap is the one before old lane 2; with
    // lane 0 taken out, that is index 1. In the last case y = 335 means the gap before old lane 9,
    // and lane 3 ends at index 8.
    const Case cases[] {
        { 3, 0, 3 * 37 + 5, { 1, 2, 0 }, "MOVE LANE 1" },  // below the last row
        { 3, 2, 4, { 2, 0, 1 }, "MOVE LANE 3" },           // to the top
        { 3, 0, 2 * 37 + 5, { 1, 0, 2 }, "MOVE LANE 1" },  // two places down: between 1 and 2
        { 12, 11, 0, { 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, "MOVE LANE 12" },
        { 12, 3, 9 * 37 + 2, { 0, 1, 2, 4, 5, 6, 7, 8, 3, 9, 10, 11 }, "MOVE LANE 4" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.lanes) + " lanes, from " + juce::String (c.from));
        lanes (c.lanes);
        const int last = c.lanes - 1;
        // duckSrc is an index, so a move has to rewrite it. Where the dragged lane is itself the
        // last one it points at itself, and both lookups below find the same place.
        fieldsOf (p).pattern.lanes[(size_t) last].duckSrc = c.from; // ducked by the dragged lane
        p.patternChanged();
        panel.setSelectedLane (c.from);
        // Counted after the set-up, so that the difference at the end belongs to the drag alone.
        const int steps = fieldsOf (p).undoHistory.undoCount();
        dragCard (c.from, c.toY);
        std::vector<juce::String> want;
        for (int i : c.order)
            want.push_back ("LANE " + juce::String (i + 1));
        EXPECT_EQ (names(), want);
        // Hits travel with their lanes, and the ducked lane still listens to the dragged one.
        for (int i = 0; i < c.lanes; ++i)
            EXPECT_EQ (fieldsOf (p).pattern.lanes[(size_t) i].steps[(size_t) c.order[(size_t) i]].size(), 1u);
        // Turns old indices into new ones. For order { 1, 2, 0 } with lane 0 dragged and lane 2
        // ducked, movedTo is 2 and duckedAt is 1, so the lane at 1 must now name 2 as its source.
        const int movedTo = (int) (std::find (c.order.begin(), c.order.end(), c.from) - c.order.begin());
        const int duckedAt = (int) (std::find (c.order.begin(), c.order.end(), last) - c.order.begin());
        EXPECT_EQ (fieldsOf (p).pattern.lanes[(size_t) duckedAt].duckSrc, movedTo);
        EXPECT_EQ (panel.getCurrentLane(), movedTo);
        EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps + 1);
        EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, c.label);
        EXPECT_EQ (panel.rowCount(), c.lanes);
        EXPECT_EQ (deck().draggedLane(), -1);
    }
}

TEST_F (DeckRig, ADropOnItsOwnPlaceSpringsBack)
{
    lanes (3);
    const int steps = fieldsOf (p).undoHistory.undoCount();
    // The gap right after a lane counts as its own place too: taking the lane out and putting it
    // back there gives the same order.
    for (int toY : { 37 + 10, 2 * 37 + 5 }) // lane 1's own slot and the one right after it
    {
        const int grab = 37 + 16;
        press (1, grab);
        // Goes 40 px past the target first so that a drag surely begins. Straight from the grab at
        // 53 to 47 would be a mere 6 px, close to the wobble that counts as a click.
        move (1, toY + 40);
        EXPECT_EQ (deck().draggedLane(), 1);
        move (1, toY);
        release (1, toY);
        // Has to be asked before settle, which runs the glide back to its end.
        EXPECT_TRUE (deck().rowsMoving());
        settle();
        EXPECT_FALSE (deck().rowsMoving());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (panel.laneRowBounds (i).getY(), panel.laneListBounds().getY() + i * 37);
    }
    EXPECT_EQ (names(), (std::vector<juce::String> { "LANE 1", "LANE 2", "LANE 3" }));
    // Neither drop may leave an undo step, as nothing in the pattern changed.
    EXPECT_EQ (fieldsOf (p).undoHistory.undoCount(), steps);

    // A small wobble is a click, not a drag.
    press (0, 16);
    move (0, 19);
    EXPECT_EQ (deck().draggedLane(), -1);
    release (0, 19);
}

TEST_F (DeckRig, TheAddLaneBarOpensThePickerAndRefusesAFullRack)
{
    lanes (3);
    settle();
    const auto bar = deck().addBar();
    // Three rows end at 3 * 37 = 111 and the bar starts 6 px below, at 117, with a margin of 24 px
    // on either side.
    EXPECT_EQ (bar, juce::Rectangle<int> (24, 3 * 37 + 6, deck().getWidth() - 48, 22));
    deck().mouseMove (test::mouseAt (deck(), bar.getX() + 5, bar.getCentreY()));
    ASSERT_TRUE (deck().pickerIsOpen());
    const auto items = deck().lanePickerItems();
    ASSERT_EQ (items.size(), 14u);
    struct Hover
    {
        Role role;
        const char* text;
    };
    // The hover text has an article for the ambiance lane but none for the other two kinds tried
    // here.
    for (const auto& h : { Hover { Role::closedHat, "ADD CL HAT LANE" }, Hover { Role::ambiance, "ADD AN AMBIANCE LANE" },
                           Hover { Role::kick, "ADD KICK LANE" } })
    {
        const auto it = std::find_if (items.begin(), items.end(), [&] (const auto& i) { return i.first == h.role; });
        deck().mouseMove (test::mouseAt (deck(), it->second.getCentreX(), it->second.getCentreY()));
        EXPECT_EQ (captions[captions.size() - 1], h.text);
    }
    // 30 px under the bar is outside it, which closes the picker and clears the caption with an
    // empty one.
    deck().mouseMove (test::mouseAt (deck(), bar.getCentreX(), bar.getBottom() + 30));
    EXPECT_FALSE (deck().pickerIsOpen());
    EXPECT_EQ (captions[captions.size() - 1], "");

    // The clicked kind becomes a lane.
    deck().mouseDown (test::mouseAt (deck(), bar.getCentreX(), bar.getCentreY()));
    ASSERT_TRUE (deck().pickerIsOpen());
    const auto clap = deck().lanePickerItems()[10];
    // Pins the kind at index 10, so a changed picker order stops the test here and not at a lane
    // of another kind.
    ASSERT_EQ (clap.first, Role::clap);
    deck().mouseDown (test::mouseAt (deck(), clap.second.getCentreX(), clap.second.getCentreY()));
    // The new lane is appended: with three lanes before, it sits at index 3.
    ASSERT_EQ (fieldsOf (p).pattern.lanes.size(), 4u);
    EXPECT_EQ (fieldsOf (p).pattern.lanes[3].role, Role::clap);
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "ADD A CLAP LANE");
    EXPECT_FALSE (deck().pickerIsOpen());

    // Twelve lanes: the bar fades out and takes no hover or click; a lane removed brings it back
    // within 150 ms.
    lanes (12);
    // The bar fades rather than vanishing at once, so the ticks have to run before it is asked
    // whether it takes the pointer.
    settle();
    EXPECT_FALSE (deck().addBarTakes());
    const auto full = deck().addBar();
    deck().mouseMove (test::mouseAt (deck(), full.getCentreX(), full.getCentreY()));
    deck().mouseDown (test::mouseAt (deck(), full.getCentreX(), full.getCentreY()));
    EXPECT_FALSE (deck().pickerIsOpen());
    EXPECT_EQ (fieldsOf (p).pattern.lanes.size(), 12u);
    lanes (11);
    for (int tick = 0; tick < 9; ++tick) // 150 ms of 60 Hz ticks
        deck().advance();
    EXPECT_TRUE (deck().addBarTakes());
}

TEST (AddLanePicker, ChipsSqueezeOrSpreadAcrossTheBar)
{
    const auto font = fonts::tracked (12.0f, 700);
    // The width of the chips when nothing is squeezed: each label rounded up to whole pixels plus
    // 26. The rounding is done chip by chip, since rounding the total would give another sum.
    int natural = 0;
    for (auto role : lanepicker::kinds())
        natural += (int) std::ceil (font.getStringWidthFloat (roleLabel (role))) + 26;
    // 300 leaves too little room, and natural + 108 + 31 leaves exactly 31 px to spare, which does
    // not divide by 14: each chip gets 2 more and the first three a third.
    for (int width : { 300, 700, natural + 108 + 31, 2000 })
    {
        SCOPED_TRACE (width);
        const juce::Rectangle<int> bar (24, 117, width, 22);
        const auto items = lanepicker::layout (bar);
        ASSERT_EQ (items.size(), 14u);
        // The 108 px that chips can't use: 44 before the first, 12 extra before the ambiance chip
        // and 13 gaps of 4. When the widths add up to room, the last chip ends at the bar's right
        // edge.
        const int room = std::max (width - 108, 0);
        int sum = 0, x = bar.getX() + 44;
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (items[i].role == Role::ambiance)
                x += 12;
            EXPECT_EQ (items[i].bounds.getX(), x);
            EXPECT_EQ (items[i].bounds.getHeight(), 22);
            x += items[i].bounds.getWidth() + 4;
            sum += items[i].bounds.getWidth();
        }
        if (natural <= room)
        {
            // Every pixel of room is handed out, the first chips one more.
            EXPECT_EQ (sum, room);
            const int spare = room - natural;
            const int firstWidth = (int) std::ceil (font.getStringWidthFloat ("KICK")) + 26;
            EXPECT_EQ (items[0].bounds.getWidth(), firstWidth + spare / 14 + (spare % 14 > 0 ? 1 : 0));
        }
        else
        {
            EXPECT_LE (sum, room);
            // Rounding down costs each of the 14 chips less than a pixel, so the sum stays within
            // 14 of the room. A bar of 300 has a room of 192, and sums from 179 to 192 pass.
            EXPECT_GT (sum, room - 14);
        }
    }
    EXPECT_TRUE (lanepicker::layout ({}).empty());
}

TEST_F (DeckRig, DraggedSoundsChopsAndFilesLandOnTheLaneUnderThePointer)
{
    lanes (3);
    settle();
    // Sounds 0 to 4 of "me" are in range; the cases below take 4 and refuse 5.
    panel.setCardDrops ("me", 5, 2);
    std::vector<std::pair<int, int>> sounds, chops;
    std::vector<std::pair<int, juce::String>> files;
    // The two callbacks order their arguments differently, and so do the pairs: { 3, 2 } in sounds
    // is sound 3 on lane 2, while { 0, 1 } in chops is lane 0 taking chop 1.
    panel.onPlaceSound = [&] (int sound, int lane) { sounds.emplace_back (sound, lane); };
    panel.onDropKitChop = [&] (int lane, int chop) { chops.emplace_back (lane, chop); };
    panel.onFileDroppedOnLane = [&] (int lane, const juce::String& path) { files.emplace_back (lane, path); };

    struct Case
    {
        const char* name;
        juce::String description;
        juce::Point<int> at;
        bool interested;
        std::vector<std::pair<int, int>> sounds, chops;
    };
    const auto barCentre = deck().addBar().getCentre();
    // Interest depends on the description, not the place: the sound at y = 400 is welcome, yet its
    // drop calls nothing. A lane of -1 stands for the add-lane bar.
    const Case cases[] {
        { "a sound on lane 2", soundDragDescription (3, "me"), { 400, 2 * 37 + 10 }, true, { { 3, 2 } }, {} },
        { "a sound on the add-lane bar", soundDragDescription (4, "me"), barCentre, true, { { 4, -1 } }, {} },
        { "a chop on lane 0", chopDragDescription (1, "me"), { 400, 10 }, true, {}, { { 0, 1 } } },
        { "a sound below everything", soundDragDescription (0, "me"), { 400, 400 }, true, {}, {} },
        { "another editor's sound", soundDragDescription (3, "them"), { 400, 10 }, false, {}, {} },
        { "a sound past the list", soundDragDescription (5, "me"), { 400, 10 }, false, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        sounds.clear();
        chops.clear();
        const auto details = dragOf (c.description, c.at);
        EXPECT_EQ (deck().isInterestedInDragSource (details), c.interested);
        if (! c.interested)
            continue;
        deck().itemDragEnter (details);
        // Only a row outside the bar lights as a lane. At y = 84 that is row 2; over the bar or
        // below everything it is -1.
        EXPECT_EQ (deck().dropLane(), deck().rowAt (c.at.y) >= 0 && ! deck().addBar().contains (c.at) ? deck().rowAt (c.at.y) : -1);
        EXPECT_EQ (deck().addBarDropHovered(), deck().addBar().contains (c.at));
        deck().itemDropped (details);
        EXPECT_EQ (deck().dropLane(), -1);
        EXPECT_FALSE (deck().addBarDropHovered());
        EXPECT_EQ (sounds, c.sounds);
        EXPECT_EQ (chops, c.chops);
    }

    // One file: without the window's file handlers the lane under the pointer lights and takes
    // it; with them nothing lights and the window decides. Two files are refused.
    const auto path = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Clap.wav").getFullPathName();
    EXPECT_FALSE (deck().isInterestedInFileDrag ({ path, path }));
    // The test writes no Clap.wav, so the answer can't depend on the file being readable.
    ASSERT_TRUE (deck().isInterestedInFileDrag ({ path }));
    EXPECT_FALSE (deck().isInterestedInFileDrag ({ "/tmp/notes.txt" }));
    deck().fileDragMove ({ path }, 400, 37 + 5);
    EXPECT_EQ (deck().dropLane(), 1);
    deck().filesDropped ({ path }, 400, 37 + 5);
    EXPECT_EQ (files, (std::vector<std::pair<int, juce::String>> { { 1, path } }));
    juce::Point<int> seen;
    panel.onFileDragMove = [&] (const juce::StringArray&, juce::Point<int> at) { seen = at; };
    deck().fileDragMove ({ path }, 400, 37 + 5);
    EXPECT_EQ (deck().dropLane(), -1);
    // The window's handler gets the point in the panel's coordinates, not the deck's.
    EXPECT_EQ (seen, panel.getLocalPoint (&deck(), juce::Point<int> (400, 37 + 5)));
}

TEST_F (DeckRig, DraggingInTheLeftMarginSelectsARangeOfLanes)
{
    lanes (12);
    std::vector<unsigned> masks;
    std::vector<int> clicked;
    panel.onLaneSelectionChanged = [&] (unsigned m) { masks.push_back (m); };
    panel.onLaneClicked = [&] (int lane) { clicked.push_back (lane); };
    // Gives the first press a note selection to clear; the margin and the notes are not selected
    // together.
    panel.setSelectedNotes ({ { 4, 4, 0 } });
    const auto ctrl = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier;
    struct Case
    {
        const char* name;
        juce::ModifierKeys mods;
        int pressRow, dragY;
        unsigned mask;
    };
    // Bit n of the mask stands for lane n. The cases build on each other: the first leaves lanes 1
    // to 3 (0b1110), and the Ctrl drag adds 6 and 7 to them, giving 0b11001110. The plain drag
    // after it starts afresh.
    const Case cases[] {
        { "down over three rows", juce::ModifierKeys::leftButtonModifier, 1, 3 * 37 + 10, 0b1110u },
        { "Ctrl keeps the lanes from before", ctrl, 6, 7 * 37 + 5, 0b11001110u },
        { "above the first row takes the first", juce::ModifierKeys::leftButtonModifier, 2, -30, 0b111u },
        { "below the last row takes the last", juce::ModifierKeys::leftButtonModifier, 10, 2000, 0b110000000000u },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        clicked.clear();
        const int y = c.pressRow * 37 + 12;
        deck().mouseDown (test::mouseAt (deck(), 8, y, c.mods));
        EXPECT_TRUE (deck().isGutterSelecting());
        EXPECT_TRUE (panel.getNoteSelection().empty());
        deck().mouseDrag (test::mouseAt (deck(), 8, c.dragY, c.mods));
        deck().mouseUp (test::mouseAt (deck(), 8, c.dragY, c.mods));
        EXPECT_FALSE (deck().isGutterSelecting());
        EXPECT_EQ (panel.selectedLaneMask(), c.mask);
        EXPECT_EQ (masks.back(), c.mask);
        EXPECT_EQ (panel.getCurrentLane(), c.pressRow); // the anchor stays current
        // A whole gesture reports two clicks, both naming the pressed row, whichever row the drag
        // ends on.
        EXPECT_EQ (clicked, (std::vector<int> { c.pressRow, c.pressRow }));
    }
    // The margin's hover follows the row under the pointer and leaves with it.
    deck().mouseMove (test::mouseAt (deck(), 8, 5 * 37 + 3));
    EXPECT_EQ (deck().hoveredGutterRow(), 5);
    // Same row, but x = 60 is past the margin, so the sideways move alone ends the hover.
    deck().mouseMove (test::mouseAt (deck(), 60, 5 * 37 + 3));
    EXPECT_EQ (deck().hoveredGutterRow(), -1);
}
