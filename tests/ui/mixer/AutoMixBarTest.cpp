// The automatic mix bar's regions, hover texts and amount dial, the show's keys, and the
// show's timeline through its stages.
#include "../PaintedText.h"
#include "../UiTestSupport.h"
#include "mix/MixCharacters.h"
#include "ui/mixer/AutoMixBar.h"
#include "ui/mixer/AutoMixShow.h"
#include "ui/mixer/AutoMixTimeline.h"
#include <gtest/gtest.h>

using namespace dusker;

// The region depends on the flags as well as the point: busy turns 2 and 5 into 6 but leaves the
// mix key at 1, and canSave picks 3 or 4 for the same save key.
TEST (AutoMixBar, RegionsAndTheirHoverTexts)
{
    AutoMixBar bar;
    bar.setBounds (0, 0, 1100, 84);
    juce::String hover;
    bar.onHover = [&] (const juce::String& t) { hover = t; };
    struct Case
    {
        juce::Point<int> p;
        bool busy, canSave;
        int region;
        const char* text;
    };
    // Taken from the bar itself, so the two save cases follow the key if the layout moves; the
    // other points are fixed for an 1100 by 84 bar.
    const auto save = bar.saveKeyBounds().getCentre();
    const Case cases[] = {
        { { 100, 40 }, false, false, 1, "MIX THE LOOP AUTOMATICALLY" },
        { { 100, 40 }, true, false, 1, "MIX THE LOOP AUTOMATICALLY" },
        { { 500, 40 }, false, false, 2, "SEE EVERY MIX PRESET" },
        { save, false, true, 3, "SAVE THESE EFFECTS AS A PRESET" },
        { save, false, false, 4, "NOTHING NEW TO SAVE" },
        { { 990, 40 }, false, false, 5, "HOW MUCH OF EVERY EFFECT" },
        { { 500, 40 }, true, false, 6, "WAIT FOR AUTO MIX" },
        { { 990, 40 }, true, false, 6, "WAIT FOR AUTO MIX" },
        { { 800, 78 }, false, false, 0, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        bar.busy = c.busy;
        bar.canSave = c.canSave;
        EXPECT_EQ (bar.regionAt (c.p), c.region);
        // Leaving every region first makes each case a fresh hover, even where neighbours share a
        // region (1 then 1, 6 then 6), so the text can't be left over from the case before.
        bar.setHover (-1);
        bar.setHover (c.region);
        EXPECT_EQ (hover, c.text);
    }
}

// Each built-in preset's plate reads its own character's description; an own preset reads
// YOURS and no preset YOUR OWN EFFECTS.
TEST (AutoMixBar, ThePlateReadsThePresetsDescription)
{
    struct Case
    {
        int character;
        const char* line;
    };
    // The bytes \xc2\xb7 are a middle dot in UTF-8, hence fromUTF8 below. The space after each one
    // also ends the hex escape; a letter from A to F directly behind it would be read as part of
    // the number.
    const Case cases[] = {
        { 0, "CLEAR \xc2\xb7 BALANCED \xc2\xb7 UNTOUCHED" }, { 1, "HEAVY KICK \xc2\xb7 CRACKING SNARE" },
        { 2, "DARK \xc2\xb7 VINYL GRIT \xc2\xb7 TAPE" },      { 3, "SHARP ATTACKS \xc2\xb7 BRIGHT TOPS" },
        { 4, "BIT LOSS \xc2\xb7 CLIPPED EDGES" },           { 5, "THICK \xc2\xb7 DRY PUNCH \xc2\xb7 SHORT ROOM" },
        { 6, "WARM TAPE \xc2\xb7 A LIVE ROOM" },            { 7, "WORN CASSETTE \xc2\xb7 SLOW PUMP" },
        { 8, "SUB AT ITS PITCH \xc2\xb7 SNAPPED" },         { 12, "SUB AT ITS PITCH \xc2\xb7 SNAPPED" },
    };
    AutoMixBar bar;
    bar.setBounds (0, 0, 1100, 84);
    bar.presetOn = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.character);
        bar.character = c.character;
        // The label needs a real enum value, so 12 is limited to 8 here, while bar.character keeps
        // the raw 12 and the plate must still read the line of 8.
        bar.presetName = mixCharacterLabel ((MixCharacter) juce::jlimit (0, 8, c.character));
        EXPECT_EQ (bar.plateLine(), juce::String::fromUTF8 (c.line));
        // plateLine() only proves the string; the glyphs prove that it is painted whole on a bar
        // of this width.
        EXPECT_TRUE (test::paintsText (test::paintedGlyphs (bar), juce::String::fromUTF8 (c.line)));
        EXPECT_FALSE (test::paintsText (test::paintedGlyphs (bar), "YOUR OWN EFFECTS"));
    }
    // presetOn is still true and character still 12, so YOURS has to win over the built-in
    // description.
    bar.userPreset = true;
    EXPECT_TRUE (test::paintsText (test::paintedGlyphs (bar), "YOURS"));
    bar.presetOn = bar.userPreset = false;
    EXPECT_TRUE (test::paintsText (test::paintedGlyphs (bar), "YOUR OWN EFFECTS"));
}

TEST (AutoMixBar, KeyWorksWhileBusyAndTheDialRounds)
{
    AutoMixBar bar;
    bar.setBounds (0, 0, 1100, 84);
    int runs = 0, presets = 0;
    std::vector<std::pair<float, bool>> amounts;
    bar.onAutoMix = [&] { ++runs; };
    bar.onPresets = [&] { ++presets; };
    bar.onAmount = [&] (float a, bool f) { amounts.push_back ({ a, f }); };
    // While busy the mix key still calls back, but the presets area must swallow its press: one
    // run, no presets.
    bar.busy = true;
    bar.mouseDown (test::mouseAt (bar, 100, 40));
    bar.mouseDown (test::mouseAt (bar, 500, 40));
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (presets, 0);

    bar.busy = false;
    bar.amount = 0.0f;
    // Dragging up raises the amount: 150 pixels from 0 arrive at exactly 1.0.
    bar.mouseDown (test::mouseAt (bar, 990, 40));
    bar.mouseDrag (test::mouseAt (bar, 990, 40 - 150));
    bar.mouseUp (test::mouseAt (bar, 990, 40 - 150));
    EXPECT_FLOAT_EQ (bar.amount, 1.0f);
    // At least one report during the drag and one at its end are needed to tell the flag's two
    // values apart: false while the dial moves, true once the gesture is over.
    ASSERT_GE (amounts.size(), 2u);
    EXPECT_FALSE (amounts.front().second);
    EXPECT_TRUE (amounts.back().second);

    // Amounts land on hundredths, so 0.333 is stored as 0.33. That also leaves the dial off 1.0,
    // so the double click below has something to change.
    bar.setAmount (0.333f, true);
    EXPECT_FLOAT_EQ (bar.amount, 0.33f);
    bar.mouseDoubleClick (test::mouseAt (bar, 990, 40));
    EXPECT_FLOAT_EQ (bar.amount, 1.0f);
}

// resultIn() starts the line only once the passes are heard. Called earlier it changes nothing, so
// the caller has to call it again after heard turns true.
TEST (AutoMixTimeline, StagesFollowTheLineAndSkipJumpsToTheEnd)
{
    AutoMixTimeline line;
    line.stage = 1;
    line.resultIn();
    EXPECT_EQ (line.stage, 1) << "not heard yet: the result waits";
    line.heard = true;
    line.resultIn();
    EXPECT_TRUE (line.running);
    std::vector<int> stages;
    // Forty steps of 100 ms make 4 s, enough to reach the last stage. advance() returns true on
    // the steps that enter a new stage, so each stage is recorded once, and 3 to 5 are never
    // entered.
    for (int i = 0; i < 40; ++i)
        if (line.advance (100))
            stages.push_back (line.stage);
    EXPECT_EQ (stages, (std::vector<int> { 2, 6, 7, 8, 9 }));

    AutoMixTimeline skipped;
    skipped.stage = 1;
    // After a skip the result is accepted although this test never sets heard, and the first step,
    // only 16 ms long, goes straight to 9 without passing 2, 6, 7 or 8.
    skipped.skip (false);
    skipped.resultIn();
    EXPECT_TRUE (skipped.advance (16));
    EXPECT_EQ (skipped.stage, 9);
}

// The return key depends on the stage last handed to show(): at 7 it skips, at 9 it keeps.
// Changing line.stage alone is not enough, so show() is called again before the second press.
TEST (AutoMixShow, KeysCancelKeepOrSkip)
{
    AutoMixShow show;
    show.setBounds (0, 0, 1100, 564);
    int keeps = 0, cancels = 0, skips = 0;
    show.onKeep = [&] { ++keeps; };
    show.onCancel = [&] { ++cancels; };
    show.onSkip = [&] { ++skips; };
    AutoMixTimeline line;
    line.stage = 7;
    show.show (line, true, true);
    EXPECT_TRUE (show.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (skips, 1);
    line.stage = 9;
    show.show (line, true, true);
    EXPECT_TRUE (show.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (keeps, 1);
    EXPECT_TRUE (show.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (cancels, 1);
    // A point away from both keys is region 1, cancel is 2 and keep is 3.
    EXPECT_EQ (show.regionAt ({ 10, 300 }), 1);
    EXPECT_EQ (show.regionAt (show.cancelRect().getCentre()), 2);
    EXPECT_EQ (show.regionAt (show.keepRect().getCentre()), 3);
    EXPECT_EQ (AutoMixShow::stepsLit (8), 3);
}
