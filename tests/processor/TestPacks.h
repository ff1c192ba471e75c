#pragma once
// Packs written for the processor tests with the real pack writer: decaying sines of known
// peak, and a kit naming them by role.
#include "library/PackWriter.h"

#include <juce_core/juce_core.h>

namespace dusker::testsupport
{
struct TestSound
{
    const char* id;
    const char* role;
    const char* name;
    float peak;
    float hz = 0.0f; // 0: the usual tone of about 491 Hz
};

// Writes a pack "test.pack" into the folder with one kit "k1" ("TEST KIT") that names the
// first sound of each role.
juce::File writeTestPack (const juce::File& folder, const juce::String& packId, std::initializer_list<TestSound> sounds);

// Writes the same decaying sine as a 16-bit WAV file.
bool writeTestWav (const juce::File& file, float peak);
} // namespace dusker::testsupport
