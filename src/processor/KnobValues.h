#pragma once
// The performance knobs and the tempo as a take and an undo step both keep them, in
// parameter units.
#include "processor/ParameterLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace dusker
{
template <typename Record>
void copyKnobValues (const juce::AudioProcessorValueTreeState& parameters, Record& record)
{
    auto raw = [&] (const char* id) { return finiteParameterValue (parameters, id); };
    record.density = raw (paramid::density);
    record.ghosts = raw (paramid::ghosts);
    record.swing = raw (paramid::swing);
    record.humanize = raw (paramid::humanize);
    record.weird = raw (paramid::weird);
    record.bpm = raw (paramid::bpm);
}
} // namespace dusker
