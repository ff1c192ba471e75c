#pragma once
// The loudest left-channel block the rig's processor plays over a number of 480-frame blocks.
#include "EditorRig.h"

namespace dusker::test
{
inline float loudestBlock (EditorRig& rig, int blocks)
{
    float loudest = 0.0f;
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), 480);
    for (int b = 0; b < blocks; ++b)
    {
        juce::MidiBuffer midi;
        buffer.clear();
        rig.p().processBlock (buffer, midi);
        loudest = std::max (loudest, buffer.getMagnitude (0, 480));
    }
    return loudest;
}
} // namespace dusker::test
