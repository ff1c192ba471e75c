// What the effect panel draws is what the lane plays: for each effect kind a knob (or an EQ
// handle) is dragged with the mouse in the panel on a lane of the real processor, the lane is
// played through the audio callback, and what the panel shows for the new setting (its
// response curve at three probe tones, the shift its pitch text names, the gain its readout
// names) is measured in what the callback played.
#include <gtest/gtest.h>
#include "../UiTestSupport.h"
#include "../soundpanel/ProbeLaneFixture.h"
#include "LoopEnergy.h"
#include "core/ModuleSlots.h"
#include "ui/chrome/TopBar.h"
#include "ui/mixer/FxPanel.h"
#include "ui/shared/EffectCatalogue.h"
#include "ui/shared/ModuleResponse.h"
#include "ui/shared/ResponseCurves.h"
#include <cmath>
#include <functional>
#include "ProcessorFields.h"

using namespace dusker;
using namespace dusker::testsupport;
using dusker::test::mouseAt;

namespace
{
constexpr double rate = ProbeLaneFixture::rate;
constexpr int soundLength = ProbeLaneFixture::soundLength;
using Probes = std::array<double, 3>;

// Quiet tones at once, each case probing three of them: every module here is linear at this
// level but for its curve.
const double tones[] = { 40.0, 60.0, 150.0, 330.0, 700.0, 1100.0, 2500.0, 6000.0, 15000.0 };

juce::AudioBuffer<float> probeTones()
{
    juce::AudioBuffer<float> b (1, soundLength);
    for (int i = 0; i < soundLength; ++i)
    {
        double v = 0.0;
        for (double f : tones)
            v += 0.01 * std::sin (2.0 * juce::MathConstants<double>::pi * f * i / rate);
        b.setSample (0, i, (float) v);
    }
    return b;
}

juce::AudioBuffer<float> difference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    juce::AudioBuffer<float> d (a);
    d.addFrom (0, 0, b, 0, 0, std::min (a.getNumSamples(), b.getNumSamples()), -1.0f);
    return d;
}

double decibels (double ratio)
{
    return 20.0 * std::log10 (std::max (ratio, 1.0e-9));
}

// What the panel shows of a setting, against what the played bars measure.
enum class Shown
{
    curve,     // the drawn response curve, in dB at each probe
    pitchText, // the semitones of the pitch text: the probes heard moved by them
    readoutDb, // the dragged knob's readout in dB: the probes heard louder by it
    sendChange, // the drawn send's change at each probe, heard in the room's return
    flatLine    // a flat curve for a dynamics module: one change, whatever its size, at every probe
};

struct Case
{
    const char* name;
    int kind;
    Probes probes;
    std::function<void (Lane&)> preset; // before the drag
    int knob;                           // -1: the EQ's bell 1 handle; -2: none (SOUND has no knobs)
    float dragUp;                       // px
    Shown shown = Shown::curve;
};

SoundModules rackWith (int kind)
{
    SoundModules m;
    m.insertedMask = (std::int32_t) 1 << kind;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (m, id) = id == kind;
    m.slots[0] = (std::uint8_t) kind;
    return m;
}

float drawnDb (int kind, const Lane& lane, double hz)
{
    switch (kind)
    {
        case module::eq: return laneEqGainDb (lane.eq, 48000.0, (float) hz);
        case module::tape: return tapeResponseDb (lane.modules.tapeSpeed, lane.modules.tapeBias, (float) hz, 48000.0);
        default: return bandAverageGain (kind, lane, (float) hz, (float) hz);
    }
}

class EffectPanelDrawnIsHeard : public ProbeLaneFixture
{
protected:
    void SetUp() override
    {
        window.setSize (1100, 668);
        window.addChildComponent (fx);
        fx.onChanged = [this] { p.patternChanged(); };
        loadProbeLane (probeTones());
    }

    Lane& lane() { return fieldsOf (p).pattern.lanes[0]; }

    // The lane with only this kind in its rack, set as the case has it; the module out when
    // `withModule` is false.
    void setLane (const Case& c, bool withModule)
    {
        lane().modules = rackWith (c.kind);
        lane().eq = LaneEQ();
        lane().saturate = lane().dust = lane().reverb = 0.0f;
        c.preset (lane());
        if (! withModule)
            lane().modules.insertedMask = 0, moduleOnFlag (lane().modules, c.kind) = false;
        p.patternChanged();
    }

    void dragInPanel (const Case& c)
    {
        fx.openAt (fieldsOf (p).pattern, 0, c.kind, juce::Colours::red, { 500, 300, 40, 20 });
        ASSERT_TRUE (fx.isShown());
        const auto from = c.knob < 0 ? fx.eqHandleCentre (1) : fx.knobBounds (c.knob).getCentre().toFloat();
        const auto to = from.translated (0.0f, -c.dragUp);
        fx.mouseDown (mouseAt (fx, from));
        fx.mouseDrag (mouseAt (fx, (from + to) / 2.0f));
        fx.mouseDrag (mouseAt (fx, to));
        fx.mouseUp (mouseAt (fx, to));
    }

    double amplitude (const juce::AudioBuffer<float>& a, double hz) { return toneAmplitude (a, start, 8192, hz, rate); }

    // The loudest frequency within a whole tone of hz, in steps of a hundredth of a semitone.
    double loudestNear (const juce::AudioBuffer<float>& a, double hz)
    {
        double best = hz, loudest = -1.0;
        for (int cents = -200; cents <= 200; ++cents)
        {
            const double f = hz * std::pow (2.0, cents / 1200.0);
            if (const double v = amplitude (a, f); v > loudest)
                loudest = v, best = f;
        }
        return best;
    }

    juce::Component window;
    FxPanel fx;
    int start = 0;
};
} // namespace

TEST_F (EffectPanelDrawnIsHeard, EveryKindPlaysWhatItsPanelShows)
{
    const Case cases[] = {
        { "EQ bell 1 lifted by its handle", module::eq, { 150.0, 700.0, 6000.0 }, [] (Lane&) {}, -1, 60.0f },
        { "TONE low shelf", module::tone, { 60.0, 330.0, 6000.0 }, [] (Lane&) {}, 0, 50.0f },
        { "TONE high shelf", module::tone, { 330.0, 2500.0, 15000.0 }, [] (Lane&) {}, 2, -55.0f },
        { "TAPE bias", module::tape, { 40.0, 2500.0, 15000.0 },
          [] (Lane& l) { l.modules.tapeDrive = 0.0f; l.modules.tapeAmount = 1.0f; l.modules.tapeSpeed = 0.0f; }, 1, 50.0f },
        { "BOOM amount", module::boom, { 40.0, 150.0, 1100.0 }, [] (Lane&) {}, 0, 70.0f },
        { "BOOM tune", module::boom, { 60.0, 150.0, 330.0 }, [] (Lane& l) { l.modules.boomAmount = 1.0f; }, 1, 40.0f },
        { "CHORUS delay", module::chorus, { 60.0, 330.0, 1100.0 },
          [] (Lane& l) { l.modules.chorusDepth = 0.0f; l.modules.chorusFeedback = 0.0f; l.modules.chorusMix = 0.5f; }, 2, 30.0f },
        { "CHORUS feedback", module::chorus, { 60.0, 330.0, 1100.0 },
          [] (Lane& l) { l.modules.chorusDepth = 0.0f; l.modules.chorusFeedback = 0.0f; }, 3, 60.0f },
        { "SATURATION drive", module::saturation, { 150.0, 1100.0, 6000.0 }, [] (Lane&) {}, 0, 70.0f },
        { "SATURATION tone", module::saturation, { 150.0, 1100.0, 6000.0 }, [] (Lane& l) { l.saturate = 0.5f; }, 2, -60.0f },
        { "EFFECTS ring amount", module::effect, { 150.0, 1100.0, 6000.0 }, [] (Lane&) {}, 0, 40.0f },
        { "EFFECTS fold tone", module::effect, { 150.0, 1100.0, 6000.0 },
          [] (Lane& l) { l.modules.effectMode = 1; l.modules.effectAmount = 0.1f; l.modules.effectMix = 0.6f; }, 5, -70.0f },
        // Probes well below the hold's rate, where its images and steps stay out of their way.
        { "EFFECTS crush amount", module::effect, { 60.0, 330.0, 1100.0 },
          [] (Lane& l) { l.modules.effectMode = 2; l.modules.effectMix = 1.0f; l.modules.effectAmount = 0.2f; }, 0, 40.0f },
        { "ROOM cut", module::reverb, { 60.0, 330.0, 2500.0 }, [] (Lane& l) { l.reverb = 0.8f; }, 1, 70.0f, Shown::sendChange },
        { "ROOM send", module::reverb, { 150.0, 1100.0, 6000.0 }, [] (Lane& l) { l.reverb = 0.3f; }, 0, 50.0f, Shown::sendChange },
        { "PUNCH sustain", module::punch, { 60.0, 1100.0, 15000.0 }, [] (Lane&) {}, 1, 50.0f, Shown::flatLine },
        { "PUNCH attack", module::punch, { 60.0, 1100.0, 15000.0 }, [] (Lane&) {}, 0, -50.0f, Shown::flatLine },
        { "SOUND (no knobs: its switch)", module::sound, { 150.0, 1100.0, 6000.0 }, [] (Lane&) {}, -2, 0.0f },
        { "PITCH shift", module::pitch, { 150.0, 700.0, 2500.0 }, [] (Lane& l) { l.modules.pitchMix = 1.0f; }, 0, 10.0f,
          Shown::pitchText },
        { "LIMIT push", module::limit, { 150.0, 1100.0, 6000.0 }, [] (Lane&) {}, 0, 60.0f, Shown::readoutDb },
        { "GLUE makeup", module::glue, { 150.0, 1100.0, 6000.0 }, [] (Lane& l) { l.modules.glueAmount = 1.0f; }, 3, 40.0f,
          Shown::readoutDb },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setLane (c, false);
        const auto plain = playBar();
        start = firstHeard (plain) + 4800; // past the filters' settling
        setLane (c, true);
        const Lane before = lane();
        const auto unshaped = c.shown == Shown::sendChange ? playBar() : plain;
        if (c.knob != -2)
            dragInPanel (c);
        const auto shaped = playBar();
        const Lane& l = lane();
        switch (c.shown)
        {
            case Shown::curve:
            {
                float largest = 0.0f;
                for (double f : c.probes)
                {
                    const float drawn = drawnDb (c.kind, l, f);
                    largest = std::max (largest, std::abs (drawn));
                    EXPECT_NEAR (decibels (amplitude (shaped, f) / amplitude (plain, f)), drawn, 0.5) << f << " Hz";
                }
                if (c.kind != module::sound)
                {
                    EXPECT_GT (largest, 1.5f) << "the drag shapes nothing at the probes";
                }
                break;
            }
            case Shown::pitchText:
            {
                const float semitones = pitchSemitones (l.modules);
                EXPECT_GT (std::abs (semitones), 1.0f);
                EXPECT_EQ (fx.effectEdits()->valueText (0), effectValueText (c.kind, 0, l.modules.pitchShift));
                for (double f : c.probes)
                {
                    const double drawnHz = f * std::pow (2.0, semitones / 12.0);
                    EXPECT_NEAR (1200.0 * std::log2 (loudestNear (shaped, drawnHz) / drawnHz), 0.0, 10.0) << f << " Hz";
                }
                break;
            }
            case Shown::sendChange:
            {
                // The lane itself plays the same either way: what the send adds is the room's return.
                const auto returnBefore = difference (unshaped, plain), returnAfter = difference (shaped, plain);
                double largest = 0.0;
                for (double f : c.probes)
                {
                    const double drawnDb = bandAverageGain (c.kind, l, (float) f, (float) f)
                                           - bandAverageGain (c.kind, before, (float) f, (float) f);
                    largest = std::max (largest, std::abs (drawnDb));
                    EXPECT_NEAR (decibels (amplitude (returnAfter, f) / amplitude (returnBefore, f)), drawnDb, 0.5) << f << " Hz";
                }
                EXPECT_GT (largest, 1.5) << "the drag changes nothing the room hears at the probes";
                break;
            }
            case Shown::flatLine:
            {
                const double first = decibels (amplitude (shaped, c.probes[0]) / amplitude (plain, c.probes[0]));
                EXPECT_GT (std::abs (first), 0.2) << "the drag is not heard";
                for (double f : c.probes)
                {
                    EXPECT_FLOAT_EQ (drawnDb (c.kind, l, f), 0.0f);
                    EXPECT_NEAR (decibels (amplitude (shaped, f) / amplitude (plain, f)), first, 0.1) << f << " Hz";
                }
                break;
            }
            case Shown::readoutDb:
            {
                const auto text = fx.effectEdits()->valueText (c.knob);
                ASSERT_TRUE (text.endsWith (" DB")) << text;
                const double shownDb = text.upToFirstOccurrenceOf (" ", false, false).getDoubleValue();
                EXPECT_GT (shownDb, 3.0);
                for (double f : c.probes)
                    EXPECT_NEAR (decibels (amplitude (shaped, f) / amplitude (plain, f)), shownDb, 0.5) << f << " Hz";
                break;
            }
        }
    }
}

TEST_F (EffectPanelDrawnIsHeard, AgesRateCaptionIsWhereItsHeldImagesLand)
{
    // AGE draws its bits and rate ("16 BITS  4.7KHZ"): a probe held at that rate comes back
    // mirrored about it, at the rate less the probe, and not where a rate a tone either side
    // would put it.
    const Case c { "AGE rate", module::age, { 330.0, 700.0, 1100.0 },
                   [] (Lane& l) {
                       l.modules.ageMode = 0.0f;
                       l.modules.ageAmount = 1.0f;
                       l.modules.ageWear = l.modules.ageDust = 0.0f;
                       l.modules.ageBits = 0.0f;
                       l.modules.ageRate = 0.0f;
                   },
                   1, 20.0f };
    setLane (c, false);
    start = firstHeard (playBar()) + 4800;
    setLane (c, true);
    dragInPanel (c);
    const auto shaped = playBar();
    const float rateHz = ageRateHz (lane().modules.ageRate);
    ASSERT_GT (rateHz, 3500.0f);
    EXPECT_EQ (fx.effectEdits()->valueText (1), frequencyText (rateHz));
    for (double f : { 700.0, 1100.0 })
        for (double tone : { -2.0, 2.0 })
        {
            SCOPED_TRACE (tone);
            const double image = rateHz - f, elsewhere = rateHz * std::pow (2.0, tone / 12.0) - f;
            EXPECT_GT (amplitude (shaped, image), 10.0 * amplitude (shaped, elsewhere)) << f << " Hz";
            EXPECT_GT (amplitude (shaped, image), 0.01 * amplitude (shaped, f)) << f << " Hz";
        }
}

namespace
{
// The main output's left side over n samples from the loop's first step.
juce::AudioBuffer<float> loopFromTheTop (test::EditorRig& rig, int samples)
{
    auto& p = rig.p();
    test::restartFromTheTop (rig);
    juce::AudioBuffer<float> out (1, samples), buffer (p.getTotalNumOutputChannels(), 480);
    for (int done = 0; done + 480 <= samples; done += 480)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        out.copyFrom (0, done, buffer, 0, 0, 480);
    }
    return out;
}

// The magnitude of the whole buffer's spectrum at hz: for a linear module the played loop's
// over the unshaped loop's is the module's gain there.
double spectrumAt (const juce::AudioBuffer<float>& a, double hz)
{
    double re = 0.0, im = 0.0;
    for (int i = 0; i < a.getNumSamples(); ++i)
    {
        re += a.getSample (0, i) * std::cos (2.0 * juce::MathConstants<double>::pi * hz * i / 48000.0);
        im -= a.getSample (0, i) * std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / 48000.0);
    }
    return std::sqrt (re * re + im * im);
}
} // namespace

TEST (EffectPanelDrawnIsHeardInTheEditor, ALaneToneKnobDraggedInTheWindowPlaysTheDrawnShelf)
{
    test::EditorRig rig;
    auto& ed = rig.ed();
    ed.setBounds (0, 0, 1100, 668);
    ed.patternSection().loopRoller().nextSeed = [] { return 0x5eed0202ull; };
    ASSERT_TRUE (ed.keyPressed (juce::KeyPress ('g', {}, 'g')));
    auto& p = rig.p();
    // The first lane alone, with the tone module its only effect, through a master that adds
    // nothing, so that the loop's spectrum changes by the module alone.
    for (size_t i = 0; i < fieldsOf (p).pattern.lanes.size(); ++i)
        fieldsOf (p).pattern.lanes[i].solo = i == 0;
    auto& lane = fieldsOf (p).pattern.lanes[0];
    lane.modules = SoundModules();
    lane.modules.insertedMask = 1 << module::tone;
    for (int id = 0; id < module::count; ++id)
        moduleOnFlag (lane.modules, id) = id == module::tone;
    lane.modules.slots[0] = (std::uint8_t) module::tone;
    lane.saturate = lane.dust = lane.reverb = 0.0f;
    lane.eq = LaneEQ();
    lane.dress = {};
    fieldsOf (p).pattern.master.fxOff = true;
    fieldsOf (p).pattern.colourAmount = 0.0f;
    for (const char* id : { "ageOn", "glueOn", "tapeOn", "reverbOn", "limiterOn" })
        ed.mixerSection().masterOps().setMasterParameter (id, 0.0f);
    p.patternChanged();
    auto& top = const_cast<TopBar&> (ed.chromeSection().topBarComponent());
    const auto tab = top.getLayout().mixerTab.getCentre();
    top.mouseDown (test::mouseAt (top, tab.x, tab.y));
    top.mouseUp (test::mouseAt (top, tab.x, tab.y));
    rig.tick();

    const int samples = test::loopSamples (p) / 480 * 480;
    const auto plain = loopFromTheTop (rig, samples);

    // The tone's chain slot on the lane's strip opens its effect panel; LOW is dragged up.
    const auto seats = moduleSlots (lane.modules);
    const auto slot = ed.mixerSection().mixerPanel().stripLayouts()[0].slots[(size_t) std::distance (seats.begin(),
                                                               std::find (seats.begin(), seats.end(), (std::uint8_t) module::tone))];
    auto& mixer = ed.mixerSection().mixerPanel();
    const auto at = slot.getCentre().translated (8, 0);
    mixer.mouseDown (test::mouseAt (mixer, at.x, at.y));
    mixer.mouseUp (test::mouseAt (mixer, at.x, at.y));
    auto& fx = ed.mixerSection().fxPanelView();
    ASSERT_TRUE (fx.isShown());
    ASSERT_EQ (fx.kindShown(), module::tone);
    const auto from = fx.knobBounds (0).getCentre().toFloat(), to = from.translated (0.0f, -50.0f);
    fx.mouseDown (test::mouseAt (fx, from));
    fx.mouseDrag (test::mouseAt (fx, (from + to) / 2.0f));
    fx.mouseDrag (test::mouseAt (fx, to));
    fx.mouseUp (test::mouseAt (fx, to));
    rig.tick();
    ASSERT_GT (lane.modules.toneLow, 0.8f);

    const auto shaped = loopFromTheTop (rig, samples);
    // Probes where the kick carries its weight: far above it, what the loop holds is too little
    // to stand for the module alone.
    for (double f : { 40.0, 100.0, 330.0 })
        EXPECT_NEAR (decibels (spectrumAt (shaped, f) / spectrumAt (plain, f)),
                     bandAverageGain (module::tone, lane, (float) f, (float) f), 0.5) << f << " Hz";
    EXPECT_GT (bandAverageGain (module::tone, lane, 40.0f, 40.0f), 3.0f);
}
