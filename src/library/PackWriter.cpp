/*
 * Gathers a manifest and one contiguous blob of encoded sounds side by side, then writes header,
 * chunk table and payloads in a single forward pass. Each sample entry records its place in the
 * blob, so the two must grow together and bytes already in the blob must not move. Reading an
 * existing pack replaces the sounds, kits and extra chunks gathered so far, so additions belong
 * after it.
 */
#include "library/PackWriter.h"

#include "library/PackFile.h"
#include "library/PackFormat.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cmath>
#include "core/FileReplace.h"

namespace dusker
{
namespace
{
// Turns float samples into whole steps of the target width, left-aligned in 32-bit integers as the
// writer takes them, and leaves the finished FLAC bytes in out.
bool encodeFlac (const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample, juce::MemoryBlock& out)
{
    juce::FlacAudioFormat flac;
    auto* stream = new juce::MemoryOutputStream (out, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        flac.createWriterFor (stream, sampleRate, (unsigned int) audio.getNumChannels(), bitsPerSample, {}, 0));
    if (writer == nullptr)
    {
        delete stream; // not taken over on failure
        return false;
    }
    // Rounded to the target width here rather than by the writer's own float conversion,
    // which scales by 2^31 - 1 and drops one step from loud samples that are already exact.
    const int channels = audio.getNumChannels(), length = audio.getNumSamples();
    // For 16 bits the scale is 32768 and the shift 16: a sample of 0.5 becomes step 16384 and is
    // stored as 1073741824.
    const double scale = (double) (1 << (bitsPerSample - 1));
    const int shift = 32 - bitsPerSample;
    std::vector<std::vector<int>> ints ((size_t) channels, std::vector<int> ((size_t) length));
    // The one extra entry stays null and ends the channel list for the writer.
    std::vector<const int*> pointers ((size_t) channels + 1, nullptr);
    for (int c = 0; c < channels; ++c)
    {
        const float* in = audio.getReadPointer (c);
        for (int i = 0; i < length; ++i)
        {
            // A sample of 1.0 would give step 32768 at 16 bits and is held to 32767. NaN and
            // infinity become 0, since NaN would pass through the limiting and has no defined
            // integer value.
            const auto step = juce::jlimit (-scale, scale - 1.0, std::round (std::isfinite (in[i]) ? (double) in[i] * scale : 0.0));
            // Multiplying instead of shifting also handles negative steps; the lowest one, -32768
            // * 65536, still just fits an int.
            ints[(size_t) c][(size_t) i] = (int) ((juce::int64) step * (1 << shift));
        }
        pointers[(size_t) c] = ints[(size_t) c].data();
    }
    const bool written = writer->write (pointers.data(), length);
    writer.reset(); // finishes the stream and fills in its header
    return written && out.getSize() > 0;
}

void writeText (juce::MemoryOutputStream& out, const juce::String& text)
{
    // The prefix counts UTF-8 bytes, not characters, and no terminator: "é" is written as length 2
    // and two bytes. ByteCursor::readText expects this form.
    const auto bytes = text.toRawUTF8();
    const auto length = (uint32_t) text.getNumBytesAsUTF8();
    out.writeInt ((int) length);
    out.write (bytes, length);
}
} // namespace

PackWriter::PackWriter (const juce::String& packId, const juce::String& packName)
{
    manifest.packId = packId;
    manifest.packName = packName;
}

bool PackWriter::addSample (const juce::String& id, const juce::String& role, const juce::String& name,
                            const juce::AudioBuffer<float>& audio, double sampleRate, int bitsPerSample)
{
    if (id.isEmpty() || audio.getNumSamples() < 1 || audio.getNumChannels() < 1
        || (bitsPerSample != 16 && bitsPerSample != 24))
        return false;

    // Encoding goes into a separate block, so a failure leaves both the manifest and the blob as
    // they were.
    juce::MemoryBlock encoded;
    if (! encodeFlac (audio, sampleRate, bitsPerSample, encoded))
        return false;

    PackSample s;
    s.id = id;
    s.role = role;
    s.name = name;
    // The offset is the blob size before the append below. With 5000 bytes present, a sound of
    // 1200 bytes gets offset 5000 and the next one 6200.
    s.offset = (juce::int64) sampleBlob.getSize();
    s.size = (juce::int64) encoded.getSize();
    // Taken over the encoded bytes, the same ones that PackFile::loadSample hashes before
    // decoding.
    s.sha256 = juce::SHA256 (encoded).toHexString();
    s.lengthSeconds = audio.getNumSamples() / sampleRate;
    s.sampleRate = sampleRate;
    manifest.samples.push_back (s);
    sampleBlob.append (encoded.getData(), encoded.getSize());
    return true;
}

bool PackWriter::describeSample (const juce::String& id, const juce::String& kind, float conf, bool loop,
                                 double bpm, float decayMs, float pitchHz)
{
    for (auto& s : manifest.samples)
        if (s.id == id)
        {
            // With an empty kind, sampleToVar leaves all of these details out of the file.
            s.kind = kind;
            s.conf = juce::jlimit (0.0f, 1.0f, conf);
            s.loop = loop;
            s.bpm = bpm;
            s.decayMs = decayMs;
            s.pitchHz = pitchHz;
            return true;
        }
    return false;
}

void PackWriter::addKit (const PackKit& kit)
{
    // The sample ids in the kit are not looked up, so a kit may be added before its sounds.
    manifest.kits.push_back (kit);
}

void PackWriter::setChunk (uint32_t fourcc, const juce::MemoryBlock& payload)
{
    for (auto& [kind, bytes] : extraChunks)
        if (kind == fourcc)
        {
            bytes = payload;
            return;
        }
    extraChunks.emplace_back (fourcc, payload);
}

bool PackWriter::readExisting (const juce::File& packFile)
{
    // The pack is opened completely before the first member changes, which is what leaves the
    // writer untouched on failure.
    PackFile pack;
    if (! pack.open (packFile))
        return false;

    // The pack id and name are not taken over; those given to the constructor stay.
    const auto& source = pack.getManifest();
    manifest.version = source.version;
    manifest.creator = source.creator;
    manifest.publisher = source.publisher;
    manifest.description = source.description;
    manifest.released = source.released;
    manifest.license = source.license;
    manifest.samples = source.samples;
    manifest.kits = source.kits;
    // The blob is copied whole, so the offsets in the copied sample entries stay right and the
    // source can close on return.
    sampleBlob = pack.chunk (packformat::samplesChunk);

    extraChunks.clear();
    for (auto fourcc : { packformat::groovesChunk, packformat::artworkChunk, packformat::coverChunk })
    {
        auto payload = pack.chunk (fourcc);
        // chunk() also returns an empty block for a missing kind, so empty ones are not carried
        // over.
        if (payload.getSize() > 0)
            extraChunks.emplace_back (fourcc, std::move (payload));
    }
    return true;
}

bool PackWriter::serialise (juce::OutputStream& stream) const
{
    const auto manifestText = juce::JSON::toString (manifestToVar (manifest), true, 15);
    juce::MemoryBlock manifestBytes (manifestText.toRawUTF8(), manifestText.getNumBytesAsUTF8());

    // The manifest and sounds come first. As the reader takes the first chunk of a kind, an extra
    // chunk of either kind would not displace them.
    std::vector<std::pair<uint32_t, const juce::MemoryBlock*>> payloads {
        { packformat::manifestChunk, &manifestBytes }, { packformat::samplesChunk, &sampleBlob } };
    // The binding must be a reference: the address of a copy would dangle after each round.
    for (const auto& [fourcc, bytes] : extraChunks)
        payloads.emplace_back (fourcc, &bytes);

    juce::MemoryOutputStream header;
    header.writeInt ((int) packformat::magic);
    header.writeInt ((int) packformat::version);
    header.writeByte (0);
    // Header and manifest take the id from the same field, so the comparison in PackFile::open
    // holds.
    writeText (header, manifest.packId);
    writeText (header, manifest.packName);
    header.writeInt ((int) payloads.size());

    // Payloads start right after the table. With id "ab" and name "Kit" the header so far is 26
    // bytes; two rows add 40, so the manifest starts at 66, and if it has 500 bytes the sounds
    // start at 566.
    auto offset = (juce::uint64) header.getDataSize() + payloads.size() * (size_t) packformat::chunkRowSize;
    for (const auto& [fourcc, bytes] : payloads)
    {
        // The three fields take 4 + 8 + 8 bytes, which must stay equal to chunkRowSize or every
        // offset would be wrong.
        header.writeInt ((int) fourcc);
        header.writeInt64 ((juce::int64) offset);
        header.writeInt64 ((juce::int64) bytes->getSize());
        offset += bytes->getSize();
    }

    if (! stream.write (header.getData(), header.getDataSize()))
        return false;
    // Same order as the rows, since the offsets were added up in that order. An empty payload
    // keeps its row but writes no bytes.
    for (const auto& payload : payloads)
        if (payload.second->getSize() > 0 && ! stream.write (payload.second->getData(), payload.second->getSize()))
            return false;
    return true;
}

bool PackWriter::writeTo (const juce::File& target) const
{
    if (target.isDirectory() && ! target.deleteFile()) // only an empty folder can go
        return false;
    if (! makeFolder (target.getParentDirectory()))
        return false;

    FileReplacement replacement (target);
    {
        // The inner block destroys the stream before commit() runs, so the file is no longer held
        // open by it when it replaces the target. A failed write returns without committing.
        auto out = replacement.createStream();
        if (out == nullptr || ! serialise (*out))
            return false;
    }
    return replacement.commit();
}
} // namespace dusker
