/*
 * Turns the module path into a JUCE file and picks the bundle folder at compile time, for 64-bit
 * x86 builds.
 */
#include "core/platform/OwnModule.h"
#include "core/platform/ModuleLocation.h"

namespace dusker::platform
{
juce::File ownModuleFile()
{
    const auto path = ownModulePath();
    if (path.empty())
        return {};
    // ownModulePath gives UTF-8 on Windows, so the bytes are decoded as that.
    return juce::File (juce::String::fromUTF8 (path.c_str()));
}

juce::File hostExecutableFile()
{
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath);
}

juce::String bundleArchitectureFolder()
{
#if JUCE_WINDOWS
    return "x86_64-win";
#elif JUCE_LINUX
    return "x86_64-linux";
#else
 #error "No bundle layout for this system"
#endif
}
} // namespace dusker::platform
