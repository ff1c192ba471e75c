#include "export/WavWriter.h"
#include "core/OutsideNames.h"
#include "core/FileReplace.h"
#include "core/Sse2.h"
#include "mix/BlockOps.h"
#include <juce_audio_formats/juce_audio_formats.h>
#include <cstring>
#include <limits>
#include <memory>

namespace dusker
{
namespace
{
constexpr int blockSamples = 32768;

void putLittle32 (std::uint8_t* at, std::uint32_t v) noexcept
{
    for (int k = 0; k < 4; ++k)
        at[k] = (std::uint8_t) (v >> (8 * k));
}

std::uint32_t little32 (const std::uint8_t* at) noexcept
{
    return (std::uint32_t) (at[0] | at[1] << 8 | at[2] << 16 | (std::uint32_t) at[3] << 24);
}

// JUCE writes a "smpl" chunk beside any metadata, though it holds no loop: it tells a sampler
// nothing and some read it as one, so it goes, and the RIFF size with it.
void dropSamplerChunk (juce::MemoryBlock& header)
{
    auto* bytes = static_cast<std::uint8_t*> (header.getData());
    for (size_t at = 12; at + 8 <= header.getSize() && std::memcmp (bytes + at, "data", 4) != 0;)
    {
        const size_t size = 8 + (size_t) little32 (bytes + at + 4) + (little32 (bytes + at + 4) & 1);
        if (std::memcmp (bytes + at, "smpl", 4) == 0 && at + size <= header.getSize())
        {
            putLittle32 (bytes + 4, little32 (bytes + 4) - (std::uint32_t) size);
            header.removeSection (at, size);
            return;
        }
        at += size;
    }
}

// The file's header as JUCE's WAV writer leaves it for dataBytes of samples, without the empty
// "smpl" chunk: its header for none, with the RIFF and data sizes then set. Empty when the file
// would pass the 4 GiB a RIFF header can tell.
juce::MemoryBlock headerFor (double sampleRate, int channels, std::uint64_t dataBytes, double bpm, int beats)
{
    juce::MemoryBlock header;
    if (dataBytes >= 0xFFFF0000ull)
        return header;
    {
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (
            new juce::MemoryOutputStream (header, false), sampleRate, (unsigned int) channels, 24, wavLoopMetadata (bpm, beats), 0));
        if (writer == nullptr)
            return {};
    }
    dropSamplerChunk (header);
    auto* bytes = static_cast<std::uint8_t*> (header.getData());
    putLittle32 (bytes + 4, little32 (bytes + 4) + (std::uint32_t) (dataBytes + (dataBytes & 1)));
    putLittle32 (bytes + header.getSize() - 4, (std::uint32_t) dataBytes);
    return header;
}

// JUCE's float to 24-bit conversion: the float scaled to 32 bits (clipped at full scale,
// rounded as roundToInt does) and its top three bytes.
inline std::uint32_t topBytes (float x) noexcept
{
    const int full = x <= -1.0f ? std::numeric_limits<int>::min()
                     : x >= 1.0f ? std::numeric_limits<int>::max()
                                 : juce::roundToInt ((double) std::numeric_limits<int>::max() * (double) x);
    return (std::uint32_t) (full >> 8);
}

#if DUSKER_SSE2
// topBytes four at a time, with the same operations on doubles.
inline __m128i topBytesOfFour (const float* x) noexcept
{
    const __m128 v = _mm_loadu_ps (x);
    const __m128d scale = _mm_set1_pd ((double) std::numeric_limits<int>::max()), magic = _mm_set1_pd (6755399441055744.0);
    const __m128d low = _mm_add_pd (_mm_mul_pd (_mm_cvtps_pd (v), scale), magic);
    const __m128d high = _mm_add_pd (_mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (v, v)), scale), magic);
    const __m128i rounded = _mm_unpacklo_epi64 (_mm_shuffle_epi32 (_mm_castpd_si128 (low), _MM_SHUFFLE (2, 0, 2, 0)),
                                                _mm_shuffle_epi32 (_mm_castpd_si128 (high), _MM_SHUFFLE (2, 0, 2, 0)));
    const __m128i under = _mm_castps_si128 (_mm_cmple_ps (v, _mm_set1_ps (-1.0f)));
    const __m128i over = _mm_castps_si128 (_mm_cmpge_ps (v, _mm_set1_ps (1.0f)));
    const __m128i inside = _mm_andnot_si128 (_mm_or_si128 (under, over), rounded);
    const __m128i full = _mm_or_si128 (inside, _mm_or_si128 (_mm_and_si128 (under, _mm_set1_epi32 (std::numeric_limits<int>::min())),
                                                             _mm_and_si128 (over, _mm_set1_epi32 (std::numeric_limits<int>::max()))));
    return _mm_srai_epi32 (full, 8);
}
#endif

// Frames interleaved, three bytes a sample, little-endian; each sample is stored as four
// bytes whose last the next overwrites, so out has one byte to spare.
void packFrames (const juce::AudioBuffer<float>& buffer, int start, int n, std::uint8_t* out) noexcept
{
    const int channels = buffer.getNumChannels();
    if (channels == 2)
    {
        const float* l = buffer.getReadPointer (0, start);
        const float* r = buffer.getReadPointer (1, start);
        int i = 0;
#if DUSKER_SSE2 && JUCE_LITTLE_ENDIAN
        const __m128 zero = _mm_setzero_ps();
        for (; i + 4 <= n; i += 4, out += 24)
        {
            // Silence (of either sign) is zero bytes: a loop's quiet stretches skip the conversion.
            const __m128 l4 = _mm_loadu_ps (l + i), r4 = _mm_loadu_ps (r + i);
            if (_mm_movemask_ps (_mm_and_ps (_mm_cmpeq_ps (l4, zero), _mm_cmpeq_ps (r4, zero))) == 0xF)
            {
                std::memset (out, 0, 24);
                continue;
            }
            alignas (16) std::uint32_t left[4], right[4];
            _mm_store_si128 (reinterpret_cast<__m128i*> (left), topBytesOfFour (l + i));
            _mm_store_si128 (reinterpret_cast<__m128i*> (right), topBytesOfFour (r + i));
            for (int k = 0; k < 4; ++k)
            {
                std::memcpy (out + 6 * k, left + k, 4);
                std::memcpy (out + 6 * k + 3, right + k, 4);
            }
        }
#endif
        for (; i < n; ++i, out += 6)
        {
            const auto a = juce::ByteOrder::swapIfBigEndian (topBytes (l[i]));
            const auto b = juce::ByteOrder::swapIfBigEndian (topBytes (r[i]));
            std::memcpy (out, &a, 4);
            std::memcpy (out + 3, &b, 4);
        }
        return;
    }
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c, out += 3)
        {
            const auto a = juce::ByteOrder::swapIfBigEndian (topBytes (buffer.getReadPointer (c)[start + i]));
            std::memcpy (out, &a, 4);
        }
}

// The bytes at the stream's position, a page of the file that holds only zeros passed over
// rather than written: the file reads the same, and its silence takes no page in memory or on
// disk. The stream's last byte is always written, so the file has its length.
bool writePassingZeroPages (juce::OutputStream& stream, const std::uint8_t* bytes, size_t size, bool endsFile)
{
    constexpr size_t page = 4096;
    const auto start = stream.getPosition();
    size_t from = 0;  // the first byte not yet written or passed over
    for (size_t p = (page - (size_t) start % page) % page; p + page <= size; p += page)
    {
        const bool zero = bytes[p] == 0 && std::memcmp (bytes + p, bytes + p + 1, page - 1) == 0;
        if (! zero || (endsFile && p + page == size))
            continue;
        if (p > from && ! stream.write (bytes + from, p - from))
            return false;
        from = p + page;
        if (! stream.setPosition (start + (juce::int64) from))
            return false;
    }
    return from == size || stream.write (bytes + from, size - from);
}

// Passes over size zero bytes at the stream's position; where they end the file its last byte
// is written, so the file has its length.
bool passZeros (juce::OutputStream& stream, size_t size, bool endsFile)
{
    const auto end = stream.getPosition() + (juce::int64) size;
    if (! endsFile || size == 0)
        return stream.setPosition (end);
    return stream.setPosition (end - 1) && stream.writeByte (0);
}

// Written straight from the floats, with the bytes JUCE's writer gives, without its
// conversion through 32-bit integers a few thousand samples at a time.
bool writeInto (FileReplacement& replacement, const juce::AudioBuffer<float>& buffer, double sampleRate, double bpm,
                int beats, const std::function<bool()>* cancel)
{
    const int channels = buffer.getNumChannels(), frames = buffer.getNumSamples();
    const auto dataBytes = (std::uint64_t) frames * (std::uint64_t) channels * 3;
    const auto header = headerFor (sampleRate, channels, dataBytes, bpm, beats);
    auto stream = replacement.createStream();
    if (header.isEmpty() || stream == nullptr || ! stream->write (header.getData(), header.getSize()))
        return false;

    // Written before it is read, so not cleared.
    std::unique_ptr<std::uint8_t[]> packed (new std::uint8_t[(size_t) std::min (blockSamples, frames) * (size_t) channels * 3 + 1]);
    for (int start = 0; start < frames; start += blockSamples)
    {
        if (cancel != nullptr && *cancel && (*cancel)())
            return false;
        const int n = std::min (blockSamples, frames - start);
        const bool endsFile = start + n == frames && (dataBytes & 1) == 0;
        const auto bytes = (size_t) n * (size_t) channels * 3;
        // Silence of either sign packs to zero bytes: a silent stretch is passed over unpacked.
        const juce::AudioBuffer<float> part (const_cast<float* const*> (buffer.getArrayOfReadPointers()), channels, start, n);
        if (isSilent (part, channels, n))
        {
            if (! passZeros (*stream, bytes, endsFile))
                return false;
            continue;
        }
        packFrames (buffer, start, n, packed.get());
        if (! writePassingZeroPages (*stream, packed.get(), bytes, endsFile))
            return false;
    }
    return (dataBytes & 1) == 0 || stream->writeByte (0);
}
} // namespace

juce::StringPairArray wavLoopMetadata (double bpm, int beats)
{
    juce::StringPairArray metadata;
    if (bpm > 0.0 && beats > 0)
    {
        metadata.set ("acid tempo", juce::String (bpm, 8));
        metadata.set ("acid beats", juce::String (beats));
        metadata.set ("acid numerator", "4");
        metadata.set ("acid denominator", "4");
        metadata.set ("acid one shot", "0");
    }
    return metadata;
}

bool writeWav (const juce::AudioBuffer<float>& buffer, double sampleRate, const juce::File& file, double bpm,
               int beats, const std::function<bool()>* cancel)
{
    if (buffer.getNumSamples() <= 0 || buffer.getNumChannels() <= 0 || sampleRate <= 0.0)
        return false;
    if (! makeFolder (file.getParentDirectory()))
        return false;
    // Written whole beside the target, then renamed over it: an old file is replaced, never
    // appended to, and a failure keeps it.
    FileReplacement replacement (file);
    return writeInto (replacement, buffer, sampleRate, bpm, beats, cancel) && replacement.commit();
}

juce::String stemFileName (int position, const juce::String& stemName)
{
    const auto name = outside::plainFileName (stemName.toLowerCase().replaceCharacter (' ', '_'));
    return "stem_" + juce::String (position).paddedLeft ('0', 2) + "_" + name + ".wav";
}
} // namespace dusker
