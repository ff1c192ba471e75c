#pragma once
// The master bus after the render: gain, balance and mute, then the snapshot's master rack in
// its slot order, with the master effects (reverb, age, glue, tape, limiter) taken from the
// master chain and the rest from the master strip, blended by the effects amount.
#include "mix/LaneFx.h"
#include "mix/MasterFx.h"
#include "processor/EngineSnapshot.h"
#include "core/MasterSettings.h"
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
// The master effect (mastereffect::age …) that a rack module runs on the master bus, or -1
// when the module runs through the master strip.
int masterEffectForModule (int moduleId) noexcept;

// Runs the master bus over the whole buffer in place. The caller has set the gate pair of the
// strip's and the chain's noise ramps for the block.
void masterBus (juce::AudioBuffer<float>& buffer, MasterFx& chain, LaneFx& strip, const MasterSettings& settings,
                const EngineSnapshot& snapshot) noexcept;
} // namespace dusker
