/*
 * Feeds generated sounds with known shapes to the one-shot analysis and the tone profile and
 * checks the measured times and ratios, along with the limits below which nothing is measured. Two
 * helpers turn a vector of floats into a buffer and then into a SampleData, and two more compare
 * results field by field with exact equality. Each test builds its own audio, so they can run in
 * any order.
 */
#include "analysis/OneShotAnalysis.h"
#include "core/SampleData.h"
#include "SyntheticAudio.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dusker;

namespace
{
// Every channel gets the same samples, so a two-channel buffer is the mono sound duplicated.
juce::AudioBuffer<float> bufferOf (const std::vector<float>& mono, int channels = 1)
{
    juce::AudioBuffer<float> b (channels, (int) mono.size());
    for (int c = 0; c < channels; ++c)
        b.copyFrom (c, 0, mono.data(), (int) mono.size());
    return b;
}

SampleData sampleOf (juce::AudioBuffer<float> buffer, double rate)
{
    SampleData s;
    s.buffer = std::move (buffer);
    s.sampleRate = rate;
    return s;
}

// These literals repeat the defaults of OneShotAnalysis, so a change to a default there has to be
// made here too.
void expectDefaults (const OneShotAnalysis& a)
{
    EXPECT_FALSE (a.analysed);
    EXPECT_EQ (a.attackMs, 1.0f);
    EXPECT_EQ (a.decayMs, 120.0f);
    EXPECT_EQ (a.transientMs, 8.0f);
    EXPECT_EQ (a.brightness, 0.25f);
    EXPECT_EQ (a.peakiness, 0.6f);
    EXPECT_EQ (a.punch, 0.25f);
}

void expectSame (const OneShotAnalysis& a, const OneShotAnalysis& b)
{
    EXPECT_EQ (a.analysed, b.analysed);
    EXPECT_EQ (a.attackMs, b.attackMs);
    EXPECT_EQ (a.decayMs, b.decayMs);
    EXPECT_EQ (a.transientMs, b.transientMs);
    EXPECT_EQ (a.brightness, b.brightness);
    EXPECT_EQ (a.peakiness, b.peakiness);
    EXPECT_EQ (a.punch, b.punch);
}
} // namespace

TEST (OneShotAnalysis, UnmeasurableAudioKeepsDefaults)
{
    std::vector<float> noisy63 (63, 0.5f), zeros (44100, 0.0f);
    // Each channel is loud on its own but the two sum to zero, so this case keeps the defaults
    // only if the channels are mixed before the silence check.
    auto cancelling = bufferOf (std::vector<float> (4410, 0.0f), 2);
    for (int i = 0; i < 4410; ++i)
    {
        cancelling.setSample (0, i, std::sin (i * 0.1f));
        cancelling.setSample (1, i, -std::sin (i * 0.1f));
    }
    struct Case { const char* name; juce::AudioBuffer<float> buffer; };
    const Case cases[] = {
        { "63 samples", bufferOf (noisy63) },
        { "no channels", juce::AudioBuffer<float>() },
        { "all zero", bufferOf (zeros) },
        { "channels cancel", cancelling },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        expectDefaults (analysis::analyseOneShot (c.buffer, 44100.0));
    }
    // Ties the literals in expectDefaults to a freshly constructed result, not just to what
    // analyseOneShot returns.
    expectDefaults (OneShotAnalysis {});
    // One sample more than the first case, which pins the minimum length at exactly 64.
    std::vector<float> noisy64 (64, 0.5f);
    EXPECT_TRUE (analysis::analyseOneShot (bufferOf (noisy64), 44100.0).analysed);
}

TEST (OneShotAnalysis, ClickAtTheStart)
{
    auto audio = test::silence (44100.0, 1.0);
    test::addClick (audio, 44100.0, 0.0);
    const auto a = analysis::analyseOneShot (bufferOf (audio), 44100.0);
    EXPECT_TRUE (a.analysed);
    // The click sits at time zero, yet the attack is expected as 0.05 ms and not as 0.
    EXPECT_FLOAT_EQ (a.attackMs, 0.05f);
    // 1016 samples at 44.1 samples per ms are about 23.04 ms.
    EXPECT_NEAR (a.decayMs, 1016.0 / 44.1, 0.05);
    EXPECT_FLOAT_EQ (a.punch, 1.0f);
    EXPECT_GT (a.peakiness, 0.99f);
}

TEST (OneShotAnalysis, LongSoundsMeasureToTheLastSample)
{
    auto steady = std::vector<float> (44100 * 10);
    for (size_t i = 0; i < steady.size(); ++i)
        steady[i] = 0.5f * std::sin ((float) i * 0.05f);
    // The sine never fades, so its decay would run the full 10000 ms; the result is capped at
    // 8000.
    EXPECT_FLOAT_EQ (analysis::analyseOneShot (bufferOf (steady), 44100.0).decayMs, 8000.0f);

    auto twoSeconds = std::vector<float> (steady.begin(), steady.begin() + 88200);
    const auto a = analysis::analyseOneShot (bufferOf (twoSeconds), 44100.0);
    // 88200 samples last 2000 ms, well under the cap, so the decay must reach almost to the end of
    // the buffer but stay below its length.
    EXPECT_GT (a.decayMs, 1900.0f);
    EXPECT_LT (a.decayMs, 2000.0f);

    // A bright part that only grows has no end after its maximum (the last sample).
    std::vector<float> swelling (8820);
    for (size_t i = 0; i < swelling.size(); ++i)
        swelling[i] = (float) i / 8820.0f * std::sin ((float) i * 2.0f);
    // The last index, 8819, lies at about 199.98 ms. One sample is about 0.023 ms, so a tolerance
    // of 0.01 fails on an error of a single sample.
    EXPECT_NEAR (analysis::analyseOneShot (bufferOf (swelling), 44100.0).transientMs, 8819.0 / 44.1, 0.01);
}

TEST (OneShotAnalysis, SlowRatesAreMeasuredAt8k)
{
    auto audio = test::silence (4000.0, 0.5);
    test::addDecayingSine (audio, 4000.0, 0.01, 300.0, 0.05);
    // The same samples are passed with two different rates; the results match only if 4000 is
    // raised to 8000 before any time is worked out.
    expectSame (analysis::analyseOneShot (bufferOf (audio), 4000.0), analysis::analyseOneShot (bufferOf (audio), 8000.0));
}

TEST (OneShotAnalysis, MonoAndDuplicatedStereoAgree)
{
    auto audio = test::silence (44100.0, 0.5);
    test::addDecayingSine (audio, 44100.0, 0.0, 80.0, 0.1);
    test::addNoiseBurst (audio, 44100.0, 0.0, 0.01);
    // Exact equality means the mix of two identical channels has to keep the level of one, without
    // doubling it or adding rounding.
    expectSame (analysis::analyseOneShot (bufferOf (audio, 1), 44100.0), analysis::analyseOneShot (bufferOf (audio, 2), 44100.0));

    const auto mono = analysis::toneProfile (sampleOf (bufferOf (audio, 1), 44100.0));
    const auto stereo = analysis::toneProfile (sampleOf (bufferOf (audio, 2), 44100.0));
    EXPECT_TRUE (mono.valid);
    EXPECT_EQ (mono.low, stereo.low);
    EXPECT_EQ (mono.brightness, stereo.brightness);
    EXPECT_EQ (mono.decay, stereo.decay);
    EXPECT_EQ (mono.peakiness, stereo.peakiness);
}

TEST (OneShotAnalysis, KickIsDarkAndHatIsBright)
{
    auto kick = test::silence (44100.0, 0.5), hat = test::silence (44100.0, 0.5);
    test::addDecayingSine (kick, 44100.0, 0.0, 55.0, 0.12);
    test::addNoiseBurst (hat, 44100.0, 0.0, 0.02);
    const auto k = analysis::analyseOneShot (bufferOf (kick), 44100.0);
    const auto h = analysis::analyseOneShot (bufferOf (hat), 44100.0);
    EXPECT_LT (k.brightness, 0.1f);
    EXPECT_GT (h.brightness, 0.8f);
    EXPECT_LT (h.transientMs, k.decayMs);

    const auto kp = analysis::toneProfile (sampleOf (bufferOf (kick), 44100.0));
    const auto hp = analysis::toneProfile (sampleOf (bufferOf (hat), 44100.0));
    EXPECT_GT (kp.low, 0.5f);
    EXPECT_GT (hp.high, 0.8f);
    // The expected value is log10 (3.25), about 0.512, so length is on a logarithmic scale and not
    // in seconds.
    EXPECT_NEAR (kp.length, std::log10 (1.0 + 9.0 * 0.25), 1e-5);
}

TEST (OneShotAnalysis, ToneProfileNeeds32AudibleSamples)
{
    std::vector<float> ramp31 (31, 0.5f), ramp32 (32, 0.5f), zeros (1000, 0.0f);
    EXPECT_FALSE (analysis::toneProfile (sampleOf (bufferOf (ramp31), 44100.0)).valid);
    EXPECT_TRUE (analysis::toneProfile (sampleOf (bufferOf (ramp32), 44100.0)).valid);
    // Long enough at 1000 samples, so it is the silence that makes this profile invalid.
    const auto silent = analysis::toneProfile (sampleOf (bufferOf (zeros), 44100.0));
    EXPECT_FALSE (silent.valid);
    EXPECT_EQ (silent.low + silent.mid + silent.high + silent.length + silent.peakiness, 0.0f);
}

TEST (OneShotAnalysis, AnalyseSampleFillsTheSamplesBlock)
{
    auto audio = test::silence (44100.0, 0.3);
    test::addDecayingSine (audio, 44100.0, 0.0, 60.0, 0.05);
    auto s = sampleOf (bufferOf (audio), 44100.0);
    EXPECT_FALSE (s.analysis.analysed);
    analysis::analyseSample (s);
    // Two untouched default results would also compare equal; the check after this one shows that
    // a measurement took place.
    expectSame (s.analysis, analysis::analyseOneShot (s.buffer, 44100.0));
    EXPECT_TRUE (s.analysis.analysed);
}
