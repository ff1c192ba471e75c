#pragma once
// Where the tests of tests/fuzz find the regression inputs and the seed corpus, and how they
// put an input where a reader looks for it.
#include <juce_core/juce_core.h>

namespace dusker::fuzz
{
// tests/fuzz in the sources (TOLVA_SOURCE_DIR).
juce::File fuzzFolder();
juce::File regression (const char* name);

// The input's bytes (unpacked when gzipped), and those after its leading selector byte.
juce::MemoryBlock regressionBytes (const char* name);
juce::MemoryBlock selectedBytes (const char* name);

// The input's bytes (or those after its selector byte) written to the file.
juce::File writeRegression (const juce::File& file, const char* name);
juce::File writeSelected (const juce::File& file, const char* name);
} // namespace dusker::fuzz
