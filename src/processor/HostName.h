#pragma once
// The name of the host the plug-in runs in, as the export and take captions show it.
#include <juce_core/juce_core.h>

namespace dusker
{
// Upper case for the hosts we recognise; "YOUR DAW" for any other and in the standalone app.
juce::String hostDisplayName();
} // namespace dusker
