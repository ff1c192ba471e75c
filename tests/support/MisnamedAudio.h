#pragma once
// Sound files whose content is another format than their extension says, as downloaded kits
// carry them: made by sox and checked by soxi, which reads the format from the content.
#include <juce_core/juce_core.h>

namespace dusker::test
{
// Writes a short decaying 60 Hz sine of `seconds` in the given sox type ("aiff", "wav", "flac")
// to `file` whatever its extension; true when sox wrote it and soxi reads that type back.
bool writeAudioAs (const juce::File& file, const char* soxType, double seconds = 0.2);
} // namespace dusker::test
