#pragma once
// A host block longer than the prepared size plays as consecutive chunks of at most that
// size; each chunk sees the host position as it stands at the chunk's first sample.
#include <juce_audio_basics/juce_audio_basics.h>

namespace dusker
{
// The host position moved on by the samples of the block already played.
juce::Optional<juce::AudioPlayHead::PositionInfo> positionAfter (
    const juce::Optional<juce::AudioPlayHead::PositionInfo>& host, int samples, double sampleRate) noexcept;
} // namespace dusker
