// Loop loudness, true peak and hit loudness of the automatic mix: the EBU reference
// signals, libebur128 on tiled drum loops, and the hit measures.
#include "Ebur128Reference.h"
#include "MixSignals.h"
#include "mix/automix/HitLoudness.h"
#include "mix/automix/Loudness.h"
#include <gtest/gtest.h>

using namespace dusker;

namespace
{
struct Section
{
    double dbfs;
    double seconds;
};

// 1 kHz stereo sine sections at the given levels (RMS of a full-scale sine is 0 dBFS here,
// as the reference signals define it: a peak of 10^(dB/20)).
juce::AudioBuffer<float> sineSequence (double rate, std::initializer_list<Section> sections)
{
    int total = 0;
    for (const auto& s : sections)
        total += (int) std::lround (s.seconds * rate);
    juce::AudioBuffer<float> b (2, total);
    int at = 0;
    for (const auto& s : sections)
    {
        const int n = (int) std::lround (s.seconds * rate);
        const double a = std::pow (10.0, s.dbfs / 20.0);
        for (int i = 0; i < n; ++i)
        {
            const auto v = (float) (a * std::sin (2.0 * mixtest::pi * 1000.0 * (double) (at + i) / rate));
            b.setSample (0, at + i, v);
            b.setSample (1, at + i, v);
        }
        at += n;
    }
    return b;
}

// A sine at a quarter of the rate on the left channel only, right silent.
juce::AudioBuffer<float> quarterRateSine (double rate, double amplitude, double phaseDegrees)
{
    juce::AudioBuffer<float> b (2, (int) rate);
    b.clear();
    const double phase = phaseDegrees * mixtest::pi / 180.0;
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, (float) (amplitude * std::sin (mixtest::pi * 0.5 * i + phase)));
    return b;
}

} // namespace

TEST (AutomixLoudness, ReferenceSinesAndSequences)
{
    struct Case
    {
        const char* name;
        std::initializer_list<Section> sections;
        double integrated;
    };
    const Case cases[] = {
        { "1 kHz at -23 dBFS", { { -23.0, 20.0 } }, -23.0 },
        { "1 kHz at -33 dBFS", { { -33.0, 20.0 } }, -33.0 },
        { "-36/-23/-36", { { -36.0, 10.0 }, { -23.0, 60.0 }, { -36.0, 10.0 } }, -23.0 },
        { "-72/-36/-23/-36/-72", { { -72.0, 10.0 }, { -36.0, 10.0 }, { -23.0, 60.0 }, { -36.0, 10.0 }, { -72.0, 10.0 } }, -23.0 },
    };
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (rate));
            const auto b = sineSequence (rate, c.sections);
            const auto l = automix::measureLoudness (b, rate, -1);
            EXPECT_NEAR (l.integrated, c.integrated, 0.1);
            if (c.sections.size() == 1)
            {
                EXPECT_NEAR (l.momentaryMax, c.integrated, 0.1);
                EXPECT_NEAR (l.shortTermMax, c.integrated, 0.1);
            }
        }
}

TEST (AutomixLoudness, RangeSequencesAgreeWithLibebur128)
{
    // The loudness-range reference sequences: the gated integrated value of a loop of them.
    const std::initializer_list<Section> sequences[] = {
        { { -20.0, 20.0 }, { -30.0, 20.0 } },
        { { -20.0, 20.0 }, { -15.0, 20.0 } },
        { { -40.0, 20.0 }, { -20.0, 20.0 } },
        { { -50.0, 20.0 }, { -35.0, 20.0 }, { -20.0, 20.0 }, { -35.0, 20.0 }, { -50.0, 20.0 } },
    };
    for (const auto& s : sequences)
    {
        const double rate = 48000.0;
        const auto b = sineSequence (rate, s);
        EXPECT_NEAR (automix::measureLoudness (b, rate, -1).integrated, testsupport::ebur128Reading (b, rate, 1).integrated, 0.1);
    }
}

TEST (AutomixLoudness, TruePeakOfQuarterRateSines)
{
    struct Case
    {
        double amplitude, phase, expectedDb;
    };
    const Case cases[] = {
        { 0.5, 0.0, -6.02 }, { 0.5, 45.0, -6.02 }, { 0.5, 60.0, -6.02 }, { 0.5, 67.5, -6.02 }, { 1.41421356, 45.0, 3.0103 },
    };
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, phase " + juce::String (c.phase) + ", amplitude " + juce::String (c.amplitude));
            const auto b = quarterRateSine (rate, c.amplitude, c.phase);
            const auto l = automix::measureLoudness (b, rate, -1);
            EXPECT_GE (l.truePeak, c.expectedDb - 0.4);
            EXPECT_LE (l.truePeak, c.expectedDb + 0.2);
            EXPECT_LE (l.samplePeak, l.truePeak + 1e-9);
        }
    // The +3 dBTP case never has a sample above full scale.
    EXPECT_NEAR (automix::measureLoudness (quarterRateSine (48000.0, 1.41421356, 45.0), 48000.0, -1).samplePeak, 0.0, 1e-4);
}

TEST (AutomixLoudness, DrumLoopsAgreeWithLibebur128AsACycle)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (std::uint32_t seed : { 3u, 77u })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, seed " + juce::String ((int) seed));
            // Rendered drums hold little above 18 kHz; broadband noise up to the Nyquist
            // frequency would only measure the two interpolators' stop bands.
            auto loop = mixtest::drumLoop (rate, 4.0, seed);
            for (int ch = 0; ch < 2; ++ch)
            {
                juce::IIRFilter lowPass;
                lowPass.setCoefficients (juce::IIRCoefficients::makeLowPass (rate, 16000.0));
                lowPass.processSamples (loop.getWritePointer (ch), loop.getNumSamples());
            }
            const auto ours = automix::measureLoudness (loop, rate, -1);
            const auto ref = testsupport::ebur128Reading (loop, rate, 6);
            EXPECT_NEAR (ours.integrated, ref.integrated, 0.1);
            EXPECT_NEAR (ours.momentaryMax, ref.momentaryMax, 0.1);
            EXPECT_NEAR (ours.shortTermMax, ref.shortTermMax, 0.1);
            EXPECT_GE (ours.truePeak, ref.truePeak - 0.4);
            EXPECT_LE (ours.truePeak, ref.truePeak + 0.2);
        }
}

TEST (AutomixLoudness, SilenceShortBuffersAndWrappingWindows)
{
    juce::AudioBuffer<float> silent (2, 48000);
    silent.clear();
    const auto s = automix::measureLoudness (silent, 48000.0, -1);
    for (double v : { s.integrated, s.momentaryMax, s.shortTermMax, s.truePeak, s.samplePeak })
        EXPECT_EQ (v, -200.0);
    juce::AudioBuffer<float> none (2, 0);
    EXPECT_EQ (automix::measureLoudness (none, 48000.0, -1).integrated, -200.0);

    // A 2 s loop: the 3 s window holds the loop once plus its first second again.
    const double rate = 48000.0;
    auto loop = sineSequence (rate, { { -20.0, 1.0 }, { -200.0, 1.0 } });
    const auto l = automix::measureLoudness (loop, rate, -1);
    const double oneSecond = automix::measureLoudness (sineSequence (rate, { { -20.0, 1.0 } }), rate, -1).integrated;
    EXPECT_NEAR (l.shortTermMax, oneSecond + 10.0 * std::log10 (2.0 / 3.0), 0.05);

    // A click at the very end lies in windows that wrap to the start.
    juce::AudioBuffer<float> click (2, 48000);
    click.clear();
    click.setSample (0, 47999, 1.0f);
    EXPECT_GT (automix::measureLoudness (click, rate, -1).momentaryMax, -200.0);
}

TEST (AutomixLoudness, PeakWindowsAndCeiling)
{
    juce::AudioBuffer<float> silent (2, 4800);
    silent.clear();
    const auto quiet = automix::peakWindowStats (silent, 48000.0, -6.0f);
    EXPECT_EQ (quiet.p95Excess, 0.0f);
    EXPECT_EQ (quiet.maxExcess, 0.0f);

    // Ten 10 ms windows: one at 1.0, one at 0.5 (-6 dB), eight at 0.2 (below a quarter).
    juce::AudioBuffer<float> b (2, 4800);
    b.clear();
    for (int w = 0; w < 10; ++w)
        b.setSample (0, w * 480 + 7, w == 0 ? 1.0f : (w == 1 ? 0.5f : 0.2f));
    const auto e = automix::peakWindowStats (b, 48000.0, -10.0f);
    EXPECT_NEAR (e.maxExcess, 10.0f, 1e-4);
    EXPECT_NEAR (e.p95Excess, 10.0f, 1e-4); // two windows count: index round(1.9) - 1 = 1
    EXPECT_NEAR (automix::peakWindowStats (b, 48000.0, 0.0f).maxExcess, 0.0f, 1e-6);

    EXPECT_FLOAT_EQ (automix::ceilingGain (1.0f), 0.98f);
    EXPECT_FLOAT_EQ (automix::ceilingGain (2.0f), 0.98f);
    EXPECT_NEAR (automix::amplitudeDb (automix::ceilingGain (0.0f)), -12.175, 0.01);
    EXPECT_NEAR (automix::amplitudeDb (automix::ceilingGain (-1.0f)), -12.175, 0.01);
}

TEST (AutomixHits, MergingWrappingAndHitLoudness)
{
    automix::LaneCapture capture;
    capture.sampleRate = 48000.0;
    capture.loopLength = 96000;
    capture.hits = { { 0, 1000, 0.5f }, { 0, 1960, 0.9f }, { 0, 30000, 0.4f }, { 0, 31440, 0.6f }, { 1, 500, 1.0f },
                     { 0, 95990, 0.7f } };
    const auto marks = automix::laneHits (capture, 0, 1.0f); // +48 samples
    ASSERT_EQ (marks.size(), 4u);
    EXPECT_EQ (marks[0].position, 38);     // the last hit, nudged past the end, wraps to the start
    EXPECT_FLOAT_EQ (marks[0].velocity, 0.7f);
    EXPECT_EQ (marks[1].position, 1048);   // 20 ms later one merged into it
    EXPECT_FLOAT_EQ (marks[1].velocity, 0.9f);
    EXPECT_EQ (marks[2].position, 30048);  // 30 ms apart: both kept
    EXPECT_EQ (marks[3].position, 31488);

    // One hit: its window runs at most 100 ms. The reference velocity lifts a soft hit.
    const double rate = 48000.0;
    std::vector<double> power (48000, 0.0);
    for (int i = 0; i < 4800; ++i)
        power[(size_t) (1000 + i)] = 0.01;
    const auto one = automix::hitLoudness (power, rate, { { 1000 + 96, 0.45f } }, 0.9);
    ASSERT_EQ (one.count, 1);
    EXPECT_NEAR (one.loudness, 10.0 * std::log10 (0.01) - 0.691, 1e-6);
    EXPECT_NEAR (one.normalised - one.loudness, 40.0 * std::log10 (2.0), 1e-5); // the velocity is a float
    EXPECT_TRUE (automix::hitLoudness ({}, rate, { { 0, 1.0f } }, 0.9).perHit.empty());
    EXPECT_EQ (automix::hitLoudness (power, rate, {}, 0.9).normalised, -200.0);
}
