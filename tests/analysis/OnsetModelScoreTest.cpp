// The committed onset model against the three-band detector on the fixed held-back loops the
// training script wrote beside it (other one-shots and seeds than any training loop).
#include "analysis/HitDetector.h"
#include "analysis/StrikenetModel.h"
#include "core/platform/SharedLibrary.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <gtest/gtest.h>

using namespace dusker;
using namespace dusker::analysis;

namespace
{
// Onsets closer than 30 ms are one hit, whichever band or class found them.
std::vector<double> merged (std::vector<double> times)
{
    std::sort (times.begin(), times.end());
    std::vector<double> out;
    for (auto t : times)
        if (out.empty() || t - out.back() > 0.03)
            out.push_back (t);
    return out;
}

// F-measure of found onsets against the truth, each truth onset matched at most once within 50 ms.
double fMeasure (const std::vector<double>& foundTimes, const std::vector<double>& truthTimes)
{
    const auto found = merged (foundTimes), truth = merged (truthTimes);
    std::vector<bool> used (found.size(), false);
    int matched = 0;
    for (auto t : truth)
    {
        int best = -1;
        double bestDistance = 0.05;
        for (size_t i = 0; i < found.size(); ++i)
            if (! used[i] && std::abs (found[i] - t) <= bestDistance)
            {
                best = (int) i;
                bestDistance = std::abs (found[i] - t);
            }
        if (best >= 0)
        {
            used[(size_t) best] = true;
            ++matched;
        }
    }
    const double precision = found.empty() ? 0.0 : (double) matched / (double) found.size();
    const double recall = truth.empty() ? 0.0 : (double) matched / (double) truth.size();
    return precision + recall > 0.0 ? 2.0 * precision * recall / (precision + recall) : 0.0;
}
} // namespace

TEST (OnsetModelScore, BeatsTheDetectorOnHeldBackLoops)
{
    const juce::File models = juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {}))
                                  .getChildFile ("resources/models");
    const auto truthFile = models.getChildFile ("strikenet-heldback/truth.json");
    if (! truthFile.existsAsFile() || ! models.getParentDirectory().getParentDirectory().getChildFile ("third_party/onnxruntime/include/onnxruntime_c_api.h").existsAsFile()
        || ! juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                 .getSiblingFile (platform::inferenceRuntimeFileName().c_str()).existsAsFile())
        GTEST_SKIP() << "needs TOLVA_SOURCE_DIR and the runtime beside the test program";

    StrikenetModel model;
    ASSERT_TRUE (loadStrikenet (model, models.getChildFile ("strikenet.onnx")));
    const auto truth = juce::JSON::parse (truthFile);
    const auto* loops = truth["loops"].getArray();
    ASSERT_TRUE (loops != nullptr && loops->size() >= 8);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    double detectorSum = 0.0, modelSum = 0.0;
    for (const auto& loop : *loops)
    {
        const auto file = truthFile.getSiblingFile (loop["file"].toString());
        SCOPED_TRACE (file.getFileName());
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        ASSERT_TRUE (reader);
        ASSERT_EQ (reader->sampleRate, 44100.0);
        juce::AudioBuffer<float> audio (1, (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, false));

        std::vector<double> expected;
        for (const auto& hit : *loop["hits"].getArray())
            expected.push_back ((double) hit[0]);
        std::vector<double> detected, modelled;
        for (const auto& h : detectHits (audio.getReadPointer (0), audio.getNumSamples()).all)
            detected.push_back (h.time);
        for (const auto& o : runStrikenet (model, audio.getReadPointer (0), audio.getNumSamples()))
            modelled.push_back (o.time);
        detectorSum += fMeasure (detected, expected);
        modelSum += fMeasure (modelled, expected);
    }
    const double detector = detectorSum / (double) loops->size(), onsetModel = modelSum / (double) loops->size();
    std::cout << "F-measure at 50 ms over " << loops->size() << " held-back loops: detector " << detector
              << ", onset model " << onsetModel << "\n";
    RecordProperty ("detectorF", juce::String (detector, 4).toStdString());
    RecordProperty ("onsetModelF", juce::String (onsetModel, 4).toStdString());
    EXPECT_GT (onsetModel, detector);
}
