#pragma once
// Where the processor finds what ships with it at start-up.
#include <juce_core/juce_core.h>

namespace dusker
{
// "Content" in the plug-in's (or the standalone program's) resources folder: the factory packs.
juce::File factoryContentFolder();
} // namespace dusker
