// Loops nobody here wrote: Debian's sonic-pi-samples drum loops, read as the worker reads them
// (with the three-band detector alone and through the onset model) and compared with aubio's
// onset detector.
#include "analysis/LoopChopper.h"
#include "analysis/LoopReading.h"
#include "analysis/StrikenetModel.h"
#include "LoopFixtures.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
const juce::File samples ("/usr/share/sonic-pi/samples");

std::vector<double> aubioOnsets (const juce::File& file)
{
    juce::ChildProcess aubio;
    std::vector<double> times;
    if (! aubio.start (juce::StringArray { "aubioonset", "-i", file.getFullPathName() }))
        return times;
    for (const auto& line : juce::StringArray::fromLines (aubio.readAllProcessOutput()))
        if (line.trim().isNotEmpty())
            times.push_back (line.getDoubleValue());
    return times;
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
    // Of the hits both hear, the share (percent) within 10 ms of aubioonset, by path.
    struct Loop
    {
        const char* name;
        int detectorPercent, modelPercent;
    };
    const Loop loops[] = { { "loop_amen_full", 90, 88 }, { "loop_safari", 90, 95 }, { "loop_compus", 90, 95 } };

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
        // The hits where the chopping cuts them: each grid hit's onset found in the file.
        const auto mono = chop::monoReference (audio);
        int agreed = 0, close = 0;
        for (size_t b = 0; b < r.grooves.size(); ++b)
            for (int k = 0; k < roleCount; ++k)
                for (int s = 0; s < 16; ++s)
                    for (const auto& h : r.grooves[b].patterns[(size_t) k][(size_t) s])
                    {
                        const auto at = (int) std::llrint (r.hitSeconds ((int) b, s, h.t) * reader->sampleRate);
                        const double t = chop::refineOnset (mono.data(), (int) mono.size(), at, reader->sampleRate) / reader->sampleRate;
                        double nearest = 1e9;
                        for (auto a : theirs)
                            nearest = std::min (nearest, std::abs (a - t));
                        if (nearest <= 0.03) // both hear a hit here
                        {
                            ++agreed;
                            close += nearest <= 0.010 ? 1 : 0;
                        }
                    }
        std::cout << "  " << close << " of " << agreed << " hits within 10 ms of aubioonset\n";
        EXPECT_GT (agreed, 8);
        EXPECT_GE (close * 100, agreed * percent) << close << " of " << agreed << " within 10 ms";
    }
}
