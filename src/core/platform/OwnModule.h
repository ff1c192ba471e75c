#pragma once
// The files of the running code as JUCE files: the module that holds it, the program that loaded
// it, and the folder name a VST3 bundle gives the module of this system.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// The plug-in library, or the program itself in the standalone build; empty when unknown.
juce::File ownModuleFile();

// The executable of the process: the host that loaded the plug-in, or the standalone program.
juce::File hostExecutableFile();

// The folder inside a VST3 bundle's "Contents" that holds the module built for this system.
juce::String bundleArchitectureFolder();
} // namespace dusker::platform
