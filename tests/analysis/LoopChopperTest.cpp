/*
 * Checks how a loop is cut into single drum sounds. An AnalysisResult says which role sounds at
 * which step; chopLoop turns that into times, cuts the audio there, scores the cuts and groups
 * them by role. Most tests build the analysis and the audio separately, so the times given to
 * hitsAt must match the steps given to analysisWith. sliceToSample and recutWithNoise are also
 * called directly, and the last test runs a real reading through to WAV files.
 */
#include "analysis/LoopChopper.h"
#include "analysis/LoopReading.h"
#include "LoopFixtures.h"
#include "SyntheticAudio.h"
#include "TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>
#include "OutsideReader.h"

using namespace dusker;
using namespace dusker::analysis;

namespace
{
// An analysis of one bar at 120 BPM from 0 s with the hits given as (role, step, t, velocity).
struct Placed { Role role; int step; float t; float v; };
// A hit sounds at gridOffset + (step + t) * 0.125 s, so step 10 with t 0.08 is at 1.26 s. step
// counts on across bars and must stay below 16 * bars, because it indexes grooves directly.
AnalysisResult analysisWith (std::initializer_list<Placed> placed, double gridOffset = 0.0, int bars = 1)
{
    AnalysisResult r;
    r.secondsPerStep = 0.125;
    r.gridOffset = gridOffset;
    r.grooves.resize ((size_t) bars);
    for (const auto& p : placed)
    {
        Hit h;
        h.t = p.t;
        h.v = p.v;
        r.grooves[(size_t) (p.step / 16)].patterns[(size_t) p.role][(size_t) (p.step % 16)].push_back (h);
    }
    return r;
}

// A hiss floor with decaying noise hits at the times given.
juce::AudioBuffer<float> hitsAt (double rate, double seconds, std::initializer_list<double> times, float floor = 0.002f,
                                 double decay = 0.05)
{
    auto mono = test::silence (rate, seconds);
    // The huge decay keeps the hiss level over the whole buffer. Its seed, 99, differs from those
    // of the hits, which count up from 1, so the noises are not copies of each other.
    test::addNoiseBurst (mono, rate, 0.0, 1e9, floor, 99, true);
    unsigned seed = 1;
    for (auto t : times)
        test::addNoiseBurst (mono, rate, t, decay, 0.8f, seed++, true);
    return test::toBuffer (mono);
}
} // namespace

TEST (LoopChopper, RefusalCaptions)
{
    chop::Options o;
    EXPECT_EQ (chopLoop (juce::AudioBuffer<float> (1, 8000), 44100.0, analysisWith ({ { Role::kick, 0, 0.0f, 1.0f } }), o).caption,
               "NOTHING TO CHOP");
    const auto audio = hitsAt (44100.0, 2.0, { 0.0, 0.5 });
    EXPECT_EQ (chopLoop (audio, 44100.0, AnalysisResult(), o).caption, "NO HITS IN IT");
    auto noGrid = analysisWith ({ { Role::kick, 0, 0.0f, 1.0f } });
    // There is a hit this time, but with a step length of 0 it has no place in time, so the answer
    // is the same as for no hits.
    noGrid.secondsPerStep = 0.0;
    EXPECT_EQ (chopLoop (audio, 44100.0, noGrid, o).caption, "NO HITS IN IT");
    // Hits 40 ms apart leave every cut under 45 ms; the last lies too near the end to be cut.
    auto crowded = analysisWith ({ { Role::kick, 0, 0.64f, 1.0f }, { Role::snare, 0, 0.96f, 1.0f }, { Role::kick, 1, 0.28f, 1.0f } });
    // The t values are fractions of a 0.125 s step: 0.64 is 0.08 s, 0.96 is 0.12 s, and step 1
    // with 0.28 is 0.16 s, matching the audio.
    const auto r = chopLoop (hitsAt (44100.0, 0.2, { 0.08, 0.12, 0.16 }, 0.002f, 0.004), 44100.0, crowded, o);
    EXPECT_EQ (r.caption, "NOTHING CLEAN ENOUGH IN IT");
    EXPECT_TRUE (r.groups.empty());
}

TEST (LoopChopper, KeepsTheBestOfEachKindAndMarksOverlaps)
{
    chop::Options o;
    o.maxPerKind = 4;
    // Five snares of rising velocity; a kick and a hat 10 ms apart at step 10.
    auto a = analysisWith ({ { Role::snare, 0, 0.0f, 0.3f }, { Role::snare, 2, 0.0f, 0.5f }, { Role::snare, 4, 0.0f, 0.9f },
                             { Role::snare, 6, 0.0f, 0.7f }, { Role::snare, 8, 0.0f, 0.2f },
                             { Role::kick, 10, 0.0f, 1.0f }, { Role::closedHat, 10, 0.08f, 1.0f } });
    // Steps 0 to 8 in twos are 0 to 1.0 s, and step 10 is 1.25 s. Of the five snares four are
    // kept, which with one kick and one hat makes the 6 sounds.
    const auto audio = hitsAt (44100.0, 2.0, { 0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.26 });
    const auto r = chopLoop (audio, 44100.0, a, o);
    ASSERT_EQ (r.groups.size(), 3u);
    EXPECT_EQ (r.caption, "6 SOUNDS FROM 3 DRUMS");
    EXPECT_EQ (r.totalChops, 6);
    // The groups come as kick, snare, hat, and the indices here and below rely on that order.
    const auto& snares = r.groups[1];
    EXPECT_EQ (snares.kind, (int) Role::snare);
    ASSERT_EQ (snares.chops.size(), 4u);
    for (size_t i = 1; i < snares.chops.size(); ++i)
        EXPECT_GE (snares.chops[i - 1].score, snares.chops[i].score);
    EXPECT_FLOAT_EQ (snares.chops.front().velocity, 0.9f);
    // The kick and the hat have no clean hit to fall back on, so the overlapped cut is kept, but
    // marked and scored no higher than 0.4.
    for (int g : { 0, 2 })
    {
        ASSERT_EQ (r.groups[(size_t) g].chops.size(), 1u);
        EXPECT_TRUE (r.groups[(size_t) g].allOverlapped);
        EXPECT_LE (r.groups[(size_t) g].chops[0].score, 0.4f);
    }
    // The hat 10 ms later is no limit for the kick's cut.
    EXPECT_GT (r.groups[0].chops[0].endSample - r.groups[0].chops[0].startSample, (int) (0.05 * 44100));
    for (const auto& g : r.groups)
        for (const auto& c : g.chops)
        {
            // Each cut is levelled to the same peak, so how hard it was played remains only in
            // velocity. The name is left empty.
            EXPECT_NEAR (c.sound->buffer.getMagnitude (0, c.sound->buffer.getNumSamples()), 0.89f, 1e-4);
            EXPECT_TRUE (c.sound->analysis.analysed);
            EXPECT_TRUE (c.sound->name.isEmpty());
        }
}

TEST (LoopChopper, CutsAtTheSourcesOwnRateAndWhereWrappedHitsSound)
{
    struct Case { const char* name; double rate; };
    for (const auto& c : { Case { "22.05 kHz", 22050.0 }, Case { "6 kHz", 6000.0 } })
    {
        SCOPED_TRACE (c.name);
        const auto audio = hitsAt (c.rate, 2.0, { 0.5, 1.0 });
        const auto r = chopLoop (audio, c.rate, analysisWith ({ { Role::kick, 4, 0.0f, 1.0f }, { Role::kick, 8, 0.0f, 1.0f } }), {});
        ASSERT_EQ (r.totalChops, 2);
        for (const auto& chop : r.groups[0].chops)
        {
            EXPECT_EQ (chop.sound->sampleRate, c.rate);
            // Rounds to the nearest half second, where both hits lie: 0.998 s goes to 1.0 and is 2
            // ms off.
            EXPECT_NEAR (chop.timeSec, std::round (chop.timeSec * 2.0) / 2.0, 0.004);
        }
    }
    // Bar 0 starts at 0.5 s; a hit at 0.25 s was wrapped to step 14 (2.25 s), where nothing sounds.
    const auto audio = hitsAt (44100.0, 2.6, { 0.25, 0.5 });
    // The audio runs to 2.6 s, so 2.25 s lies inside it; the snare has to move one bar back
    // because that spot holds no hit, not because the audio ends.
    const auto r = chopLoop (audio, 44100.0, analysisWith ({ { Role::kick, 0, 0.0f, 1.0f }, { Role::snare, 14, 0.0f, 1.0f } }, 0.5), {});
    ASSERT_EQ (r.groups.size(), 2u);
    EXPECT_NEAR (r.groups[1].chops[0].timeSec, 0.25, 0.004);
}

TEST (LoopChopper, NoiseReductionNeedsLongEnoughNoise)
{
    struct Case { const char* name; double rate; bool reduces; };
    // Both counts are 30 ms of sound: 0.03 * 22050 is 661 and 0.03 * 16000 is 480. The least that
    // noise reduction needs lies between them.
    for (const auto& c : { Case { "22.05 kHz: 661 noise samples", 22050.0, true }, Case { "16 kHz: 480", 16000.0, false } })
    {
        SCOPED_TRACE (c.name);
        const auto audio = hitsAt (c.rate, 1.0, { 0.5 }, 0.01f);
        chop::Options quiet;
        quiet.denoise = false;
        const int start = (int) (0.5 * c.rate), end = (int) (0.9 * c.rate);
        const auto with = chop::recutWithNoise (audio, c.rate, start, end, {});
        const auto without = chop::recutWithNoise (audio, c.rate, start, end, quiet);
        ASSERT_TRUE (with && without);
        const int n = with->buffer.getNumSamples();
        // Compares the last quarter, where the hit has died away and the hiss remains. n comes
        // from the first cut and serves for both, so the two must be equally long.
        const float tailWith = with->buffer.getRMSLevel (0, n * 3 / 4, n / 4 - 1);
        const float tailWithout = without->buffer.getRMSLevel (0, n * 3 / 4, n / 4 - 1);
        if (c.reduces)
            EXPECT_LT (tailWith, 0.8f * tailWithout);
        else
            EXPECT_FLOAT_EQ (tailWith, tailWithout);
    }
}

TEST (LoopChopper, FinishingFadesLevelsAndSurvivesSilence)
{
    juce::AudioBuffer<float> dc (2, 1000);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 1000; ++i)
            dc.setSample (c, i, 0.3f + 0.1f * std::sin (i * 0.3f));
    chop::Options o;
    // 100 ms would be 4410 samples, but the sound has 1000, so the fade takes the last 500.
    o.fadeOutMs = 100.0f; // longer than half the sound: it fades over half
    const auto s = chop::sliceToSample (dc, 44100.0, 0, 1000, nullptr, 0, o);
    ASSERT_TRUE (s);
    EXPECT_NEAR (s->buffer.getMagnitude (0, 1000), 0.89f, 1e-5);
    EXPECT_LT (std::abs (s->buffer.getSample (0, 999)), 0.002f);
    EXPECT_GT (s->buffer.getMagnitude (0, 0, 500), 0.85f);   // the fade-out starts half way
    EXPECT_LT (s->buffer.getMagnitude (0, 750, 250), 0.45f);
    // Only the first 500 samples are averaged, ahead of the fade. Had the 0.3 offset stayed in,
    // levelling would have raised the mean to about 0.67.
    double mean = 0.0;
    for (int i = 0; i < 500; ++i)
        mean += s->buffer.getSample (1, i);
    EXPECT_NEAR (mean / 500.0, 0.0, 0.05);

    juce::AudioBuffer<float> silent (1, 2000);
    silent.clear();
    o.fadeOutMs = 0.0f;
    const auto quiet = chop::sliceToSample (silent, 44100.0, 0, 2000, nullptr, 0, o);
    // Silence has no peak to scale by, yet it must give a sample of zeros and not null. Null is
    // for a cut of 15 samples or an empty source, as below.
    ASSERT_TRUE (quiet);
    EXPECT_EQ (quiet->buffer.getMagnitude (0, 2000), 0.0f);

    EXPECT_FALSE (chop::sliceToSample (silent, 44100.0, 100, 115, nullptr, 0, o));
    EXPECT_FALSE (chop::recutWithNoise (juce::AudioBuffer<float> (1, 0), 44100.0, 0, 100, o));
}

TEST (LoopChopper, ChopsOfARealReadingWriteAndReadBack)
{
    test::LoopSpec spec;
    spec.channels = 2;
    const auto loop = test::renderLoop (spec);
    const auto reading = readLoop (loop.audio, 44100.0, "loop", {}, nullptr);
    ASSERT_FALSE (reading.grooves.empty());
    chop::Options o;
    o.maxPerKind = 4;
    const auto r = chopLoop (loop.audio, 44100.0, reading, o);
    ASSERT_GE (r.groups.size(), 3u);
    EXPECT_TRUE (r.caption.endsWith (" DRUMS"));

    testsupport::TempFolder folder;
    juce::WavAudioFormat wav;
    int index = 0;
    for (const auto& g : r.groups)
        for (const auto& c : g.chops)
        {
            const auto file = folder.path().getChildFile ("chop" + juce::String (index++) + ".wav");
            {
                auto stream = file.createOutputStream();
                ASSERT_TRUE (stream);
                // The writer takes over the stream only when it is created, so release comes after
                // the check; before that the unique_ptr still has to free it.
                std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), c.sound->sampleRate,
                    (unsigned) c.sound->buffer.getNumChannels(), 24, {}, 0));
                ASSERT_TRUE (writer);
                stream.release();
                writer->writeFromAudioSampleBuffer (c.sound->buffer, 0, c.sound->buffer.getNumSamples());
            }
            // Runs after the inner block has closed, because the writer completes the WAV header
            // when it is destroyed. soxi -s prints the length in samples.
            const auto soxi = testsupport::runTool ("soxi", { "-s", file.getFullPathName() });
            ASSERT_TRUE (soxi.started);
            EXPECT_EQ (soxi.output.trim().getIntValue(), c.sound->buffer.getNumSamples());
            EXPECT_EQ (c.sound->buffer.getNumChannels(), 2);
        }
}
