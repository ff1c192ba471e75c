#pragma once
// The 26-band spectrum the mix measures sounds with: two low bands and third-octave bands
// up to about 18 kHz.
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace dusker::automix
{
constexpr int bandCount = 26;

// The 27 band edges (Hz, ascending) and the 26 band centres; built once.
const std::vector<double>& bandEdges();
const std::vector<double>& bandCentres();

// The power of the first two channels in each band over count samples from start, read
// cyclically (at most 65536 samples). An empty buffer or count gives zeros.
std::vector<double> bandPowers (const juce::AudioBuffer<float>& buffer, double sampleRate, int start, int count);
} // namespace dusker::automix
