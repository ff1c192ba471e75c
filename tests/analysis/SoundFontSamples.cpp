/*
 * Loads the whole file into memory and walks down its nested chunks: the RIFF form, then two
 * LISTs, then the sample data and the header table inside them. The headers are searched in order,
 * and the first one with the wanted name decides the result, be it a decoded sample or an empty
 * one. Lengths read from the file are checked against the enclosing range before the bytes are
 * used.
 */
#include "SoundFontSamples.h"

#include <cstdint>
#include <cstring>

namespace dusker::test
{
namespace
{
uint32_t le32 (const uint8_t* p) { return (uint32_t) p[0] | (uint32_t) p[1] << 8 | (uint32_t) p[2] << 16 | (uint32_t) p[3] << 24; }

struct Span
{
    size_t begin = 0, size = 0;
    bool found() const { return size > 0; }
};

// The body of the chunk `id` among the chunks in [begin, end), or of the LIST of that form type.
Span findChunk (const juce::MemoryBlock& data, size_t begin, size_t end, const char* id, bool list)
{
    const auto* bytes = static_cast<const uint8_t*> (data.getData());
    for (size_t at = begin; at + 8 <= end;)
    {
        const size_t size = le32 (bytes + at + 4);
        // The loop condition keeps end - at - 8 from wrapping below zero, so a huge size is caught
        // here without an overflowing sum.
        if (size > end - at - 8)
            return {};
        const bool isList = std::memcmp (bytes + at, "LIST", 4) == 0;
        if (list && isList && size >= 4 && std::memcmp (bytes + at + 8, id, 4) == 0)
            return { at + 12, size - 4 };
        if (! list && std::memcmp (bytes + at, id, 4) == 0)
            return { at + 8, size };
        // Chunk bodies are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}
} // namespace

SoundFontSample readSoundFontSample (const juce::File& file, const std::string& name)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data) || data.getSize() < 12)
        return {};
    const auto* bytes = static_cast<const uint8_t*> (data.getData());
    if (std::memcmp (bytes, "RIFF", 4) != 0 || std::memcmp (bytes + 8, "sfbk", 4) != 0)
        return {};
    const size_t end = std::min (data.getSize(), (size_t) le32 (bytes + 4) + 8);
    const auto sdta = findChunk (data, 12, end, "sdta", true), pdta = findChunk (data, 12, end, "pdta", true);
    if (! sdta.found() || ! pdta.found())
        return {};
    const auto smpl = findChunk (data, sdta.begin, sdta.begin + sdta.size, "smpl", false);
    const auto shdr = findChunk (data, pdta.begin, pdta.begin + pdta.size, "shdr", false);
    constexpr size_t headerSize = 46;
    for (size_t h = 0; smpl.found() && h + headerSize <= shdr.size; h += headerSize)
    {
        const auto* header = bytes + shdr.begin + h;
        const auto nameLength = strnlen (reinterpret_cast<const char*> (header), 20);
        if (std::string (reinterpret_cast<const char*> (header), nameLength) != name)
            continue;
        // Start and end count 16-bit samples, not bytes: 12 bytes of data give a count of 6, so an
        // end of 9 is refused.
        const size_t first = le32 (header + 20), last = le32 (header + 24), count = smpl.size / 2;
        if (first >= last || last > count)
            return {};
        SoundFontSample out;
        out.rate = (double) le32 (header + 36);
        if (out.rate <= 0.0)
            return {};
        const auto* pcm = bytes + smpl.begin;
        // Low byte first: 00 C0 makes 0xC000, which is -16384 as int16_t and gives -0.5.
        for (size_t i = first; i < last; ++i)
            out.samples.push_back ((float) (int16_t) (pcm[2 * i] | pcm[2 * i + 1] << 8) / 32768.0f);
        return out;
    }
    return {};
}
} // namespace dusker::test
