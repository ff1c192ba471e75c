/*
 * Scales the mixed bus in place: mute overrides the rest, then gain and balance multiply the
 * samples, and a buffer already flagged clear is not touched, which keeps its flag.
 */
#include "mix/BusGain.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
void applyGainBalanceMute (juce::AudioBuffer<float>& buffer, const MasterSettings& s) noexcept
{
    const int channels = buffer.getNumChannels();
    const int samples = buffer.getNumSamples();
    if (s.masterMute)
    {
        if (! buffer.hasBeenCleared())
            buffer.clear();
        return;
    }

    if (std::abs (s.masterGain) > 0.01f && ! buffer.hasBeenCleared())
    {
        // -6 dB gives about 0.501; -100 dB or lower gives exact silence.
        const float factor = s.masterGain > -100.0f ? std::pow (10.0f, s.masterGain * 0.05f) : 0.0f;
        for (int ch = 0; ch < channels; ++ch)
            juce::FloatVectorOperations::multiply (buffer.getWritePointer (ch), factor, samples);
    }

    if (channels >= 2 && std::abs (s.masterPan - 0.5f) > 0.001f && ! buffer.hasBeenCleared())
    {
        // Centre is 45 degrees, where cosine x 1.4142 is 1, so skipping values near 0.5 matches
        // unity gain.
        const float angle = std::clamp (s.masterPan, 0.0f, 1.0f) * 1.5707964f;
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (0), std::cos (angle) * 1.4142135f, samples);
        juce::FloatVectorOperations::multiply (buffer.getWritePointer (1), std::sin (angle) * 1.4142135f, samples);
    }
}
} // namespace dusker
