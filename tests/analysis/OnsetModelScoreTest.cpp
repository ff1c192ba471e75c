// The committed onset model against the three-band detector on the fixed held-back loops the
// training script wrote beside it (other one-shots and seeds than any training loop), and on
// recorded loops it never met, scored against aubioonset's times that the script kept.
#include "analysis/HitDetector.h"
#include "analysis/LoopPreparation.h"
#include "analysis/StrikenetModel.h"
#include "core/platform/SharedLibrary.h"
#include "LoopFixtures.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
juce::File modelsFolder()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {})).getChildFile ("resources/models");
}

// Reads either form of list: an entry that is itself an array gives its first element, a plain
// number gives itself, so [[0.5, 1], 0.75] becomes 0.5 and 0.75. A value that is not an array,
// such as a missing key, gives an empty list.
std::vector<double> times (const juce::var& list)
{
    std::vector<double> out;
    if (const auto* a = list.getArray())
        for (const auto& v : *a)
            out.push_back (v.isArray() ? (double) v[0] : (double) v);
    return out;
}

// Holds F-measures for one loop, or their running sums over several.
struct Scores
{
    double detector = 0.0, onsetModel = 0.0;
};

// Both paths on mono 44.1 kHz audio, against the given hit times.
Scores score (StrikenetModel& model, const std::vector<float>& samples, const std::vector<double>& expected)
{
    std::vector<double> detected, modelled;
    // The range-for keeps the temporary result alive because .all is a data member of it; an
    // accessor returning a reference would not extend its life in the same way before C++23.
    for (const auto& h : detectHits (samples.data(), (int) samples.size()).all)
        detected.push_back (h.time);
    for (const auto& o : runStrikenet (model, samples.data(), (int) samples.size()))
        modelled.push_back (o.time);
    return { test::onsetFMeasure (detected, expected), test::onsetFMeasure (modelled, expected) };
}
} // namespace

// Replacing the model file without the report that belongs to it fails here, since the hash is
// taken over the file's bytes. The report must hold the hash in lower case, as toHexString writes
// it.
TEST (OnsetModelScore, ModelIsTheOneTheTrainingScriptWrote)
{
    const auto models = modelsFolder();
    const auto report = juce::JSON::parse (models.getChildFile ("strikenet-report.json"));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (models.getChildFile ("strikenet.onnx").loadFileAsData (bytes)) << "needs TOLVA_SOURCE_DIR";
    EXPECT_EQ (report["modelSha256"].toString(), juce::SHA256 (bytes).toHexString());
}

TEST (OnsetModelScore, BeatsTheDetectorOnHeldBackLoops)
{
    const auto models = modelsFolder();
    const auto truthFile = models.getChildFile ("strikenet-heldback/truth.json");
    // Two levels up from resources/models is the source root. The runtime's header is looked for
    // there, and its library beside the test program.
    if (! truthFile.existsAsFile() || ! models.getParentDirectory().getParentDirectory().getChildFile ("third_party/onnxruntime/include/onnxruntime_c_api.h").existsAsFile()
        || ! juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                 .getSiblingFile (platform::inferenceRuntimeFileName().c_str()).existsAsFile())
        GTEST_SKIP() << "needs TOLVA_SOURCE_DIR and the runtime beside the test program";

    StrikenetModel model;
    // With the files found above, a model that does not load is a failure and no longer a reason
    // to skip.
    ASSERT_TRUE (loadStrikenet (model, models.getChildFile ("strikenet.onnx")));
    const auto truth = juce::JSON::parse (truthFile);
    const auto* loops = truth["loops"].getArray();
    // The minimum of eight also keeps the division for the means below away from zero.
    ASSERT_TRUE (loops != nullptr && loops->size() >= 8);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    Scores sum;
    for (const auto& loop : *loops)
    {
        const auto file = truthFile.getSiblingFile (loop["file"].toString());
        SCOPED_TRACE (file.getFileName());
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_TRUE (reader);
        // These samples go to score as they are, with no resampling on the way, so any other rate
        // would shift every hit time.
        ASSERT_EQ (reader->sampleRate, 44100.0);
        juce::AudioBuffer<float> audio (1, (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, false));
        const std::vector<float> samples (audio.getReadPointer (0), audio.getReadPointer (0) + audio.getNumSamples());
        const auto f = score (model, samples, times (loop["hits"]));
        std::cout << "  " << file.getFileName() << ": detector " << f.detector << ", onset model " << f.onsetModel << "\n";
        sum.detector += f.detector;
        sum.onsetModel += f.onsetModel;
    }
    const double detector = sum.detector / (double) loops->size(), onsetModel = sum.onsetModel / (double) loops->size();
    std::cout << "F-measure at 50 ms over " << loops->size() << " held-back loops: detector " << detector
              << ", onset model " << onsetModel << "\n";
    RecordProperty ("detectorF", juce::String (detector, 4).toStdString());
    RecordProperty ("onsetModelF", juce::String (onsetModel, 4).toStdString());
    // Only the mean has to be better; the detector may still win on a single held-back loop.
    EXPECT_GT (onsetModel, detector);

    // Recorded loops, read as the analysis reads a dropped file.
    const auto* recorded = truth["recorded"].getArray();
    // The list itself must be there even on a machine where none of the recordings it names are
    // installed.
    ASSERT_TRUE (recorded != nullptr && ! recorded->isEmpty());
    Scores recordedSum;
    int read = 0;
    for (const auto& loop : *recorded)
    {
        const juce::File file (loop["file"].toString());
        SCOPED_TRACE (file.getFileName());
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            continue; // sonic-pi-samples is not installed
        // Takes one or two channels and leaves out any beyond the second; the last argument of
        // read asks for the right channel only when the buffer has one.
        juce::AudioBuffer<float> audio ((int) std::min (2u, reader->numChannels), (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, audio.getNumChannels() > 1));
        const auto prepared = prepareLoopAudio (audio, reader->sampleRate);
        ASSERT_TRUE (prepared.ok) << prepared.message;
        auto expected = times (loop["aubioonset"]);
        // The kept times count from the start of the file, but the prepared samples start
        // leadInSeconds later. With a lead-in of 0.02 s, a hit at 0.52 s is expected at 0.50 s.
        for (auto& t : expected)
            t -= prepared.leadInSeconds;
        const auto f = score (model, prepared.samples, expected);
        std::cout << "  " << file.getFileName() << ": detector " << f.detector << ", onset model " << f.onsetModel << "\n";
        // Stricter than for the held-back loops: the model may not fall behind the detector on any
        // recording that could be read.
        EXPECT_GE (f.onsetModel, f.detector);
        recordedSum.detector += f.detector;
        recordedSum.onsetModel += f.onsetModel;
        ++read;
    }
    // Sums serve as well as means, since both cover the same files. A tie on every recording
    // passes the check in the loop but fails this one, and with nothing read there is nothing to
    // compare.
    if (read > 0)
        EXPECT_GT (recordedSum.onsetModel, recordedSum.detector);
}
