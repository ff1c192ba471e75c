// The chop panel's EFFECTS well: the column peaks it is drawn from, its caption with and
// without a look or an effect, the after sound drawn on the same time span as the before, and
// the press that holds the sound as it came in until it is let go.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "core/LaneFactory.h"
#include "core/LaneRack.h"
#include "mix/MixCharacters.h"
#include "ui/sound/ChopPanel.h"
#include "ui/sound/SoundBand.h"

using namespace dusker;

namespace
{
std::shared_ptr<SampleData> soundOf (std::vector<std::vector<float>> channels, double rate)
{
    auto s = std::make_shared<SampleData>();
    s->buffer.setSize ((int) channels.size(), (int) channels[0].size());
    for (size_t ch = 0; ch < channels.size(); ++ch)
        for (size_t i = 0; i < channels[ch].size(); ++i)
            s->buffer.setSample ((int) ch, (int) i, channels[ch][i]);
    s->sampleRate = rate;
    return s;
}

// A square wave of a steady level, its length in samples at 48 kHz.
std::shared_ptr<SampleData> burst (int length, float level)
{
    std::vector<float> v ((size_t) length);
    for (int i = 0; i < length; ++i)
        v[(size_t) i] = (i / 8) % 2 == 0 ? level : -level;
    return soundOf ({ v }, 48000.0);
}

TEST (ColumnPeaks, EachColumnIsItsLoudestSampleAsAPartOfTheSoundsPeak)
{
    const auto four = soundOf ({ { 0.1f, -0.4f, 0.2f, 0.8f } }, 4.0);
    const auto stereo = soundOf ({ { 0.1f, 0.1f }, { -0.2f, 0.5f } }, 2.0);
    const auto silent = soundOf ({ { 0.0f, 0.0f } }, 2.0);
    const auto slow = soundOf ({ { 0.5f, 1.0f } }, 0.25);
    struct Case
    {
        const char* name;
        const SampleData* sound;
        int columns;
        double span;
        float scale;
        std::vector<float> expected;
    };
    const Case cases[] = {
        { "two samples a column", four.get(), 2, 1.0, 1.0f, { 0.5f, 1.0f } },
        { "the scale multiplies", four.get(), 2, 1.0, 0.6f, { 0.3f, 0.6f } },
        { "a longer span leaves the columns past the end at 0", four.get(), 4, 2.0, 1.0f, { 0.5f, 1.0f, 0.0f, 0.0f } },
        { "a column whose range is empty stays 0", four.get(), 8, 1.0, 1.0f, { 0.0f, 0.125f, 0.0f, 0.5f, 0.0f, 0.25f, 0.0f, 1.0f } },
        { "the loudest of every channel", stereo.get(), 2, 1.0, 1.0f, { 0.4f, 1.0f } },
        { "a silent sound draws flat", silent.get(), 2, 1.0, 1.0f, { 0.0f, 0.0f } },
        { "a rate below 1 counts as 1", slow.get(), 2, 2.0, 1.0f, { 0.5f, 1.0f } },
        { "no sound", nullptr, 3, 1.0, 1.0f, { 0.0f, 0.0f, 0.0f } },
        { "no columns", four.get(), 0, 1.0, 1.0f, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto got = SoundBand::columnPeaks (c.sound, c.columns, c.span, c.scale);
        ASSERT_EQ (got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR (got[i], c.expected[i], 1.0e-6f) << i;
    }
}

class BeforeAfter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lane = makeLane (Role::snare);
        lane.colour = 0xff3a80c0;
        band.setBounds (0, 470, 1100, 138);
        band.setChopSeat (&panel);
        band.onAudition = [this] { ++auditions; };
        band.onHearAsItCame = [this] (bool held) { holds.push_back (held); };
        band.setSample (before);
        band.setHasSound (true);
        feed();
        band.selectTab (2);
    }
    void feed() { band.setLane (&lane, 0, "TAKE 01"); }
    void showAfter (std::shared_ptr<const SampleData> after)
    {
        ChopPanel::State s;
        s.shown = true;
        s.afterSound = std::move (after);
        panel.setState (std::move (s));
    }
    juce::MouseEvent at (juce::Point<float> p) { return test::mouseAt (band, p - band.getPosition().toFloat()); }
    // The pixel of the band at an editor point.
    juce::Colour pixel (juce::Point<int> p)
    {
        return test::snapshot (band).getPixelAt (p.x - band.getX(), p.y - band.getY());
    }

    Lane lane;
    SoundBand band;
    ChopPanel panel;
    // A tenth of a second as it came in, then a treated one twice as long.
    std::shared_ptr<SampleData> before = burst (4800, 0.5f), after = burst (9600, 0.9f);
    int auditions = 0;
    std::vector<bool> holds;
};

TEST_F (BeforeAfter, TheCaptionNamesTheLookAndItsAmountOrSaysAsItCameIn)
{
    struct Case
    {
        const char* name;
        int look;
        float amount;
        bool effect;
        juce::String title, amountText;
    };
    const juce::String dot = juce::String::fromUTF8 (" \xc2\xb7 ");
    const Case cases[] = {
        { "nothing on it", -1, 0.7f, false, "AS IT CAME IN", "" },
        { "a look", (int) character::dusty, 0.6f, false, "BEFORE" + dot + "AFTER " + mixCharacterLabel (character::dusty), "60%" },
        { "an effect alone", -1, 0.7f, true, "BEFORE" + dot + "AFTER ", "70%" },
        { "both", (int) character::clean, 0.25f, true, "BEFORE" + dot + "AFTER " + mixCharacterLabel (character::clean), "25%" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lane.modules = {};
        lane.modules.insertedMask = 0;
        if (c.effect)
            insertModule (lane, module::tape, true);
        feed();
        band.setLook (c.look, c.amount);
        EXPECT_EQ (band.hasLookOrEffects(), c.look >= 0 || c.effect);
        EXPECT_EQ (band.beforeAfterTitle(), c.title);
        EXPECT_EQ (band.beforeAfterAmount(), c.amountText);
    }
    // The lane's own band has no chop panel: nothing is on it there.
    band.setLook ((int) character::dusty, 0.6f);
    band.setChopSeat (nullptr);
    EXPECT_FALSE (band.hasLookOrEffects());
}

TEST_F (BeforeAfter, TheAfterSoundIsDrawnOnTheBeforesSpanOnlyWhileALookIsOn)
{
    showAfter (after);
    EXPECT_EQ (band.afterSound(), after);
    EXPECT_EQ (band.beforeSound(), before);
    // The span is the after's 0.2 s: the before ends half way, the after runs on to the right.
    const auto wave = band.waveRect();
    const juce::Point<int> tail (juce::roundToInt (wave.getX() + wave.getWidth() * 0.75f), juce::roundToInt (wave.getCentreY() - 8.0f));
    const juce::Point<int> head (juce::roundToInt (wave.getX() + wave.getWidth() * 0.25f), juce::roundToInt (wave.getCentreY() - 8.0f));
    const auto accent = juce::Colour (lane.colour);
    const auto near = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) < 24 && std::abs (a.getGreen() - b.getGreen()) < 24 && std::abs (a.getBlue() - b.getBlue()) < 24;
    };

    band.setLook ((int) character::dusty, 0.6f);
    EXPECT_TRUE (near (pixel (tail), accent)) << "the after sound's tail, in the lane's colour";
    EXPECT_FALSE (near (pixel (head), accent)) << "the before sound darkens the after under it";

    band.setLook (-1, 0.7f);
    EXPECT_FALSE (near (pixel (tail), accent)) << "as it came in, only the before sound shows";
    EXPECT_TRUE (near (pixel (head), accent));

    // Without a sound as it came in the well shows nothing but its line.
    band.setSample (nullptr);
    band.setLook ((int) character::dusty, 0.6f);
    EXPECT_FALSE (near (pixel (tail), accent));
}

TEST_F (BeforeAfter, HoldingTheWellHearsTheSoundAsItCameInUntilLetGo)
{
    const juce::Point<float> well (600.0f, 540.0f);
    band.mouseMove (at (well));
    band.mouseDown (at (well));
    EXPECT_EQ (holds, std::vector<bool> { true });
    band.mouseDrag (at (well.translated (30.0f, 0.0f)));
    band.mouseUp (at (well.translated (30.0f, 0.0f)));
    EXPECT_EQ (holds, (std::vector<bool> { true, false }));
    EXPECT_EQ (auditions, 0) << "the hold is not the click that plays the sound";

    // On the envelope tab the well is the wave again: a click plays the sound.
    band.selectTab (0);
    band.mouseDown (at (well));
    band.mouseUp (at (well));
    EXPECT_EQ (holds.size(), 2u);
    EXPECT_EQ (auditions, 1);
}
} // namespace
