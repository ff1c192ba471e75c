#pragma once
// Whether the plug-in was loaded by a host's plug-in scanner rather than by a real session; the
// online and background services stay off during a scan.
#include <juce_core/juce_core.h>

namespace dusker
{
// True when an executable's file name (with its extension) names a known plug-in scanner.
bool isPluginScannerName (const juce::String& executableFileName);

// False in the standalone program; in the plug-in, whether the host executable is a scanner.
bool isPluginScannerHost();
} // namespace dusker
