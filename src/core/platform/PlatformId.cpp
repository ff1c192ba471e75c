/*
 * Chosen at compile time; a build for neither Windows nor macOS says "linux".
 */
#include "core/platform/PlatformId.h"

namespace dusker::platform
{
juce::String platformId()
{
#if JUCE_WINDOWS
    return "windows";
#elif JUCE_MAC
    return "macos";
#else
    return "linux";
#endif
}
} // namespace dusker::platform
