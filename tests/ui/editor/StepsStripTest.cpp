// The steps face's tool strip in the real editor: the repeat rate with its magnet, the MIDI OUT
// key and its mode (every lane card offers its lane's MIDI), the DONE key, and what ends the
// mode; the pads face keeps the strip for its record options.
#include "../UiTestSupport.h"
#include "../takes/PlainKitLoop.h"
#include "ui/toolkit/Palette.h"
#include <gtest/gtest.h>
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
// What stays visible where the strip paints nothing. With red at 21 it is too dark for both
// goldish and creamy, so bare ground never counts as ink.
const juce::Colour ground { 0xff15100a };

// Gold, or gold laid thinly over the dark strip; not the cream of the strip's other text.
bool goldish (juce::Colour c)
{
    // Needs blue under 0.62 of red, while creamy needs it over 0.7, so no pixel can count as both.
    // A grey fails too, its blue being equal to its red.
    return c.getRed() > 45 && c.getBlue() < 0.62f * c.getRed() && c.getGreen() > c.getBlue();
}

bool creamy (juce::Colour c)
{
    return c.getBrightness() > 0.6f && c.getBlue() > 0.7f * c.getRed();
}

int countWhere (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    // The right and bottom edges are exclusive, as in juce::Rectangle, and an empty area gives 0.
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

juce::Image stripPicture (DuskerEditor& ed)
{
    // Paints the strip alone, without the child components over it, on an image the size of the
    // editor, so the strip's rectangles can be used on it unshifted.
    return test::paintInto (ed.getWidth(), ed.getHeight(), [&ed] (juce::Graphics& g) { ed.patternSection().paintDragToDawSheet (g); },
                            ground);
}

void click (DuskerEditor& ed, juce::Rectangle<int> area)
{
    // The events go straight to the editor's handlers, so no child component can take them first.
    const auto c = area.getCentre();
    ed.mouseDown (test::mouseAt (ed, c.x, c.y));
    ed.mouseUp (test::mouseAt (ed, c.x, c.y));
}

void hover (DuskerEditor& ed, juce::Rectangle<int> area)
{
    const auto c = area.getCentre();
    ed.mouseMove (test::mouseAt (ed, c.x, c.y, juce::ModifierKeys()));
}

// Three lanes with four, two and four hits. The drag test relies on the last one, index 2, having
// four.
struct StripRig : test::EditorRig
{
    StripRig()
    {
        test::plainKitLoop (*this, { { 0, 4, 8, 12 }, { 4, 12 }, { 2, 6, 10, 14 } });
        settle();
    }
    const stepsstrip::Rects& r() { return ed().patternSection().stepsStripRects(); }
};
} // namespace

TEST (StepsStrip, RateLabelsNameEveryRepeatRateAndFallBackToASixteenth)
{
    struct Case
    {
        float steps;
        const char* label;
    };
    // One step is a sixteenth, so 1/8 is 2 steps and its triplet 2 * 2/3 = 4/3. Other values are
    // not rounded to the nearest rate: 0.08 is closest to 1/32T yet reads 1/16.
    const Case cases[] = { { 4.0f, "1/4" }, { 2.0f, "1/8" }, { 4.0f / 3.0f, "1/8T" }, { 1.0f, "1/16" },
                           { 2.0f / 3.0f, "1/16T" }, { 0.5f, "1/32" }, { 1.0f / 3.0f, "1/32T" },
                           { 0.9f, "1/16" }, { 3.0f, "1/16" }, { 0.08f, "1/16" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.steps);
        EXPECT_EQ (stepsstrip::rateLabel (c.steps), c.label);
    }
}

TEST (StepsStrip, EachFaceDrawsItsOwnKeys)
{
    StripRig rig;
    auto& ed = rig.ed();
    // A copy, so each case probes the same areas whatever face is showing. The DONE key is read
    // afresh below, once its mode is on.
    const auto r = rig.r();
    ASSERT_FALSE (r.midiOutKey.isEmpty());
    EXPECT_GE (r.repeatArea.getX(), ed.patternSection().faceSwitchComponent().getRight()) << "past the steps/pads switch";
    EXPECT_GE (r.midiOutKey.getX(), r.repeatArea.getRight());
    // The 16 pixels also keep the handles clear of the gap point, which lies 6 pixels past the
    // key.
    EXPECT_GE (ed.takesSection().exportHandlesComponent().getX(), r.midiOutKey.getRight() + 16) << "the handles after the MIDI OUT key";

    // The first 18 pixels of the repeat area hold the magnet and the rest the label, so each can
    // be tested by its own colour.
    const auto magnet = r.repeatArea.withWidth (18);
    const auto label = r.repeatArea.withTrimmedLeft (18);
    const auto red = [] (juce::Colour c) { return c.getRed() > 150 && c.getGreen() < 110 && c.getBlue() < 90; };
    const auto countKey = ed.patternSection().recordBarRects().countChip;
    ASSERT_GT (countKey.getX(), r.midiOutKey.getRight()) << "the COUNT key lies where the steps face is plain";
    // The plain strip between the keys and the handles.
    const juce::Point<int> gap (r.midiOutKey.getRight() + 6, r.strip.getCentreY());

    struct Case
    {
        const char* name;
        bool pads, midiOut;
        bool midiOutText, magnetShown, sheetGold, recordKeys;
    };
    const Case cases[] = {
        { "steps face", false, false, true, true, false, false },
        { "steps face in MIDI OUT mode", false, true, false, false, true, false },
        { "pads face", true, false, false, false, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Face first, then mode: going to the pads face with P ends the mode, and the explicit
        // false clears what the case before left on.
        ed.patternSection().setPadsView (c.pads);
        rig.settle();
        ed.patternSection().setMidiOutMode (c.midiOut);
        const auto image = stripPicture (ed);
        // The key's area is gold for either of two reasons, its own text or the sheet's ground
        // over it, so only the pads face expects none.
        EXPECT_EQ (countWhere (image, r.midiOutKey.reduced (4), goldish) > 20, c.midiOutText || c.sheetGold);
        if (! c.pads)
        {
            EXPECT_EQ (countWhere (image, magnet, red) > 0, c.magnetShown) << "the magnet's red poles";
            EXPECT_EQ (countWhere (image, label, creamy) > 10, c.magnetShown) << "the rate label";
        }
        EXPECT_EQ (goldish (image.getPixelAt (gap.x, gap.y)), c.sheetGold) << "the sheet's gold ground";
        EXPECT_EQ (countWhere (image, countKey, creamy) > 10, c.recordKeys) << "the COUNT key of the record options";
        // The bar is four full rows of the key's width: a key 50 wide needs more than 200 gold
        // pixels.
        if (c.sheetGold)
            EXPECT_GT (countWhere (image, rig.r().doneKey.reduced (2), [] (juce::Colour p) { return test::near (p, palette::gold, 24); }),
                       rig.r().doneKey.getWidth() * 4)
                << "the DONE key's gold face";
    }
}

TEST (StepsStrip, MidiOutTurnsEveryLaneCardToItsMidiDragFaceUntilSomethingEndsIt)
{
    StripRig rig;
    auto& ed = rig.ed();
    auto& panel = ed.patternSection().sequencerPanelComponent();
    const int lanes = (int) fieldsOf (rig.p()).pattern.lanes.size();
    // A lane without a card is not counted, so comparing with the number of lanes also catches a
    // missing card.
    const auto cardsOnDragFace = [&]
    {
        int n = 0;
        for (int l = 0; l < lanes; ++l)
            if (auto* card = panel.cardOf (l); card != nullptr && card->isPadsFace())
                ++n;
        return n;
    };
    const auto press = [&ed] (int code, juce::juce_wchar c) { ed.keyPressed (juce::KeyPress (code, {}, c)); };

    struct Case
    {
        const char* name;
        std::function<void()> end;
    };
    // Each action looks up what it needs when it runs, so DONE is clicked where it lies while the
    // mode is on.
    const Case cases[] = {
        { "DONE", [&] { click (ed, rig.r().doneKey); } },
        { "Escape", [&] { press (juce::KeyPress::escapeKey, 0); } },
        { "the mixer page", [&] { ed.setPage (editor::Page::mixer); } },
        { "the pads face", [&] { press ('P', 'p'); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The mixer case leaves another page open and the P case the pads face, so both are put
        // back before the key is looked for.
        ed.setPage (editor::Page::pattern);
        ed.patternSection().setPadsView (false);
        rig.settle();
        hover (ed, rig.r().midiOutKey);
        EXPECT_EQ (ed.chromeSection().caption().getText(), "DRAG LANE MIDI TO DAW");
        click (ed, rig.r().midiOutKey);
        ASSERT_TRUE (ed.patternSection().isMidiOutMode());
        EXPECT_TRUE (panel.isPadsFace());
        EXPECT_EQ (cardsOnDragFace(), lanes);
        EXPECT_FALSE (ed.takesSection().exportHandlesComponent().isVisible()) << "the sheet covers the handles";
        // The card's drag hands the host its lane's hits.
        auto* card = panel.cardOf (2);
        ASSERT_NE (card, nullptr);
        EXPECT_EQ (card->regionAt ({ 60, card->getHeight() / 2 }), PadCard::Region::dragMidi);
        ASSERT_TRUE (card->midiFileForDrag != nullptr);
        // The argument is the lane's index, the same 2 that picked the card.
        const auto file = card->midiFileForDrag (2);
        ASSERT_TRUE (file.existsAsFile());
        juce::FileInputStream in (file);
        juce::MidiFile midi;
        ASSERT_TRUE (midi.readFrom (in));
        // Notes are summed over all tracks, so the layout of the file does not matter. isNoteOn is
        // false for a note-on of velocity 0, so a note end written that way adds nothing.
        int notes = 0;
        for (int t = 0; t < midi.getNumTracks(); ++t)
            for (const auto* e : *midi.getTrack (t))
                notes += e->message.isNoteOn() ? 1 : 0;
        EXPECT_EQ (notes, 4) << "lane 3's four hits";

        c.end();
        EXPECT_FALSE (ed.patternSection().isMidiOutMode());
        // This holds after P as well: the panel's own pads face serves the MIDI drag, and showing
        // the pads does not turn it on.
        EXPECT_FALSE (panel.isPadsFace());
        EXPECT_EQ (cardsOnDragFace(), 0);
    }
}

TEST (StepsStrip, TheRepeatRateOpensItsMenuAndShowsTheChosenRate)
{
    StripRig rig;
    auto& ed = rig.ed();
    hover (ed, rig.r().repeatArea);
    EXPECT_EQ (ed.chromeSection().caption().getText(), "PAD REPEAT RATE");
    click (ed, rig.r().repeatArea);
    ASSERT_TRUE (ed.inkMenu().isVisible());
    const auto& items = ed.inkMenu().getLevels().front().items;
    const auto it = std::find_if (items.begin(), items.end(), [] (const InkMenu::Item& i) { return i.text == "1/8T"; });
    ASSERT_NE (it, items.end());
    // Runs the row's action directly; the click on the row itself is not part of this test.
    it->action();
    EXPECT_NEAR (fieldsOf (rig.p()).padInput.repeatRateSteps(), 4.0f / 3.0f, 1.0e-4f);
    EXPECT_FALSE (ed.patternSection().isMidiOutMode()) << "the rate is not the MIDI OUT key";

    // Drawn: the label reads the new rate (a picture differs from one at the old rate).
    const auto after = stripPicture (ed);
    // Only the rate changes between the two pictures, with no tick or pointer move, so a hover
    // light cannot account for the difference.
    fieldsOf (rig.p()).padInput.setRepeatRate (1.0f);
    const auto before = stripPicture (ed);
    EXPECT_FALSE (test::samePixels (after, before));
}

TEST (StepsStrip, ThePadsFaceTakesNoStepsKeysAndTheStepsFaceNoRecordKeys)
{
    StripRig rig;
    auto& ed = rig.ed();
    auto& p = rig.p();
    // Where REPEAT sits on the pads face, the steps face has nothing to press.
    click (ed, ed.patternSection().recordBarRects().repeatLabelChip);
    EXPECT_FALSE (fieldsOf (p).padInput.noteRepeat());

    ed.patternSection().setPadsView (true);
    rig.settle();
    // The key's place is clicked on the wrong face first. The REPEAT click after it uses the same
    // chip as the one that did nothing on the steps face, which shows that the face made the
    // difference and not a missed spot.
    click (ed, rig.r().midiOutKey);
    EXPECT_FALSE (ed.patternSection().isMidiOutMode());
    click (ed, ed.patternSection().recordBarRects().repeatLabelChip);
    EXPECT_TRUE (fieldsOf (p).padInput.noteRepeat());
}

TEST (StepsStrip, TheMidiOutAndDoneKeysLightUpOverTheTicksAndGoDarkAtOnce)
{
    StripRig rig;
    auto& ed = rig.ed();
    // Each tick covers a third of what is left: 1 - 0.66^n, full once within 1e-4.
    struct Case
    {
        // Counted from the pointer's arrival, not from the case before.
        int ticks;
        float amount;
    };
    // Two ticks give 1 - 0.4356 = 0.5644. After 22 ticks about 1.07e-4 is left and after 23 about
    // 7.1e-5, so 23 is the first count at which the light is full.
    const Case cases[] = { { 0, 0.0f }, { 1, 0.34f }, { 2, 0.5644f }, { 3, 0.7125f }, { 6, 0.9173f }, { 23, 1.0f } };
    const auto goldIn = [&ed] (juce::Rectangle<int> key)
    {
        const auto image = stripPicture (ed);
        // Brightness is summed rather than pixels counted, so a key whose gold pixels stay the
        // same but grow lighter still registers.
        float sum = 0.0f;
        for (int y = key.getY(); y < key.getBottom(); ++y)
            for (int x = key.getX(); x < key.getRight(); ++x)
                if (const auto c = image.getPixelAt (x, y); goldish (c))
                    sum += c.getBrightness();
        return sum;
    };

    for (const bool midiOut : { false, true })
    {
        SCOPED_TRACE (midiOut ? "DONE" : "MIDI OUT");
        // The mode comes before the rectangle is read, since the DONE key belongs to the mode and
        // the MIDI OUT key to the plain steps face.
        ed.patternSection().setMidiOutMode (midiOut);
        const auto key = midiOut ? rig.r().doneKey : rig.r().midiOutKey;
        ASSERT_FALSE (key.isEmpty());
        rig.settle();
        const float dark = goldIn (key);
        hover (ed, key);
        float last = dark;
        // Carries on across the cases: going from 3 to 6 runs three more ticks, not six.
        int ticked = 0;
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.ticks);
            for (; ticked < c.ticks; ++ticked)
                rig.tick();
            EXPECT_NEAR (ed.patternSection().stepsStripHoverAmount(), c.amount, 1.0e-3f);
            const float lit = goldIn (key);
            if (c.ticks == 0)
            {
                EXPECT_FLOAT_EQ (lit, dark) << "the key is still dark when the pointer arrives";
            }
            else
            {
                // Equal is allowed, because a small step can vanish when colours are rounded to
                // whole pixel values; the check after the loop demands a real gain.
                EXPECT_GE (lit, last) << "never darker on the way";
            }
            last = lit;
        }
        EXPECT_GT (last, dark * 1.01f) << "lit at the end";
        rig.tick();
        // One tick past full must change no pixel, so the light has stopped moving.
        EXPECT_FLOAT_EQ (goldIn (key), last) << "at rest once lit";

        // Leaving it: dark at once, not faded out.
        ed.mouseExit (test::mouseAt (ed, -1, -1, juce::ModifierKeys()));
        EXPECT_FLOAT_EQ (ed.patternSection().stepsStripHoverAmount(), 0.0f);
        // Exact equality works because the same pixels are summed in the same order as for the
        // first measure, and no tick has run since the pointer left.
        EXPECT_FLOAT_EQ (goldIn (key), dark);
    }
}
