#pragma once
// The layouts the processor accepts for its buses: a stereo record input (plug-in only), the
// stereo main output and eight stereo lane outputs that start disabled.
#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker
{
constexpr int laneOutputCount = 8;

// True when the running plug-in client is the standalone wrapper.
bool isStandaloneWrapper() noexcept;

// Main output exactly stereo, other outputs off or stereo, at most one input of up to two
// channels.
bool busLayoutSupported (const juce::AudioProcessor::BusesLayout& layout);
} // namespace dusker
