// The show's morph from the loop before to the mix, stepped by hand through its stages, and the
// blends it is made of.
#include "../UiTestSupport.h"
#include "ui/mixer/AutoMixShow.h"
#include "ui/mixer/CharacterLook.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
// Every column of every lane holds the same value, so a band's height is the same wherever it is
// sampled and depends on v alone.
WavePicture flat (int lanes, float v)
{
    WavePicture p;
    p.laneCount = lanes;
    p.values.assign ((size_t) lanes * WavePicture::columns * 2, v);
    p.gainDb = 0.0f;
    return p;
}

// One lane, to match the single lane colour and the one-lane live picture in Stepped.
automix::Waves wavesOf (float v)
{
    automix::Waves w;
    w.lanes = 1;
    w.peaks.assign ((size_t) WavePicture::columns * 2, v);
    return w;
}

// Rows of the panel's picture column that the bands fill (left up plus right down).
int bandHeight (AutoMixShow& show)
{
    // Samples one column of pixels, x 550, the middle of the 1100 wide show. A row counts as band
    // when its colour is more than 24 away from the panel's background.
    const auto image = test::snapshot (show);
    int n = 0;
    for (int y = 0; y < AutoMixShow::panelHeight; ++y)
        if (! test::near (image.getPixelAt (550, y), juce::Colour (0xff15100a), 24))
            ++n;
    return n;
}

// A show with its opening played out and a result whose six pictures have known heights. The live
// picture (0.2) is lower than all of them, so a measured height tells which picture, or which
// blend, was drawn.
struct Stepped
{
    AutoMixShow show;
    std::shared_ptr<automix::Result> result = std::make_shared<automix::Result>();

    Stepped()
    {
        show.setBounds (0, 0, 1100, 700);
        show.laneColours = { 0xff3fb6a4 };
        show.livePicture = flat (1, 0.2f);
        const float values[] = { 0.8f, 0.5f, 0.5f, 0.6f, 0.7f, 0.9f };
        for (size_t i = 0; i < 6; ++i)
            result->waves[i] = wavesOf (values[i]);
        result->character = 0; // clean: no tint, so heights alone tell the pictures apart
        show.open (true);
        // tick() returns true while something still moves. Running it out first keeps the opening
        // animation from disturbing the measured heights.
        while (show.tick (16)) {}
        show.setResult (result);
    }

    // Sets time and stage directly instead of calling advance(), so a test can look at any instant
    // in any order; the caller must pass a stage that fits the time.
    int at (float time, int stage)
    {
        AutoMixTimeline line;
        line.heard = true;
        line.running = true;
        line.time = time;
        line.stage = stage;
        show.show (line, true, true);
        return bandHeight (show);
    }
};
} // namespace

// At stage 2 the picture moves from the live one (0.2) to waves[0] (0.8) and at 0.29 s is within 3
// rows of its end.
TEST (AutoMixMorph, StageTwoLiesBetweenTheLoopBeforeAndTheLoopAsItWas)
{
    Stepped s;
    const int before = s.at (0.0f, 2);
    const int middle = s.at (0.15f, 2);
    const int late = s.at (0.29f, 2);
    // With the live picture also at 0.8 both ends of the blend are equal, which gives the height
    // of the finished blend to compare with.
    s.show.livePicture = flat (1, 0.8f);
    const int after = s.at (0.0f, 2);
    EXPECT_LT (before + 4, middle);
    EXPECT_LT (middle + 4, late);
    EXPECT_LT (late, after + 1);
    EXPECT_GT (late, after - 3);
}

TEST (AutoMixMorph, LaterStagesDrawTheResultsPictures)
{
    Stepped s;
    // One millisecond before the time given, to catch the stage at its very end, when its blend
    // has all but arrived.
    const int spreading = s.at (1.2f - 0.001f, 6); // picture 3 (0.6)
    const int settled = s.at (2.3f - 0.001f, 7);   // near picture 4 (0.7)
    const int finished = s.at (4.0f, 9);           // picture 5 (0.9)
    // With no result and a live picture of 0.6, the same drawing code supplies the reference
    // height for picture 3, so no row count is hard coded.
    s.show.livePicture = flat (1, 0.6f);
    s.show.setResult (nullptr);
    const int three = s.at (0.0f, 2);
    EXPECT_NEAR (spreading, three, 2);
    EXPECT_GT (settled, spreading + 2);
    EXPECT_GT (finished, settled + 4);
    // Without a result the show draws the live picture whatever the time.
    EXPECT_EQ (s.at (4.0f, 9), three);
}

TEST (AutoMixMorph, LerpPictureFallsBackAndFillsMissingLanes)
{
    const auto a = flat (1, 0.2f);
    auto b = flat (2, 0.6f);
    b.gainDb = -6.0f;
    b.level = 0.5f;
    // An unusable side gives way to the other one whole, whatever the position: the empty picture
    // against b keeps b's 2 lanes.
    EXPECT_EQ (lerpPicture (WavePicture {}, b, 0.5f).laneCount, 2);
    EXPECT_EQ (lerpPicture (a, WavePicture {}, 0.5f).laneCount, 1);
    EXPECT_EQ (lerpPicture (a, b, 0.0f).laneCount, 1);
    const auto m = lerpPicture (a, b, 0.5f);
    ASSERT_TRUE (m.usable());
    EXPECT_EQ (m.laneCount, 2);
    // Lane 1 is halfway from 0.2 to 0.6. Lane 2 starts at columns * 2 and goes from 0 to 0.6, so
    // it reads 0.3; the gain goes from 0 to -6 dB, so it reads -3.
    EXPECT_FLOAT_EQ (m.values[0], 0.4f);
    EXPECT_FLOAT_EQ (m.values[(size_t) WavePicture::columns * 2], 0.3f); // lane 2 is zeros on a's side
    EXPECT_FLOAT_EQ (m.gainDb, -3.0f);
    EXPECT_FLOAT_EQ (m.level, 0.5f); // a has no level, so b's stands on both sides
}

TEST (AutoMixMorph, CharacterLooksScaleByTheAmountAndBlend)
{
    const auto dusty = characterLook (2, 0.5f);
    EXPECT_EQ (dusty.colour, 0xffb0935fu);
    // Strength and weights both scale with the amount: at 0.5 the full values 0.5, 0.55 and 1.0
    // become 0.25, 0.275 and 0.5.
    EXPECT_FLOAT_EQ (dusty.strength, 0.25f);
    EXPECT_FLOAT_EQ (dusty.weight (1), 0.275f);
    EXPECT_FLOAT_EQ (dusty.weight (3), 0.5f);
    // An amount of 2 must not push a weight past 1, and characters outside the table (9, -1) give
    // strength 0 instead of reading out of range.
    EXPECT_FLOAT_EQ (characterLook (3, 2.0f).weight (5), 1.0f);
    EXPECT_FLOAT_EQ (characterLook (9, 1.0f).strength, 0.0f);
    EXPECT_FLOAT_EQ (characterLook (-1, 1.0f).strength, 0.0f);
    const auto tape = characterLook (7, 1.0f);
    // Against an empty look the colour stays the tinted side's own and only the strength fades
    // (0.46 to 0.23 at the middle), so no foreign colour shows on the way. Two tinted looks do mix
    // their colours.
    EXPECT_EQ (lerpLook ({}, tape, 0.25f).colour, tape.colour);
    EXPECT_EQ (lerpLook (tape, {}, 0.75f).colour, tape.colour);
    EXPECT_FLOAT_EQ (lerpLook ({}, tape, 0.5f).strength, 0.23f);
    const auto mid = lerpLook (characterLook (1, 1.0f), characterLook (3, 1.0f), 0.5f);
    EXPECT_EQ (mid.colour, juce::Colour (0xffff5a34).interpolatedWith (juce::Colours::white, 0.5f).getARGB());
    EXPECT_FLOAT_EQ (mid.weight (5), 0.5f);
}

TEST (AutoMixMorph, CompareDrawsTheLoopAsItWasAndFadesBackToTheMix)
{
    Stepped s;
    std::vector<bool> asked;
    s.show.onCompare = [&] (bool after) { asked.push_back (after); };
    s.result->waves[0] = wavesOf (0.3f); // the loop as it was, well under the mix
    const int result = s.at (4.0f, 9);     // picture 5 (0.9)
    const auto c = AutoMixShow::fieldRect().getCentre();
    s.show.mouseDown (test::mouseAt (s.show, c.x, c.y));
    s.show.mouseUp (test::mouseAt (s.show, c.x, c.y));
    // Pressing asks for the loop before (false) and releasing for the mix (true). The callback
    // here only records, so the test switches the picture itself through setShowingBefore().
    EXPECT_EQ (asked, (std::vector<bool> { false, true }));

    s.show.setShowingBefore (true);
    const int asItWas = bandHeight (s.show);
    // 0.3 against 0.9 is about a third of the height, well below the half asked for.
    EXPECT_LT (asItWas, result / 2);
    s.show.setShowingBefore (false);
    EXPECT_NEAR (bandHeight (s.show), asItWas, 2) << "the switch back starts from what was shown";
    // One 225 ms step must land inside the fade, strictly between both pictures; the loop below
    // then runs it out, and the height must equal the first one exactly.
    s.show.tick (225);
    const int half = bandHeight (s.show);
    EXPECT_GT (half, asItWas + 1);
    EXPECT_LT (half, result - 1);
    while (s.show.tick (16)) {}
    EXPECT_EQ (bandHeight (s.show), result);
}
