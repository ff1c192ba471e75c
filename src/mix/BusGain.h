#pragma once
// The first stage of the master section: mute, master gain and equal-power balance of the
// mixed bus, in place.
#include "core/MasterSettings.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
void applyGainBalanceMute (juce::AudioBuffer<float>& buffer, const MasterSettings& settings) noexcept;
} // namespace dusker
