#pragma once
// The "Resources" folder that ships with the program: inside the VST3 bundle's "Contents" when the
// module lies in the bundle's folder for this system, else beside the module (the standalone
// program).
#include <juce_core/juce_core.h>

namespace dusker
{
// The resources folder for a module file at that place.
juce::File resourcesFolderFor (const juce::File& moduleFile);

// The resources folder of the running module; empty when the module is unknown.
juce::File ownResourcesFolder();
} // namespace dusker
