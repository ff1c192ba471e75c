/*
 * Checks that bytes are well-formed UTF-8 and turns them into JUCE strings, converting marked
 * UTF-16 on the way. UTF-8 input, from memory or a file, ends up in toText, which cuts at the
 * first zero byte, validates what is left and only then builds the string. Marked UTF-16 is
 * instead re-encoded one code point at a time, with its surrogates checked as it goes. Failure is
 * reported as an empty optional, which differs from an empty string. No state is kept between
 * calls.
 */
#include "core/Utf8Check.h"
#include <cstring>
#include <string>

namespace dusker::utf8
{
namespace
{
// Length of the well-formed sequence starting at p (1 to 4), or 0 when it is ill-formed.
size_t sequenceLength (const std::uint8_t* p, size_t left) noexcept
{
    const auto b0 = p[0];
    if (b0 < 0x80)
        return 1;

    size_t length = 0;
    std::uint8_t low = 0x80, high = 0xbf; // allowed range of the second byte
    // 0xc0 and 0xc1 could only start overlong forms, so they fall through to the final return 0,
    // as do stray continuation bytes and anything from 0xf5 up.
    if (b0 >= 0xc2 && b0 <= 0xdf)
        length = 2;
    else if (b0 >= 0xe0 && b0 <= 0xef)
    {
        length = 3;
        if (b0 == 0xe0)
            low = 0xa0; // overlong below U+0800
        else if (b0 == 0xed)
            high = 0x9f; // surrogates
    }
    else if (b0 >= 0xf0 && b0 <= 0xf4)
    {
        length = 4;
        if (b0 == 0xf0)
            low = 0x90; // overlong below U+10000
        else if (b0 == 0xf4)
            high = 0x8f; // above U+10FFFF
    }
    else
        return 0;

    // The length test must come first, as it keeps p[1] and the loop below inside the buffer: 0xe2
    // 0x82 with left at 2 needs 3 bytes and gives 0.
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((p[i] & 0xc0) != 0x80)
            return 0;
    return length;
}

bool hasUtf8Mark (const void* data, size_t size) noexcept
{
    return size >= 3 && std::memcmp (data, "\xef\xbb\xbf", 3) == 0;
}

// Does not reject surrogates itself; the caller must pass a valid code point. U+20AC takes the
// three-byte branch and becomes e2 82 ac.
void appendUtf8 (std::string& out, std::uint32_t c)
{
    if (c < 0x80)
        out += (char) c;
    else if (c < 0x800)
        out += { (char) (0xc0 | c >> 6), (char) (0x80 | (c & 0x3f)) };
    else if (c < 0x10000)
        out += { (char) (0xe0 | c >> 12), (char) (0x80 | ((c >> 6) & 0x3f)), (char) (0x80 | (c & 0x3f)) };
    else
        out += { (char) (0xf0 | c >> 18), (char) (0x80 | ((c >> 12) & 0x3f)), (char) (0x80 | ((c >> 6) & 0x3f)),
                 (char) (0x80 | (c & 0x3f)) };
}

// UTF-16 after its byte-order mark, surrogate pairs joined; nothing for a lone surrogate.
std::optional<juce::String> fromUtf16 (const std::uint8_t* p, size_t size, bool bigEndian)
{
    // Index 0 is the first unit after the two-byte mark, so the caller must have checked that size
    // is at least 2.
    const auto unit = [&] (size_t i)
    {
        const std::uint32_t a = p[2 + 2 * i], b = p[3 + 2 * i];
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    const size_t units = (size - 2) / 2;
    std::string out;
    out.reserve (units);
    for (size_t i = 0; i < units; ++i)
    {
        std::uint32_t c = unit (i);
        if (c == 0)
            break;
        if (c >= 0xdc00 && c <= 0xdfff)
            return std::nullopt;
        if (c >= 0xd800 && c <= 0xdbff)
        {
            const auto low = i + 1 < units ? unit (i + 1) : 0;
            if (low < 0xdc00 || low > 0xdfff)
                return std::nullopt;
            // Each half carries ten bits: d83d de00 gives 0x10000 + 0xf400 + 0x200 = 0x1f600.
            c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
            ++i;
        }
        appendUtf8 (out, c);
    }
    return juce::String::fromUTF8 (out.data(), (int) out.size());
}

// Null data gives size back unchanged, so toText accepts null only with size 0.
size_t untilZero (const void* data, size_t size) noexcept
{
    const auto* zero = data == nullptr ? nullptr : std::memchr (data, 0, size);
    return zero == nullptr ? size : (size_t) (static_cast<const char*> (zero) - static_cast<const char*> (data));
}
} // namespace

bool isWellFormed (const void* data, size_t size) noexcept
{
    if (size == 0)
        return true;
    if (data == nullptr)
        return false;
    const auto* p = static_cast<const std::uint8_t*> (data);
    for (size_t at = 0; at < size;)
    {
        // Saved text is mostly ASCII: step over it eight bytes at a time.
        while (size - at >= 8)
        {
            // Copied because p + at may be unaligned; the mask finds a set top bit in any byte,
            // whatever the byte order.
            std::uint64_t word;
            std::memcpy (&word, p + at, 8);
            if ((word & 0x8080808080808080ull) != 0)
                break;
            at += 8;
        }
        if (at == size)
            break;
        const auto n = sequenceLength (p + at, size - at);
        if (n == 0)
            return false;
        // n never exceeds the bytes left, so at cannot pass size and size - at cannot wrap.
        at += n;
    }
    return true;
}

bool isWellFormed (const juce::String& text) noexcept
{
    const auto* raw = text.toRawUTF8();
    return isWellFormed (raw, std::strlen (raw));
}

std::optional<juce::String> toText (const void* data, size_t size)
{
    // Bytes after the zero are not checked: "ab", a zero, then 0xff still gives "ab".
    const auto length = untilZero (data, size);
    if (! isWellFormed (data, length))
        return std::nullopt;
    if (length == 0)
        return juce::String();
    return juce::String::fromUTF8 (static_cast<const char*> (data), (int) length);
}

std::optional<juce::String> decodeText (const void* data, size_t size)
{
    const auto* p = static_cast<const std::uint8_t*> (data);
    if (size >= 2 && ((p[0] == 0xff && p[1] == 0xfe) || (p[0] == 0xfe && p[1] == 0xff)))
        return fromUtf16 (p, size, p[0] == 0xfe);
    if (hasUtf8Mark (data, size))
        return toText (p + 3, size - 3);
    return toText (data, size);
}

std::optional<juce::String> readTextFile (const juce::File& file, juce::int64 maxBytes)
{
    const auto size = file.getSize();
    if (! file.existsAsFile() || size > maxBytes)
        return std::nullopt;
    juce::MemoryBlock bytes;
    if (size > 0 && ! file.loadFileAsData (bytes))
        return std::nullopt;
    // Checked again on the loaded bytes, since the file may have grown after its size was taken.
    if ((juce::int64) bytes.getSize() > maxBytes)
        return std::nullopt;

    const auto* data = static_cast<const char*> (bytes.getData());
    const size_t length = bytes.getSize();
    return hasUtf8Mark (data, length) ? toText (data + 3, length - 3) : toText (data, length);
}
} // namespace dusker::utf8
