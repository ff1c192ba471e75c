#pragma once
// The latest automatic mix as the processor keeps it: restored from the compressed analysis
// that the host state saves, whose bytes it keeps.
#include <juce_core/juce_core.h>
#include <memory>

namespace dusker::automix
{
struct Result
{
    juce::MemoryBlock analysis; // compressed, saved as "autoMixAnalysis"
};

std::shared_ptr<const Result> restoreResult (const juce::MemoryBlock& analysis);
} // namespace dusker::automix
