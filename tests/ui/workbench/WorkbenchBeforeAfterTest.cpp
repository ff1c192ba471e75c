// The workbench band's EFFECTS well in the real editor: the after sound is the printer's print
// of the sound with its look (the sound itself while nothing treats it), and holding the well
// plays the sound as it came in through the audio callback until it is let go.
#include "../editor/MenuAndField.h"
#include "WorkbenchBandRig.h"
#include "ProcessorFields.h"

using namespace dusker;

namespace
{
struct BeforeAfterBench : test::WorkbenchBandRig
{
    // A hit recorded at the callback's own rate, so that it plays sample for sample.
    juce::String dropHit()
    {
        const auto file = test::writeHit (rig.root.root().getChildFile ("drops").getChildFile ("Snap.wav"), 220.0f, 2000.0f, 9600, 48000.0);
        const auto ids = service().dropFiles ({ file.getFullPathName() }, "kicks", {}, 0);
        EXPECT_EQ (ids.size(), 1);
        rig.ed().workbenchSection().selectBuiltSound (ids[0], false);
        rig.tick();
        return ids[0];
    }
    // The first channel of the next blocks of the audio callback.
    std::vector<float> render (int blocks)
    {
        std::vector<float> out;
        for (int i = 0; i < blocks; ++i)
        {
            juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
            juce::MidiBuffer midi;
            rig.p().processBlock (buffer, midi);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + 480);
        }
        return out;
    }
    juce::MouseEvent at (juce::Point<float> editorPoint) { return test::mouseAt (band(), editorPoint - band().getPosition().toFloat()); }
};

// The largest gap between the two sounds' column peaks over the longer one's span.
float peaksApart (const SampleData& a, const SampleData& b)
{
    const double span = std::max (a.buffer.getNumSamples() / a.sampleRate, b.buffer.getNumSamples() / b.sampleRate);
    const auto pa = SoundBand::columnPeaks (&a, 268, span, 1.0f), pb = SoundBand::columnPeaks (&b, 268, span, 1.0f);
    float most = 0.0f;
    for (size_t i = 0; i < pa.size(); ++i)
        most = std::max (most, std::abs (pa[i] - pb[i]));
    return most;
}
} // namespace

TEST_F (BeforeAfterBench, TheAfterSoundIsThePrintOfTheSoundWithItsLook)
{
    dropHit();
    clickBand (SoundBand::tabBounds (2, true).getCentre());
    ASSERT_EQ (band().shownSection(), 2);
    const auto before = band().beforeSound();
    ASSERT_NE (before, nullptr);
    ASSERT_TRUE (tickUntil ([&] { return band().afterSound() != nullptr; }));
    const auto& plain = band().afterSound()->buffer;
    ASSERT_EQ (plain.getNumSamples(), before->buffer.getNumSamples());
    for (int i = 0; i < plain.getNumSamples(); ++i)
        ASSERT_EQ (plain.getSample (0, i), before->buffer.getSample (0, i)) << "nothing treats the sound: after is before, " << i;
    EXPECT_EQ (band().beforeAfterTitle(), "AS IT CAME IN");

    clickBand (SoundBand::effectBox (0).getCentre().toInt());
    ASSERT_TRUE (test::chooseRow (rig.ed(), "DUSTY"));
    EXPECT_EQ (band().beforeAfterTitle(), juce::String::fromUTF8 ("BEFORE \xc2\xb7 AFTER DUSTY"));
    EXPECT_EQ (band().beforeAfterAmount(), "70%");
    // The printer prints the looked sound on its own thread; the well shows it once it lands.
    ASSERT_TRUE (tickUntil ([&] {
        const auto after = band().afterSound();
        return ! service().isPrinting() && after != nullptr && after->buffer.getNumSamples() != before->buffer.getNumSamples();
    }));
    EXPECT_GT (peaksApart (*before, *band().afterSound()), 0.05f) << "the look changes the sound";

    // No look again: the sound prints plain, its wave as it came in.
    rig.ed().workbenchSection().kitApplyLook (-1);
    EXPECT_EQ (band().beforeAfterTitle(), "AS IT CAME IN");
}

TEST_F (BeforeAfterBench, HoldingTheWellPlaysTheSoundAsItCameInUntilLetGo)
{
    dropHit();
    clickBand (SoundBand::tabBounds (2, true).getCentre());
    clickBand (SoundBand::effectBox (0).getCentre().toInt());
    ASSERT_TRUE (test::chooseRow (rig.ed(), "DUSTY"));
    const auto raw = band().beforeSound();
    ASSERT_NE (raw, nullptr);
    // Once the look's print is on show, the well is held.
    ASSERT_TRUE (tickUntil ([&] { return ! service().isPrinting() && band().afterSound() != nullptr && band().afterSound() != raw; }));
    fieldsOf (rig.p()).auditionPlayer.stop();
    render (4);

    const juce::Point<float> well (600.0f, 540.0f);
    band().mouseMove (at (well));
    band().mouseDown (at (well));
    const auto heard = render (10);
    const int n = (int) heard.size();
    ASSERT_LT (n, raw->buffer.getNumSamples()) << "held for half the sound";
    // The untreated sound, sample for sample, at the player's one gain.
    int loudest = 0;
    for (int i = 0; i < n; ++i)
        if (std::abs (raw->buffer.getSample (0, i)) > std::abs (raw->buffer.getSample (0, loudest)))
            loudest = i;
    const float gain = heard[(size_t) loudest] / raw->buffer.getSample (0, loudest);
    EXPECT_GT (gain, 0.5f);
    for (int i = 0; i < n; ++i)
        ASSERT_NEAR (heard[(size_t) i], gain * raw->buffer.getSample (0, i), 1.0e-4f) << i;

    // Let go before it ends: it stops there, and the next blocks are quiet.
    band().mouseUp (at (well));
    EXPECT_FALSE (fieldsOf (rig.p()).auditionPlayer.isPlaying());
    for (float s : render (4))
        ASSERT_EQ (s, 0.0f);
}
