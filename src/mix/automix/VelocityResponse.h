#pragma once
// The engine plays soft hits not only quieter by the square of their velocity but darker and
// shorter too, so the square law alone leaves a softly played lane judged too quiet. Each hit
// mark is given instead the velocity that the square law needs to explain the level the hit
// actually has against the same hit played at the reference velocity.
#include "mix/automix/LaneCapture.h"
#include <vector>

namespace dusker::automix
{
// played, atReference: the lane's dry buffers (total length) of the loop as written and of
// the same loop with every hit at the reference velocity.
void calibrateVelocities (std::vector<HitMark>& hits, const juce::AudioBuffer<float>& played,
                          const juce::AudioBuffer<float>& atReference, double sampleRate, int loopLength,
                          double referenceVelocity);
} // namespace dusker::automix
