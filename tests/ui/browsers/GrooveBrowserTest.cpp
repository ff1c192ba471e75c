// The groove browser on its own: what each view, section, genre chip and search shows and where
// its cards sit, the clicks, right-clicks, drags and drops it answers, and the groove list the
// editor builds for it from the factory grooves and the saved takes.
#include "../UiTestSupport.h"
#include "MessageLoop.h"
#include "core/GrooveStyle.h"
#include "grooves/GroovePresetList.h"
#include "ui/browsers/GrooveBrowser.h"
#include "ui/browsers/GrooveList.h"
#include "ui/shared/GrooveDrag.h"
#include <gtest/gtest.h>

namespace dusker
{
namespace
{
using Browser = GrooveBrowser;

// Hits land on every second step from step 0, so oneLane (2) fills steps 0 and 2. Nothing here
// bounds the count, so (hits - 1) * 2 has to stay inside the lane's steps.
PatternModel oneLane (int hits)
{
    PatternModel p;
    p.lanes.resize (1);
    p.lanes[0].colour = 0xffaa5533;
    for (int i = 0; i < hits; ++i)
        p.lanes[0].steps[(size_t) (i * 2)].push_back (Hit {});
    return p;
}

// Each groove gets the same two-hit pattern, so tests tell grooves apart by id, name, section,
// tempo and liked flag, never by what their rings look like.
Browser::Groove groove (const juce::String& id, const juce::String& name, const juce::String& section, double bpm, bool liked = false)
{
    Browser::Groove g;
    g.id = id;
    g.name = name;
    g.sectionName = section;
    g.bpm = bpm;
    g.pattern = oneLane (2);
    g.liked = liked;
    return g;
}

// One opened browser with four sections and five grooves, shared by the tests below. Its callbacks
// only record, into string arrays for ids and counters for plain calls, so a test can assert both
// what fired and that nothing else did.
struct GrooveBrowserFixture : ::testing::Test
{
    // Declared before the browser, so JUCE is up before the component is built and shut down only
    // after it is destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
    Browser b;
    juce::StringArray auditioned, dragged, menus;
    int plays = 0, closes = 0;

    void SetUp() override
    {
        b.setBounds (0, 44, 1100, 564);
        b.onAudition = [this] (const juce::String& id) { auditioned.add (id); };
        b.onDragGroove = [this] (const juce::String& id, const juce::Image&) { dragged.add (id); };
        b.onGrooveMenu = [this] (const juce::String& id, juce::Rectangle<int>) { menus.add (id); };
        b.onPlayPause = [this] { ++plays; };
        b.onClose = [this] { ++closes; };
        // A section lists its grooves as indexes into the groove vector below. LO-FI names 9
        // although only five grooves exist, which puts an index past the end through the browser.
        // TRAP is the one section with a nonzero last value and MY TAKES the one with its flag
        // set; the view test relies on both differences.
        std::vector<Browser::Section> sections (4);
        sections[0] = { "tolva:classic", "BOOM BAP", 0xff806040, { 0, 1 }, false, "dusker", 0 };
        sections[1] = { "tolva:lofi", "LO-FI", 0xff406080, { 2, 9 }, false, "lofi", 0 };
        sections[2] = { "tolva:trap", "TRAP", 0xff804060, { 3 }, false, "trap", 1 };
        sections[3] = { "user:TAKES", "MY TAKES", 0xff608040, { 4 }, true, {}, 0 };
        // Tests name grooves by their position here, 0 for ds.plain up to 4 for the take, so
        // inserting one shifts the expected indexes. Only 0 and 3 are liked. The tempo 91.6 is
        // there to round to 92, the same tempo as the take in another section.
        std::vector<Browser::Groove> grooves { groove ("ds.plain", "Plain Wrap", "BOOM BAP", 91.6, true),
                                              groove ("ds.dusty", "Dusty Step", "BOOM BAP", 88.0),
                                              groove ("lf.rain", "Rain Tape", "LO-FI", 75.0),
                                              groove ("tr.hat", "Hat Roll", "TRAP", 140.0, true),
                                              groove ("take:/x/TAKES/Mine.ds9", "Mine", "MY TAKES", 92.0) };
        b.setSections (std::move (sections), std::move (grooves));
        b.setOpen (true);
        // Opening starts an animation, and a moving panel answers no hits, so it is run to its end
        // before a test clicks anything.
        b.finishAnimations();
    }

    // Typing in the search field: its change reaches the browser through the message loop.
    void type (const juce::String& text)
    {
        auto& field = b.searchField();
        // The browser's own handler is kept and wrapped, so the flag goes up only after the filter
        // has run. Waiting on the text alone could return before the cells are rebuilt.
        const auto filter = field.onTextChange;
        bool changed = false;
        field.onTextChange = [&] { filter(); changed = true; };
        field.setText (text, juce::sendNotification);
        testsupport::runMessageLoopUntil ([&] { return changed; }, 500);
        // The wrapper refers to locals of this method, so the plain handler must be back before it
        // returns.
        field.onTextChange = filter;
    }
    // Press and release are separate points so that a test can set the distance between them. No
    // drag event is sent in between, so only the release position can turn a press into something
    // other than a click.
    void click (juce::Point<int> p, juce::Point<int> release, bool right = false)
    {
        const auto mods = right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier;
        b.mouseDown (test::mouseAt (b, p.x, p.y, mods));
        b.mouseUp (test::mouseAt (b, release.x, release.y, mods));
    }
    // The argument is a position among the cards shown, not a groove index: in the liked view card
    // 1 is groove 3. Cell bounds go through panelBoundsOf to become a point the mouse helpers can
    // use. The position is not checked, so the card has to be showing.
    juce::Point<int> cardCentre (int card) const { return b.panelBoundsOf (b.grooveCardCells()[(size_t) card]).getCentre(); }
    // Reduces cells to the indexes they stand for, keeping order and repeats, so one comparison
    // covers which items show, in what order and how often.
    std::vector<int> cellIndices (const std::vector<Browser::Cell>& cells) const
    {
        std::vector<int> out;
        for (const auto& c : cells)
            out.push_back (c.index);
        return out;
    }
};
} // namespace

TEST_F (GrooveBrowserFixture, EachViewShowsItsSectionsOrGroovesInSupplyOrder)
{
    struct Case
    {
        int view;
        std::vector<int> packs, cards;
    };
    const Case cases[] {
        { 0, { 0, 1, 2 }, {} }, // LIBRARY: not yours
        { 1, { 0, 1, 3 }, {} }, // ON THIS DEVICE: not from the library
        { 2, {}, { 0, 3 } },    // LIKED
        { 3, { 3 }, {} },       // MY TAKES
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.view);
        b.setView (c.view);
        EXPECT_EQ (cellIndices (b.packCardCells()), c.packs);
        EXPECT_EQ (cellIndices (b.grooveCardCells()), c.cards);
    }
    // Four ids give three cards: tr.hat is groove 3, gone matches no groove and leaves no gap,
    // ds.plain is groove 0, and the second tr.hat gets a card of its own.
    b.setRecentGrooves ({ "tr.hat", "gone", "ds.plain", "tr.hat" });
    b.setView (4);
    EXPECT_EQ (cellIndices (b.grooveCardCells()), (std::vector<int> { 3, 0, 3 })) << "once per id, unknown ids skipped";
}

TEST_F (GrooveBrowserFixture, CardsSitOnTheFixedGrid)
{
    b.setView (1);
    ASSERT_EQ (b.packCardCells().size(), 3u);
    // Columns are 153 apart and cards 141 wide, which leaves a gap of 12. The second card
    // therefore starts at 222 + 153 = 375, and three cards in one row make the content 4 + 181 =
    // 185 high.
    EXPECT_EQ (b.packCardCells()[1].bounds, juce::Rectangle<int> (222 + 153, 4, 141, 181));
    EXPECT_EQ (b.contentHeightNow(), 4 + 181);
    // MY TAKES has a card in this view but adds no chip, and TRAP has no chip because the view
    // leaves it out.
    EXPECT_EQ (b.genreChipLabels(), (juce::StringArray { "ALL", "BOOM BAP", "LO-FI" }));
    b.openSection (b.shownSections()[1], true);
    ASSERT_EQ (b.grooveCardCells().size(), 1u) << "the index past the list is skipped";
    EXPECT_EQ (b.grooveCardCells()[0].bounds, juce::Rectangle<int> (222, 4, 112, 184));
    EXPECT_EQ (b.titleText(), "LO-FI");
    // The count is of the grooves that exist: the section lists two indexes, 2 and 9, yet the line
    // says one groove.
    EXPECT_EQ (b.sectionInfoText(), juce::String (juce::CharPointer_UTF8 ("1 GROOVE \xc2\xb7 LO-FI \xc2\xb7 ON THIS DEVICE")));
}

TEST_F (GrooveBrowserFixture, SearchMatchesEveryWordOfNameSectionAndTempo)
{
    struct Case
    {
        const char* query;
        std::vector<int> cards;
        const char* counts;
    };
    // For "boom 92" both BOOM BAP grooves match the first word, but 91.6 rounds to 92 while 88
    // drops out, and the take at 92 lacks "boom". The blank query comes right after a query with
    // results, so it also has to clear them. "RAIN" finds "Rain Tape" whatever the case.
    const Case cases[] {
        { "boom 92", { 0 }, "1 GROOVE" },                  // the rounded tempo is part of the candidate
        { "   ", {}, "" },                                // only spaces: no query
        { "RAIN", { 2 }, "1 GROOVE" },
        { "nothing here", {}, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.query);
        type (c.query);
        // A blank query leaves the results page altogether, unlike "nothing here", which keeps the
        // RESULTS title with no cards and an empty count. The checks after this branch would not
        // hold for it.
        if (juce::String (c.query).trim().isEmpty())
        {
            EXPECT_TRUE (b.titleText().isEmpty());
            continue;
        }
        EXPECT_EQ (b.titleText(), "RESULTS");
        EXPECT_EQ (cellIndices (b.grooveCardCells()), c.cards);
        EXPECT_EQ (b.resultCountText(), juce::String (juce::CharPointer_UTF8 (c.counts)));
    }
    // "boom" alone also matches the section's name, so a pack chip joins the two grooves and its
    // row moves the list down to 100. With "92" added the count named no pack.
    type ("boom");
    EXPECT_EQ (b.listTopNow(), 100) << "a pack chip row";
    EXPECT_EQ (b.packChipCells().size(), 1u);
    EXPECT_EQ (b.resultCountText(), juce::String (juce::CharPointer_UTF8 ("1 PACK \xc2\xb7 2 GROOVES")));
}

TEST_F (GrooveBrowserFixture, AClickAuditionsOnlyWhenTheReleaseStaysWithinFivePixels)
{
    b.setView (2);
    const auto c = cardCentre (1);
    // The steps build on each other: the 6 px release must leave the disc alone, the 5 px one puts
    // tr.hat on it, and only then can a further click on the same card mean play or pause.
    click (c, c.translated (6, 0));
    EXPECT_TRUE (auditioned.isEmpty()) << "6 px away is no click";
    click (c, c.translated (5, 0));
    EXPECT_EQ (auditioned, juce::StringArray ("tr.hat"));
    EXPECT_EQ (b.headGrooveId(), "tr.hat");
    click (c, c);
    EXPECT_EQ (plays, 1) << "the groove on the disc plays or pauses";
}

TEST_F (GrooveBrowserFixture, ARightClickOpensTheMenuAndNeverAuditions)
{
    b.setView (2);
    const auto c = cardCentre (0);
    // Press and release are both sent with the right button, so an audition from either handler
    // would show up in the list.
    click (c, c, true);
    EXPECT_EQ (menus, juce::StringArray ("ds.plain"));
    EXPECT_TRUE (auditioned.isEmpty());
}

TEST_F (GrooveBrowserFixture, DraggingACardStartsAGrooveDragButNotForTheGrooveOnTheDisc)
{
    b.setView (2);
    const auto c = cardCentre (0);
    b.mouseDown (test::mouseAt (b, c.x, c.y));
    b.mouseDrag (test::mouseAt (b, c.x + 20, c.y));
    b.mouseUp (test::mouseAt (b, c.x + 20, c.y));
    EXPECT_EQ (dragged, juce::StringArray ("ds.plain"));
    EXPECT_TRUE (auditioned.isEmpty());

    // Puts ds.plain on the disc. The drag that follows is the same 20 px move on the same card, so
    // the only thing that changed is what the disc holds.
    click (c, c);
    b.mouseDown (test::mouseAt (b, c.x, c.y));
    b.mouseDrag (test::mouseAt (b, c.x + 20, c.y));
    EXPECT_EQ (dragged.size(), 1) << "the groove already on the disc does not drag";
}

TEST_F (GrooveBrowserFixture, AGrooveDroppedOnItsDiscAuditionsAndAClosedPanelRefusesIt)
{
    juce::Component source;
    const auto disc = b.discPlacement().toInt();
    // The description comes from the same helper that real drags use, and the position is the
    // disc's own point in the browser. The source component has to stay alive until the drop has
    // been handled.
    const juce::DragAndDropTarget::SourceDetails over (grooveDragDescription ("lf.rain"), &source, disc);
    ASSERT_TRUE (b.isInterestedInDragSource (over));
    b.itemDragMove (over);
    b.itemDropped (over);
    EXPECT_EQ (auditioned, juce::StringArray ("lf.rain"));

    // The description is well formed and only its id is unknown, so the drop gets past the parsing
    // and must be turned down by the lookup in the groove list.
    const juce::DragAndDropTarget::SourceDetails unknown (grooveDragDescription ("no.such"), &source, disc);
    b.itemDragMove (unknown);
    b.itemDropped (unknown);
    EXPECT_EQ (auditioned.size(), 1) << "an id not in the list only repaints";

    // The details refused below are the ones accepted above, so the closed panel is the only
    // reason left. The closing animation is finished first because the panel's visibility is
    // checked too.
    b.setOpen (false);
    b.finishAnimations();
    EXPECT_FALSE (b.isInterestedInDragSource (over));
    EXPECT_FALSE (b.isVisible());
}

TEST_F (GrooveBrowserFixture, NothingIsHitWhileThePanelMoves)
{
    b.setView (2);
    // Taken before the panel grows and used again afterwards. The point lies on a card at both
    // sizes, so a miss in between comes from the movement and not from the layout.
    const auto c = cardCentre (0);
    b.setExpanded (true);
    EXPECT_EQ (b.hitAt (c).region, Browser::none);
    b.finishAnimations();
    EXPECT_EQ (b.hitAt (c).region, Browser::grooveCard);
    EXPECT_EQ (Browser::hintFor (b, b.hitAt (b.closeButtonBounds().getCentre())), "COLLAPSE GROOVES / ESC");
}

TEST_F (GrooveBrowserFixture, TheWheelDoesNotScrollUnderTheSavedTakesView)
{
    std::vector<Browser::Groove> many;
    Browser::Section s { "user:crate", "CRATE", 0xff000000, {}, true, {}, 0 };
    for (int i = 0; i < 30; ++i)
    {
        // The index pushed here must equal the groove's place in the vector, so both lists grow in
        // the same pass.
        s.grooves.push_back (i);
        many.push_back (groove ("take:/x/" + juce::String (i), "T" + juce::String (i), "CRATE", 90.0));
    }
    b.setSections ({ s }, std::move (many));
    b.openSection (b.shownSections()[0], false);
    // Makes sure there is enough content to scroll. With a short list the offset could be clamped,
    // and 120 would then say nothing about the wheel.
    ASSERT_GT (b.contentHeightNow(), 500);
    b.mouseWheelMove (test::mouseAt (b, 400, 200), test::wheel (-0.5f));
    EXPECT_EQ (b.scrollNow(), 120);
    juce::Component savedTakes;
    b.setOverlay (&savedTakes);
    // The same wheel move that gave 120 before. Had it reached the list under the overlay, the
    // offset would have moved on from 120.
    b.mouseWheelMove (test::mouseAt (b, 400, 200), test::wheel (-0.5f));
    EXPECT_EQ (b.scrollNow(), 120);
    // The overlay is a local component while the browser belongs to the fixture and lives longer,
    // so it is detached before it goes out of scope.
    b.setOverlay (nullptr);
}

TEST_F (GrooveBrowserFixture, EscapeClosesAndAFifthSlotTurnsKeepingOff)
{
    // The return value reports the key as handled, and the close callback fires once for it.
    EXPECT_TRUE (b.escapePressed());
    EXPECT_EQ (closes, 1);
    std::vector<Browser::TakeSlot> slots (5);
    // The take drop cases further down treat four slots as full. Five goes past that, and the
    // browser must still offer neither keeping nor a place for a new slot.
    b.setTakeSlots (std::move (slots), 0, true);
    EXPECT_FALSE (b.canKeepNow());
    EXPECT_TRUE (b.newTakeSlotBounds().isEmpty());
}

TEST_F (GrooveBrowserFixture, APackChipSaysItOpensTheCrateAndItsClickDoesSo)
{
    juce::StringArray hints;
    b.onHint = [&] (juce::String text) { hints.add (text); };
    type ("boom");
    ASSERT_EQ (b.packChipCells().size(), 1u);
    // Chip bounds are used as they are, without the panelBoundsOf step that cards need, because
    // chips do not scroll with the list.
    const auto chip = b.packChipCells()[0].bounds.getCentre();
    b.mouseMove (test::mouseAt (b, chip.x, chip.y));
    EXPECT_EQ (hints, juce::StringArray ("OPEN CRATE"));
    click (chip, chip);
    EXPECT_TRUE (auditioned.isEmpty()) << "the chip opens its section, it auditions nothing";
    EXPECT_EQ (b.titleText(), "BOOM BAP");
}

TEST_F (GrooveBrowserFixture, ATakePackTakeOverTheDiscIsOfferedOnlyWhereItCanGo)
{
    juce::Component savedTakes;
    b.setOverlay (&savedTakes);
    juce::StringArray hints;
    b.onHint = [&] (juce::String text) { hints.add (text); };
    std::vector<std::tuple<juce::String, int, int>> drops;
    b.onTakePackDrop = [&] (const juce::String& pack, int take, int slot) { drops.emplace_back (pack, take, slot); };
    juce::Component source;
    const auto disc = b.discPlacement().toInt();
    const auto away = disc.translated (0, 200);

    struct Case
    {
        const char* name;
        int slots, current;
        juce::Point<int> at;
        const char* hint;
        int dropSlot; // -2: nothing dropped
    };
    // -1 is a real answer, a new take, so "nothing dropped" needs -2. Slots count from 0 but hints
    // show the slot's number: current slot 2 carries number 3, so the hint says TAKE 3 while the
    // callback gets 2.
    const Case cases[] {
        { "room for a new take", 2, -1, disc, "KEEP IT AS A NEW TAKE", -1 },
        { "every slot taken and none current", 4, -1, disc, "", -2 },
        { "every slot taken, the current one", 4, 2, disc, "PUT IT IN TAKE 3", 2 },
        { "over nothing", 2, -1, away, "", -2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<Browser::TakeSlot> slots ((size_t) c.slots);
        for (int i = 0; i < c.slots; ++i)
            slots[(size_t) i].number = i + 1;
        b.setTakeSlots (std::move (slots), c.current, true);
        hints.clear();
        drops.clear();
        const juce::DragAndDropTarget::SourceDetails far ("takepack:pk1:0", &source, disc.translated (300, 300));
        const juce::DragAndDropTarget::SourceDetails take ("takepack:pk1:0", &source, c.at);
        ASSERT_TRUE (b.isInterestedInDragSource (take));
        // Entering, leaving and entering again must end with the right hint, so a hint remembered
        // from the first visit may not suppress the second one. Only the last hint is compared,
        // which leaves the exit free to send an empty one.
        b.itemDragEnter (take);
        b.itemDragExit (far);
        b.itemDragEnter (take);
        EXPECT_EQ (hints.isEmpty() ? juce::String() : hints[hints.size() - 1], juce::String (c.hint));
        b.itemDropped (take);
        if (c.dropSlot == -2)
            EXPECT_TRUE (drops.empty());
        else
        {
            ASSERT_EQ (drops.size(), 1u);
            EXPECT_EQ (std::get<2> (drops[0]), c.dropSlot);
        }
    }
    b.setOverlay (nullptr);
}

TEST (GrooveDrags, DescriptionsReadBack)
{
    struct Case
    {
        juce::var description;
        const char* groove;
    };
    // Only the text after the groove prefix comes back, with any later colons kept, so a take's id
    // survives whole. A missing id, another prefix or a value that is no string all read as an
    // empty id.
    const Case cases[] {
        { "tolva-groove:ds.plain", "ds.plain" },
        { "tolva-groove:take:/a/b.ds9", "take:/a/b.ds9" },
        { "tolva-groove:", "" },
        { "tolva-sound:3", "" },
        { 7, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description.toString());
        EXPECT_EQ (parseGrooveDrag (c.description), juce::String (c.groove));
    }
}

namespace
{
// The file is only named, never created. Its path matters because a take's groove id is "take:"
// followed by the full path. An empty crate stands for an unfiled take.
takes::SavedTake savedTake (const juce::String& name, const juce::String& crate)
{
    takes::SavedTake t;
    t.name = name;
    t.crate = crate;
    t.file = juce::File ("/tmp/tolva-grooves").getChildFile (crate).getChildFile (name + ".ds9");
    t.bpm = 84.0;
    return t;
}

// Writes each section as id=name/count, for example "user:TAKES=MY TAKES/1", so one string
// comparison covers all three and the order as well.
juce::StringArray familyNames (const groovelist::List& list)
{
    juce::StringArray names;
    for (const auto& s : list.sections)
        names.add (s.id + "=" + s.name + "/" + juce::String ((int) s.grooves.size()));
    return names;
}
} // namespace

TEST (GrooveList, FamiliesOfFactoryGroovesAndCrates)
{
    std::vector<GroovePreset> presets;
    loadGroovePresets (presets);
    ASSERT_FALSE (presets.empty());
    int classic = 0;
    // The expected size is counted from the loaded presets, so adding factory grooves does not
    // break the test.
    for (const auto& p : presets)
        classic += genreGroupOf (p.genre) == 0 ? 1 : 0;

    struct Case
    {
        const char* name;
        std::vector<takes::SavedTake> saved;
        juce::StringArray crates;
        juce::StringArray userFamilies;
    };
    // Unfiled takes are called MY TAKES only while no TAKES crate claims that name; beside one
    // they become UNFILED. Crates follow the order given, in capitals, and one without takes stays
    // with a count of 0.
    const Case cases[] {
        { "no takes, no crates", {}, {}, {} },
        { "an unfiled take beside TAKES", { savedTake ("Loose", ""), savedTake ("Kept", "TAKES") }, { "TAKES" },
          { "user:=UNFILED/1", "user:TAKES=MY TAKES/1" } },
        { "an unfiled take alone", { savedTake ("Loose", "") }, {}, { "user:=MY TAKES/1" } },
        { "an empty crate still shows", { savedTake ("A", "night drive") }, { "night drive", "Empty" },
          { "user:night drive=NIGHT DRIVE/1", "user:Empty=EMPTY/0" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto list = groovelist::build (presets, c.saved, c.crates, {});
        auto names = familyNames (list);
        ASSERT_GE (names.size(), 5);
        EXPECT_EQ (names[0], "tolva:classic=BOOM BAP/" + juce::String (classic)) << "dusty, laidBack and hard count as classic";
        EXPECT_TRUE (names[1].startsWith ("tolva:jazzy=JAZZ/"));
        EXPECT_TRUE (names[2].startsWith ("tolva:lofi=LO-FI/"));
        EXPECT_TRUE (names[3].startsWith ("tolva:trap=TRAP/"));
        EXPECT_TRUE (names[4].startsWith ("tolva:house=HOUSE/"));
        // The five factory families come first in a fixed order. Once they are cut off, what
        // remains must be exactly the user's families.
        names.removeRange (0, 5);
        EXPECT_EQ (names, c.userFamilies);
        for (const auto& s : list.sections)
            EXPECT_EQ (s.yours, s.id.startsWith ("user:"));
    }
}

TEST (GrooveList, LikingChangesTheSignatureAndUnlikingRestoresIt)
{
    std::vector<GroovePreset> presets;
    loadGroovePresets (presets);
    const std::vector<takes::SavedTake> saved { savedTake ("Kept", "TAKES") };
    const auto plain = groovelist::build (presets, saved, { "TAKES" }, {});
    const auto takeId = "take:" + saved[0].file.getFullPathName();
    const auto liked = groovelist::build (presets, saved, { "TAKES" }, { presets[0].id, takeId });
    EXPECT_NE (plain.signature, liked.signature);
    EXPECT_TRUE (plain.signature.startsWith ("tolva:classic|"));
    // In the signature a liked groove has a star between its id and its name, and a semicolon ends
    // the entry. That star is what makes the two signatures differ.
    EXPECT_TRUE (liked.signature.contains (presets[0].id + "*" + presets[0].name + ";"));
    EXPECT_TRUE (liked.signature.contains (takeId + "*Kept;"));
    EXPECT_TRUE (liked.grooves[0].liked);
    // Built afresh from the same input, so the signature may depend only on what is passed in and
    // not on an earlier build.
    EXPECT_EQ (groovelist::build (presets, saved, { "TAKES" }, {}).signature, plain.signature);
}

TEST (GrooveList, LikedIdsFromASavedSessionAreChecked)
{
    // Two of seven entries survive, in their order: the empty, blank, repeated, overlong and
    // line-broken ones go. The take's id stays although no such take was supplied, since only the
    // form of an id is judged here.
    juce::StringArray fromSession { "ds.plain", "", "   ", "ds.plain", juce::String::repeatedString ("x", 5000), "bad\nid",
                                    "take:/somewhere/else.ds9" };
    EXPECT_EQ (groovelist::checkedLikedIds (fromSession), (juce::StringArray { "ds.plain", "take:/somewhere/else.ds9" }));
    juce::StringArray flood;
    // All ids are distinct and well formed, so the limit is the only thing that can shorten this
    // list.
    for (int i = 0; i < 5000; ++i)
        flood.add ("g" + juce::String (i));
    EXPECT_EQ (groovelist::checkedLikedIds (flood).size(), groovelist::likedLimit);
}
// The band's picture rides the panel's edge while it opens, grows and shrinks: every frame
// repaints down to the picture's foot, so no earlier frame of it stays behind as a smear.
TEST_F (GrooveBrowserFixture, EachFrameRepaintsTheBandPictureWhereItIsDrawn)
{
    b.captureBand = [] { return juce::Image (juce::Image::RGB, 1100, 140, true); };
    // The fixture has already opened the panel, so it is closed fully first to give the opening a
    // run from the start.
    b.setOpen (false);
    b.finishAnimations();
    b.setOpen (true);
    // Starts a change and steps it in 16 ms frames, 40 at most. The checks come before the break,
    // so the frame that comes to rest is checked as well.
    const auto framesTo = [this] (const char* what, auto change) {
        change();
        for (int frame = 0; frame < 40; ++frame)
        {
            SCOPED_TRACE (juce::String (what) + " frame " + juce::String (frame));
            const bool moving = b.stepAnimation (16.0f);
            const auto picture = b.bandPictureArea();
            EXPECT_LE (picture.getBottom(), b.visibleHeight());
            // The picture's foot can lie below the component, where nothing can be drawn, so the
            // repaint is only required down to the component's own height.
            EXPECT_GE (b.drawnHeight(), juce::jmin (b.getHeight(), picture.getBottom()));
            if (! moving)
                break;
        }
    };
    framesTo ("opening", [] {});
    framesTo ("growing", [this] { b.setExpanded (true); });
    // The order matters: shrinking has something to animate only because the growing run left the
    // panel expanded.
    framesTo ("shrinking", [this] { b.setExpanded (false); });
}
} // namespace dusker
