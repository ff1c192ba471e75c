#include "core/platform/UserFolders.h"

namespace dusker::platform
{
#if JUCE_WINDOWS
namespace
{
// The folder the system names in the environment (as Windows sets it for every process), else
// the shell's known folder.
juce::File fromEnvironment (const char* variable, juce::File::SpecialLocationType fallback)
{
    const auto path = juce::SystemStats::getEnvironmentVariable (variable, {});
    if (juce::File::isAbsolutePath (path))
        return juce::File (path);
    return juce::File::getSpecialLocation (fallback);
}
} // namespace

juce::File localAppDataFolder()
{
    return fromEnvironment ("LOCALAPPDATA", juce::File::windowsLocalAppData);
}

juce::File roamingAppDataFolder()
{
    return fromEnvironment ("APPDATA", juce::File::userApplicationDataDirectory);
}
#elif JUCE_LINUX
namespace
{
// $XDG_DATA_HOME when it is an absolute path (the XDG rules ignore relative ones), else
// ~/.local/share; empty when there is no home folder either.
juce::File xdgDataHome()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    if (juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    if (home == juce::File())
        return {};
    return home.getChildFile (".local/share");
}
} // namespace

juce::File localAppDataFolder() { return xdgDataHome(); }
juce::File roamingAppDataFolder() { return xdgDataHome(); }
#else
#error "No user folders for this system"
#endif
} // namespace dusker::platform
