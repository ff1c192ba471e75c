// The wave well's readout in the real editor: while each handle is dragged it shows that
// handle's value (START, END, ATK, REL, BEND), over the wave and the zoom bar the zoom, on the
// EQ tab the band being edited, and otherwise the played length.
#include <gtest/gtest.h>
#include "SoundBandRig.h"
#include "ProcessorFields.h"

using namespace dusker;
using Rig = dusker::test::SoundBandRig;

TEST (WaveReadout, MillisecondsAreWrittenAsTheBandWritesThem)
{
    // The pairs pin where the decimal ends: 4.2 and 9.9 ms keep one, while 10 ms and above are
    // whole numbers. 12.5 ms must come out as 12, zero has no decimal, and a negative time is
    // written whole, so -4.2 ms reads "-4 MS".
    struct Case
    {
        double seconds;
        const char* text;
    };
    for (const auto& c : { Case { 0.0042, "4.2 MS" }, Case { 0.25, "250 MS" }, Case { 0.0, "0 MS" }, Case { 0.0099, "9.9 MS" },
                           Case { 0.01, "10 MS" }, Case { 0.0125, "12 MS" }, Case { -0.0042, "-4 MS" } })
        EXPECT_EQ (formatMs (c.seconds), c.text) << c.seconds;
}

TEST (WaveReadout, EachHandleShowsItsValueWhileDragged)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.soloHit (0);
    rig.show (0);
    auto& band = rig.band();
    auto& lane = fieldsOf (rig.p()).pattern.lanes[0];
    // Shape layer A, with ramps long enough for their bend dots.
    rig.click (SoundBand::layerRowBounds (0).toFloat().getCentre());
    ASSERT_EQ (band.shownLayer(), 0);
    const auto* kick = fieldsOf (rig.p()).soundBank.getCurrent()->samples[0].get();
    ASSERT_NE (kick, nullptr);
    const double seconds = kick->buffer.getNumSamples() / kick->sampleRate;
    auto shape = lane.layerShape (0);
    // The attack is stored as a fraction, so 40 ms is divided by the sample's length: a 0.5 s
    // sample would give 0.08.
    shape.attack = (float) (0.04 / seconds);
    shape.release = 0.3f;
    lane.setLayerShape (0, shape);
    // The shape was written straight into the lane, so the processor is told and a tick runs
    // before the band is asked for its bend dot.
    rig.p().patternChanged();
    rig.tick();
    ASSERT_TRUE (band.curveHandleShown (true));
    const auto wave = band.waveRect();
    const auto ms = [&] (double fraction) { return formatMs (seconds * fraction); };
    // Reads the trims afresh on each call, so the expected length follows the drags below: with
    // trims at 0.2 and 0.8, a 0.5 s sample gives 0.3 s.
    const auto played = [&] { return seconds * (band.shownTrimEnd() - band.shownTrimStart()); };

    EXPECT_EQ (band.waveLabel(), formatMs (played())) << "at rest: the played length";

    // Each drag is held: the readout is read between the moves and the release.
    const auto hold = [&] (juce::Point<float> from, juce::Point<float> to)
    {
        // Hover, press, then two drag steps, with no mouseUp: the button is still down when the
        // caller reads the label.
        band.mouseMove (rig.at (from));
        band.mouseDown (rig.at (from));
        band.mouseDrag (rig.at ((from + to) * 0.5f));
        band.mouseDrag (rig.at (to));
    };
    const auto release = [&] (juce::Point<float> at)
    {
        // Must be given the point where the hold ended, so that letting go doesn't move the handle
        // further. The tick runs before the next handle's position is read.
        band.mouseUp (rig.at (at));
        rig.tick();
    };

    const juce::Point<float> trimStartAt { band.xOfFraction (band.shownTrimStart()), wave.getCentreY() };
    const auto trimStartTo = trimStartAt.translated (0.2f * wave.getWidth(), 0.0f);
    hold (trimStartAt, trimStartTo);
    EXPECT_GT (band.shownTrimStart(), 0.1f);
    EXPECT_EQ (band.waveLabel(), "START " + ms (band.shownTrimStart()));
    release (trimStartTo);

    const juce::Point<float> trimEndAt { band.xOfFraction (band.shownTrimEnd()), wave.getCentreY() };
    const auto trimEndTo = trimEndAt.translated (-0.2f * wave.getWidth(), 0.0f);
    hold (trimEndAt, trimEndTo);
    EXPECT_LT (band.shownTrimEnd(), 0.9f);
    EXPECT_EQ (band.waveLabel(), "END " + ms (band.shownTrimEnd()));
    release (trimEndTo);

    const auto attack = band.envelopeHandleAt (true).translated (-3.0f, -7.0f);
    hold (attack, attack.translated (0.1f * wave.getWidth(), 0.0f));
    // Attack and release are expected as fractions of the played length, whereas START and END are
    // fractions of the whole sample. The trims made above therefore change the milliseconds shown
    // here.
    EXPECT_EQ (band.waveLabel(), "ATK " + formatMs (played() * band.parameterValue (3)));
    release (attack.translated (0.1f * wave.getWidth(), 0.0f));

    const auto releaseFlag = band.envelopeHandleAt (false).translated (3.0f, -7.0f);
    hold (releaseFlag, releaseFlag.translated (-0.1f * wave.getWidth(), 0.0f));
    EXPECT_EQ (band.waveLabel(), "REL " + formatMs (played() * band.parameterValue (4)));
    release (releaseFlag.translated (-0.1f * wave.getWidth(), 0.0f));

    for (const bool attackSide : { true, false })
    {
        SCOPED_TRACE (attackSide ? "attack bend" : "release bend");
        // The drags above have changed the trims and ramps, so a side that shows no dot now is
        // passed over.
        if (! band.curveHandleShown (attackSide))
            continue;
        const auto dot = band.curveHandlePoint (attackSide);
        hold (dot, dot.translated (0.0f, -60.0f));
        // Read from the lane while the button is still down, so the drag must already have written
        // the curve. A curve of 0.62 reads "BEND 62%".
        const auto curve = attackSide ? lane.layerShape (0).attackCurve : lane.layerShape (0).releaseCurve;
        EXPECT_EQ (band.waveLabel(), "BEND " + juce::String (juce::roundToInt (curve * 100.0f)) + "%");
        EXPECT_NE (curve, 0.5f) << "the drag bent it";
        release (dot.translated (0.0f, -60.0f));
    }

    // The zoom bar's end dragged to the middle: 2X while dragged and while over the wave.
    const auto end = band.zoomBarHandle (true).getCentre();
    // Moving the end left by half the bar leaves half the sound in view, and 1 / 0.5 gives the
    // 2.0X expected below.
    const auto middle = end.translated (-0.5f * SoundBand::zoomBarBounds().getWidth(), 0.0f);
    hold (end, middle);
    EXPECT_EQ (band.waveLabel(), "ZOOM 2.0X");
    release (middle);
    // No button is held here: with the view still zoomed, hovering over the wave is enough to show
    // the zoom instead of the played length.
    band.mouseMove (rig.at ({ wave.getX() + 0.5f * wave.getWidth(), wave.getBottom() - 2.0f }));
    EXPECT_EQ (band.waveLabel(), "ZOOM 2.0X");
}

TEST (WaveReadout, TheEqTabShowsTheBandBeingEdited)
{
    Rig rig;
    ASSERT_TRUE (rig.loaded);
    rig.show (0);
    auto& band = rig.band();
    rig.click (SoundBand::tabBounds (1).toFloat().getCentre());
    ASSERT_EQ (band.shownSection(), 1);
    rig.click (SoundBand::eqKeyBox (0).getCentre());
    ASSERT_EQ (band.shownEqBand(), 0);
    // Clicking a key box selects its band without switching it on, hence OFF in both labels.
    EXPECT_EQ (band.waveLabel(), "LOW CUT OFF");
    rig.click (SoundBand::eqKeyBox (3).getCentre());
    EXPECT_EQ (band.waveLabel(), "HIGH CUT OFF");
}
