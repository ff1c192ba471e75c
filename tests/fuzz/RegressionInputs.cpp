/*
 * Turns input names into files below the source tree's tests/fuzz folder, loads their bytes
 * through inputBytes, and writes them, whole or without the first byte, to a path the test
 * chooses.
 */
#include "RegressionInputs.h"
#include "FuzzEntries.h"

namespace dusker::fuzz
{
namespace
{
juce::File writeBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}
} // namespace

juce::File fuzzFolder()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("TOLVA_SOURCE_DIR", {})).getChildFile ("tests/fuzz");
}

juce::File regression (const char* name)
{
    return fuzzFolder().getChildFile ("regressions").getChildFile (name);
}

juce::MemoryBlock regressionBytes (const char* name)
{
    return inputBytes (regression (name));
}

juce::MemoryBlock selectedBytes (const char* name)
{
    const auto bytes = regressionBytes (name);
    // An empty block goes back as it is, since its size minus 1 would wrap round to a huge size_t.
    // A one-byte input gives an empty block.
    return bytes.isEmpty() ? bytes : juce::MemoryBlock (static_cast<const char*> (bytes.getData()) + 1, bytes.getSize() - 1);
}

juce::File writeRegression (const juce::File& file, const char* name)
{
    return writeBytes (file, regressionBytes (name));
}

juce::File writeSelected (const juce::File& file, const char* name)
{
    return writeBytes (file, selectedBytes (name));
}
} // namespace dusker::fuzz
