#pragma once
// Drum loops rendered in the test at a known tempo, bar count and swing, with their hit times.
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace dusker::analysis
{
class StrikenetModel;
struct AnalysisResult;
}

namespace dusker::test
{
struct LoopSpec
{
    double bpm = 120.0;
    int bars = 2;
    float swing = 50.0f;       // percent: off-beat 16ths move by (swing - 50) / 50 of a step
    double leadIn = 0.0;       // seconds of silence before the first hit
    double rate = 44100.0;
    int channels = 1;
    bool eighthHats = false;   // hats on the 8ths only instead of every 16th
};

struct RenderedLoop
{
    juce::AudioBuffer<float> audio;
    std::vector<double> kicks, snares, hats; // hit times in seconds
};

// Kicks on steps 0, 8 and 10, snares on 4 and 12, closed hats on every 16th (or 8th).
RenderedLoop renderLoop (const LoopSpec& spec);

juce::AudioBuffer<float> toBuffer (const std::vector<float>& mono, int channels = 1);

// Writes the audio as a WAV file, replacing the file; false when no writer could be made.
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double rate, int bits = 24);

// F-measure of found onsets against the truth, each truth onset matched at most once within the
// tolerance; onsets closer than 30 ms are one hit, whichever band or class found them.
double onsetFMeasure (const std::vector<double>& found, const std::vector<double>& truth, double tolerance = 0.05);

// The onset of every grid hit of a reading as the chopping cuts it, in seconds, each cut once: a
// stroke placed under several roles is one cut.
std::vector<double> cutOnsets (const analysis::AnalysisResult& r, const juce::AudioBuffer<float>& audio, double rate);

// The committed onset model, or null when the runtime is not beside the test program.
std::unique_ptr<analysis::StrikenetModel> committedModel();

// The read paths to try: the detector's (null), and the model's when it is loaded.
std::vector<analysis::StrikenetModel*> readPaths (const std::unique_ptr<analysis::StrikenetModel>& model);
} // namespace dusker::test
