#pragma once
// Builds a ".pack" sound pack in memory (sounds encoded as FLAC, the manifest, extra chunks)
// and writes it in one pass; can start from an existing pack to extend it.
#include "library/PackManifest.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

namespace dusker
{
class PackWriter
{
public:
    PackWriter (const juce::String& packId, const juce::String& packName);

    // False, adding nothing, for an empty id, empty audio, a width other than 16 or 24
    // bits, or a failed encode.
    bool addSample (const juce::String& id, const juce::String& role, const juce::String& name,
                    const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample);

    // Fills in what is known about the first sound of that id; false when there is none.
    bool describeSample (const juce::String& id, const juce::String& kind, float conf, bool loop,
                         double bpm, float decayMs, float pitchHz);

    void addKit (const PackKit& kit);

    // Replaces a chunk of the same kind in place, or appends it.
    void setChunk (uint32_t fourcc, const juce::MemoryBlock& payload);

    // Takes over an existing pack's texts, sounds, kits and its "GRVS", "ARTW" and "COVR"
    // chunks; false, leaving the writer unchanged, when the pack does not open.
    bool readExisting (const juce::File& packFile);

    // Writes through a temporary file beside the target, renamed over it only on success,
    // so a failed write keeps the previous pack and open readers never see a partial file.
    bool writeTo (const juce::File& target) const;

    bool serialise (juce::OutputStream& stream) const;

    PackManifest manifest;
    juce::MemoryBlock sampleBlob;
    std::vector<std::pair<uint32_t, juce::MemoryBlock>> extraChunks;
};
} // namespace dusker
