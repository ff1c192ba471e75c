// The band's "SHAPE" sections and its ambiance well, driven by synthetic mouse events: the tabs,
// the EQ keys and dials with their value texts, the "DYNAMIC" toggle and its dials, and the
// well's keys through idle, armed and recording.
#include "ui/toolkit/Fonts.h"
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/InsertedModules.h"
#include "core/LaneEqFrequencies.h"
#include "core/LaneFactory.h"
#include "mix/MixCharacters.h"
#include "ui/shared/EffectCatalogue.h"
#include "ui/sound/SoundBand.h"
#include "BandTone.h"

using namespace dusker;

namespace
{
class BandSections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lane = makeLane (Role::snare);
        lane.name = "Snare";
        lane.colour = 0xff3a80c0;
        lane.hand.on = false;
        band.setBounds (0, 470, 1100, 138);
        band.onEqChange = [this] (const LaneEQ& eq) { lane.eq = eq; ++changes; feed(); };
        band.onHand = [this] (const HandSettings& hand) { lane.hand = hand; ++changes; feed(); };
        band.onSectionChange = [this] (bool eqOpen) { eqOpened.push_back (eqOpen); };
        band.onHoverText = [this] (const juce::String& t) { hoverText = t; };
        band.onGesture = [this] (bool on) { gestures.push_back (on); };
        band.onAmbiance = [this] (SoundBand::AmbianceWay way) { ways.push_back (way); };
        band.setSample (test::bandTone());
        band.setHasSound (true);
        feed();
    }
    void feed() { band.setLane (&lane, 0, lane.name.toUpperCase()); }

    juce::MouseEvent at (juce::Point<float> p) { return test::mouseAt (band, p - band.getPosition().toFloat()); }
    void click (juce::Point<float> p)
    {
        band.mouseMove (at (p));
        band.mouseDown (at (p));
        band.mouseUp (at (p));
    }
    void dragUp (juce::Point<float> from, float px)
    {
        band.mouseDown (at (from));
        for (float y = 4.0f; y <= px; y += 4.0f)
            band.mouseDrag (at (from.translated (0.0f, -y)));
        band.mouseDrag (at (from.translated (0.0f, -px)));
        band.mouseUp (at (from.translated (0.0f, -px)));
    }

    Lane lane;
    SoundBand band;
    int changes = 0;
    std::vector<bool> eqOpened, gestures;
    std::vector<SoundBand::AmbianceWay> ways;
    juce::String hoverText;
};
} // namespace

TEST_F (BandSections, TheEqTabShapesTheShownBandWithItsDials)
{
    click (SoundBand::tabBounds (1).toFloat().getCentre());
    EXPECT_EQ (band.shownSection(), 1);
    EXPECT_EQ (eqOpened, std::vector<bool> { true });
    EXPECT_EQ (band.shownEqBand(), 1); // LOW MID

    // LOW CUT, then its FREQ dial up by half its travel: the cut at a half, 158 Hz.
    click (SoundBand::eqKeyBox (0).getCentre());
    EXPECT_EQ (band.shownEqBand(), 0);
    EXPECT_EQ (hoverText, "LOW CUT OFF");
    dragUp (SoundBand::eqDialBox (0).getCentre(), 70.0f);
    EXPECT_FLOAT_EQ (lane.eq.cutLo, 0.5f);
    EXPECT_FLOAT_EQ (band.shownEq().cutLo, 0.5f);
    EXPECT_EQ (hoverText, "FREQ: " + SoundBand::formatHz (laneeq::lowCutHz (0.5f)));
    EXPECT_EQ (hoverText, "FREQ: 141 HZ");
    EXPECT_EQ (gestures, (std::vector<bool> { true, false }));

    // A cut has no GAIN dial; a bell's gain runs from -12 to +12 dB.
    band.mouseMove (at (SoundBand::eqDialBox (1).getCentre()));
    EXPECT_NE (hoverText.substring (0, 4), "GAIN");
    click (SoundBand::eqKeyBox (2).getCentre());
    dragUp (SoundBand::eqDialBox (1).getCentre(), 35.0f);
    EXPECT_FLOAT_EQ (lane.eq.peakG[1], 6.0f);
    EXPECT_EQ (hoverText, "GAIN: +6.0 DB");

    struct Case
    {
        int band, dial;
        float position;
        const char* text;
    };
    const Case cases[] = {
        { 0, 0, 0.004f, "OFF" },        { 3, 0, 0.0f, "OFF" },         { 0, 2, 0.74f, "24 DB/OCT" },
        { 1, 2, 0.0f, "Q 0.30" },        { 1, 1, 0.5f, "0.0 DB" },       { 1, 0, 0.4f, "370 HZ" },
        { 3, 0, 1.0f, "400 HZ" },        { 0, 0, 1.0f, "1.00 KHZ" },      { 2, 0, 0.9f, "8.54 KHZ" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        click (SoundBand::eqKeyBox (c.band).getCentre());
        EXPECT_EQ (band.eqDialText (c.dial, c.position), c.text);
    }
    EXPECT_EQ (SoundBand::formatHz (10000.0f), "10.0 KHZ");
    EXPECT_EQ (SoundBand::formatHz (999.6f), "1000 HZ");
}

// The readout of the band being edited: an off cut is named, a set cut reads its frequency and
// slope, a bell its frequency, gain and width.
TEST_F (BandSections, TheEqReadoutReadsTheEditedBand)
{
    struct Case
    {
        const char* name;
        int band;
        LaneEQ eq;
        const char* text;
    };
    LaneEQ lowSet;
    lowSet.cutLo = 0.5f;
    lowSet.cutLoSlope = 2;
    LaneEQ lowBarely;
    lowBarely.cutLo = 0.004f;
    LaneEQ highSet;
    highSet.cutHi = 1.0f;
    highSet.cutHiSlope = 5;
    LaneEQ bell;
    bell.peakF[1] = 0.9f;
    bell.peakG[1] = -3.3f;
    bell.peakQ[1] = 2.46f;
    const Case cases[] = {
        { "low cut off", 0, LaneEQ(), "LOW CUT OFF" },
        { "low cut under the threshold", 0, lowBarely, "LOW CUT OFF" },
        { "high cut off", 3, LaneEQ(), "HIGH CUT OFF" },
        { "low cut at a half, slope 2", 0, lowSet, "141 HZ \xc2\xb7 24 DB/OCT" },
        { "high cut at the top, slope past 3", 3, highSet, "400 HZ \xc2\xb7 36 DB/OCT" },
        { "high mid bell", 2, bell, "8.54 KHZ \xc2\xb7 -3.3 DB \xc2\xb7 Q 2.5" },
        { "low mid bell as made", 1, LaneEQ(), "370 HZ \xc2\xb7 0.0 DB \xc2\xb7 Q 1.0" },
    };
    click (SoundBand::tabBounds (1).toFloat().getCentre());
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane.eq = c.eq;
        feed();
        click (SoundBand::eqKeyBox (c.band).getCentre());
        EXPECT_EQ (hoverText, juce::String::fromUTF8 (c.text));
    }
}

TEST_F (BandSections, TheDynamicsTabTurnsTheHitResponseOnAndSetsItsDials)
{
    click (SoundBand::tabBounds (2).toFloat().getCentre());
    ASSERT_EQ (band.shownSection(), 2);
    // The dials only answer once the response is on.
    band.mouseMove (at (SoundBand::dynamicDialBox (0).getCentre()));
    EXPECT_EQ (band.hitAt (SoundBand::dynamicDialBox (0).getCentre()).zone, SoundBand::none);
    band.mouseMove (at (SoundBand::dynamicToggleBounds().toFloat().getCentre()));
    EXPECT_EQ (hoverText, "ENABLE DYNAMIC HITS");
    click (SoundBand::dynamicToggleBounds().toFloat().getCentre());
    EXPECT_TRUE (lane.hand.on);
    EXPECT_EQ (changes, 1);

    dragUp (SoundBand::dynamicDialBox (2).getCentre(), 28.0f);
    EXPECT_FLOAT_EQ (lane.hand.c, 0.7f);
    EXPECT_EQ (band.dynamicText (2, lane.hand.c), "HARD 40");
    EXPECT_EQ (band.dynamicText (2, 0.5f), "AS HEARD");
    EXPECT_EQ (band.dynamicText (2, 0.2f), "SOFT 60");
    EXPECT_EQ (band.dynamicText (0, 0.55f), "55%");
    EXPECT_EQ (hoverText, "ORIGINAL HIT STRENGTH");

    // An ambiance lane has no hit response: the open tab falls back to the envelope.
    lane = makeLane (Role::ambiance);
    feed();
    EXPECT_EQ (band.shownSection(), 0);
    click (SoundBand::tabBounds (2).toFloat().getCentre());
    EXPECT_EQ (band.shownSection(), 0);
}

TEST_F (BandSections, TheAmbianceWellAsksForEachStep)
{
    lane = makeLane (Role::ambiance);
    lane.name = "Room";
    band.setHasSound (false);
    band.setSample (nullptr);
    feed();
    ASSERT_TRUE (band.showsAmbianceWell());

    // Idle: BROWSE… and RECORD….
    auto r = band.wellRegions();
    EXPECT_EQ (r.title, juce::Rectangle<int> (474, 524, 268, 22));
    EXPECT_EQ (r.browseKey.getRight() + 10, r.recordKey.getX());
    band.mouseMove (at (r.recordKey.toFloat().getCentre()));
    EXPECT_EQ (hoverText, "RECORD FROM A MIC OR YOUR PHONE");
    click (r.browseKey.toFloat().getCentre());
    click (r.recordKey.toFloat().getCentre());

    // Armed: the round record key in the stage and the way back.
    SoundBand::WellState armed;
    armed.armed = true;
    armed.source = "USB Microphone";
    armed.sourceReady = true;
    band.setWellState (armed);
    r = band.wellRegions();
    EXPECT_EQ (r.recordKey, juce::Rectangle<int> (38, 38).withCentre ({ 608, 538 }));
    click (r.recordKey.toFloat().getCentre());
    click (r.backKey.toFloat().getCentre());

    // Recording: anywhere in the well stops it.
    auto recording = armed;
    recording.recording = true;
    recording.seconds = 3.2f;
    recording.levels.assign (160, 0.5f);
    band.setWellState (recording);
    click ({ 500.0f, 530.0f });
    using W = SoundBand::AmbianceWay;
    EXPECT_EQ (ways, (std::vector<W> { W::Browse, W::Arm, W::Record, W::Back, W::Stop }));

    // A lane that got its sound shows no well.
    lane.sample.packId = "pack";
    lane.sample.sampleId = "room";
    feed();
    EXPECT_FALSE (band.showsAmbianceWell());
    EXPECT_EQ (band.wellRegions().recordKey, juce::Rectangle<int>());
}

TEST_F (BandSections, TheChopSeatTakesTheWaveWell)
{
    juce::Component panel;
    band.setChopSeat (&panel);
    EXPECT_EQ (panel.getParentComponent(), &band);
    EXPECT_EQ (panel.getBounds() + band.getPosition(), juce::Rectangle<int> (464, 501, 288, 96));
    band.setTopLeftPosition (0, 398);
    EXPECT_EQ (panel.getBounds() + band.getPosition(), juce::Rectangle<int> (464, 501, 288, 96));
    band.setChopSeat (nullptr);
    EXPECT_EQ (panel.getParentComponent(), nullptr);
}

TEST_F (BandSections, TheRetriggerChipNamesHowAHitEndsAndReverseAsksOnce)
{
    struct Case
    {
        std::uint8_t mode;
        float fadeMs;
        const char* caption;
    };
    for (const auto c : { Case { 0, 0.0f, "RING" }, Case { 1, 0.0f, "CUT" }, Case { 2, 40.0f, "FADE 40" }, Case { 7, 0.0f, "RING" } })
    {
        SCOPED_TRACE (c.caption);
        lane.retrig = c.mode;
        lane.fadeMs = c.fadeMs;
        feed();
        EXPECT_EQ (band.retriggerCaption(), c.caption);
        // 14 px left of the tabs, unless that would lay the chip, with the paper it cuts into
        // the frame's edge 5 px before it, over the SHAPE caption: then it keeps clear of that.
        const auto chip = band.retriggerChipBounds();
        const int shapeEnd = 464 + fonts::textWidth (fonts::bold (12.0f), "SHAPE");
        EXPECT_GT (chip.getX() - 5, shapeEnd);
        EXPECT_LE (chip.getRight(), SoundBand::tabBounds (0).getX() - 4);
        if (chip.getX() - 5 > shapeEnd + 5)
            EXPECT_EQ (chip.getRight(), SoundBand::tabBounds (0).getX() - 14);
    }
    juce::Rectangle<int> anchor;
    band.onRetriggerMenu = [&] (juce::Rectangle<int> r) { anchor = r; };
    int reverses = 0;
    band.onReverse = [&] { ++reverses; };
    click (band.retriggerChipBounds().toFloat().getCentre());
    EXPECT_EQ (anchor, band.retriggerChipBounds());
    click (SoundBand::reverseButtonBounds().toFloat().getCentre());
    EXPECT_EQ (reverses, 1);
    EXPECT_EQ (hoverText, "REVERSE SOUND");
    // An ambiance lane has no REVERSE.
    lane = makeLane (Role::ambiance);
    feed();
    click (SoundBand::reverseButtonBounds().toFloat().getCentre());
    EXPECT_EQ (reverses, 1);
}

TEST_F (BandSections, AnAmbianceBedShowsNoTrim)
{
    auto picture = [this] (float start) {
        band.setTrimRange (start, 1.0f);
        juce::Image image (juce::Image::ARGB, 1100, 138, true);
        juce::Graphics g (image);
        band.paintEntireComponent (g, true);
        return image;
    };
    // The wave with the brackets above it, in the band's own pixels.
    const auto wave = band.waveRect().expanded (0.0f, 9.0f).toNearestInt() - band.getPosition();
    auto sameImages = [wave] (const juce::Image& a, const juce::Image& b) {
        for (int y = wave.getY(); y < wave.getBottom(); ++y)
            for (int x = wave.getX(); x < wave.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    band.tick (1000);
    EXPECT_FALSE (sameImages (picture (0.0f), picture (0.3f)));
    lane = makeLane (Role::ambiance);
    lane.sample.packId = "pack";
    lane.sample.sampleId = "room";
    feed();
    EXPECT_TRUE (sameImages (picture (0.0f), picture (0.3f)));
}

// With the chop panel shown the third tab is "EFFECTS": the look and its amount, then one dial
// per effect of the lane's rack in seat order, at most four, then the add key; each asks its
// owner once, and the amount drags only with a look chosen.
TEST_F (BandSections, TheEffectsTabShowsTheRackAndAsksForTheLookAndEachEffect)
{
    juce::Component seat;
    band.setChopSeat (&seat);
    EXPECT_GT (SoundBand::tabBounds (2, true).getWidth(), 0);
    std::vector<std::pair<int, juce::Rectangle<int>>> opened;
    std::vector<juce::Rectangle<int>> lookMenus;
    std::vector<float> amounts;
    band.onOpenEffect = [&] (int module, juce::Rectangle<int> r) { opened.emplace_back (module, r); };
    band.onLookMenu = [&] (juce::Rectangle<int> r) { lookMenus.push_back (r); };
    band.onLookAmount = [&] (float a) { amounts.push_back (a); };
    click (SoundBand::tabBounds (2, true).toFloat().getCentre());
    ASSERT_EQ (band.shownSection(), 2);
    EXPECT_EQ (hoverText, "GIVE IT EFFECTS");

    struct Case
    {
        const char* name;
        std::vector<int> seats;
        std::vector<int> dials;
        int addAt;
    };
    using namespace module;
    const Case cases[] = {
        { "an empty rack", {}, {}, 2 },
        { "two effects", { reverb, chorus }, { reverb, chorus }, 4 },
        { "five effects fill the row", { reverb, chorus, eq, boom, pitch }, { reverb, chorus, eq, boom }, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane.modules = {};
        lane.modules.insertedMask = 0;
        for (size_t k = 0; k < c.seats.size(); ++k)
        {
            lane.modules.slots[k] = (std::uint8_t) c.seats[k];
            lane.modules.insertedMask |= effectSpec (c.seats[k]).maskBit;
            moduleOnFlag (lane.modules, c.seats[k]) = true;
        }
        ASSERT_EQ (insertedModules (lane), lane.modules.insertedMask);
        feed();
        for (int i = 2; i < 6; ++i)
            EXPECT_EQ (band.effectModuleAt (i), i - 2 < (int) c.dials.size() ? c.dials[(size_t) (i - 2)] : -1) << i;
        EXPECT_EQ (band.addEffectPosition(), c.addAt);
        opened.clear();
        for (int i = 2; i < 6; ++i)
            click (SoundBand::effectBox (i).getCentre());
        std::vector<int> asked;
        for (const auto& [module, r] : opened)
            asked.push_back (module);
        auto expected = c.dials;
        if (c.addAt >= 0)
            expected.push_back (-1);
        EXPECT_EQ (asked, expected);
        if (! opened.empty())
            EXPECT_EQ (opened.front().second, SoundBand::effectBox (2).toNearestInt());
        if (! c.dials.empty())
        {
            band.mouseMove (at (SoundBand::effectBox (2).getCentre()));
            EXPECT_EQ (hoverText, "OPEN THIS EFFECT");
            EXPECT_EQ (band.effectCaption (2, false), juce::String (effectSpec (c.dials[0]).shortName));
        }
    }

    // Without a look AMOUNT does not move; with one it drags 140 px for the range.
    click (SoundBand::effectBox (0).getCentre());
    ASSERT_EQ (lookMenus.size(), 1u);
    EXPECT_EQ (lookMenus[0], SoundBand::effectBox (0).toNearestInt());
    EXPECT_EQ (band.effectCaption (0, false), "LOOK");
    dragUp (SoundBand::effectBox (1).getCentre(), 35.0f);
    EXPECT_TRUE (amounts.empty());
    band.setLook ((int) character::dusty, 0.5f);
    EXPECT_EQ (band.effectCaption (0, false), mixCharacterLabel (character::dusty));
    dragUp (SoundBand::effectBox (1).getCentre(), 35.0f);
    ASSERT_FALSE (amounts.empty());
    EXPECT_NEAR (amounts.back(), 0.75f, 1.0e-5f);
    EXPECT_NEAR (band.shownLookAmount(), 0.75f, 1.0e-5f);
    EXPECT_EQ (band.effectCaption (1, true), "75%");
    band.mouseMove (at (SoundBand::effectBox (1).getCentre()));
    EXPECT_EQ (hoverText, "HOW MUCH OF THE LOOK");

    // Back on the pattern page's band the third tab is the hit response again.
    band.setChopSeat (nullptr);
    EXPECT_EQ (band.hitAt (SoundBand::effectBox (0).getCentre()).zone, SoundBand::none);
}
