/*
 * Writes groove presets to a compact byte form and reads them back. A bank is a tag, a version and
 * a count, then for each preset its texts, its tempo and its steps, each step a hit count followed
 * by six bytes a hit. Neither field names nor the number of steps are stored, so writer and reader
 * must walk the same fields in the same order. Reading goes through a bounds-checked cursor and
 * gives up at the first fault.
 */
#include "grooves/GrooveBank.h"
#include "core/GrooveStyle.h"
#include "core/Utf8Check.h"
#include <cmath>
#include <cstring>

namespace dusker
{
static constexpr char bankTag[4] = { 'G', 'B', 'R', 'V' };
static constexpr std::int32_t maxBankPresets = 100000;
static constexpr int maxHitsPerStep = 32;
static constexpr int bytesPerHit = 6;

// Rounds to a whole number and holds it within 0 to top: 0.5 at scale 65535 is 32767.5 and gives
// 32768.
static std::uint16_t scaled (float value, float scale, float top)
{
    return static_cast<std::uint16_t> (std::clamp (std::round (value * scale), 0.0f, top));
}

juce::MemoryBlock writeGrooveBank (const std::vector<GroovePreset>& presets)
{
    juce::MemoryOutputStream out;
    out.write (bankTag, sizeof (bankTag));
    out.writeInt (grooveBankVersion);
    out.writeInt (static_cast<int> (presets.size()));
    for (const auto& p : presets)
    {
        out.writeString (p.id);
        out.writeString (p.name);
        out.writeString (grooveStyleId (p.genre));
        out.writeDouble (p.bpm);
        // The reader walks the steps of a freshly made GroovePreset, so a change in their number
        // would shift all that follows.
        for (int r = 0; r < grooveBankRoles; ++r)
            for (const auto& step : p.patterns[static_cast<size_t> (r)])
            {
                out.writeShort (static_cast<short> (step.size()));
                for (const auto& h : step)
                {
                    // Values above 32767 turn negative as a short, but the 16 bits are the same
                    // and the reader takes them as unsigned.
                    out.writeShort (static_cast<short> (scaled (h.t, 65535.0f, 65535.0f)));
                    // A gate is stored in 4096ths, so 1.5 becomes 6144. A negative gate is stored
                    // as 0xffff, which is why others stop at 65534.
                    out.writeShort (h.gate < 0.0f ? static_cast<short> (-1)
                                                  : static_cast<short> (scaled (h.gate, 4096.0f, 65534.0f)));
                    out.writeShort (static_cast<short> (scaled (h.v, 65535.0f, 65535.0f)));
                }
            }
    }
    return out.getMemoryBlock();
}

namespace
{
// Reads little-endian values and refuses to run past the end.
class BankReader
{
public:
    // Null data counts as empty, so the first read of the tag fails instead of touching the
    // pointer.
    BankReader (const void* data, size_t size) : p (static_cast<const std::uint8_t*> (data)), left (data ? size : 0) {}

    size_t remaining() const noexcept { return left; }

    // All or nothing: on a short read neither dest nor the position changes.
    bool bytes (void* dest, size_t n)
    {
        if (left < n)
            return false;
        std::memcpy (dest, p, n);
        p += n;
        left -= n;
        return true;
    }

    bool u16 (std::uint16_t& v)
    {
        std::uint8_t b[2];
        if (! bytes (b, 2))
            return false;
        v = static_cast<std::uint16_t> (b[0] | (b[1] << 8));
        return true;
    }

    bool i32 (std::int32_t& v)
    {
        std::uint8_t b[4];
        if (! bytes (b, 4))
            return false;
        // Built from single bytes, so the host's byte order doesn't matter; the casts keep the top
        // byte from being shifted into the sign of an int.
        v = static_cast<std::int32_t> (static_cast<std::uint32_t> (b[0]) | (static_cast<std::uint32_t> (b[1]) << 8)
                                       | (static_cast<std::uint32_t> (b[2]) << 16) | (static_cast<std::uint32_t> (b[3]) << 24));
        return true;
    }

    bool f64 (double& v)
    {
        std::uint8_t b[8];
        if (! bytes (b, 8))
            return false;
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | b[i];
        std::memcpy (&v, &bits, sizeof (v));
        return true;
    }

    // A UTF-8 text up to its zero byte; a text without one, or ill-formed UTF-8, is a fault.
    bool text (juce::String& s)
    {
        // The search stops at the end of the data. An empty text still takes one byte, its zero.
        const auto* end = static_cast<const std::uint8_t*> (std::memchr (p, 0, left));
        if (end == nullptr)
            return false;
        const auto n = static_cast<size_t> (end - p);
        const auto decoded = utf8::toText (p, n);
        if (! decoded.has_value())
            return false;
        s = *decoded;
        p += n + 1;
        left -= n + 1;
        return true;
    }

private:
    const std::uint8_t* p;
    size_t left;
};
} // namespace

// Version 1 stored gates as 65535ths, with 0.999 and above meaning no gate (-1); version 2 uses
// 4096ths and 0xffff. So raw 6144 is about 0.094 in version 1 and 1.5 in version 2. Both raise
// small gates to 0.06.
static float readGate (std::uint16_t raw, std::int32_t version)
{
    constexpr float minGate = 0.06f;
    if (version == 1)
    {
        const float g = static_cast<float> (raw) / 65535.0f;
        return g >= 0.999f ? -1.0f : std::max (minGate, g);
    }
    if (raw == 0xffff)
        return -1.0f;
    return std::max (minGate, static_cast<float> (raw) / 4096.0f);
}

static bool readPreset (BankReader& in, std::int32_t version, GroovePreset& p)
{
    juce::String genre;
    if (! in.text (p.id) || ! in.text (p.name) || ! in.text (genre) || ! in.f64 (p.bpm) || p.id.isEmpty()
        || ! std::isfinite (p.bpm))
        return false;
    int family = 0;
    // An unknown style isn't a fault: the preset is kept under style 0.
    p.genre = parseGrooveStyle (genre, family) ? family : 0;
    for (int r = 0; r < grooveBankRoles; ++r)
        for (auto& step : p.patterns[static_cast<size_t> (r)])
        {
            std::uint16_t count = 0;
            if (in.remaining() <= 1 || ! in.u16 (count))
                return false;
            const auto n = static_cast<std::int16_t> (count);
            // Counts from 0x8000 up turn negative and are refused. The whole step must be there
            // before a hit is read, 18 bytes for 3 hits, so the results of the three reads below
            // need no check.
            if (n < 0 || n > maxHitsPerStep || in.remaining() < static_cast<size_t> (n) * bytesPerHit)
                return false;
            for (int k = 0; k < n; ++k)
            {
                std::uint16_t position = 0, gate = 0, velocity = 0;
                in.u16 (position);
                in.u16 (gate);
                in.u16 (velocity);
                Hit h;
                h.t = static_cast<float> (position) / 65535.0f;
                h.gate = readGate (gate, version);
                h.v = static_cast<float> (velocity) / 65535.0f;
                // The bank has no field for this value, so each hit read gets 1.
                h.p = 1.0f;
                step.push_back (h);
            }
        }
    return true;
}

bool readGrooveBank (const void* data, size_t size, std::vector<GroovePreset>& presets)
{
    BankReader in (data, size);
    char tag[4] {};
    std::int32_t version = 0, count = 0;
    if (! in.bytes (tag, 4) || std::memcmp (tag, bankTag, 4) != 0 || ! in.i32 (version)
        || (version != 1 && version != 2) || ! in.i32 (count) || count < 0 || count > maxBankPresets)
        return false;
    // Presets gather here and replace the caller's only after the last one has been read. Nothing
    // is reserved from count, so a large count over short data fails without a large allocation.
    std::vector<GroovePreset> read;
    for (std::int32_t i = 0; i < count; ++i)
    {
        GroovePreset p;
        if (! readPreset (in, version, p))
            return false;
        read.push_back (std::move (p));
    }
    presets = std::move (read);
    return true;
}
} // namespace dusker
