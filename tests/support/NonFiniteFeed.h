#pragma once
// Feeds NaN, +Inf and -Inf (one sample, a whole block) into an audio unit between drums, 3.2 s
// of silence and drums again, and checks that its output stays finite and that after the bad
// block it works exactly as a twin that heard silence in place of the bad samples.
#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>

namespace dusker::test
{
constexpr double feedRate = 48000.0;
constexpr int feedBlock = 512;

// Processes one stereo block of feedBlock samples in place.
using Process = std::function<void (juce::AudioBuffer<float>&)>;

// make gives a fresh, prepared unit each time it is called.
void expectRecovers (const std::function<Process()>& make);
} // namespace dusker::test
