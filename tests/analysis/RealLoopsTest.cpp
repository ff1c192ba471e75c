// Loops nobody here wrote: Debian's sonic-pi-samples drum loops, read as the worker reads them
// (with the three-band detector alone and through the onset model) and compared with aubio's
// onset detector.
#include "analysis/LoopChopper.h"
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

#include <algorithm>
#include "OutsideReader.h"

using namespace dusker;
using namespace dusker::analysis;

namespace
{
const juce::File samples ("/usr/share/sonic-pi/samples");

std::vector<double> aubioOnsets (const juce::File& file)
{
    std::vector<double> times;
    const auto aubio = testsupport::runTool ("aubioonset", { "-i", file.getFullPathName() });
    if (! aubio.started)
        return times;
    for (const auto& line : juce::StringArray::fromLines (aubio.output))
        if (line.trim().isNotEmpty())
            times.push_back (line.getDoubleValue());
    return times;
}

struct Agreement
{
    int agreed = 0, close = 0; // found within 30 ms of a reference time, and of those within 10 ms
};

// A found time and its nearest reference time count as one stroke both hear unless that
// reference time lies nearer another found time at least 12 ms away (aubioonset's shortest gap
// between onsets): then the reference belongs to that other stroke, as at a flam where aubio
// reports the grace note and the grid holds both strokes.
Agreement agreement (const std::vector<double>& found, const std::vector<double>& reference)
{
    Agreement a;
    for (auto t : found)
    {
        double nearest = 1e9, at = 0.0;
        for (auto x : reference)
            if (std::abs (x - t) < nearest)
            {
                nearest = std::abs (x - t);
                at = x;
            }
        const bool otherStroke = std::any_of (found.begin(), found.end(), [&] (double u)
                                              { return std::abs (u - t) >= 0.012 && std::abs (u - at) < nearest; });
        if (nearest <= 0.03 && ! otherStroke)
        {
            ++a.agreed;
            a.close += nearest <= 0.010 ? 1 : 0;
        }
    }
    return a;
}
} // namespace

TEST (RealLoops, TempoFromWholeBarsAndHitsWhereAubioHearsThem)
{
    if (! samples.getChildFile ("loop_amen_full.flac").existsAsFile())
        GTEST_SKIP() << "sonic-pi-samples is not installed (scripts/setup installs it)";

    struct Path
    {
        const char* name;
        analysis::StrikenetModel* model;
    };
    auto model = test::committedModel();
    std::vector<Path> paths { { "detector", nullptr } };
    if (model != nullptr)
        paths.push_back ({ "onset model", model.get() });
    else
        std::cout << "the onset model path needs TOLVA_SOURCE_DIR and the runtime beside the test program\n";
    // Of the cuts both hear, the share (percent) within 10 ms of aubioonset, by path. A cut counts
    // once, however many roles offer it: counted per role, the spill of one drum offered as
    // another counted its stroke twice. aubio's own spread bounds the share: at four moments of
    // loop_amen_full the sound has a second burst 10-12 ms after a
    // rise that triples the level within a millisecond; the cut lies on the rise and aubio
    // reports the burst. aubio's settings alone move the share: at a hop of 128 it agrees within
    // 10 ms with its own default on 81 % of that loop's onsets. Against known note times aubio
    // lands within 10 ms less often than the cuts do (the held-back renders below).
    struct Loop
    {
        const char* name;
        int detectorPercent, modelPercent;
    };
    const Loop loops[] = { { "loop_amen_full", 92, 84 }, { "loop_safari", 95, 95 }, { "loop_compus", 95, 92 } };

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const auto& path : paths)
    for (const auto& loop : loops)
    {
        const char* name = loop.name;
        const int percent = path.model != nullptr ? loop.modelPercent : loop.detectorPercent;
        SCOPED_TRACE (std::string (name) + " · " + path.name);
        const auto file = samples.getChildFile (juce::String (name) + ".flac");
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_TRUE (reader);
        juce::AudioBuffer<float> audio ((int) std::min (2u, reader->numChannels), (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, audio.getNumChannels() > 1));
        const double seconds = audio.getNumSamples() / reader->sampleRate;

        const auto r = readLoop (audio, reader->sampleRate, name, {}, path.model);
        EXPECT_EQ (r.usedOnsetModel, path.model != nullptr);
        ASSERT_TRUE (r.status == good || r.status == check) << r.message;
        // The loop's length holds a whole number of bars at the tempo read.
        const double bars = r.bpm * seconds / 240.0;
        EXPECT_NEAR (bars, std::round (bars), 0.02) << r.bpm << " BPM over " << seconds << " s";
        EXPECT_NEAR (r.bpm, 240.0 * std::round (bars) / seconds, 0.5);
        std::cout << name << " (" << path.name << "): " << r.bpm << " BPM, " << r.bars << " bars, swing " << r.swing
                  << ", confidence " << r.confidence << "\n";

        const auto theirs = aubioOnsets (file);
        ASSERT_GT (theirs.size(), 8u);
        const auto [agreed, close] = agreement (test::cutOnsets (r, audio, reader->sampleRate), theirs);
        std::cout << "  " << close << " of " << agreed << " hits within 10 ms of aubioonset\n";
        EXPECT_GT (agreed, 8);
        EXPECT_GE (close * 100, agreed * percent) << close << " of " << agreed << " within 10 ms";
    }
}

// The held-back renders beside the model carry their note times and were finished as producers
// finish loops (room, bus compression, saturation, stretching, noise): there the model path's
// cuts land within 10 ms of a note at least as often as aubioonset's onsets do.
TEST (RealLoops, ModelPathCutsNearerKnownNoteTimesThanAubio)
{
    auto model = test::committedModel();
    if (model == nullptr)
        GTEST_SKIP() << "the onset model path needs TOLVA_SOURCE_DIR and the runtime beside the test program";
    const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}))
                            .getChildFile ("resources/models/strikenet-heldback");
    const auto truth = juce::JSON::parse (folder.getChildFile ("truth.json"));
    ASSERT_TRUE (truth["loops"].isArray());

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    Agreement cuts, aubio;
    for (const auto& loop : *truth["loops"].getArray())
    {
        const auto file = folder.getChildFile (loop["file"].toString());
        SCOPED_TRACE (file.getFileName().toStdString());
        std::vector<double> notes;
        for (const auto& hit : *loop["hits"].getArray())
            notes.push_back ((double) hit[0]);
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_TRUE (reader);
        juce::AudioBuffer<float> audio ((int) std::min (2u, reader->numChannels), (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, audio.getNumChannels() > 1));
        const auto r = readLoop (audio, reader->sampleRate, {}, {}, model.get());
        const auto ours = agreement (test::cutOnsets (r, audio, reader->sampleRate), notes);
        const auto theirs = agreement (aubioOnsets (file), notes);
        cuts.agreed += ours.agreed;
        cuts.close += ours.close;
        aubio.agreed += theirs.agreed;
        aubio.close += theirs.close;
    }
    std::cout << "within 10 ms of a note: cuts " << cuts.close << " of " << cuts.agreed << ", aubioonset " << aubio.close
              << " of " << aubio.agreed << "\n";
    ASSERT_GT (cuts.agreed, 100);
    ASSERT_GT (aubio.agreed, 100);
    EXPECT_GE ((double) cuts.close / cuts.agreed, (double) aubio.close / aubio.agreed);
}

// LMMS's drum loops (lmms-common) open on their downbeat: both paths put step 0 there, where the
// first strong kick lies, and no loop comes out rotated (break02 once put step 0 on a hit 1.50 s
// into its 1.72 s).
TEST (RealLoops, StepZeroOfLmmsBeatsIsTheirOpeningDownbeat)
{
    const juce::File beats ("/usr/share/lmms/samples/beats");
    if (! beats.getChildFile ("break02.ogg").existsAsFile())
        GTEST_SKIP() << "lmms-common is not installed (scripts/setup installs it)";
    auto model = test::committedModel();
    const auto paths = test::readPaths (model);
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (const char* name : { "break01", "break02", "break03", "jungle01", "house_loop01", "909beat01", "electro_beat02" })
        for (auto* path : paths)
        {
            SCOPED_TRACE (std::string (name) + (path != nullptr ? " · onset model" : " · detector"));
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (beats.getChildFile (juce::String (name) + ".ogg")));
            ASSERT_TRUE (reader);
            juce::AudioBuffer<float> audio ((int) std::min (2u, reader->numChannels), (int) reader->lengthInSamples);
            ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, audio.getNumChannels() > 1));
            const auto r = readLoop (audio, reader->sampleRate, name, {}, path);
            ASSERT_NE (r.status, failed) << r.message;
            const double bar = 16.0 * r.secondsPerStep;
            const double origin = r.leadInSeconds + r.gridOffset;
            EXPECT_LE (std::abs (origin - bar * std::round (origin / bar)), 0.02) << "step 0 at " << origin << " s";
        }
}
