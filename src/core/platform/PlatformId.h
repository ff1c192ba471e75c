#pragma once
// The id of the platform this build runs on, as the backend and the About page name it.
#include <juce_core/juce_core.h>

namespace dusker::platform
{
// "windows", "macos" or "linux".
juce::String platformId();
} // namespace dusker::platform
