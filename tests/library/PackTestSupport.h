#pragma once
// Helpers of the pack tests: encoded test sounds and a raw pack
// builder that writes any header, table and payload bytes, valid or not.
#include "library/PackFormat.h"
#include "library/UserKit.h"
#include "TempDataRoot.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

#include <optional>
#include <vector>

namespace dusker::test
{
// A buffer whose samples are exact at the given bit depth, so that an encode and decode
// gives the same floats back.
inline juce::AudioBuffer<float> quantisedNoise (int channels, int length, int bits, juce::int64 seed)
{
    juce::Random random (seed);
    const float scale = (float) (1 << (bits - 1));
    juce::AudioBuffer<float> b (channels, length);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
        {
            const float decay = std::exp (-4.0f * (float) i / (float) length);
            b.setSample (c, i, std::round ((random.nextFloat() * 1.6f - 0.8f) * decay * scale) / scale);
        }
    return b;
}

inline juce::MemoryBlock encodeWith (juce::AudioFormat& format, const juce::AudioBuffer<float>& audio, double rate, int bits)
{
    juce::MemoryBlock out;
    auto* stream = new juce::MemoryOutputStream (out, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream, rate, (unsigned int) audio.getNumChannels(), bits, {}, 0));
    if (writer == nullptr)
    {
        delete stream;
        return {};
    }
    writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
    writer.reset();
    return out;
}

inline juce::MemoryBlock wavBytes (const juce::AudioBuffer<float>& audio, double rate, int bits = 16)
{
    juce::WavAudioFormat wav;
    return encodeWith (wav, audio, rate, bits);
}

inline juce::String sha256Of (const juce::MemoryBlock& bytes)
{
    return juce::SHA256 (bytes).toHexString();
}

struct RawChunk
{
    uint32_t fourcc = 0;
    juce::MemoryBlock payload;
    std::optional<juce::uint64> offset; // as written in the row; by default where the payload lies
    std::optional<juce::uint64> size;
};

struct RawPack
{
    uint32_t magic = packformat::magic;
    uint32_t version = 1;
    uint8_t reserved = 0;
    juce::String id = "pack.test";
    juce::String name = "Test pack";
    std::optional<uint32_t> idLength;
    std::optional<uint32_t> chunkCount;
    std::vector<RawChunk> chunks;

    void add (const char (&fourcc)[5], const juce::MemoryBlock& payload) { chunks.push_back ({ packformat::fourcc (fourcc), payload, {}, {} }); }
    void add (const char (&fourcc)[5], const juce::String& text) { add (fourcc, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8())); }

    juce::MemoryBlock bytes() const
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt ((int) version);
        out.writeByte ((char) reserved);
        out.writeInt ((int) idLength.value_or ((uint32_t) id.getNumBytesAsUTF8()));
        out.write (id.toRawUTF8(), id.getNumBytesAsUTF8());
        out.writeInt ((int) name.getNumBytesAsUTF8());
        out.write (name.toRawUTF8(), name.getNumBytesAsUTF8());
        out.writeInt ((int) chunkCount.value_or ((uint32_t) chunks.size()));
        auto at = (juce::uint64) out.getDataSize() + chunks.size() * 20;
        for (const auto& c : chunks)
        {
            out.writeInt ((int) c.fourcc);
            out.writeInt64 ((juce::int64) c.offset.value_or (at));
            out.writeInt64 ((juce::int64) c.size.value_or (c.payload.getSize()));
            at += c.payload.getSize();
        }
        for (const auto& c : chunks)
            out.write (c.payload.getData(), c.payload.getSize());
        return out.getMemoryBlock();
    }

    juce::File writeTo (const juce::File& f) const
    {
        f.replaceWithData (bytes().getData(), bytes().getSize());
        return f;
    }
};

// Manifest JSON of one pack id with the given sample objects (JSON texts) and no kits.
inline juce::String manifestJson (const juce::String& packId, const juce::StringArray& samples = {})
{
    return "{\"packId\":\"" + packId + "\",\"packName\":\"Test\",\"samples\":[" + samples.joinIntoString (",") + "],\"kits\":[]}";
}

inline juce::String sampleJson (const juce::String& id, juce::int64 offset, juce::int64 size,
                                const juce::String& sha = {}, const juce::String& extra = {})
{
    return "{\"id\":\"" + id + "\",\"name\":\"\",\"offset\":" + juce::String (offset) + ",\"size\":" + juce::String (size)
         + ",\"sha256\":\"" + sha + "\"" + extra + "}";
}
// A user kit sound with a kind already decided, at a path that does not exist.
inline UserSample userSound (const juce::String& id, SoundKind kind, float conf, Role role = Role::kick)
{
    UserSample s;
    s.id = id;
    s.name = id;
    s.path = "/tmp/none-" + id + ".wav";
    s.kind = kind;
    s.conf = conf;
    s.role = role;
    return s;
}
} // namespace dusker::test
