#pragma once
// A loop of generated one-shots for the processor's automatic-mix tests: a kit, a pattern
// that plays it, an export job of both, and the saved form of a finished mix of it.
#include "core/PatternModel.h"
#include "library/LoadedKit.h"
#include "processor/engine/ExportJob.h"
#include <memory>

namespace dusker::test
{
// Lane i gets one-shot kind i % 4: kick, snare, closed hat, clap.
std::unique_ptr<LoadedKit> oneShotKit (double rate);
// kick, snare, two closed hats, a clap on the snare; one bar at the given levels.
PatternModel drumPattern (float level = -12.0f);
std::shared_ptr<const ExportJob> exportJobFor (const PatternModel& pattern, const LoadedKit& kit, double rate);
juce::MemoryBlock finishedAnalysis();
} // namespace dusker::test
