/*
 * Checks the reader and the sample count before a sound is loaded whole.
 */
#include "processor/PreviewBudget.h"

#include "core/UsableAudioReader.h"

#include <cmath>
#include <limits>

namespace dusker
{
bool fitsPreviewBudget (const juce::AudioFormatReader* reader, juce::int64 numSamples, juce::int64 budgetBytes)
{
    if (reader == nullptr || ! std::isfinite (reader->sampleRate) || ! (reader->sampleRate > 0.0)
        || ! isUsableAudioReader (reader) || reader->lengthInSamples < 1
        || numSamples < 1 || numSamples > std::numeric_limits<juce::int32>::max())
        return false;
    const auto channels = (juce::int64) juce::jmin (reader->numChannels, 2u);
    // Divides the budget instead of multiplying the samples, which cannot overflow. A budget of
    // 1,000,000 bytes allows 125,000 stereo samples.
    return numSamples <= budgetBytes / (4 * channels);
}
} // namespace dusker
