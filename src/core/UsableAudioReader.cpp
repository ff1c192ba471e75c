#include "core/UsableAudioReader.h"

namespace dusker
{
bool isUsableAudioReader (const juce::AudioFormatReader* reader)
{
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 256 || reader->bitsPerSample > 64)
        return false;
    // JUCE names these formats "WAV file" and "AIFF file".
    const auto& format = reader->getFormatName();
    if (format.startsWith ("WAV") || format.startsWith ("AIFF"))
        return (juce::uint64) reader->bitsPerSample * reader->numChannels >= 8;
    return true;
}
} // namespace dusker
