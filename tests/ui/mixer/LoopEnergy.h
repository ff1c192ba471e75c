#pragma once
// The energy the rig's processor plays over the loop from its first step, as the tests hear a
// change, and the restart from that step.
#include "../editor/EditorRig.h"
#include <cmath>
#include "ProcessorFields.h"

namespace dusker::test
{
struct Energy
{
    double left = 0.0, right = 0.0;
    double total() const { return left + right; }
};

// Stops, lets every voice die away and starts again from the loop's first step.
inline void restartFromTheTop (EditorRig& rig)
{
    auto& p = rig.p();
    p.setPlaying (false);
    p.seekTo (0.0f);
    fieldsOf (p).resetRequest = true;
    rig.block();
    p.setPlaying (true);
}

// The main output over n samples from the loop's first step, as energy per side.
inline Energy loopEnergies (EditorRig& rig, int samples)
{
    auto& p = rig.p();
    restartFromTheTop (rig);
    Energy sum;
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), 480);
    for (int done = 0; done < samples; done += 480)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 480; ++i)
                (ch == 0 ? sum.left : sum.right) += (double) buffer.getSample (ch, i) * buffer.getSample (ch, i);
    }
    return sum;
}

inline double loopEnergy (EditorRig& rig, int samples)
{
    return loopEnergies (rig, samples).total();
}

inline int loopSamples (DuskerProcessor& p)
{
    return (int) std::ceil (fieldsOf (p).pattern.bars * 16 * 15.0 / p.currentBpm() * 48000.0);
}
} // namespace dusker::test
