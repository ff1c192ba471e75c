// Drum renders that ring on after their last bar, written as WAV files and read back as the
// loop import worker reads them: the ring adds no bars, with the onset model or without it.
#include "analysis/LoopPreparation.h"
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"
#include "SyntheticAudio.h"
#include "TempFolder.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
enum class Ring { crash, tone };

struct Render
{
    const char* name;
    double bpm;
    int bars;
    double tail; // seconds of ringing after the last bar, where the render stops
    Ring ring;
};

// A crash struck on the last bar's downbeat, or a low tone from its last hit, rings on past the
// loop's end and is cut off while still sounding.
const Render renders[] = {
    { "11 bars at 120 with a crash", 120.0, 11, 3.0, Ring::crash },
    { "11 bars at 120 with a tone", 120.0, 11, 5.0, Ring::tone },
    { "11 bars at 140 with a short crash", 140.0, 11, 1.5, Ring::crash },
    { "4 bars at 90 with a crash", 90.0, 4, 5.0, Ring::crash },
    { "8 bars at 140 with a tone", 140.0, 8, 5.0, Ring::tone },
    { "8 bars at 174 with a crash", 174.0, 8, 3.0, Ring::crash },
    { "4 bars at 174 with a tone", 174.0, 4, 5.0, Ring::tone },
    // Tails that end within 0.05 bar of a bar line, as about one ring in ten does: the length
    // alone would take them for cut loops.
    { "11 bars at 120 with a crash of 3.04 bars", 120.0, 11, 6.08, Ring::crash },
    { "4 bars at 90 with a tone of 1.03 bars", 90.0, 4, 2.747, Ring::tone },
    { "8 bars at 140 with a crash of 2.97 bars", 140.0, 8, 5.091, Ring::crash },
    { "4 bars at 174 with a crash of 0.96 bars", 174.0, 4, 1.324, Ring::crash },
    { "6 bars at 100 with a tone of 2.02 bars", 100.0, 6, 4.848, Ring::tone },
};

// The render as the worker gets it: written as a stereo 24-bit WAV file and decoded again.
juce::AudioBuffer<float> decodedRender (const Render& r)
{
    test::LoopSpec spec;
    spec.bpm = r.bpm;
    spec.bars = r.bars;
    const auto loop = test::renderLoop (spec);
    const int length = loop.audio.getNumSamples();
    std::vector<float> mono ((size_t) length + (size_t) (r.tail * 44100.0), 0.0f);
    std::copy (loop.audio.getReadPointer (0), loop.audio.getReadPointer (0) + length, mono.begin());
    const double step = 15.0 / r.bpm;
    if (r.ring == Ring::crash)
        test::addNoiseBurst (mono, 44100.0, (r.bars - 1) * 16 * step, 1.5, 0.5f, 77, true);
    else
        test::addDecayingSine (mono, 44100.0, (r.bars * 16 - 1) * step, 110.0, 1.0, 0.6f);

    testsupport::TempFolder folder;
    const auto file = folder.path().getChildFile ("render.wav");
    EXPECT_TRUE (test::writeWav (file, test::toBuffer (mono, 2), 44100.0));
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    juce::AudioBuffer<float> audio (2, reader != nullptr ? (int) reader->lengthInSamples : 0);
    if (reader != nullptr)
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

void expectBars (const Render& r, StrikenetModel* model)
{
    SCOPED_TRACE (r.name);
    const auto reading = readLoop (decodedRender (r), 44100.0, "render", {}, model);
    EXPECT_EQ (reading.status, good) << reading.message;
    EXPECT_EQ (reading.usedOnsetModel, model != nullptr);
    EXPECT_NEAR (reading.bpm, r.bpm, 0.5);
    EXPECT_EQ (reading.bars, r.bars);
    EXPECT_EQ ((int) reading.grooves.size(), r.bars);
}

} // namespace

TEST (LoopTail, TheDetectorCountsTheBarsBeforeTheRing)
{
    for (const auto& r : renders)
        expectBars (r, nullptr);
}

TEST (LoopTail, TheOnsetModelCountsTheBarsBeforeTheRing)
{
    auto model = test::committedModel();
    if (model == nullptr)
        GTEST_SKIP() << "needs TOLVA_SOURCE_DIR and the runtime beside the test program";
    for (const auto& r : renders)
        expectBars (r, model.get());
}

// Where a render stops while a tone still rings, the model's last frame sees the sound cut off.
TEST (LoopTail, TheOnsetModelFindsNoHitWhereTheAudioStops)
{
    auto model = test::committedModel();
    if (model == nullptr)
        GTEST_SKIP() << "needs TOLVA_SOURCE_DIR and the runtime beside the test program";
    for (const auto& r : renders)
    {
        if (r.ring != Ring::tone)
            continue;
        SCOPED_TRACE (r.name);
        const auto prepared = prepareLoopAudio (decodedRender (r), 44100.0);
        ASSERT_TRUE (prepared.ok);
        const auto onsets = runStrikenet (*model, prepared.samples.data(), (int) prepared.samples.size());
        ASSERT_FALSE (onsets.empty());
        EXPECT_LT (onsets.back().time, prepared.totalSeconds - 0.015);
    }
}

// A crash or a ride struck alone, cut while it still rings or left to end in silence: one onset
// where it is struck and none where it stops. The cymbals are sonic-pi's held back from the model's
// training (the splash stands for a ride there); the other a noise burst.
TEST (LoopTail, TheOnsetModelFindsACymbalStruckAlone)
{
    auto model = test::committedModel();
    if (model == nullptr)
        GTEST_SKIP() << "needs TOLVA_SOURCE_DIR and the runtime beside the test program";
    const juce::File samples ("/usr/share/sonic-pi/samples");
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    struct Case
    {
        const char* name;
        double struck, cut; // seconds
    };
    for (const Case c : { Case { "drum_cymbal_soft", 0.4, 1.2 }, Case { "drum_cymbal_soft", 1.0, 2.5 },
                          Case { "drum_splash_soft", 0.5, 1.5 }, Case { "drum_splash_soft", 0.2, 2.5 },
                          Case { "noise burst", 0.3, 2.0 } })
    {
        SCOPED_TRACE (c.name);
        std::vector<float> mono ((size_t) (c.cut * 44100.0), 0.0f);
        if (juce::String (c.name) == "noise burst")
            test::addNoiseBurst (mono, 44100.0, c.struck, 1.5, 0.5f, 77, true);
        else
        {
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (samples.getChildFile (juce::String (c.name) + ".flac")));
            if (reader == nullptr)
                continue; // sonic-pi-samples is not installed
            juce::AudioBuffer<float> sound (1, (int) reader->lengthInSamples);
            ASSERT_TRUE (reader->read (&sound, 0, sound.getNumSamples(), 0, true, false));
            ASSERT_EQ (reader->sampleRate, 44100.0);
            const auto from = (size_t) (c.struck * 44100.0);
            for (size_t i = from; i < mono.size() && (int) (i - from) < sound.getNumSamples(); ++i)
                mono[i] = 0.8f * sound.getSample (0, (int) (i - from));
        }
        const auto prepared = prepareLoopAudio (test::toBuffer (mono), 44100.0);
        ASSERT_TRUE (prepared.ok) << prepared.message;
        const auto onsets = runStrikenet (*model, prepared.samples.data(), (int) prepared.samples.size());
        // Classes that hear the same stroke give onsets within 30 ms of each other: one hit.
        std::vector<double> hits;
        juce::String heard;
        for (const auto& o : onsets)
            if (hits.empty() || o.time + prepared.leadInSeconds - hits.back() > 0.03)
            {
                hits.push_back (o.time + prepared.leadInSeconds);
                heard << " " << juce::String (hits.back(), 3);
            }
        ASSERT_EQ (hits.size(), 1u) << "hits at" << heard;
        EXPECT_NEAR (hits[0], c.struck, 0.02);
    }
}
