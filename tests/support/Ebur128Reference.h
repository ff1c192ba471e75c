#pragma once
// libebur128 as the outside meter that the product's own loudness and true-peak figures are
// checked against: a buffer fed as one loop repeated, measured as an outside tool would.
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker::testsupport
{
struct Ebur128Reading
{
    double integrated = 0.0, momentaryMax = -200.0, shortTermMax = -200.0, truePeak = 0.0;
};

// `tiles` repetitions of the buffer's first two channels; maxima are taken from the second
// tile on, where the windows see the loop as a cycle (from the first when there is one tile).
Ebur128Reading ebur128Reading (const juce::AudioBuffer<float>& b, double rate, int tiles);
} // namespace dusker::testsupport
