// The band's chop panel on its own: chop ends from short lists, the footer's rows and texts,
// tabs and edges found from the pointer, the zone test, and the gestures that ask for chops to
// be heard, moved, made, removed, kept or dragged out, driven by synthetic mouse events.
#include <gtest/gtest.h>
#include "../PaintedText.h"
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"

using namespace dusker;

namespace
{
// A decaying sine struck again every 12000 samples, so the default take has four hits. That take
// lasts exactly one second, which lets a fraction of it be read as milliseconds: 0.3 is 300 ms.
std::shared_ptr<SampleData> take (int samples = 48000)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize (1, samples);
    s->sampleRate = 48000.0;
    for (int i = 0; i < samples; ++i)
        s->buffer.setSample (0, i, 0.5f * std::sin (0.01f * (float) i) * std::exp (-0.0004f * (float) (i % 12000)));
    return s;
}

// Builds a panel state in the chopping stage. Positions are fractions of the take from 0 to 1. The
// ends and kept lists may be shorter than the starts, and the panel fills in the rest. Two calls
// make two separate sample objects, but both carry take id 1, so the panel treats them as the same
// take.
ChopPanel::State chopping (std::vector<float> starts, std::vector<float> ends = {}, std::vector<bool> kept = {})
{
    ChopPanel::State s;
    s.shown = true;
    s.stage = 3;
    s.take = take();
    s.takeId = 1;
    s.chopStarts = std::move (starts);
    s.chopEnds = std::move (ends);
    s.chopKept = std::move (kept);
    return s;
}

// Mouse events in the editor's design space, delivered to the seated panel.
struct Pointer
{
    // A reference, so the panel has to outlive the pointer.
    ChopPanel& panel;
    juce::MouseEvent at (juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // Points come in the same space as the panel's own bounds queries, such as chopBodyBounds.
        // Taking the seat's offset away gives the panel's local coordinates, which a mouse event
        // carries.
        return test::mouseAt (panel, p - juce::Point<float> (ChopPanel::seatX, ChopPanel::seatY), mods);
    }
    void press (juce::Point<float> p, bool right = false)
    {
        panel.mouseDown (at (p, right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier));
    }
    void drag (juce::Point<float> p) { panel.mouseDrag (at (p)); }
    // No button is held any more when the release is delivered, so the modifiers are empty.
    void release (juce::Point<float> p) { panel.mouseUp (at (p, {})); }
    void click (juce::Point<float> p, bool right = false)
    {
        press (p, right);
        release (p);
    }
};

// Writes each request the panel makes as a few words, in the order of arrival. Comparing the
// joined log checks the order and also that nothing else was asked for.
struct Requests
{
    std::vector<juce::String> log;
    // The callbacks keep a pointer to this object, so it must not be moved or copied once
    // attached.
    void attach (ChopPanel& p)
    {
        p.onRecordTake = [this] { log.push_back ("record"); };
        p.onStopTake = [this] { log.push_back ("stop"); };
        p.onFindChops = [this] { log.push_back ("find"); };
        p.onClearChops = [this] { log.push_back ("clear"); };
        p.onSplitChops = [this] { log.push_back ("split"); };
        p.onSortChops = [this] { log.push_back ("sort"); };
        p.onUseChop = [this] (int c) { log.push_back ("use " + juce::String (c)); };
        p.onHearChop = [this] (int c) { log.push_back ("hear " + juce::String (c)); };
        p.onToggleChop = [this] (int c) { log.push_back ("toggle " + juce::String (c)); };
        p.onRemoveChop = [this] (int c) { log.push_back ("remove " + juce::String (c)); };
        p.onDragChopOut = [this] (int c) { log.push_back ("out " + juce::String (c)); };
        // Three decimals hide float rounding from pixel positions, so a drag to 0.75 reads
        // "0.750".
        p.onChopEdgeChange = [this] (int c, bool end, float at)
        { log.push_back ("edge " + juce::String (c) + (end ? " end " : " start ") + juce::String (at, 3)); };
        p.onMakeChop = [this] (float a, float b)
        {
            log.push_back ("make " + juce::String (a, 3) + " " + juce::String (b, 3));
            // Stands for the index of the new chop. The value 7 is far from the chops in the
            // tests, so a later "hear 7" can only come from this return value.
            return 7;
        };
    }
    juce::String all() const
    {
        juce::StringArray a;
        for (const auto& l : log)
            a.add (l);
        return a.joinIntoString (", ");
    }
};

// The members' order matters. The JUCE initialiser comes first, so that it is made before the
// panel and destroyed after it, and the pointer binds to a panel that already exists.
struct Panel : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI gui;
    ChopPanel panel;
    Pointer pointer { panel };
    Requests requests;
    Panel() { requests.attach (panel); }
};
} // namespace

TEST_F (Panel, ShortListsReadWithTheirDefaults)
{
    // Three starts, but one end and one kept flag. A missing end is the next chop's start, here
    // 0.7 for chop 1, and the last chop runs to the take's end at 1. A missing flag means kept, so
    // two of the three count towards the split.
    panel.setState (chopping ({ 0.1f, 0.4f, 0.7f }, { 0.3f }, { false }));
    EXPECT_FLOAT_EQ (panel.chopEnd (0), 0.3f);
    EXPECT_FLOAT_EQ (panel.chopEnd (1), 0.7f);
    EXPECT_FLOAT_EQ (panel.chopEnd (2), 1.0f);
    EXPECT_FALSE (panel.isChopKept (0));
    EXPECT_TRUE (panel.isChopKept (1));
    EXPECT_TRUE (panel.isChopKept (2));
    EXPECT_EQ (panel.getWidth(), 598) << "the chopping stage is wide";
    EXPECT_EQ (panel.chopFooter().rightText, "SPLIT INTO 2 SOUNDS");
}

TEST_F (Panel, TheFooterSaysWhatTheSoundBecomes)
{
    struct Case
    {
        const char* name;
        std::vector<bool> kept;
        bool sorting;
        juce::StringArray columns;
        int focus;
        const char *left, *middle, *right;
        bool button;
    };
    // Chops count from 0 in the code and from 1 in the texts, so focus 1 gives "USE CHOP 2". With
    // a single chop kept the right key uses it instead of splitting, and the middle key appears
    // when a different chop has the focus. When sorting, one named column is enough to turn the
    // hint into a key.
    const Case cases[] = {
        { "three kept", {}, false, {}, -1, "KEEP WHOLE", "", "SPLIT INTO 3 SOUNDS", true },
        { "one kept and focused", { false, true, false }, false, {}, 1, "KEEP WHOLE", "", "USE CHOP 2", true },
        { "one kept, another focused", { false, true, false }, false, {}, 2, "KEEP WHOLE", "USE CHOP 3", "USE CHOP 2", true },
        { "none kept", { false, false, false }, false, {}, -1, "KEEP WHOLE", "", "NO CHOPS KEPT", false },
        { "sorting, nothing sortable", {}, true, {}, -1, "CLEAR CHOPS", "", "DRAG CHOPS TO A COLUMN", false },
        { "sorting, a column found", {}, true, { "", "SNARES", "" }, 0, "CLEAR CHOPS", "", "SORT INTO COLUMNS", true },
    };
    int takeId = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto s = chopping ({ 0.1f, 0.4f, 0.7f }, {}, c.kept);
        s.sorting = c.sorting;
        s.chopColumns = c.columns;
        s.takeId = ++takeId; // a take of its own, so no focus is left from the last case
        panel.setState (std::move (s));
        // Focus is not part of the state, so it has to be set with a click as a user would do it.
        if (c.focus >= 0)
            pointer.click (panel.chopBodyBounds (c.focus).getCentre());
        const auto f = panel.chopFooter();
        EXPECT_EQ (f.leftText, c.left);
        EXPECT_EQ (f.middleText, c.middle);
        EXPECT_EQ (f.rightText, c.right);
        EXPECT_EQ (f.rightIsButton, c.button);
        // Here 578 is the footer's width, so the end lies at 1052. In the next check 578 is the y
        // position; the two numbers just happen to be equal.
        EXPECT_EQ (f.right.getRight(), 474 + 578) << "the right key ends at the footer's end";
        EXPECT_EQ (f.left.getPosition(), juce::Point<int> (474, 578));
        // The middle key has a place worth checking only when it has a text. It then sits 6 px to
        // the left of the right key.
        if (f.middleText.isNotEmpty())
            EXPECT_EQ (f.middle.getRight(), f.right.getX() - 6);
    }
}

TEST_F (Panel, PressingTheFooterAsksForWhatItSays)
{
    struct Case
    {
        const char* name;
        std::vector<bool> kept;
        bool sorting;
        const char* expected;
    };
    // The request carries the index from 0, so the third chop gives "use 2" though the key calls
    // it chop 3. With none kept the text is still drawn at the right, but a click on it must ask
    // for nothing.
    const Case cases[] = {
        { "split", {}, false, "split" },
        { "use the only kept chop", { false, false, true }, false, "use 2" },
        { "none kept: not a key", { false, false, false }, false, "" },
        { "sort", {}, true, "sort" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto s = chopping ({ 0.1f, 0.4f, 0.7f }, {}, c.kept);
        s.sorting = c.sorting;
        s.chopColumns = { "KICKS", "SNARES", "HATS" };
        panel.setState (std::move (s));
        // Clears what the last case left, because the log belongs to the fixture and not to the
        // loop.
        requests.log.clear();
        pointer.click (panel.chopFooter().right.toFloat().getCentre());
        EXPECT_EQ (requests.all(), c.expected);
    }
    // The panel still holds the last case, which was sorting, so the left key is the one that
    // reads "CLEAR CHOPS".
    requests.log.clear();
    pointer.click (panel.chopFooter().left.toFloat().getCentre());
    EXPECT_EQ (requests.all(), "clear");
}

TEST_F (Panel, TabsKeepInsideTheAreaAndWidenForTwoDigits)
{
    std::vector<float> starts;
    // The first nine chops start at 0 to 0.4. The tenth and eleventh both start at 1, where a tab
    // has no room to its right.
    for (int i = 0; i < 10; ++i)
        starts.push_back (0.05f * (float) i);
    starts.back() = 1.0f; // the tenth chop starts at the area's right edge
    starts.push_back (1.0f);
    panel.setState (chopping (starts));
    // Index 8 is the tab numbered 9, the last with one digit. Index 9 is numbered 10 and is 4 px
    // wider.
    EXPECT_FLOAT_EQ (panel.chopTabBounds (8).getWidth(), 15.0f);
    const auto tenth = panel.chopTabBounds (9);
    EXPECT_FLOAT_EQ (tenth.getWidth(), 19.0f);
    // A tab at the very edge is pushed back so that it ends at least 3 px inside the area. The
    // first tab, of a chop that starts at 0, is held in at the left in the same way.
    EXPECT_LE (tenth.getRight(), panel.chopArea().getRight() - 3.0f);
    EXPECT_GE (panel.chopTabBounds (0).getX(), 467.0f);
}

TEST_F (Panel, TheNearestEdgeIsFoundAndTheFocusedOneReachesFarther)
{
    // Chop 0 ends at 0.5; chop 1 starts 4 px later.
    const float span = 1052.0f - 474.0f;
    // Four pixels as a fraction of the 578 px wave, about 0.0069, which puts two edges of
    // different chops within reach of one pointer position.
    const float gap = 4.0f / span;
    panel.setState (chopping ({ 0.2f, 0.5f + gap }, { 0.5f }));
    const float xEnd = panel.chopX (0.5f), xStart = panel.chopX (0.5f + gap), y = panel.waveCentre();
    // Edges are numbered two to a chop: twice the chop's index for its start and one more for its
    // end. So 1 is the end of chop 0 and 2 the start of chop 1. One pixel past the end, the other
    // edge is 3 px away and loses.
    EXPECT_EQ (panel.chopEdgeAt ({ xEnd + 1.0f, y }), 1) << "chop 0's end is nearer";
    EXPECT_EQ (panel.chopEdgeAt ({ xStart - 1.0f, y }), 2) << "chop 1's start is nearer";
    EXPECT_EQ (panel.chopEdgeAt ({ panel.chopX (0.2f) - 6.0f, y }), -1) << "6 px is beyond reach";
    // The reach lies between 4.9 and 6 px, and the start of chop 0 is edge 0, so -1 has to mean no
    // edge.
    EXPECT_EQ (panel.chopEdgeAt ({ panel.chopX (0.2f) - 4.9f, y }), 0);

    pointer.click (panel.chopBodyBounds (0).getCentre()); // focus chop 0
    EXPECT_EQ (panel.focused(), 0);
    // The same point gave edge 2 before the click. It is 1 px from chop 1's start and 3 px from
    // chop 0's end, and the focus now outweighs those 2 px.
    EXPECT_EQ (panel.chopEdgeAt ({ xStart - 1.0f, y }), 1) << "the focused chop's edge wins from 2 px farther";
}

TEST_F (Panel, TheZoneTestFollowsTheStage)
{
    struct Case
    {
        const char* name;
        int stage;
        bool canFind, phone;
        juce::Point<float> at;
        int zone;
    };
    ChopPanel probe;
    // The same spot answers differently by stage, so the stage and the offers in the state decide
    // before the position does. While a recording runs, in stage 2, a point that is on no key
    // still stops it.
    const Case cases[] = {
        { "record button", 1, false, false, { 464.0f + 144.0f, 538.0f }, ChopPanel::recordZone },
        { "record button grown by 6", 1, false, false, { 464.0f + 144.0f - 24.0f, 538.0f }, ChopPanel::recordZone },
        { "no record button on the phone", 1, false, true, { 464.0f + 144.0f, 538.0f }, 0 },
        { "mic button", 1, false, false, { 480.0f, 585.0f }, ChopPanel::micZone },
        { "anywhere stops a recording", 2, false, false, { 500.0f, 520.0f }, ChopPanel::stopZone },
        { "find chops", 0, true, false, { 480.0f, 575.0f }, ChopPanel::findZone },
        { "no find key unless offered", 0, false, false, { 480.0f, 575.0f }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ChopPanel::State s;
        s.shown = true;
        s.stage = c.stage;
        s.canFindChops = c.canFind;
        s.phoneSource = c.phone;
        probe.setState (std::move (s));
        const auto hit = probe.chopZoneAt (c.at);
        // A miss comes back empty and is counted as 0 here, so a case can expect "nothing" with a
        // plain number.
        EXPECT_EQ (hit ? hit->zone : 0, c.zone);
    }

    panel.setState (chopping ({ 0.1f, 0.4f, 0.7f }));
    const auto zoneAt = [this] (juce::Point<float> p) { const auto h = panel.chopZoneAt (p); return h ? h->zone : 0; };
    EXPECT_EQ (zoneAt (panel.chopTabBounds (1).getCentre()), ChopPanel::chopTab);
    EXPECT_EQ (zoneAt (panel.chopBodyBounds (1).getCentre()), ChopPanel::chopBody);
    // Chop 1 starts at 0.4 and chop 0, with no end given, stops there too. The edge wins over both
    // bodies.
    EXPECT_EQ (zoneAt ({ panel.chopX (0.4f), panel.waveCentre() }), ChopPanel::chopEdge);
    // The first chop starts at 0.1, so 0.05 lies on the wave but in no chop.
    EXPECT_EQ (zoneAt ({ panel.chopX (0.05f), panel.waveCentre() }), ChopPanel::emptyWave);
    EXPECT_EQ (zoneAt (panel.chopViewHandle (false).getCentre()), ChopPanel::zoomStartHandle);
    EXPECT_EQ (zoneAt (panel.chopViewHandle (true).getCentre()), ChopPanel::zoomEndHandle);
    // Between the two handles just tested, the strip itself answers.
    EXPECT_EQ (zoneAt ({ 760.0f, 566.0f }), ChopPanel::zoomStrip);
    EXPECT_EQ (zoneAt ({ 760.0f, 590.0f }), 0) << "below the chop area and between the keys";
    ChopPanel::State hidden;
    panel.setState (std::move (hidden));
    EXPECT_EQ (zoneAt (panel.chopTabBounds (1).getCentre()), 0) << "nothing while the panel is not shown";
}

TEST_F (Panel, AChopIsHeardFocusedAndDraggedOutBeyondSixPixels)
{
    panel.setState (chopping ({ 0.1f, 0.4f, 0.7f }));
    const auto body = panel.chopBodyBounds (1).getCentre();
    pointer.press (body);
    // Exactly 6 px is still a click; the drag has to go beyond it.
    pointer.drag (body + juce::Point<float> (6.0f, 0.0f));
    pointer.release (body + juce::Point<float> (6.0f, 0.0f));
    EXPECT_EQ (requests.all(), "hear 1") << "6 px keeps it in the band";
    EXPECT_EQ (panel.focused(), 1);

    requests.log.clear();
    pointer.press (body);
    pointer.drag (body + juce::Point<float> (7.0f, 0.0f));
    pointer.drag (body + juce::Point<float> (30.0f, 0.0f));
    pointer.release (body + juce::Point<float> (30.0f, 0.0f));
    // The chop is heard before it is dragged out, so hearing it does not wait for the release. The
    // second drag event of the same press adds nothing.
    EXPECT_EQ (requests.all(), "hear 1, out 1") << "dragged out once";
}

TEST_F (Panel, RightClicksRemoveChopsAndTheFocusFollows)
{
    panel.setState (chopping ({ 0.1f, 0.4f, 0.7f }));
    // Gives chop 2 the focus. Removing chop 0 moves it to 1, removing chop 2 above it leaves it
    // alone, and removing chop 1 itself clears it.
    pointer.click (panel.chopBodyBounds (2).getCentre());
    pointer.click (panel.chopBodyBounds (0).getCentre(), true);
    EXPECT_EQ (panel.focused(), 1) << "the focused chop moved down one place";
    pointer.click (panel.chopBodyBounds (2).getCentre(), true);
    // A right click asks for the removal without playing the chop. No new state is set here, so
    // the panel still lists three chops and the indexes in the log refer to that list.
    EXPECT_EQ (requests.all(), "hear 2, remove 0, remove 2");
    pointer.click (panel.chopBodyBounds (1).getCentre(), true);
    EXPECT_EQ (panel.focused(), -1) << "removing the focused chop leaves none";
}

TEST_F (Panel, EdgesMoveAndNewChopsAreDrawnAcrossTheWave)
{
    panel.setState (chopping ({ 0.4f }, { 0.6f }));
    const float y = panel.waveCentre();
    // A press on an edge moves that edge instead of dragging the chop out.
    pointer.press ({ panel.chopX (0.6f), y });
    pointer.drag ({ panel.chopX (0.75f), y });
    pointer.release ({ panel.chopX (0.75f), y });
    // The whole drag gives one edge request, and the chop is heard after it, so the sound played
    // can already have its new end.
    EXPECT_EQ (requests.all(), "edge 0 end 0.750, hear 0");

    requests.log.clear();
    // The press lands on empty wave left of the chop and the drag runs backwards, so the two ends
    // must be put in order before the chop is asked for.
    pointer.press ({ panel.chopX (0.3f), y });
    pointer.drag ({ panel.chopX (0.1f), y });
    EXPECT_EQ (panel.dragMode(), 18);
    pointer.release ({ panel.chopX (0.1f), y });
    // The index returned by onMakeChop is used at once for hearing and for the focus, although the
    // new chop is not in the panel's state yet.
    EXPECT_EQ (requests.all(), "make 0.100 0.300, hear 7") << "made from the smaller to the larger end";
    EXPECT_EQ (panel.focused(), 7);

    requests.log.clear();
    pointer.press ({ panel.chopX (0.1f), y });
    pointer.drag ({ panel.chopX (0.1f) + 2.0f, y });
    pointer.release ({ panel.chopX (0.1f) + 2.0f, y });
    // A drag this short counts as a click on empty wave. It asks for nothing, but it does take the
    // focus away.
    EXPECT_EQ (requests.all(), "") << "under 3 px makes no chop";
    EXPECT_EQ (panel.focused(), -1);

    // The tab toggles whether the chop is kept and, unlike the body, does not play it.
    pointer.click (panel.chopTabBounds (0).getCentre());
    EXPECT_EQ (requests.all(), "toggle 0");
}

TEST_F (Panel, TheChopViewZoomsFramesAndResetsForANewTake)
{
    panel.setState (chopping ({ 0.1f, 0.4f, 0.7f }));
    const juce::Point<float> middle (760.0f, panel.waveCentre());
    panel.mouseWheelMove (pointer.at (middle, {}), test::wheel (0.5f));
    // The wheel zooms by 2 to the power of three times its movement. A movement of 0.5 gives about
    // 2.83, so the view shows 0.354 of the take.
    EXPECT_NEAR (panel.viewWidth(), 1.0 / std::pow (2.0, 1.5), 1e-9);
    // The zoom holds on to the place under the pointer, here near the middle, so the start moves
    // in as well.
    EXPECT_GT (panel.viewStart(), 0.0);

    panel.mouseDoubleClick (pointer.at (panel.chopBodyBounds (1).getCentre()));
    // Chop 1 runs from 0.4 to 0.7. The view leaves a quarter more than its 0.3, which is 0.375
    // centred on 0.55, or 0.3625 to 0.7375. The tolerance is wider than above because the chop's
    // ends are floats.
    EXPECT_NEAR (panel.viewWidth(), 1.25 * 0.3, 1e-6);
    EXPECT_NEAR (panel.viewStart() + panel.viewWidth() / 2.0, 0.55, 1e-6);
    pointer.click (panel.chopBodyBounds (1).getCentre());
    EXPECT_EQ (panel.focused(), 1);

    auto same = chopping ({ 0.1f, 0.4f, 0.7f });
    // This state holds a newly made sample object, so it is the take id that keeps the view and
    // the focus from being reset.
    panel.setState (std::move (same));
    EXPECT_EQ (panel.focused(), 1) << "the same take keeps the view and the focus";
    EXPECT_LT (panel.viewWidth(), 1.0);

    auto other = chopping ({ 0.1f, 0.4f, 0.7f });
    other.takeId = 2;
    panel.setState (std::move (other));
    // Chop indexes and the zoom mean nothing in another take, so both return to their defaults
    // even though the chop positions are the same.
    EXPECT_EQ (panel.focused(), -1);
    EXPECT_EQ (panel.viewStart(), 0.0);
    EXPECT_EQ (panel.viewWidth(), 1.0);
}

TEST_F (Panel, TheCaptionNamesTheFocusedChopsLength)
{
    auto s = chopping ({ 0.1f, 0.4f, 0.7f }, { 0.3f });
    panel.setState (std::move (s));
    pointer.click (panel.chopBodyBounds (1).getCentre());
    // 0.3 of a second of 48000 samples at 48 kHz.
    EXPECT_EQ (panel.focusedCaption(), juce::String (juce::CharPointer_UTF8 ("CHOP 2 \xc2\xb7 300 MS")));
}

TEST_F (Panel, LeftOutChopsAreDrawnDim)
{
    panel.setState (chopping ({ 0.0f, 0.5f }, {}, { true, false }));
    // Blue is the strongest part of this colour, 0xe0 or about 0.88, so the blue channel alone
    // tells a full bar from a dim one.
    panel.setLaneColour (juce::Colour (0xff40a0e0));
    const auto image = test::snapshot (panel);
    // The brightest lane-coloured bar on each half of the wave.
    const auto strongest = [&] (float from, float to)
    {
        float best = 0.0f;
        // Four pixels are left out at both ends so that the lines at the chops' edges are not
        // measured. chopX answers in the editor's space, and taking seatX away gives a column of
        // the image.
        for (int x = juce::roundToInt (panel.chopX (from) - ChopPanel::seatX) + 4; x < juce::roundToInt (panel.chopX (to) - ChopPanel::seatX) - 4; ++x)
            for (int y = 20; y < 60; ++y)
                best = std::max (best, image.getPixelAt (x, y).getFloatBlue());
        return best;
    };
    // Above 0.8 is close to the full 0.88. Below 0.45 is about half of it, so the gap between the
    // limits is wide enough for drawing details to change.
    EXPECT_GT (strongest (0.0f, 0.5f), 0.8f);
    EXPECT_LT (strongest (0.5f, 1.0f), 0.45f);
}

// Seated on the band over a sound's wave, the find key takes the legend line: the sound's
// length is not drawn under "AUTO-DETECT CHOPS", and no text of the band meets another, at
// the interface's scales; without the key the length is back.
TEST_F (Panel, TheFindKeyTakesTheLegendLineOfTheWaveUnderIt)
{
    // The band is given the lane's address, so the lane is declared first and outlives it.
    auto lane = makeLane (Role::snare);
    SoundBand band;
    band.setBounds (0, 470, 1100, 138);
    band.setLane (&lane, 0, "TAKE 01");
    // The default take lasts one second, which is the "1000 MS" looked for below.
    band.setSample (take());
    band.setHasSound (true);
    band.setChopSeat (&panel);
    for (const bool find : { true, false })
        for (const float scale : { 1.0f, 1.5f })
        {
            SCOPED_TRACE (juce::String (find ? "find key" : "no find key") + " at " + juce::String (scale));
            ChopPanel::State s;
            s.shown = true;
            s.canFindChops = find;
            panel.setState (std::move (s));
            const auto glyphs = test::paintedGlyphs (band, scale);
            // Both texts are checked in both directions, so drawing neither of them fails as well
            // as drawing both.
            EXPECT_EQ (test::paintsText (glyphs, "AUTO-DETECT CHOPS"), find);
            EXPECT_EQ (test::paintsText (glyphs, "1000 MS"), ! find);
            EXPECT_TRUE (test::collidingGlyphs (glyphs).empty());
        }
}
