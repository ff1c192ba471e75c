// A strip or tape unit prepared again (at another rate and back, or reset after its delay lines
// rang) renders the same bits as one made new: nothing a render before left in it is heard, and
// nothing a new one would work out is skipped. A tape resting through a long silence renders the
// bits recorded from the form that ran its whole chain on every block.
#include "FloatBits.h"
#include "MixSignals.h"
#include "mix/LaneFx.h"
#include "mix/TapeUnit.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
constexpr int block = 256;

juce::AudioBuffer<float> throughStrip (LaneFx& fx, const juce::AudioBuffer<float>& source, const SoundModules& m)
{
    auto out = source;
    const LaneEQ eq;
    for (int at = 0; at + block <= out.getNumSamples(); at += block)
    {
        juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), 2, at, block);
        fx.processStrip (view, 2, 0.0f, 0.0f, eq, m);
    }
    return out;
}

juce::AudioBuffer<float> throughTape (TapeUnit& tape, const juce::AudioBuffer<float>& source,
                                      const TapeKnobs& knobs = { 0.5f, 0.6f, 0.5f, 0.4f, 0.7f })
{
    auto out = source;
    juce::AudioBuffer<float> dry (2, block);
    for (int at = 0; at + block <= out.getNumSamples(); at += block)
    {
        juce::AudioBuffer<float> view (out.getArrayOfWritePointers(), 2, at, block);
        for (int ch = 0; ch < 2; ++ch)
            dry.copyFrom (ch, 0, view, ch, 0, block);
        tape.process (view, dry, 1.0f, knobs, NoiseRamp { 1.0f, 1.0f });
    }
    return out;
}

void expectSameBits (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    for (int ch = 0; ch < 2; ++ch)
        ASSERT_EQ (0, std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()))
            << "channel " << ch;
}
} // namespace

TEST (StripRestart, ResetAfterTheDelayLinesRangRendersAsANewStrip)
{
    const double rate = 48000.0;
    const auto drums = mixtest::drumLoop (rate, 1.0, 3);
    auto m = mixtest::rackOf ({ module::chorus, module::pitch, module::effect });
    m.pitchShift = 0.7f;
    m.effectFeedback = 0.4f;

    LaneFx used;
    used.setSeed (9);
    used.prepare (rate, block, 2);
    throughStrip (used, drums, m);
    used.reset();

    LaneFx fresh;
    fresh.setSeed (9);
    fresh.prepare (rate, block, 2);
    expectSameBits (throughStrip (used, drums, m), throughStrip (fresh, drums, m));
}

TEST (StripRestart, TapePreparedAtAnotherRateAndBackRendersAsANewOne)
{
    const auto drums = mixtest::drumLoop (44100.0, 0.5, 4);
    TapeUnit moved;
    moved.setSeed (5);
    for (const double rate : { 44100.0, 48000.0, 96000.0, 44100.0 })
        moved.prepare (rate);
    const auto heard = throughTape (moved, drums);

    TapeUnit fresh;
    fresh.setSeed (5);
    fresh.prepare (44100.0);
    expectSameBits (heard, throughTape (fresh, drums));
    EXPECT_GT (mixtest::rms (heard.getReadPointer (0), heard.getNumSamples()), 0.0);
}

TEST (StripRestart, TapeRestingThroughSilenceKeepsItsRecordedBits)
{
    const double rate = 48000.0;
    // Drums, a second of silence, drums again: the wobble's phases run on through the rest.
    const auto drums = mixtest::drumLoop (rate, 0.3, 6);
    const int part = drums.getNumSamples(), rest = (int) rate;
    juce::AudioBuffer<float> signal (2, 2 * part + rest);
    signal.clear();
    for (int ch = 0; ch < 2; ++ch)
    {
        signal.copyFrom (ch, 0, drums, ch, 0, part);
        signal.copyFrom (ch, part + rest, drums, ch, 0, part);
    }
    TapeUnit tape;
    tape.setSeed (3);
    tape.prepare (rate);
    const auto out = throughTape (tape, signal, { 0.5f, 0.6f, 0.5f, 0.4f, 0.0f });
    std::uint64_t hash = 1469598103934665603ull;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            hash = (hash ^ mixtest::bitsOf (out.getSample (ch, i))) * 1099511628211ull;
    EXPECT_EQ (7442938062804608142ull, hash);
    EXPECT_GT (mixtest::rms (out.getReadPointer (0) + part + rest, part), 0.01);
}
