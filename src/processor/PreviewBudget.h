#pragma once
// Whether an audio file may be read whole into memory for a preview or an import: the
// reader must be sane and the sound must fit the caller's byte budget as 32-bit samples.
#include <juce_audio_formats/juce_audio_formats.h>

namespace dusker
{
// Refuses rather than truncates: a caller that gets false does not load the file. Counts at
// most two channels, as the players keep no more.
bool fitsPreviewBudget (const juce::AudioFormatReader* reader, juce::int64 numSamples, juce::int64 budgetBytes);
} // namespace dusker
