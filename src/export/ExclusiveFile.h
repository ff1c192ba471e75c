#pragma once
// Creating a file that must not exist yet, so two instances saving at once never overwrite
// each other's take.
#include <juce_core/juce_core.h>

namespace dusker
{
enum class ExclusiveWrite
{
    written,
    exists,
    failed
};

// Creates the file exclusively and writes the bytes in one write; a partial file is removed.
ExclusiveWrite writeNewFile (const juce::File& file, const void* data, size_t size);
} // namespace dusker
