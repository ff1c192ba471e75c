#pragma once
// What a percussion roll did: whether it made a new loop, which lanes got sounds, its caption
// and the kinds the new loop plays.
#include <juce_core/juce_core.h>

#include <vector>

namespace dusker
{
struct PercussionPicks
{
    bool ok = false;
    bool changed = false;
    std::vector<std::int32_t> lanes; // in the order they were filled
    juce::String message;
    juce::StringArray kindNames;
};
} // namespace dusker
