#pragma once
// A sound placed on the lanes as the page asks for it: the processor checks the target, loads
// the sound, writes the lane and commits one undo step (processor/SoundPlacing.h); the outcome
// says which rows to refresh and the caption. Nothing changes on a refusal.
#include "processor/SoundPlacing.h"
#include "ui/shared/EditOutcome.h"

namespace dusker
{
class DuskerProcessor;

EditOutcome placeSound (DuskerProcessor& processor, const SampleRef& ref, Role role, const juce::String& name,
                        SoundPlacement& placement);

// A library sound on layer B or C of a lane where that layer is on, as the sound band steps it.
EditOutcome loadSoundAsLayer (DuskerProcessor& processor, int lane, int layer, const juce::String& packId,
                              const juce::String& sampleId, const juce::String& name);
} // namespace dusker
