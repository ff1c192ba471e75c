/*
 * Tells the format by its leading bytes, then takes both sizes from fixed offsets for PNG and GIF,
 * while a JPEG is walked segment by segment up to its frame header. Lengths are checked against n
 * before the bytes are read, and a header that fails a check gives the default result, with ok
 * false.
 */
#include "ui/toolkit/ImageSize.h"
#include <climits>
#include <cstdint>
#include <cstring>

namespace dusker
{
namespace
{
int be32 (const std::uint8_t* p) noexcept
{
    const std::uint32_t v = ((std::uint32_t) p[0] << 24) | ((std::uint32_t) p[1] << 16) | ((std::uint32_t) p[2] << 8) | p[3];
    // A value with its top bit set does not fit an int: it becomes INT_MAX, so that a huge size
    // stays huge instead of turning negative.
    return (v & 0x80000000u) != 0 ? INT_MAX : (int) v;
}

int be16 (const std::uint8_t* p) noexcept { return (p[0] << 8) | p[1]; }
int le16 (const std::uint8_t* p) noexcept { return p[0] | (p[1] << 8); }

ImageSize jpegSize (const std::uint8_t* b, std::size_t n) noexcept
{
    std::size_t pos = 2;
    while (pos < n)
    {
        if (b[pos] != 0xFF)
            return {};
        while (pos < n && b[pos] == 0xFF)
            ++pos;
        if (pos >= n)
            return {};
        const std::size_t markerAt = pos - 1;
        const int marker = b[pos];
        // C4, C8 and CC lie among the frame markers but carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (markerAt + 9 > n)
                return {};
            const int h = be16 (b + markerAt + 5), w = be16 (b + markerAt + 7);
            if (w == 0 || h == 0)
                return {};
            return { true, w, h };
        }
        if (pos + 3 > n)
            return {};
        const int segment = be16 (b + pos + 1);
        if (segment < 2)
            return {};
        // The length counts its own two bytes but not the marker: a marker at 3 with length 16
        // leads to 20.
        pos += 1 + (std::size_t) segment;
    }
    return {};
}
} // namespace

ImageSize readImageSize (const void* bytes, std::size_t n) noexcept
{
    if (bytes == nullptr || n < 4)
        return {};
    const auto* b = static_cast<const std::uint8_t*> (bytes);
    static const std::uint8_t png[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    if (n >= 8 && std::memcmp (b, png, 8) == 0)
    {
        if (n < 24 || std::memcmp (b + 12, "IHDR", 4) != 0)
            return {};
        return { true, be32 (b + 16), be32 (b + 20) };
    }
    if (n >= 6 && (std::memcmp (b, "GIF87a", 6) == 0 || std::memcmp (b, "GIF89a", 6) == 0))
    {
        if (n < 10)
            return {};
        return { true, le16 (b + 6), le16 (b + 8) };
    }
    if (b[0] == 0xFF && b[1] == 0xD8)
        return jpegSize (b, n);
    return {};
}
} // namespace dusker
