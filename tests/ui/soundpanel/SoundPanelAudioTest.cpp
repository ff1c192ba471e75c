// What the rack draws is what the lane plays: a setting made with the mouse in a module panel
// changes the lane's render through the audio callback, for the EQ by the very curve the
// panel draws (probe tones at three frequencies), and for the other modules audibly at all.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "ProbeLaneFixture.h"
#include "ui/shared/ResponseCurves.h"
#include "ui/soundpanel/EqView.h"
#include "ui/soundpanel/SoundPanel.h"
#include <cmath>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;
using dusker::test::mouseAt;

namespace
{
constexpr double rate = ProbeLaneFixture::rate;
constexpr int soundLength = ProbeLaneFixture::soundLength;
constexpr double pi = juce::MathConstants<double>::pi;
const double probes[] = { 150.0, 1200.0, 6000.0 };

// Sums the three probe tones into one mono buffer. At 0.03 each the sum stays within 0.09, so the
// largest lift tried here, 9 dB or about 2.8 times, still peaks near 0.25, well below full scale.
juce::AudioBuffer<float> probeTones()
{
    juce::AudioBuffer<float> b (1, soundLength);
    for (int i = 0; i < soundLength; ++i)
    {
        double v = 0.0;
        for (double f : probes)
            v += 0.03 * std::sin (2.0 * pi * f * i / rate);
        b.setSample (0, i, (float) v);
    }
    return b;
}

// Fills in the fixture's rate. The testsupport:: qualifier in the body is needed: an unqualified
// call would find this four-argument function first and never reach the five-argument one.
double toneAmplitude (const juce::AudioBuffer<float>& a, int from, int n, double hz)
{
    return testsupport::toneAmplitude (a, from, n, hz, rate);
}

class SoundPanelAudio : public ProbeLaneFixture
{
protected:
    void SetUp() override
    {
        loadProbeLane (probeTones());
        panel.setRack (true);
        panel.setBounds (0, 0, 900, 300);
        // The panel gets the address of the processor's own pattern, so a mouse edit lands in the
        // lane that plays; patternChanged then tells the processor about it.
        panel.onSoundEdited = [this] { p.patternChanged(); };
        panel.setLane (&fieldsOf (p).pattern, 0, "probe");
    }

    void drag (SoundPanel& module, juce::Point<float> from, juce::Point<float> to)
    {
        module.mouseDown (mouseAt (module, from));
        // Passes through the halfway point before the end, so a control sees movement in two steps
        // and the release comes where the last move ended.
        module.mouseDrag (mouseAt (module, (from + to) / 2.0f));
        module.mouseDrag (mouseAt (module, to));
        module.mouseUp (mouseAt (module, to));
    }
};
} // namespace

TEST_F (SoundPanelAudio, AnEqHandleDraggedInThePanelPlaysAsTheDrawnCurve)
{
    struct Case
    {
        const char* name;
        eqview::Handle handle;
        float hz, db; // where the handle is dropped
    };
    const Case cases[] = {
        { "bell 1 lifted at 1 kHz", eqview::bell1, 1000.0f, 9.0f },
        { "bell 2 cut at 5 kHz", eqview::bell2, 5000.0f, -10.0f },
        { "low cut at 400 Hz", eqview::lowCut, 400.0f, -3.0f },
        { "high cut at 2 kHz", eqview::highCut, 2000.0f, -3.0f },
    };
    const auto plain = playBar();
    // One start serves the plain and the shaped render, so both measurements cover the same
    // stretch of the sound.
    const int start = firstHeard (plain) + 4800; // past the filters' settling
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts from a flat EQ and an empty rack; otherwise the previous case's bell or
        // cut would still shape the render.
        fieldsOf (p).pattern.lanes[0].eq = LaneEQ();
        fieldsOf (p).pattern.lanes[0].modules.insertedMask = 0;
        panel.insertModule (SoundPanel::eq);
        auto* eq = panel.modulePanel (SoundPanel::eq);
        ASSERT_TRUE (eq->isVisible());
        const auto plot = eqview::plotIn (eq->eqRect().toFloat());
        // Computed after the reset and the insertion, so the press lands on the handle where the
        // default settings put it.
        const auto handle = eqview::handleCentre (fieldsOf (p).pattern.lanes[0].eq, plot, c.handle);
        drag (*eq, handle, { eqview::xOf (plot, c.hz), eqview::yOf (plot, c.db) });
        // Guards against a drag that missed its handle: with a flat EQ both sides of the
        // comparison would be near 0 dB and the case would pass without testing anything.
        ASSERT_TRUE (fieldsOf (p).pattern.lanes[0].eq.isShaping());

        const auto shaped = playBar();
        for (double f : probes)
        {
            // The ratio to the plain render cancels the probe's own level and leaves the EQ's
            // gain; a tone twice as strong reads as about 6.02 dB.
            const double heardDb = 20.0 * std::log10 (toneAmplitude (shaped, start, 8192, f) / toneAmplitude (plain, start, 8192, f));
            const double drawnDb = laneEqGainDb (fieldsOf (p).pattern.lanes[0].eq, rate, (float) f);
            EXPECT_NEAR (heardDb, drawnDb, 0.5) << f << " Hz";
        }
    }
}

TEST_F (SoundPanelAudio, EveryOtherModuleChangesTheRenderWhenItsControlMoves)
{
    struct Case
    {
        SoundPanel::Module module;
        // The number by which the module panel knows the control in controlRect, controlValue and
        // isSlider.
        int control;
    };
    const Case cases[] = {
        { SoundPanel::saturation, 3 }, { SoundPanel::boom, 10 }, { SoundPanel::chorus, 28 },
        { SoundPanel::pitch, 29 },     { SoundPanel::effects, 13 }, { SoundPanel::reverb, 6 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (SoundPanel::moduleName (c.module));
        fieldsOf (p).pattern.lanes[0].modules = SoundModules();
        fieldsOf (p).pattern.lanes[0].modules.insertedMask = 0;
        // These two amounts sit on the lane itself, outside SoundModules, so resetting the modules
        // does not clear them.
        fieldsOf (p).pattern.lanes[0].saturate = fieldsOf (p).pattern.lanes[0].reverb = 0.0f;
        panel.insertModule (c.module);
        auto* module = panel.modulePanel (c.module);
        ASSERT_NE (module, nullptr);
        // Starts low, so the drag has room to carry the value past the 0.5 checked below.
        module->setControlValue (c.control, 0.1f);
        // Rendered with the module already inserted, so the difference measured later comes from
        // moving the control and not from adding the module.
        const auto before = playBar();
        const auto r = module->controlRect (c.control).toFloat();
        ASSERT_FALSE (r.isEmpty());
        // Sliders are dragged sideways by 45% of their width, dials upwards by 140 pixels.
        if (module->isSlider (c.control))
            drag (*module, r.getCentre(), r.getCentre().translated (r.getWidth() * 0.45f, 0.0f));
        else
            drag (*module, r.getCentre(), r.getCentre().translated (0.0f, -140.0f));
        EXPECT_GT (module->controlValue (c.control), 0.5f);
        const auto after = playBar();
        // A sum over the whole bar, not an average: the threshold of 1.0 is reached by, say, 10000
        // samples that each differ by 0.0001.
        double difference = 0.0;
        for (int i = 0; i < after.getNumSamples(); ++i)
            difference += std::abs (after.getSample (0, i) - before.getSample (0, i));
        EXPECT_GT (difference, 1.0);
    }
}
