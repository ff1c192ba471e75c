// The generator band driven by synthetic mouse events at editor coordinates, a stepped clock
// and painted pixels; and a click-through from the band to the processor's roll settings.
#include "RollFixture.h"
#include "../UiTestSupport.h"
#include "ui/generator/MachineBand.h"
#include "ui/generator/RollSettingsOps.h"

namespace dusker
{
namespace
{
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
        return test::mouseAt (band, x - band.getX(), y - band.getY(), mods, clicks);
    }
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
    const Case cases[] { { 1, 149, "" }, { 1, 244, "bars 2" }, { 4, 244, "" }, { 4, 149, "bars 3" }, { 2, 196, "" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.bars) + " at " + juce::String (c.x));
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
    rig.band.amounts[0] = 0.0f;
    rig.band.mouseDown (rig.at (365, 113));
    rig.band.mouseDrag (rig.at (365, 113 - 140));
    ASSERT_FALSE (rig.amounts.empty());
    EXPECT_EQ (rig.amounts.back().first, 0);
    EXPECT_FLOAT_EQ (rig.amounts.back().second, 1.0f);
    const auto sent = rig.amounts.size();
    rig.band.mouseDrag (rig.at (365, 113 - 150)); // already at the top: nothing sent
    EXPECT_EQ (rig.amounts.size(), sent);
    rig.band.mouseUp (rig.at (365, 0));
    EXPECT_EQ (rig.band.dragKnob, -1);

    rig.click (310, 124); // the FEEL tab
    ASSERT_TRUE (rig.band.feelPage);
    rig.band.amounts[4] = 0.4f;
    rig.band.mouseDown (rig.at (365, 113));
    rig.band.mouseDrag (rig.at (365, 113 - 12)); // 0.4857: within 0.02 of the centre
    EXPECT_FLOAT_EQ (rig.band.amounts[4], 0.5f);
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
    rig.band.setTempoState (false, true);
    rig.click (200, 122);
    EXPECT_TRUE (rig.calls.isEmpty());
    EXPECT_EQ (rig.band.tempoRowText(), "DAW TEMPO");
    rig.band.setTempoState (true, false);
    rig.band.tempoRangeText = "80-100";
    EXPECT_EQ (rig.band.tempoRowText(), "80-100");
    rig.band.tempoRangeText = "";
    EXPECT_EQ (rig.band.tempoRowText(), "VARIES");
    rig.band.setTempoState (false, false);
    EXPECT_EQ (rig.band.tempoRowText(), "92 BPM");
    rig.click (200, 122);
    EXPECT_EQ (rig.calls.joinIntoString (","), "tempo");

    // The chip area while sounds are kept: new sounds on first, then the shelf.
    rig.calls.clear();
    rig.click (200, 150);
    ASSERT_EQ (rig.calls.size(), 2);
    EXPECT_EQ (rig.calls[0], "sounds on");
    EXPECT_TRUE (rig.calls[1].startsWith ("shelf 169 140"));
}

TEST (MachineBand, ARollPressThatLeavesTheButtonDoesNotRoll)
{
    BandRig rig;
    rig.band.mouseDown (rig.at (70, 114));
    EXPECT_TRUE (rig.band.rollPressed);
    rig.band.mouseDrag (rig.at (200, 114));
    rig.band.mouseDrag (rig.at (70, 114));
    rig.band.mouseUp (rig.at (70, 114));
    EXPECT_TRUE (rig.calls.isEmpty());
    rig.click (70, 114);
    EXPECT_EQ (rig.calls.joinIntoString (","), "roll");
}

TEST (MachineBand, WithoutAKitTheDieShowsTheDownloadAndNoSettingsMark)
{
    BandRig rig;
    rig.band.setSettingsChanged (true);
    rig.band.setKitWait (1, 0.0f, false);
    EXPECT_EQ (rig.band.statusText(), "GET A KIT FIRST");
    const auto noKit = test::snapshot (rig.band);
    rig.band.setKitWait (0, 0.0f, false);
    rig.band.tick (300); // the mark grows in with its tween
    const auto withMark = test::snapshot (rig.band);
    // The mark sits at the face's upper right; with no kit that spot keeps the button's colour.
    const int mx = 70 + (int) (std::sin (juce::degreesToRadians (42.0f)) * 0.9f * 46.0f);
    const int my = 114 - (int) (std::cos (juce::degreesToRadians (42.0f)) * 0.9f * 46.0f) - 44;
    EXPECT_TRUE (test::near (noKit.getPixelAt (mx, my), juce::Colour (0xffe04a30), 12)) << noKit.getPixelAt (mx, my).toString();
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
    rig.click (616, 142); // the current take: nothing
    rig.click (672, 142);
    rig.click (728, 142); // the empty slot after the last take
    EXPECT_EQ (rig.calls.joinIntoString (","), "load 1,new take");
    rig.calls.clear();
    rig.band.mouseDown (rig.at (672, 142, juce::ModifierKeys::rightButtonModifier));
    rig.band.mouseDown (rig.at (300, 60, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (rig.calls.joinIntoString (","), "menu 1");

    // Arrows step through more than four takes, wrapping around.
    for (int n = 3; n <= 5; ++n)
        list.push_back (discOf (n));
    rig.band.setTakes (list, 0);
    rig.calls.clear();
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
    EXPECT_TRUE (MachineBand::parseTakePackDrag ("takepack:my.pack:v2:3", pack, take));
    EXPECT_EQ (pack, "my.pack:v2");
    EXPECT_EQ (take, 3);
    EXPECT_FALSE (MachineBand::parseTakePackDrag ("takepack::3", pack, take));
    EXPECT_FALSE (MachineBand::parseTakePackDrag ("tolva-sound:3", pack, take));

    juce::Component source;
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
    rig.band.itemDropped (details (616, 150));
    EXPECT_EQ (dropped, "p1 0 0");
    EXPECT_EQ (rig.band.dropTarget, -2);
}

TEST (MachineBand, TheSteppedClockRunsTheDieAndStops)
{
    BandRig rig;
    rig.band.rollDie (3);
    EXPECT_EQ (rig.band.previousFace, 5);
    EXPECT_TRUE (rig.band.spinTween.running);
    int steps = 0;
    while (rig.band.tick (16) && steps < 100)
        ++steps;
    EXPECT_EQ (steps, 420 / 16 + 1);
    EXPECT_FALSE (rig.band.spinTween.running);
    EXPECT_FALSE (rig.band.tick (16));
}

TEST (MachineBand, ClickingThroughTheBandSetsTheProcessorsRollSettingsWithTheirUndoLabels)
{
    test::RollRig roll;
    RollSettingsOps ops (*roll.p);
    BandRig rig;
    rig.band.onBarsChanged = [&] (int b) { ops.setRollBars (b); rig.band.setBars (roll.p->rollRecipe.bars); };
    rig.band.onTempoToggle = [&] (bool) { ops.toggleTempoLock(); rig.band.setTempoState (! roll.p->rollRecipe.tempoLock, false); };
    rig.band.onNewSoundsChanged = [&] (bool on) { ops.setNewSounds (on); rig.band.setNewSounds (roll.p->varySounds); };
    rig.band.onAmountChanged = [&] (int k, float v) { ops.amountChanged (k, v); };
    rig.band.setNewSounds (roll.p->varySounds);
    const auto label = [&] { return roll.p->undoHistory.newest()->label; };

    rig.click (244, 94);
    EXPECT_EQ (roll.p->rollRecipe.bars, 2);
    EXPECT_EQ (label(), "GENERATE 2 BARS");
    rig.click (200, 122);
    EXPECT_FALSE (roll.p->rollRecipe.tempoLock);
    EXPECT_EQ (label(), "VARY TEMPO");
    rig.click (149, 150);
    EXPECT_EQ (roll.p->varySounds, false);
    EXPECT_EQ (label(), "KEEP SOUNDS");
    rig.click (310, 124); // FEEL
    rig.band.mouseDown (rig.at (415, 113));
    rig.band.mouseDrag (rig.at (415, 113 - 35));
    rig.band.mouseUp (rig.at (415, 78));
    EXPECT_NEAR (roll.p->rollRecipe.leanTolva, 0.5f, 1e-5f);
    const auto steps = roll.p->undoHistory.undoCount();
    rig.click (244, 94);
    rig.click (149, 94);
    EXPECT_EQ (roll.p->rollRecipe.bars, 2);
    EXPECT_EQ (roll.p->undoHistory.undoCount(), steps + 2);
    EXPECT_EQ (label(), "GENERATE 2 BARS");
}
} // namespace dusker
