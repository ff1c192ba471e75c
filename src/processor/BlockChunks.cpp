/*
 * Moves the host's position forward to where a later chunk of the same block begins; a stopped
 * host or unusable input gives it back unchanged, and fields the host left out stay out.
 */
#include "processor/BlockChunks.h"
#include <cmath>

namespace dusker
{
juce::Optional<juce::AudioPlayHead::PositionInfo> positionAfter (
    const juce::Optional<juce::AudioPlayHead::PositionInfo>& host, int samples, double sampleRate) noexcept
{
    if (! host.hasValue() || samples <= 0 || ! (sampleRate > 0.0) || ! host->getIsPlaying())
        return host;
    auto info = *host;
    const double seconds = (double) samples / sampleRate;
    if (const auto t = info.getTimeInSamples())
        info.setTimeInSamples (*t + samples);
    if (const auto t = info.getTimeInSeconds())
        info.setTimeInSeconds (*t + seconds);
    const auto bpm = info.getBpm();
    const auto ppq = info.getPpqPosition();
    // 22050 samples at 44100 Hz and 120 BPM add 0.5 * 120 / 60 = 1 quarter note.
    if (bpm.hasValue() && ppq.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
        info.setPpqPosition (*ppq + seconds * *bpm / 60.0);
    return info;
}
} // namespace dusker
