#include "core/platform/RefreshRate.h"
#include <cmath>

namespace dusker::platform
{
bool fillMissingRefreshRates (juce::Array<juce::Displays::Display>& displays)
{
    bool changed = false;
    for (auto& display : displays)
    {
        const auto& hz = display.verticalFrequencyHz;
        if (hz.has_value() && std::isfinite (*hz) && juce::roundToInt (*hz) > 0)
            continue;
        display.verticalFrequencyHz = assumedRefreshHz;
        changed = true;
    }
    return changed;
}

bool fillMissingRefreshRates()
{
    // The list is public in JUCE but handed out read-only; the window reads the rate from it
    // whenever its bounds change, which is the one way to set the rate its refresh runs at.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());
    return fillMissingRefreshRates (displays.displays);
}
} // namespace dusker::platform
