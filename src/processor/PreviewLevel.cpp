/*
 * Measures the preview's loudness from its clip at the play position, without touching the
 * playback.
 */
#include "processor/PreviewLevel.h"

#include <cmath>

namespace dusker
{
float previewLevelNow (const SamplePreview& preview)
{
    const auto& clip = preview.currentClip();
    if (clip == nullptr || ! preview.player.isPlaying())
        return 0.0f;
    const auto& audio = clip->audio;
    const int from = (int) juce::jlimit (0.0, (double) audio.getNumSamples(), preview.player.position() * clip->sampleRate);
    // At 48000 Hz this is 960 samples; near the clip's end it shrinks to what is left, down to 0.
    const int count = juce::jmin (audio.getNumSamples() - from, (int) std::ceil (clip->sampleRate * 0.02));
    if (count <= 0)
        return 0.0f;
    float peak = 0.0f;
    for (int ch = 0; ch < audio.getNumChannels(); ++ch)
        peak = juce::jmax (peak, audio.getMagnitude (ch, from, count));
    return juce::jlimit (0.0f, 1.0f, peak);
}
} // namespace dusker
