#include "mix/automix/AutoMixResult.h"

namespace dusker::automix
{
std::shared_ptr<const Result> restoreResult (const juce::MemoryBlock& analysis)
{
    auto result = std::make_shared<Result>();
    result->analysis = analysis;
    return result;
}
} // namespace dusker::automix
