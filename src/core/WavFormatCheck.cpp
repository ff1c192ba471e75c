#include "core/WavFormatCheck.h"

namespace dusker
{
namespace
{
constexpr int chunkName (const char* name) noexcept { return (int) juce::ByteOrder::littleEndianInt (name); }

// The framework numbers unnamed channels from 128; its channel type holds values up to 255.
constexpr int unnamedChannelLimit = 128;

// The chunks the framework's walk reads whatever their length; any other ends the walk when
// it is empty.
bool isReadChunk (int type) noexcept
{
    for (const char* name : { "fmt ", "data", "bext", "smpl", "inst", "INST", "cue ", "axml", "iXML", "LIST", "acid", "Trkn" })
        if (type == chunkName (name))
            return true;
    return false;
}

bool formatChunkIsSafe (juce::InputStream& in, juce::uint32 length)
{
    const auto format = (unsigned short) in.readShort();
    const auto channels = (int) (unsigned short) in.readShort();
    if (format != 0xfffe || length < 40)
        return true;
    in.skipNextBytes (4 + 4 + 2 + 2 + 4); // rate, bytes a second, block size, bits, extension size and valid bits
    const auto mask = (juce::uint32) in.readInt();
    // The framework takes the mask's magnitude as a signed number: the top bit alone overflows it.
    if ((mask & 0x80000000u) != 0)
        return false;
    int named = 0;
    for (auto bits = mask; bits != 0; bits &= bits - 1)
        ++named;
    return channels - named <= unnamedChannelLimit;
}

bool walkIsSafe (juce::InputStream& in)
{
    const auto first = in.readInt();
    const bool rf64 = first == chunkName ("RF64");
    juce::uint64 end = 0;
    if (rf64)
        in.skipNextBytes (4);
    else if (first == chunkName ("RIFF"))
        end = (juce::uint64) (juce::uint32) in.readInt() + (juce::uint64) in.getPosition();
    else
        return true;
    const auto riffStart = in.getPosition();
    if (in.readInt() != chunkName ("WAVE"))
        return true;
    juce::int64 dataLength = 0;
    if (rf64 && in.readInt() == chunkName ("ds64"))
    {
        const auto length = (juce::uint32) in.readInt();
        if (length < 28)
            return true;
        const auto chunkEnd = in.getPosition() + length + (length & 1);
        end = (juce::uint64) in.readInt64() + (juce::uint64) riffStart;
        dataLength = in.readInt64();
        in.setPosition (chunkEnd);
    }
    while ((juce::uint64) in.getPosition() < end && ! in.isExhausted())
    {
        const auto type = in.readInt();
        const auto length = (juce::uint32) in.readInt();
        auto chunkEnd = in.getPosition() + length + (length & 1);
        if (type == chunkName ("fmt "))
        {
            if (! formatChunkIsSafe (in, length))
                return false;
        }
        else if (type == chunkName ("data") && rf64 && dataLength > 0)
        {
            chunkEnd = (juce::int64) ((juce::uint64) in.getPosition() + (juce::uint64) dataLength + (juce::uint64) (dataLength & 1));
        }
        else if (! isReadChunk (type) && chunkEnd <= in.getPosition())
        {
            break;
        }
        in.setPosition (chunkEnd);
    }
    return true;
}
} // namespace

bool wavFormatIsSafe (juce::InputStream& in)
{
    const auto start = in.getPosition();
    const bool safe = walkIsSafe (in);
    in.setPosition (start);
    return safe;
}

bool wavFormatIsSafe (const juce::File& file)
{
    const auto in = file.createInputStream();
    return in == nullptr || wavFormatIsSafe (*in);
}
} // namespace dusker
