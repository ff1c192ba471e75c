/*
 * Opening maps the whole file and checks the header, chunk table, manifest and sample ranges into
 * local variables, and the members are set only once all of that has passed. The stored mapping,
 * table and manifest therefore describe the same checked pack, and later calls use their offsets
 * without testing them again. Loading a sound goes from its manifest entry to its mapped bytes,
 * then through digest, format and limit checks to decoding, gain and analysis.
 */
#include "library/PackFile.h"

#include "analysis/OneShotAnalysis.h"
#include "core/Utf8Check.h"
#include "core/OutsideJson.h"
#include "library/PackFormat.h"
#include "library/SampleDecoding.h"
#include "core/UsableAudioReader.h"
#include "core/WavFormatCheck.h"

#include <juce_cryptography/juce_cryptography.h>

namespace dusker
{
namespace
{
// Bounds-checked little-endian reading of the mapped bytes; every read says whether it fit.
class ByteCursor
{
public:
    ByteCursor (const char* data, juce::uint64 size) : data (data), size (size) {}

    // Subtracting from size instead of adding to at avoids wrap-around: with size 100, at 90 and a
    // length of 2^64 - 1, the sum would wrap to 89 and pass, while comparing with 10 refuses it. A
    // zero length exactly at the end fits.
    bool fits (juce::uint64 at, juce::uint64 length) const { return at <= size && length <= size - at; }

    // The position moves on only after a successful read, and a failed one leaves value untouched.
    bool readU32 (juce::uint64& at, uint32_t& value) const
    {
        if (! fits (at, 4))
            return false;
        value = juce::ByteOrder::littleEndianInt (data + at);
        at += 4;
        return true;
    }

    bool readU64 (juce::uint64& at, juce::uint64& value) const
    {
        if (! fits (at, 8))
            return false;
        value = juce::ByteOrder::littleEndianInt64 (data + at);
        at += 8;
        return true;
    }

    // A length-prefixed header text of at most maxTextBytes; ill-formed UTF-8 is refused.
    bool readText (juce::uint64& at, juce::String& text) const
    {
        uint32_t length = 0;
        if (! readU32 (at, length) || length > packformat::maxTextBytes || ! fits (at, length))
            return false;
        const auto decoded = utf8::toText (data + at, length);
        if (! decoded.has_value())
            return false;
        text = *decoded;
        at += length;
        return true;
    }

private:
    const char* data;
    juce::uint64 size;
};

// The first row of a kind wins.
const PackChunk* firstChunk (const std::vector<PackChunk>& table, uint32_t fourcc)
{
    // The result points into the table itself, so it holds only as long as that vector keeps its
    // elements.
    for (const auto& c : table)
        if (c.fourcc == fourcc)
            return &c;
    return nullptr;
}

// Negative values are refused before the casts, because -1 would turn into a huge unsigned number.
// In a payload of 1000 bytes, offset 900 with size 100 fits and size 101 does not.
bool sampleRangeFits (const PackSample& s, juce::uint64 payloadSize)
{
    if (s.offset < 0 || s.size < 0)
        return false;
    const auto offset = (juce::uint64) s.offset, size = (juce::uint64) s.size;
    return offset <= payloadSize && size <= payloadSize - offset;
}
} // namespace

PackFile::PackFile()
{
    // loadSample finds a decoder among these registered formats; with none registered no sound
    // would decode.
    formats.registerBasicFormats();
}

void PackFile::close()
{
    // Dropping the mapping makes isOpen() false and ends the life of every pointer that bytesAt
    // gave out.
    mapping.reset();
    chunks.clear();
    manifest = {};
    file = juce::File();
}

// Does no checking: the pack must be open and the offset must come from ranges that open()
// accepted.
const char* PackFile::bytesAt (juce::uint64 offset) const
{
    return static_cast<const char*> (mapping->getData()) + offset;
}

bool PackFile::open (const juce::File& packFile)
{
    // Closing first means that a failed open leaves the object empty instead of still showing the
    // previous pack.
    close();
    if (! packFile.existsAsFile())
        return false;

    auto map = std::make_unique<juce::MemoryMappedFile> (packFile, juce::MemoryMappedFile::readOnly, false);
    const auto fileSize = (juce::uint64) map->getSize();
    // The 16-byte minimum covers the reads of bytes 0 to 8 below, which do not go through the
    // cursor.
    if (map->getData() == nullptr || fileSize < 16)
        return false;

    const auto* data = static_cast<const char*> (map->getData());
    const ByteCursor in (data, fileSize);
    if (juce::ByteOrder::littleEndianInt (data) != packformat::magic
        || juce::ByteOrder::littleEndianInt (data + 4) != packformat::version || data[8] != 0)
        return false;

    // The first text starts after the magic (4 bytes), the version (4) and the zero byte (1).
    juce::uint64 at = 9;
    juce::String headerId, headerName;
    uint32_t chunkCount = 0;
    if (! in.readText (at, headerId) || ! in.readText (at, headerName) || ! in.readU32 (at, chunkCount)
        || chunkCount > packformat::maxChunks)
        return false;

    std::vector<PackChunk> table;
    for (uint32_t i = 0; i < chunkCount; ++i)
    {
        // Each row is held against the real file size here, which is what lets chunk() and
        // loadSample() use it unchecked.
        PackChunk row;
        if (! in.readU32 (at, row.fourcc) || ! in.readU64 (at, row.offset) || ! in.readU64 (at, row.size)
            || ! in.fits (row.offset, row.size))
            return false;
        table.push_back (row);
    }

    // The size limit comes before decoding, so an oversized manifest is never turned into text.
    const auto* mani = firstChunk (table, packformat::manifestChunk);
    if (mani == nullptr || mani->size > packformat::maxManifestBytes)
        return false;

    juce::var json;
    PackManifest parsed;
    const auto manifestText = utf8::toText (data + mani->offset, mani->size);
    if (! manifestText.has_value() || ! parseOutsideJson (*manifestText, packformat::maxManifestDepth, json)
        || ! parseManifest (json, parsed))
        return false;
    // The id stands in both the header and the manifest and must agree; the header name is read
    // only to get past it.
    if (parsed.packId != headerId || parsed.samples.size() > packformat::maxSamples)
        return false;

    // A pack without sounds may lack the samples chunk. Ranges are checked against that chunk's
    // payload, not the file, so a sound cannot reach into a neighbouring chunk.
    if (! parsed.samples.empty())
    {
        const auto* smpl = firstChunk (table, packformat::samplesChunk);
        if (smpl == nullptr)
            return false;
        for (const auto& s : parsed.samples)
            if (! sampleRangeFits (s, smpl->size))
                return false;
    }

    mapping = std::move (map);
    chunks = std::move (table);
    manifest = std::move (parsed);
    file = packFile;
    return true;
}

std::shared_ptr<SampleData> PackFile::loadSample (const juce::String& sampleId)
{
    if (! isOpen())
        return {};
    const auto* entry = manifest.findSample (sampleId);
    const auto* smpl = firstChunk (chunks, packformat::samplesChunk);
    if (entry == nullptr || smpl == nullptr)
        return {};

    // Two offsets add up: a payload at byte 400 of the file and a sound at 1000 within it give
    // byte 1400.
    const auto* bytes = bytesAt (smpl->offset + (juce::uint64) entry->offset);
    const auto size = (size_t) entry->size;
    // The digest covers the encoded bytes and is compared as text, so upper-case digits in the
    // manifest would not match.
    if (entry->sha256.isNotEmpty() && juce::SHA256 (bytes, size).toHexString() != entry->sha256)
        return {};

    // The stream reads the mapped bytes without copying them, so the mapping must stay until the
    // reader is gone.
    auto sampleBytes = std::make_unique<juce::MemoryInputStream> (bytes, size, false);
    if (! wavFormatIsSafe (*sampleBytes))
        return {};
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (sampleBytes)));
    if (reader == nullptr)
        return {};
    // These values come from the encoded sound, not from the manifest. At 44100 Hz the limit of
    // 300 seconds allows 13230000 samples per channel.
    const double rate = reader->sampleRate;
    const auto length = reader->lengthInSamples;
    // Written so that a rate that is not a number fails too.
    if (length < 1 || ! (rate >= packformat::minSampleRate && rate <= packformat::maxSampleRate)
        || reader->numChannels < 1 || (double) length > rate * packformat::maxSoundSeconds
        || ! isUsableAudioReader (reader.get()))
        return {};

    auto sound = readWholeSound (*reader, entry->name.isNotEmpty() ? entry->name : entry->id);
    if (sound == nullptr)
        return {};
    // The low floor of -1000 dB keeps quiet gains from being rounded to silence; -6 dB gives a
    // factor of about 0.5. Gain comes before the analysis, which therefore works on the scaled
    // samples.
    if (entry->gainDb != 0.0f)
        sound->buffer.applyGain (juce::Decibels::decibelsToGain (entry->gainDb, -1000.0f));
    analysis::analyseSample (*sound);
    return sound;
}

juce::MemoryBlock PackFile::chunk (uint32_t fourcc) const
{
    if (! isOpen())
        return {};
    // The block owns its bytes and stays valid after the pack closes. An empty payload looks the
    // same to the caller as a missing chunk.
    if (const auto* c = firstChunk (chunks, fourcc))
        return { bytesAt (c->offset), (size_t) c->size };
    return {};
}
} // namespace dusker
