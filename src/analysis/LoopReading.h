#pragma once
// The loop analysis: prepares a break, finds its hits with the three-band detector, its grid,
// swing and drum roles (the onset model's classes where it is loaded, finds enough and the
// sound bears them out), and writes the hits as one groove per bar. A pure function of its arguments, run on the loop import worker.
#include "analysis/AnalysisResult.h"
#include "analysis/HitDetector.h"
#include "analysis/LoopPreparation.h"
#include "analysis/MelFeatures.h"

namespace dusker::analysis
{
class StrikenetModel;

AnalysisResult readLoop (const juce::AudioBuffer<float>& audio, double sampleRate, juce::String name,
                         const AnalyzeOptions& options, StrikenetModel* model);

// The reading after preparation, given the detector's hits and, when the model ran, its onsets
// (their classes used only when there are at least 8).
AnalysisResult readHits (const PreparedLoop& prepared, const DetectedHits& detector,
                         const std::vector<ModelOnset>* onsets, const juce::String& name,
                         const AnalyzeOptions& options);

// The 32-bit hash of the loop name and tempo that the groove ids carry, in lower-case hex.
juce::String grooveIdHash (const juce::String& loopName, double bpm);
} // namespace dusker::analysis
