#pragma once
// The reader of one ".pack" sound pack: maps the file, checks every header, table and
// manifest limit, and decodes single sounds on demand straight from the mapped bytes.
#include "library/PackManifest.h"
#include "core/SampleData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

namespace dusker
{
struct PackChunk
{
    uint32_t fourcc = 0;
    juce::uint64 offset = 0; // from the start of the file
    juce::uint64 size = 0;
};

class PackFile
{
public:
    PackFile();

    // Closes whatever was open, then opens and checks the pack; false for any malformed,
    // truncated, oversized or inconsistent file, which is then never read further.
    bool open (const juce::File& packFile);

    bool isOpen() const { return mapping != nullptr; }

    // None for an unknown id, a digest mismatch, an undecodable sound or one outside limits.
    std::shared_ptr<SampleData> loadSample (const juce::String& sampleId);

    // A copy of the first chunk of that kind; empty when closed or absent.
    juce::MemoryBlock chunk (uint32_t fourcc) const;

    const PackManifest& getManifest() const { return manifest; }
    const juce::File& getFile() const { return file; }
    const std::vector<PackChunk>& getChunks() const { return chunks; }

private:
    void close();
    const char* bytesAt (juce::uint64 offset) const;

    juce::File file;
    std::unique_ptr<juce::MemoryMappedFile> mapping;
    std::vector<PackChunk> chunks;
    PackManifest manifest;
    juce::AudioFormatManager formats;

    JUCE_DECLARE_NON_COPYABLE (PackFile)
};
} // namespace dusker
