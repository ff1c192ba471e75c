/*
 * Recognises a plug-in scanner by looking for known words in the host executable's file name; the
 * standalone program is ruled out before any name is looked up.
 */
#include "core/PluginScannerHost.h"
#include "core/platform/OwnModule.h"
#include <juce_events/juce_events.h>

namespace dusker
{
bool isPluginScannerName (const juce::String& executableFileName)
{
    // Entries must be lower case, since the name is lowered before the search. "MyVSTScanner.exe"
    // matches through "vstscanner".
    static constexpr const char* scannerWords[] = { "auval",          "pluginval",      "vstscanner",
                                                    "vstscannermaster", "plugin scanner", "plugin-scanner",
                                                    "scanapp",        "panelshot" };
    const auto name = executableFileName.toLowerCase();
    for (const auto* word : scannerWords)
        if (name.contains (word))
            return true;
    return false;
}

bool isPluginScannerHost()
{
    if (juce::JUCEApplicationBase::isStandaloneApp())
        return false;
    return isPluginScannerName (platform::hostExecutableFile().getFileName());
}
} // namespace dusker
