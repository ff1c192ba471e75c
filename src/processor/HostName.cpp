/*
 * Maps JUCE's host detection to a fixed caption, with one fallback for the standalone app and for
 * hosts outside the table.
 */
#include "processor/HostName.h"
#include "processor/BusLayout.h"
#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker
{
juce::String hostDisplayName()
{
    if (isStandaloneWrapper())
        return "YOUR DAW";
    const juce::PluginHostType host;
    // Every test runs while the table is built, and the loop below returns the name of the first
    // true one, so order matters if two tests ever match the same host.
    const std::pair<bool, const char*> names[] = {
        { host.isAbletonLive(), "ABLETON LIVE" },
        { host.isGarageBand(), "GARAGEBAND" },
        { host.isLogic(), "LOGIC PRO" },
        { host.isMainStage(), "MAINSTAGE" },
        { host.isProTools(), "PRO TOOLS" },
        { host.isBitwigStudio(), "BITWIG STUDIO" },
        { host.isDigitalPerformer(), "DIGITAL PERFORMER" },
        { host.isFruityLoops(), "FL STUDIO" },
        { host.isReaper(), "REAPER" },
        { host.isReason(), "REASON" },
        { host.isRenoise(), "RENOISE" },
        { host.isCubase(), "CUBASE" },
        { host.isNuendo(), "NUENDO" },
        { host.isStudioOne(), "STUDIO ONE" },
        { host.isTracktion(), "WAVEFORM" },
    };
    for (const auto& [matches, name] : names)
        if (matches)
            return name;
    return "YOUR DAW";
}
} // namespace dusker
