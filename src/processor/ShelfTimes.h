#pragma once
// The library shelf's times of kits (when each came, when each was last used), kept to a limit.
#include <juce_core/juce_core.h>
#include <map>

namespace dusker::shelftimes
{
// Drops the oldest times past limit, all in one pass (a shelf file can carry hundreds of
// thousands); on equal times the first key in code-point order goes.
void trim (std::map<juce::String, juce::int64>& times, size_t limit);
} // namespace dusker::shelftimes
