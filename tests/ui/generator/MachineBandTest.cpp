// The generator band driven by synthetic mouse events at editor coordinates, a stepped clock
// and painted pixels; and a click-through from the band to the processor's roll settings.
#include "RollFixture.h"
#include "../UiTestSupport.h"
#include "ui/generator/BandLink.h"
#include "ui/generator/RollSettingsOps.h"
#include "ProcessorFields.h"

namespace dusker
{
namespace
{
// Stands a band at its place in the editor and writes down what it asks for: texts in `calls`,
// knob values in `amounts`, caption lines in `hovers`. No processor is attached, so unless a test
// replaces a callback, a request changes nothing outside these lists. The callbacks hold `this`,
// so a rig has to stay where it was made.
struct BandRig
{
    BandRig()
    {
        page.setSize (1100, 668);
        page.addAndMakeVisible (band);
        band.setBounds (0, 44, 1100, 140);
        band.onHover = [this] (const juce::String& t) { hovers.add (t); };
        band.onAmountChanged = [this] (int k, float v) { amounts.push_back ({ k, v }); };
        band.onBarsChanged = [this] (int b) { calls.add ("bars " + juce::String (b)); };
        band.onTempoToggle = [this] (bool) { calls.add ("tempo"); };
        band.onNewSoundsChanged = [this] (bool on) { calls.add (on ? "sounds on" : "sounds off"); };
        // The rectangle goes into the text, so a test can check where the shelf would be anchored.
        band.onRollWithChip = [this] (juce::Rectangle<int> r) { calls.add ("shelf " + r.toString()); };
        band.onRoll = [this] { calls.add ("roll"); };
        band.onGenreChip = [this] (juce::Rectangle<int>) { calls.add ("genre"); };
        band.onNewTake = [this] { calls.add ("new take"); };
        band.onLoadTake = [this] (int t) { calls.add ("load " + juce::String (t)); };
        band.onTakeMenu = [this] (int t, juce::Rectangle<int>) { calls.add ("menu " + juce::String (t)); };
    }
    // Events at editor coordinates, as the band's parent would deliver them.
    juce::MouseEvent at (int x, int y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, int clicks = 1)
    {
        // The band sits at y 44, so an editor point (149, 94) reaches it as (149, 50). Every y in
        // the click tables is an editor y and goes through this shift once.
        return test::mouseAt (band, x - band.getX(), y - band.getY(), mods, clicks);
    }
    // A press and release on one spot with no drag between them, which is why it can roll the die
    // where a press that wandered off cannot.
    void click (int x, int y)
    {
        band.mouseDown (at (x, y));
        band.mouseUp (at (x, y));
    }

    test::Page page;
    MachineBand band;
    juce::StringArray hovers, calls;
    std::vector<std::pair<int, float>> amounts;
};

// Builds a take with its own empty pattern. Numbers count from 1 while the band's callbacks use
// list indices from 0, so clicking `discOf (2)` at the second place reports "load 1". The
// fingerprint is left at its default; a test that depends on it sets it.
MachineBand::TakeDisc discOf (int number)
{
    MachineBand::TakeDisc d;
    d.number = number;
    d.name = "TAKE " + juce::String (number);
    d.pattern = std::make_shared<PatternModel>();
    return d;
}
} // namespace

TEST (MachineBand, LengthArrowsActOnlyWhenTheyCanMoveTheLength)
{
    struct Case
    {
        int bars;
        int x;
        const char* expected; // empty: nothing
    };
    // x 149 is the arrow down and x 244 the arrow up. Lengths stop at 1 and 4, so those ends
    // expect no call; x 196 lies between the arrows and does nothing at any length tried here,
    // even at 2 bars where both arrows would act.
    const Case cases[] { { 1, 149, "" }, { 1, 244, "bars 2" }, { 4, 244, "" }, { 4, 149, "bars 3" }, { 2, 196, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bars) + " at " + juce::String (c.x));
        // A fresh rig for each case keeps `calls` down to the one click under test.
        BandRig rig;
        rig.band.setBars (c.bars);
        rig.click (c.x, 94);
        EXPECT_EQ (rig.calls.joinIntoString (","), c.expected);
        EXPECT_EQ (rig.band.dragKnob, -1); // the row took the press: nothing further was tested
    }
}

TEST (MachineBand, KnobsDragOver140PixelsAndFeelKnobsSnapToTheCentre)
{
    BandRig rig;
    // Starting from the bottom makes the full travel visible: 140 px up adds 140 / 140 = 1.0.
    rig.band.amounts[0] = 0.0f;
    rig.band.mouseDown (rig.at (365, 113));
    rig.band.mouseDrag (rig.at (365, 113 - 140));
    ASSERT_FALSE (rig.amounts.empty());
    EXPECT_EQ (rig.amounts.back().first, 0);
    EXPECT_FLOAT_EQ (rig.amounts.back().second, 1.0f);
    // The count is taken before the extra 10 px of drag, since a repeated value of 1.0 would not
    // show in `amounts.back()`.
    const auto sent = rig.amounts.size();
    rig.band.mouseDrag (rig.at (365, 113 - 150)); // already at the top: nothing sent
    EXPECT_EQ (rig.amounts.size(), sent);
    rig.band.mouseUp (rig.at (365, 0));
    EXPECT_EQ (rig.band.dragKnob, -1);

    // The tab changes which knobs the same places stand for: x 365 was knob 0 and is knob 4 from
    // here on, and x 415 is knob 5.
    rig.click (310, 124); // the FEEL tab
    ASSERT_TRUE (rig.band.feelPage);
    // The knob is put just below the centre by hand: 0.4 + 12 / 140 = 0.4857, which is 0.0143
    // short of 0.5 and so is pulled onto it.
    rig.band.amounts[4] = 0.4f;
    rig.band.mouseDown (rig.at (365, 113));
    rig.band.mouseDrag (rig.at (365, 113 - 12)); // 0.4857: within 0.02 of the centre
    EXPECT_FLOAT_EQ (rig.band.amounts[4], 0.5f);
    // Feel knobs are stored as 0..1 but sent as -1..1, so the centre 0.5 goes out as 0. Knob 0 on
    // the first page sent its 1.0 unchanged.
    EXPECT_FLOAT_EQ (rig.amounts.back().second, 0.0f);
    EXPECT_EQ (rig.band.knobLabel (4), "OWN");
    rig.band.mouseUp (rig.at (365, 101));

    // A double click sends the default clamped to -1..1 and shows it as 0.5 d + 0.5.
    rig.band.amountDefault = [] (int) { return 3.0f; };
    rig.band.mouseDoubleClick (rig.at (415, 113, juce::ModifierKeys::leftButtonModifier, 2));
    EXPECT_EQ (rig.amounts.back().first, 5);
    EXPECT_FLOAT_EQ (rig.amounts.back().second, 1.0f);
    EXPECT_FLOAT_EQ (rig.band.amounts[5], 1.0f);
}

TEST (MachineBand, TheTempoRowAndTheSoundRow)
{
    BandRig rig;
    // The first flag says rolls pick the tempo, the second that the host sets it. With the second
    // on, the row names the DAW and a click on it asks for nothing.
    rig.band.setTempoState (false, true);
    rig.click (200, 122);
    EXPECT_TRUE (rig.calls.isEmpty());
    EXPECT_EQ (rig.band.tempoRowText(), "DAW TEMPO");
    rig.band.setTempoState (true, false);
    rig.band.tempoRangeText = "80-100";
    EXPECT_EQ (rig.band.tempoRowText(), "80-100");
    // Without a range to show, the row falls back to a word instead of standing blank.
    rig.band.tempoRangeText = "";
    EXPECT_EQ (rig.band.tempoRowText(), "VARIES");
    rig.band.setTempoState (false, false);
    // No tempo was given to the band here, so 92 is the value a new band starts with.
    EXPECT_EQ (rig.band.tempoRowText(), "92 BPM");
    rig.click (200, 122);
    EXPECT_EQ (rig.calls.joinIntoString (","), "tempo");

    // The chip area while sounds are kept: new sounds on first, then the shelf.
    rig.calls.clear();
    rig.click (200, 150);
    // Exactly two calls, in this order: the shelf is asked for only after new sounds were switched
    // on, by the same click.
    ASSERT_EQ (rig.calls.size(), 2);
    EXPECT_EQ (rig.calls[0], "sounds on");
    // Only the rectangle's corner is compared, not its size. Its y of 140 is an editor coordinate;
    // in the band's own it would be 96, so the band shifts the chip before handing it out.
    EXPECT_TRUE (rig.calls[1].startsWith ("shelf 169 140"));
}

TEST (MachineBand, ARollPressThatLeavesTheButtonDoesNotRoll)
{
    BandRig rig;
    rig.band.mouseDown (rig.at (70, 114));
    EXPECT_TRUE (rig.band.rollPressed);
    // Leaving the button cancels the press for good. Coming back over it before the release does
    // not arm it again.
    rig.band.mouseDrag (rig.at (200, 114));
    rig.band.mouseDrag (rig.at (70, 114));
    rig.band.mouseUp (rig.at (70, 114));
    EXPECT_TRUE (rig.calls.isEmpty());
    // A new press on the same spot rolls, so the cancelled one leaves nothing behind that blocks
    // the next.
    rig.click (70, 114);
    EXPECT_EQ (rig.calls.joinIntoString (","), "roll");
}

TEST (MachineBand, WithoutAKitTheDieShowsTheDownloadAndNoSettingsMark)
{
    BandRig rig;
    // The mark is made due before the kit is taken away, so its absence in the first picture comes
    // from the kit state and not from unchanged settings.
    rig.band.setSettingsChanged (true);
    // State 1 is no kit, 2 a kit on its way with its progress, 0 nothing to wait for. The last
    // flag matters in state 2, where it replaces the percentage with the promise to roll.
    rig.band.setKitWait (1, 0.0f, false);
    EXPECT_EQ (rig.band.statusText(), "GET A KIT FIRST");
    const auto noKit = test::snapshot (rig.band);
    rig.band.setKitWait (0, 0.0f, false);
    rig.band.tick (300); // the mark grows in with its tween
    const auto withMark = test::snapshot (rig.band);
    // The mark sits at the face's upper right; with no kit that spot keeps the button's colour.
    const int mx = 70 + (int) (std::sin (juce::degreesToRadians (42.0f)) * 0.9f * 46.0f);
    // 42 degrees clockwise from the top at 0.9 of 46 px gives 27 px right and 30 px up from (70,
    // 114). The final 44 turns the editor y into the snapshot's, so the pixel read is (97, 40).
    const int my = 114 - (int) (std::cos (juce::degreesToRadians (42.0f)) * 0.9f * 46.0f) - 44;
    EXPECT_TRUE (test::near (noKit.getPixelAt (mx, my), juce::Colour (0xffe04a30), 12)) << noKit.getPixelAt (mx, my).toString();
    // The button's red has a brightness near 0.88, so a value under 0.3 can only be the dark mark
    // and not a shade of the face.
    EXPECT_LT (withMark.getPixelAt (mx, my).getBrightness(), 0.3f) << withMark.getPixelAt (mx, my).toString();

    rig.band.setKitWait (2, 0.5f, false);
    EXPECT_EQ (rig.band.statusText(), juce::String (juce::CharPointer_UTF8 ("KIT COMING \xc2\xb7 50%")));
    rig.band.setKitWait (2, 0.5f, true);
    EXPECT_EQ (rig.band.statusText(), "ROLLS WHEN IT LANDS");
}

TEST (MachineBand, HoverLinesNameWhatIsUnderThePointer)
{
    struct Case
    {
        int x, y;
        const char* expected;
    };
    const Case cases[] {
        { 150, 68, "CHOOSE GENRE & DRUMMER" }, { 244, 94, "LENGTH OF THE NEXT GENERATION" },
        { 200, 122, "LET ROLLS PICK TEMPO" },  { 149, 150, "LET ROLLS SWAP SOUNDS" },
        { 200, 150, "NEW SOUNDS FROM KITS" },  { 365, 113, "MORE OR FEWER NOTES" },
        { 70, 114, "GENERATE A NEW LOOP" },    { 10, 60, "" },
    };
    // One rig serves all cases and the newest line is compared. The last case expects an empty
    // text after the die's line, so the band has to send an empty line when the pointer leaves a
    // control, not just stay silent.
    BandRig rig;
    rig.band.mouseMove (rig.at (300, 60)); // somewhere neutral first
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        rig.band.mouseMove (rig.at (c.x, c.y));
        EXPECT_EQ (rig.hovers.isEmpty() ? juce::String() : rig.hovers[rig.hovers.size() - 1], c.expected);
    }
}

TEST (MachineBand, TakesLoadFromTheirDiscsAndTheEmptySlotStartsANewOne)
{
    BandRig rig;
    std::vector<MachineBand::TakeDisc> list { discOf (1), discOf (2) };
    rig.band.setTakes (list, 0);
    // Slots are 56 px apart: 616, 672, 728. The first holds the current take, so it adds nothing
    // to the joined calls below.
    rig.click (616, 142); // the current take: nothing
    rig.click (672, 142);
    rig.click (728, 142); // the empty slot after the last take
    EXPECT_EQ (rig.calls.joinIntoString (","), "load 1,new take");
    rig.calls.clear();
    // The menu opens on the press itself, with no release sent. The second right press hits no
    // disc and asks for nothing.
    rig.band.mouseDown (rig.at (672, 142, juce::ModifierKeys::rightButtonModifier));
    rig.band.mouseDown (rig.at (300, 60, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (rig.calls.joinIntoString (","), "menu 1");

    // Arrows step through more than four takes, wrapping around.
    for (int n = 3; n <= 5; ++n)
        list.push_back (discOf (n));
    rig.band.setTakes (list, 0);
    rig.calls.clear();
    // From take 0 of five the left arrow wraps to 4. The rig only records the request and
    // `current` stays 0, so the right arrow then asks for 1 and not for 0.
    rig.click (810, 103);
    rig.click (840, 103);
    EXPECT_EQ (rig.calls.joinIntoString (","), "load 4,load 1");
}

TEST (MachineBand, ATakePackDragNamesWhereItWouldGo)
{
    BandRig rig;
    rig.band.setTakes ({ discOf (1) }, -1);
    juce::String pack;
    int take = 0;
    // The id may itself hold a colon, so the take number is what follows the last one:
    // "my.pack:v2" and 3. An empty id or another prefix is refused.
    EXPECT_TRUE (MachineBand::parseTakePackDrag ("takepack:my.pack:v2:3", pack, take));
    EXPECT_EQ (pack, "my.pack:v2");
    EXPECT_EQ (take, 3);
    EXPECT_FALSE (MachineBand::parseTakePackDrag ("takepack::3", pack, take));
    EXPECT_FALSE (MachineBand::parseTakePackDrag ("tolva-sound:3", pack, take));

    juce::Component source;
    // The drag target gets positions in the band's own coordinates, so the editor point is shifted
    // here as `at` does for the mouse.
    const auto details = [&] (int x, int y) {
        return juce::DragAndDropTarget::SourceDetails ("takepack:p1:0", &source, { x - rig.band.getX(), y - rig.band.getY() });
    };
    EXPECT_TRUE (rig.band.isInterestedInDragSource (details (0, 0)));
    rig.band.itemDragMove (details (672, 142)); // the empty slot
    EXPECT_EQ (rig.hovers[rig.hovers.size() - 1], "KEEP IT AS A NEW TAKE");
    rig.band.itemDragMove (details (616, 142));
    EXPECT_EQ (rig.hovers[rig.hovers.size() - 1], "PUT IT IN TAKE 1");
    rig.band.itemDragMove (details (1008, 114)); // the vinyl with no current take
    EXPECT_EQ (rig.band.dropTarget, -1);
    juce::String dropped;
    rig.band.onTakePackDropped = [&] (const juce::String& id, int target, int t) {
        dropped = id + " " + juce::String (target) + " " + juce::String (t);
    };
    // The last move was over the vinyl and no move to (616, 150) came before the drop, so the band
    // works out the target again from the drop's own position.
    rig.band.itemDropped (details (616, 150));
    EXPECT_EQ (dropped, "p1 0 0");
    // After the drop the target returns to -2, which is distinct from the -1 seen over the vinyl.
    EXPECT_EQ (rig.band.dropTarget, -2);
}

TEST (MachineBand, TheSteppedClockRunsTheDieAndStops)
{
    BandRig rig;
    rig.band.rollDie (3);
    EXPECT_EQ (rig.band.previousFace, 5);
    EXPECT_TRUE (rig.band.spinTween.running);
    int steps = 0;
    // The limit of 100 keeps a clock that never stops from hanging the test.
    while (rig.band.tick (16) && steps < 100)
        ++steps;
    // The spin lasts 420 ms. 26 ticks of 16 ms make 416, so the 27th ends it at 432 and still
    // returns true, which lets the final face be painted; the 28th returns false and is not
    // counted.
    EXPECT_EQ (steps, 420 / 16 + 1);
    EXPECT_FALSE (rig.band.spinTween.running);
    EXPECT_FALSE (rig.band.tick (16));
}

TEST (MachineBand, ClickingThroughTheBandSetsTheProcessorsRollSettingsWithTheirUndoLabels)
{
    test::RollRig roll;
    RollSettingsOps ops (*roll.p);
    BandRig rig;
    // The band is told the length the processor settled on, not the one it asked for, so the next
    // arrow press starts from the real value. The tempo and sound rows follow the same round trip.
    rig.band.onBarsChanged = [&] (int b) { ops.setRollBars (b); rig.band.setBars (fieldsOf (*roll.p).rollRecipe.bars); };
    // The band's flag is the opposite of the recipe's: locked tempo means rolls do not pick it.
    rig.band.onTempoToggle = [&] (bool) { ops.toggleTempoLock(); rig.band.setTempoState (! fieldsOf (*roll.p).rollRecipe.tempoLock, false); };
    rig.band.onNewSoundsChanged = [&] (bool on) { ops.setNewSounds (on); rig.band.setNewSounds (fieldsOf (*roll.p).varySounds); };
    rig.band.onAmountChanged = [&] (int k, float v) { ops.amountChanged (k, v); };
    // The sound switch has to start from the processor's value, or the first click could ask for
    // the state it already has.
    rig.band.setNewSounds (fieldsOf (*roll.p).varySounds);
    const auto label = [&] { return fieldsOf (*roll.p).undoHistory.newest()->label; };

    rig.click (244, 94);
    EXPECT_EQ (fieldsOf (*roll.p).rollRecipe.bars, 2);
    EXPECT_EQ (label(), "GENERATE 2 BARS");
    rig.click (200, 122);
    EXPECT_FALSE (fieldsOf (*roll.p).rollRecipe.tempoLock);
    EXPECT_EQ (label(), "VARY TEMPO");
    rig.click (149, 150);
    EXPECT_EQ (fieldsOf (*roll.p).varySounds, false);
    EXPECT_EQ (label(), "KEEP SOUNDS");
    rig.click (310, 124); // FEEL
    rig.band.mouseDown (rig.at (415, 113));
    // 35 px is a quarter of the travel: 0.5 + 0.25 = 0.75, sent as 2 x 0.75 - 1 = 0.5.
    rig.band.mouseDrag (rig.at (415, 113 - 35));
    rig.band.mouseUp (rig.at (415, 78));
    EXPECT_NEAR (fieldsOf (*roll.p).rollRecipe.leanTolva, 0.5f, 1e-5f);
    const auto steps = fieldsOf (*roll.p).undoHistory.undoCount();
    // Up to 3 and back to 2 ends at the same length but leaves two undo steps: changes that cancel
    // out are not folded together.
    rig.click (244, 94);
    rig.click (149, 94);
    EXPECT_EQ (fieldsOf (*roll.p).rollRecipe.bars, 2);
    EXPECT_EQ (fieldsOf (*roll.p).undoHistory.undoCount(), steps + 2);
    EXPECT_EQ (label(), "GENERATE 2 BARS");
}
} // namespace dusker

namespace dusker
{
TEST (BandLink, ARollFromTheBandFillsTheLoopSpinsTheDieAndShowsTheTake)
{
    test::RollRig roll;
    RollSettingsOps ops (*roll.p);
    BandRig rig;
    int rolls = 0;
    // Linking fills the band from the processor at once, as the checks below find the names and
    // length before any click. The callback stands in for the editor's roll and counts how often
    // the band asks.
    linkMachineBand (rig.band, *roll.p, *roll.roller, ops, [&] { ++rolls; roll.roller->generateLoop(); });
    EXPECT_EQ (rig.band.genreName, "BOOM BAP");
    EXPECT_EQ (rig.band.drummerName, "ANY DRUMMER");
    EXPECT_EQ (rig.band.bars, 2); // a one-bar loop rolls two bars of boom bap
    EXPECT_TRUE (rig.band.empty);

    rig.click (70, 114);
    EXPECT_EQ (rolls, 1);
    EXPECT_EQ (fieldsOf (*roll.p).undoHistory.newest()->label, "GENERATE");
    EXPECT_TRUE (rig.band.spinTween.running);
    EXPECT_FALSE (rig.band.empty);
    ASSERT_EQ (rig.band.takes.size(), 1u);
    EXPECT_EQ (rig.band.current, 0);
    // The disc on the band has to be the loop the processor now plays, compared by fingerprint
    // since the band holds its own pattern pointer.
    EXPECT_EQ (rig.band.takes[0].fingerprint, takeFingerprint (fieldsOf (*roll.p).pattern));

    // A settings change marks the band until the next roll.
    rig.click (244, 94);
    EXPECT_TRUE (rig.band.settingsChanged);
    EXPECT_EQ (rig.band.bars, 3);
    rig.click (70, 114);
    EXPECT_FALSE (rig.band.settingsChanged);
    EXPECT_EQ (fieldsOf (*roll.p).pattern.bars, 3);

    // Trap from the settings: four bars and its tempo range on the tempo row once rolls pick it.
    ops.setGenre (6, 1);
    ops.toggleTempoLock();
    // The length was 3 and nothing on the band was clicked, so a settings change made elsewhere
    // reaches it through the link.
    EXPECT_EQ (rig.band.bars, 4);
    EXPECT_EQ (rig.band.genreName, "TRAP");
    EXPECT_EQ (rig.band.tempoRowText(), juce::String (juce::CharPointer_UTF8 ("136\xe2\x80\x93" "150")));
}

TEST (BandLink, ARollIsOneUndoStepEvenWhenItsSoundsCommitOnTheirOwn)
{
    test::RollRig roll;
    auto& p = *roll.p;
    for (auto& l : fieldsOf (p).pattern.lanes)
        l.ns = false;
    // A hit of its own makes the starting loop recognisable, and pushing an undo step right after
    // gives `undo` a state to come back to.
    fieldsOf (p).pattern.lanes[0].steps[0].push_back ({});
    p.pushUndoStep();
    const auto before = rollFingerprint (fieldsOf (p).pattern);
    const auto steps = fieldsOf (p).undoHistory.undoCount();
    roll.roller->generateLoop();
    EXPECT_EQ (fieldsOf (p).undoHistory.newest()->label, "GENERATE");
    EXPECT_LE (fieldsOf (p).undoHistory.undoCount(), steps + 2);
    // Without this check a roll that changed nothing would also pass the comparison after the
    // undo.
    EXPECT_NE (rollFingerprint (fieldsOf (p).pattern), before);
    // A single undo has to bring back the whole loop, pattern and sounds together, however the
    // roll's parts were committed.
    p.undo();
    EXPECT_EQ (rollFingerprint (fieldsOf (p).pattern), before);
    EXPECT_FALSE (fieldsOf (p).undoHistory.merge);
}
} // namespace dusker

namespace dusker
{
TEST (BandLink, TheChipsOpenThePickerAndTheShelfAndTheirChoicesReachTheSettings)
{
    test::RollRig roll (1, 2);
    RollSettingsOps ops (*roll.p);
    ops.hooks.caption = [&roll] (const juce::String& t) { roll.captions.add (t); };
    BandRig rig;
    GenrePicker picker;
    RollWithShelf shelf;
    // Both choosers are added hidden, so finding them visible later proves that the click on the
    // band opened them.
    rig.page.addChildComponent (picker);
    rig.page.addChildComponent (shelf);
    linkMachineBand (rig.band, *roll.p, *roll.roller, ops, [&] { roll.roller->generateLoop(); });
    linkRollChoosers (rig.band, picker, shelf, *roll.p, ops);

    // Genre chip, then JAZZ in the picker.
    const auto chip = rig.band.genreChipBounds() + rig.band.getPosition();
    // The chip's bounds are the band's own; the band's position was added to them because `click`
    // expects editor coordinates.
    rig.click (chip.getX() + 10, chip.getCentreY());
    ASSERT_TRUE (picker.isVisible());
    const auto jazz = picker.panelCorner() + juce::Point<int> (88, 62 + 32);
    picker.mouseDown (test::mouseAt (picker, jazz.x, jazz.y));
    EXPECT_EQ (fieldsOf (*roll.p).rollRecipe.family, 4);
    EXPECT_EQ (fieldsOf (*roll.p).undoHistory.newest()->label, juce::String (juce::CharPointer_UTF8 ("JAZZ \xc2\xb7 ANY")));
    EXPECT_EQ (roll.caption(), juce::String (juce::CharPointer_UTF8 ("JAZZ \xc2\xb7 ANY \xe2\x80\x94 THE NEXT ROLL")));
    EXPECT_EQ (rig.band.genreName, "JAZZ");
    EXPECT_TRUE (rig.band.settingsChanged);

    // The house switch asks; the settings answer and the picker shows it.
    ops.setGenre (7, -1);
    picker.showFor ({ 137, 99, 10, 10 }, 7, -1);
    // The switch lies in the second column, hence the column width added to the panel's corner.
    picker.mouseDown (test::mouseAt (picker, picker.panelCorner().x + GenrePicker::columnWidth() + 145, picker.panelCorner().y + 25));
    EXPECT_FALSE (fieldsOf (*roll.p).rollRecipe.autoDucking);
    EXPECT_FALSE (picker.autoDucking);
    EXPECT_EQ (fieldsOf (*roll.p).undoHistory.newest()->label, "AUTO DUCKING OFF");

    // The roll-with chips open the shelf; a kit chosen there shows on the band.
    rig.band.setNewSounds (true);
    rig.click (200, 150);
    ASSERT_TRUE (shelf.isVisible());
    EXPECT_EQ (shelf.getSlab().getY(), 160 + 14);
    EXPECT_TRUE (shelf.kits.empty()); // no kit of the library is tagged for house
    ops.toggleRollWith ("test.extra1:k1");
    ASSERT_EQ (shelf.kits.size(), 1u); // the chosen kit joins the shelf, first
    EXPECT_EQ (shelf.kits[0].id, "test.extra1:k1");
    ASSERT_EQ (rig.band.rollWith.size(), 1u);
    EXPECT_EQ (rig.band.rollWith[0].id, "test.extra1:k1");
    EXPECT_EQ (shelf.chosen, (juce::StringArray { "test.extra1:k1" }));
    // Tile 0 stands for any kit. Pressing it clears the whole choice and does not add a kit.
    const auto any = shelf.tileBounds (0).getCentre();
    shelf.panelMouseDown (test::mouseAt (shelf, any.x, any.y));
    EXPECT_TRUE (rig.band.rollWith.empty());
    EXPECT_EQ (fieldsOf (*roll.p).undoHistory.newest()->label, "ROLL WITH ANY KIT");
}
} // namespace dusker

namespace dusker
{
TEST (MachineBand, TheTakeRowActsOnlyWhereItCan)
{
    struct Case
    {
        const char* name;
        int takes;
        int current;
        bool empty;
        int x, y;
        const char* call;
        const char* hover;
    };
    const Case cases[] {
        { "four takes: no empty slot", 4, 0, false, 840, 170, "", "" }, // under the remix control
        { "five takes: the page of the current take", 5, 4, false, 616, 142, "", "CURRENT TAKE" },
        { "no current take: arrows from take 0", 5, -1, false, 840, 103, "load 1", "NEXT GROOVE" },
        { "empty: the chip does nothing", 0, -1, true, 650, 69, "", "" },
        { "empty: the send button does nothing", 0, -1, true, 849, 69, "", "" },
        { "empty: the versions do nothing", 0, -1, true, 682, 102, "", "" },
        { "empty: the empty slot starts a take", 0, -1, true, 616, 142, "new take", "NEW TAKE" },
        { "a version", 2, 0, false, 718, 102, "version 1", "LOAD VERSION B" },
        { "another take's disc", 2, 0, false, 672, 142, "load 1", "LOAD TAKE / RIGHT-CLICK: EDIT" },
        { "the takes button", 0, -1, true, 770, 69, "takes", "YOUR TAKES AND TAKE PACKS" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BandRig rig;
        // The handlers are set even for the cases that expect silence, so an unwanted request
        // would show in `calls` and fail the comparison.
        rig.band.onLoadVersion = [&rig] (int v) { rig.calls.add ("version " + juce::String (v)); };
        rig.band.onShowTakes = [&rig] { rig.calls.add ("takes"); };
        rig.band.onSendTakes = [&rig] (juce::Rectangle<int>) { rig.calls.add ("send"); };
        rig.band.onRenameTake = [&rig] (juce::Rectangle<int>) { rig.calls.add ("rename"); };
        std::vector<MachineBand::TakeDisc> list;
        for (int n = 1; n <= c.takes; ++n)
            list.push_back (discOf (n));
        rig.band.setEmpty (c.empty);
        rig.band.setTakes (list, c.current);
        rig.band.mouseMove (rig.at (300, 60));
        rig.band.mouseMove (rig.at (c.x, c.y));
        EXPECT_EQ (rig.hovers.isEmpty() ? juce::String() : rig.hovers[rig.hovers.size() - 1], c.hover);
        rig.click (c.x, c.y);
        EXPECT_EQ (rig.calls.joinIntoString (","), c.call);
        if (c.takes == 5)
        {
            // Pages hold four takes. Current take 4 is on page 1 in its first slot, which is why x
            // 616 is the current take there; no current take counts as take 0 and gives page 0.
            EXPECT_EQ (rig.band.page, std::max (c.current, 0) / 4);
        }
        if (c.takes == 4)
        {
            // Four takes fill the whole page, so there is no slot left to start a new one from.
            EXPECT_TRUE (rig.band.addTakeRect().isEmpty());
        }
    }
}
} // namespace dusker

namespace dusker
{
TEST (MachineBand, ReorderDragsMakeRoomWithHysteresisAndAskForTheMove)
{
    BandRig rig;
    std::vector<std::pair<int, int>> moves;
    rig.band.onReorderTakes = [&] (int from, int to) { moves.push_back ({ from, to }); };
    std::vector<MachineBand::TakeDisc> list;
    for (int n = 1; n <= 4; ++n)
        list.push_back (discOf (n));
    rig.band.setTakes (list, 0);
    rig.band.setReordering (true);

    // These calls take editor points directly, the same 616 and 672 as the clicks, without the
    // shift that mouse events need.
    rig.band.pressTake (0, { 616, 142 });
    // 3 px of travel is still a click and not a drag, so a shaky press does not pick the disc up.
    EXPECT_FALSE (rig.band.dragTake ({ 619, 142 })); // within the dead zone
    EXPECT_TRUE (rig.band.dragTake ({ 672, 142 }));
    EXPECT_EQ (rig.band.dropIndex, 1);
    // The midpoint between slots 1 and 2 is x 700: 3 px past it keeps the target, 7 px moves it.
    rig.band.dragTake ({ 703, 142 });
    EXPECT_EQ (rig.band.dropIndex, 1);
    rig.band.dragTake ({ 707, 142 });
    EXPECT_EQ (rig.band.dropIndex, 2);
    // The dragged take leaves slot 0 for slot 2, so takes 1 and 2 each slide one slot left, 56 px,
    // while take 3 beyond the target stays.
    EXPECT_FLOAT_EQ (rig.band.glides[1].targetX, -56.0f); // take 1 makes room
    EXPECT_FLOAT_EQ (rig.band.glides[2].targetX, -56.0f);
    EXPECT_FLOAT_EQ (rig.band.glides[3].targetX, 0.0f);

    // A tick of 100 ms advances a glide by 34 ms only.
    rig.band.tick (100);
    // The step is capped so that a late frame does not make the discs jump.
    EXPECT_FLOAT_EQ (rig.band.glides[1].elapsed, 34.0f);

    EXPECT_TRUE (rig.band.releaseTake ({ 728, 142 }));
    ASSERT_EQ (moves.size(), 1u);
    // The move is given as from and to indices. The band only asks for it: its list keeps the old
    // order until `setTakes` brings a new one, so take 1 is still at x 672 below.
    EXPECT_EQ (moves[0], std::make_pair (0, 2));

    // Out of the zone: no target, no move.
    rig.band.pressTake (1, { 672, 142 });
    rig.band.dragTake ({ 672, 150 });
    rig.band.dragTake ({ 672, 90 });
    // -1 means no slot, so the release reports no move and the discs stay in their order.
    EXPECT_EQ (rig.band.dropIndex, -1);
    EXPECT_FALSE (rig.band.releaseTake ({ 672, 90 }));
    EXPECT_EQ (moves.size(), 1u);

    // A press whose take was replaced meanwhile is dropped.
    rig.band.pressTake (2, { 728, 142 });
    list[2].number = 99;
    rig.band.setTakes (list, 0);
    // The press is tied to the take and not just to its slot. With number 99 now in that place,
    // going on would drag a take the user never touched.
    EXPECT_FALSE (rig.band.dragTake ({ 800, 142 }));
    EXPECT_EQ (rig.band.pressIndex, -1);
}

TEST (MachineBand, ANewListCrossFadesChangedSlotsAndKeepsAGlidingDiscInPlace)
{
    BandRig rig;
    std::vector<MachineBand::TakeDisc> list { discOf (1), discOf (2), discOf (3) };
    rig.band.setTakes (list, 0);
    // 20 ticks of 16 ms are 320 ms, enough for the first fades to finish, so the later 0 can only
    // come from the new list.
    for (int i = 0; i < 20; ++i)
        rig.band.tick (16);
    EXPECT_FLOAT_EQ (rig.band.slotFade[2], 1.0f);
    std::vector<MachineBand::TakeDisc> changed { discOf (1), discOf (2), discOf (7) };
    rig.band.setTakes (changed, 0);
    // Only the slot whose take changed starts over, and the old disc is kept in `previous` to fade
    // out under the new one.
    EXPECT_FLOAT_EQ (rig.band.slotFade[2], 0.0f);
    EXPECT_EQ (rig.band.previous[2].number, 3);
    rig.band.tick (90);
    // 90 ms is half of the fade. The whole tick counts here, unlike the glides, which take at most
    // 34 ms of it.
    EXPECT_NEAR (rig.band.slotFade[2], 0.5f, 1e-6f);

    // While a glide runs, take 1 moving to slot 0 keeps its place on screen and glides on.
    rig.band.glides[1] = { 10.0f, 0.0f, 0.0f, 0.0f, 20.0f, 0.0f, 50.0f };
    const auto before = rig.band.takeDiscPosition (1);
    rig.band.setTakes ({ discOf (2), discOf (1), discOf (7) }, 0);
    // The take's home slot moved 56 px to the left, so its glide offset has to take up the
    // difference, or the disc would jump on screen when the list arrives.
    EXPECT_FLOAT_EQ (rig.band.takeDiscPosition (0).x, before.x);
}
} // namespace dusker

namespace dusker
{
TEST (MachineBand, DiscPicturesAreKeptByFingerprintAndTheCacheStaysSmall)
{
    MachineBand band;
    auto disc = discOf (1);
    disc.fingerprint = 7;
    const auto first = band.discPicture (disc);
    EXPECT_EQ (first.getWidth(), 144);
    // Comparing two `juce::Image` objects asks whether they share the same pixel data, not whether
    // they look alike, so a redrawn but identical picture would fail.
    EXPECT_EQ (band.discPicture (disc), first); // the same picture, not drawn again
    for (std::uint64_t f = 100; f < 140; ++f)
    {
        disc.fingerprint = f;
        band.discPicture (disc);
        // 41 different fingerprints pass through, and the limit is checked after each one: old
        // pictures have to go as new ones come, not in a later clean-up.
        EXPECT_LE (band.discCacheSize(), 33u);
    }
}
} // namespace dusker
