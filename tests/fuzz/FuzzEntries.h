#pragma once
// The readers of outside bytes, each behind one entry that takes raw bytes: the fuzz targets
// call them, and the replay test feeds the regression inputs and the seed corpus through the
// same entries. An entry never fails; it only has to survive whatever it is given.
#include <juce_core/juce_core.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dusker::fuzz
{
struct Entry
{
    const char* name; // the fuzz target's name and its corpus folder's name
    void (*read) (const std::uint8_t* data, size_t size);
};

const std::vector<Entry>& entries();
const Entry* findEntry (const juce::String& name);

// The entry that reads a regression input, from the reader named before the first "_" of its
// file name; null when none does.
const Entry* entryForRegression (const juce::File& input);

// The input's bytes (a ".gz" input is unpacked).
juce::MemoryBlock inputBytes (const juce::File& input);
} // namespace dusker::fuzz
