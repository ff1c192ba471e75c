/*
 * Answers which wrapper loaded the plug-in and judges a proposed bus layout by its channel sets.
 */
#include "processor/BusLayout.h"

namespace dusker
{
bool isStandaloneWrapper() noexcept
{
    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
}

bool busLayoutSupported (const juce::AudioProcessor::BusesLayout& layout)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    // A layout without outputs counts as a disabled main bus, so the stereo test below refuses it.
    const auto main = layout.outputBuses.isEmpty() ? juce::AudioChannelSet::disabled()
                                                   : layout.outputBuses.getReference (0);
    if (main != stereo)
        return false;
    for (int i = 1; i < layout.outputBuses.size(); ++i)
    {
        const auto& bus = layout.outputBuses.getReference (i);
        if (! bus.isDisabled() && bus != stereo)
            return false;
    }
    if (layout.inputBuses.size() > 1)
        return false;
    // The size is the channel count: disabled (0), mono (1) and stereo (2) pass.
    return layout.inputBuses.isEmpty() || layout.inputBuses.getReference (0).size() <= 2;
}
} // namespace dusker
