#include "core/BinaryValueText.h"
#include <array>
#include <charconv>

namespace dusker::binarytext
{
namespace
{
constexpr char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// 0 .. 63 for a character of the alphabet, -1 for any other.
const std::array<std::int8_t, 256>& values()
{
    static const auto table = []
    {
        std::array<std::int8_t, 256> t {};
        t.fill (-1);
        for (int i = 0; i < 64; ++i)
            t[(unsigned char) alphabet[i]] = (std::int8_t) i;
        return t;
    }();
    return table;
}
} // namespace

void append (std::string& out, const void* data, size_t size)
{
    char count[24];
    const auto countEnd = std::to_chars (count, count + sizeof (count), (unsigned long long) size).ptr;
    out.append (count, (size_t) (countEnd - count));
    out += '.';
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    // Through a small buffer, so the text is written once rather than cleared first.
    char run[4096];
    size_t used = 0, i = 0;
    for (; i + 3 <= size; i += 3)
    {
        const std::uint32_t v = (std::uint32_t) bytes[i] | ((std::uint32_t) bytes[i + 1] << 8) | ((std::uint32_t) bytes[i + 2] << 16);
        run[used] = alphabet[v & 63];
        run[used + 1] = alphabet[(v >> 6) & 63];
        run[used + 2] = alphabet[(v >> 12) & 63];
        run[used + 3] = alphabet[(v >> 18) & 63];
        if ((used += 4) == sizeof (run))
        {
            out.append (run, used);
            used = 0;
        }
    }
    out.append (run, used);
    if (i < size)
    {
        // The last one or two bytes: two or three characters, the missing bits zero.
        std::uint32_t v = bytes[i];
        if (i + 1 < size)
            v |= (std::uint32_t) bytes[i + 1] << 8;
        const size_t left = ((size - i) * 8 + 5) / 6;
        for (size_t k = 0; k < left; ++k)
            out += alphabet[(v >> (6 * k)) & 63];
    }
}

bool decode (std::string_view text, juce::MemoryBlock& block)
{
    const auto dot = text.find ('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 10)
        return false;
    std::int64_t count = 0;
    for (size_t k = 0; k < dot; ++k)
    {
        if (text[k] < '0' || text[k] > '9')
            return false;
        count = count * 10 + (text[k] - '0');
    }
    const auto chars = text.substr (dot + 1);
    if (count > std::numeric_limits<int>::max() || count > ((std::int64_t) chars.size() * 6 + 7) / 8)
        return false;
    const auto& table = values();
    block.setSize ((size_t) count, true);
    auto* out = static_cast<std::uint8_t*> (block.getData());
    const auto size = (size_t) count;
    // Four characters give three bytes; characters past the count's bytes are read and dropped.
    size_t o = 0, c = 0;
    for (; c + 4 <= chars.size() && o + 3 <= size; c += 4, o += 3)
    {
        const int a = table[(unsigned char) chars[c]], b = table[(unsigned char) chars[c + 1]],
                  e = table[(unsigned char) chars[c + 2]], f = table[(unsigned char) chars[c + 3]];
        if ((a | b | e | f) < 0)
            return false;
        const std::uint32_t v = (std::uint32_t) a | ((std::uint32_t) b << 6) | ((std::uint32_t) e << 12) | ((std::uint32_t) f << 18);
        out[o] = (std::uint8_t) v;
        out[o + 1] = (std::uint8_t) (v >> 8);
        out[o + 2] = (std::uint8_t) (v >> 16);
    }
    std::uint64_t bits = 0;
    int held = 0;
    for (; c < chars.size(); ++c)
    {
        const int v = table[(unsigned char) chars[c]];
        if (v < 0)
            return false;
        if (o >= size)
            continue;
        bits |= (std::uint64_t) v << held;
        held += 6;
        while (held >= 8 && o < size)
        {
            out[o++] = (std::uint8_t) bits;
            bits >>= 8;
            held -= 8;
        }
    }
    if (held > 0 && o < size)
        out[o] = (std::uint8_t) bits;
    return true;
}
} // namespace dusker::binarytext
