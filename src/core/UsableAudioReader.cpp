#include "core/UsableAudioReader.h"

#include <cmath>

namespace dusker
{
namespace
{
// No codec packs more frames than this into one byte of its file (digital silence comes
// nearest), so a longer claim is a lie that would size a buffer from nothing.
constexpr juce::int64 framesPerCodedByte = 8192;
} // namespace

bool isUsableAudioReader (const juce::AudioFormatReader* reader)
{
    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 256 || reader->bitsPerSample > 64
        || ! (reader->sampleRate >= minAudioRate && reader->sampleRate <= maxAudioRate) || reader->lengthInSamples < 0)
        return false;
    const auto fileBytes = reader->input != nullptr ? reader->input->getTotalLength() : (juce::int64) -1;
    // JUCE names these formats "WAV file" and "AIFF file".
    const auto& format = reader->getFormatName();
    if (format.startsWith ("WAV") || format.startsWith ("AIFF"))
    {
        if ((juce::uint64) reader->bitsPerSample * reader->numChannels < 8)
            return false;
        const auto frameBytes = ((juce::int64) reader->numChannels * reader->bitsPerSample + 7) / 8;
        return fileBytes < 0 || reader->lengthInSamples <= fileBytes / frameBytes;
    }
    return fileBytes < 0 || reader->lengthInSamples / framesPerCodedByte <= fileBytes;
}
} // namespace dusker
