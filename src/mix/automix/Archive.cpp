/*
 * Carries a mix or a session to and from a byte stream through one set of functions: with an
 * output they write their argument, otherwise they read into it, so the order of the calls is the
 * format itself. Numbers travel little-endian through raw, and a shared ok flag stops further
 * transfers once something has failed. Counts read from the stream are held against the bytes left
 * before memory is taken for them. The pattern and reverb travel as a framework tree, which
 * TreeCheck walks before the framework parses it.
 */
#include "mix/automix/Archive.h"
#include "core/SessionReader.h"
#include "core/SessionWriter.h"
#include "core/Utf8Check.h"
#include "core/XmlText.h"
#include "mix/automix/Mix.h"
#include "mix/automix/Session.h"
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace dusker::automix
{
namespace
{
// Walks one tree of a binary tree stream as ValueTree::readFromStream reads it, refusing
// anything that could read past its end or that the framework's reader reads otherwise than
// its writer wrote it: an empty name (the reader takes no value after an empty property name,
// and ends the parent at an empty child type), a negative count, an array value.
class TreeCheck
{
public:
    TreeCheck (const std::uint8_t* d, size_t n) : data (d), size (n) {}

    // The single tree has to use up the bytes exactly; anything left behind it is refused.
    bool whole() { return node (0) && at == size; }

private:
    bool node (int depth)
    {
        // Bounds the recursion, here and in the framework's reader after it. The root is at depth
        // 0, so 65 levels pass.
        if (depth > 64)
            return false;
        size_t nameLength = 0;
        if (! string (nameLength) || nameLength == 0)
            return false;
        int properties = 0;
        // A property takes at least one byte, so a count above the bytes left cannot be true and
        // is refused before the loop. The same holds for the children below.
        if (! compressed (properties) || properties < 0 || properties > attributeLimit
            || (size_t) properties > left())
            return false;
        for (int p = 0; p < properties; ++p)
            if (! property())
                return false;
        int children = 0;
        if (! compressed (children) || children < 0 || (size_t) children > left())
            return false;
        for (int c = 0; c < children; ++c)
            if (! node (depth + 1))
                return false;
        return true;
    }

    bool property()
    {
        size_t nameLength = 0;
        int valueSize = 0;
        if (! string (nameLength) || nameLength == 0 || ! compressed (valueSize))
            return false;
        // A value without bytes has no type byte either, so nothing is left to step over.
        if (valueSize <= 0)
            return true;
        if (left() < 1)
            return false;
        const auto type = data[at++];
        size_t skip = 0;
        // The stated size includes the type byte, hence the - 1 below. Types 1, 4 and 6 step by
        // their fixed width whatever size was stated, because the framework's reader does so;
        // stepping by the stated size would lose its place.
        switch (type)
        {
            case 1: skip = 4; break;
            case 2:
            case 3: skip = 0; break;
            case 4:
            case 6: skip = 8; break;
            case 5:
                skip = (size_t) valueSize - 1;
                // The length is checked first because wellFormedText searches that many bytes from
                // here.
                if (skip > left() || ! wellFormedText (skip))
                    return false;
                break;
            case 7: return false;
            default: skip = (size_t) valueSize - 1; break;
        }
        if (skip > left())
            return false;
        at += skip;
        return true;
    }

    size_t left() const noexcept { return size - at; }

    bool string (size_t& length)
    {
        if (left() == 0)
            return false;
        const auto* end = std::memchr (data + at, 0, left());
        if (end == nullptr)
            return false;
        length = (size_t) (static_cast<const std::uint8_t*> (end) - (data + at));
        if (! utf8::isWellFormed (data + at, length))
            return false;
        // Every name becomes a juce::Identifier in the process-wide pool of names.
        if (names.emplace (reinterpret_cast<const char*> (data + at), length).second && (int) names.size() > xmlNameLimit)
            return false;
        // Steps over the closing zero as well.
        at += length + 1;
        return true;
    }

    // The framework keeps a text's bytes as they are, up to the first zero, and walks them
    // later trusting every lead byte: ill-formed UTF-8 there reads past the text's end.
    bool wellFormedText (size_t length) const noexcept
    {
        const auto* zero = length > 0 ? std::memchr (data + at, 0, length) : nullptr;
        const auto used = zero != nullptr ? (size_t) (static_cast<const std::uint8_t*> (zero) - (data + at)) : length;
        return utf8::isWellFormed (data + at, used);
    }

    // Reads the framework's packed int: the low seven bits of the first byte count the bytes that
    // follow, lowest first, and its top bit is the sign. 02 2c 01 is 300, 82 2c 01 is -300, and a
    // lone 00 is 0.
    bool compressed (int& value)
    {
        if (left() < 1)
            return false;
        const auto head = data[at++];
        const int bytes = head & 0x7f;
        if (bytes > 4 || (size_t) bytes > left())
            return false;
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= (std::uint32_t) data[at++] << (8 * i);
        // The framework's reader negates the count as an int: the one count it cannot negate
        // is refused, and any count above the int range reads as negative.
        const auto magnitude = (std::int64_t) (std::int32_t) v;
        if (magnitude == std::numeric_limits<std::int32_t>::min())
            return false;
        value = (int) ((head & 0x80) != 0 ? -magnitude : magnitude);
        return true;
    }

    const std::uint8_t* data;
    size_t size;
    size_t at = 0;
    // These views point into the checked bytes, which must outlive the walk. A name seen before
    // does not count again towards the limit.
    std::unordered_set<std::string_view> names;
};
} // namespace

// Has to pass before the same bytes go to ValueTree::readFromData, as sessionState does it.
bool treeStreamLooksSafe (const void* data, size_t size)
{
    return TreeCheck (static_cast<const std::uint8_t*> (data), size).whole();
}

std::int64_t Archive::bytesLeft() const
{
    return input != nullptr ? input->getNumBytesRemaining() : 0;
}

// Asked before a read, so that a value cut off by the end of the stream is refused whole.
bool Archive::need (std::int64_t bytes)
{
    if (! ok)
        return false;
    return bytesLeft() >= bytes || fail();
}

// Moves the bytes as they lie in memory; callers put them in stream order first. After a failure
// it neither writes nor reads.
template <typename T> void Archive::raw (T& v)
{
    if (output != nullptr)
    {
        if (ok)
            ok = output->write (&v, sizeof (T));
        return;
    }
    if (! need ((std::int64_t) sizeof (T)))
        return;
    if (input->read (&v, (int) sizeof (T)) != (int) sizeof (T))
        fail();
}

void Archive::item (std::int32_t& v)
{
    // Working on a copy leaves v as it was when the read fails.
    auto u = juce::ByteOrder::swapIfBigEndian ((std::uint32_t) v);
    raw (u);
    if (reading() && ok)
        v = (std::int32_t) juce::ByteOrder::swapIfBigEndian (u);
}

void Archive::item (std::int64_t& v)
{
    auto u = juce::ByteOrder::swapIfBigEndian ((std::uint64_t) v);
    raw (u);
    if (reading() && ok)
        v = (std::int64_t) juce::ByteOrder::swapIfBigEndian (u);
}

void Archive::item (float& v)
{
    std::uint32_t u = 0;
    std::memcpy (&u, &v, 4);
    auto s = (std::int32_t) u;
    item (s);
    u = (std::uint32_t) s;
    if (reading())
    {
        // An exponent of all ones is an infinity or a NaN. Both are refused on reading, since one
        // such value would spread through whatever is computed from it; writing does not check.
        if ((u & 0x7f800000u) == 0x7f800000u)
            fail();
        else if (ok)
            std::memcpy (&v, &u, 4);
    }
}

void Archive::samples (float* x, int n)
{
    if (n <= 0 || ! ok)
        return;
    const auto bytes = (std::int64_t) n * 4;
    if (output != nullptr)
    {
        // On a little-endian machine memory already has the stream's order, so the block goes out
        // in one write; otherwise each sample is swapped by item.
        if constexpr (juce::ByteOrder::isBigEndian())
            for (int i = 0; i < n && ok; ++i)
                item (x[i]);
        else
            ok = output->write (x, (size_t) bytes);
        return;
    }
    if (! need (bytes))
        return;
    // Reads straight into the caller's buffer and checks it there, so after a failure x may hold
    // part of the data.
    if (input->read (x, (int) bytes) != (int) bytes)
        return (void) fail();
    for (int i = 0; i < n; ++i)
    {
        std::uint32_t u = 0;
        std::memcpy (&u, x + i, 4);
        u = juce::ByteOrder::swapIfBigEndian (u);
        if ((u & 0x7f800000u) == 0x7f800000u)
            return (void) fail();
        std::memcpy (x + i, &u, 4);
    }
}

void Archive::item (double& v)
{
    std::uint64_t u = 0;
    std::memcpy (&u, &v, 8);
    std::int64_t s = (std::int64_t) u;
    item (s);
    u = (std::uint64_t) s;
    if (reading())
    {
        if ((u & 0x7ff0000000000000ull) == 0x7ff0000000000000ull)
            fail();
        else if (ok)
            std::memcpy (&v, &u, 8);
    }
}

void Archive::item (bool& v)
{
    std::int32_t i = v ? 1 : 0;
    item (i);
    if (reading() && ok)
        v = i != 0;
}

// Travels as a 32-bit int. The range is tested before narrowing, or 256 would come back as 0.
void Archive::smallEnum (std::uint8_t& v)
{
    std::int32_t i = v;
    item (i);
    if (reading() && ok)
    {
        if (i < 0 || i > 8)
            fail();
        else
            v = (std::uint8_t) i;
    }
}

template <typename T> void Archive::numbers (std::vector<T>& v)
{
    auto count = (std::int32_t) v.size();
    item (count);
    if (reading())
    {
        // The elements take four bytes each, so a count of 1000 needs 4000 bytes still to come.
        // Testing this before assign keeps a false count from claiming memory, and the 64-bit
        // product cannot overflow.
        if (! ok || count < 0 || count > maxCount || (std::int64_t) count * 4 > bytesLeft())
            return (void) fail();
        v.assign ((size_t) count, T {});
    }
    for (auto& e : v)
        if (ok)
            item (e);
}

void Archive::item (std::vector<std::int32_t>& v)
{
    numbers (v);
}

void Archive::item (std::vector<float>& v)
{
    numbers (v);
}

void Archive::item (std::vector<HitMark>& hits)
{
    auto count = (std::int32_t) hits.size();
    item (count);
    if (reading())
    {
        // The same test as in numbers, at the twelve bytes a hit takes in the stream.
        if (! ok || count < 0 || count > maxCount || (std::int64_t) count * 12 > bytesLeft())
            return (void) fail();
        hits.assign ((size_t) count, HitMark {});
    }
    for (auto& h : hits)
    {
        item (h.position);
        item (h.velocity);
    }
}

// No names or lengths stand between the fields, so adding, removing or reordering one shifts
// everything read after it.
void Archive::item (MasterSettings& m)
{
    item (m.ageOn);
    item (m.ageMix);
    item (m.glueOn);
    item (m.glueMix);
    item (m.tapeOn);
    item (m.tapeMix);
    item (m.reverbOn);
    item (m.reverbMix);
    item (m.limiterOn);
    item (m.limiterMix);
    item (m.masterGain);
    item (m.masterPan);
    item (m.masterMute);
    item (m.fxBypass);
}

void Archive::sessionState (PatternModel& pattern, PadReverbSettings& reverb)
{
    if (output != nullptr)
    {
        SessionState state;
        state.pattern = pattern;
        state.reverb = reverb;
        // The tree goes to memory first because its length has to stand before it in the stream.
        juce::MemoryOutputStream tree;
        writeSession (state).writeToStream (tree);
        auto length = (std::int32_t) tree.getDataSize();
        item (length);
        if (ok)
            ok = output->write (tree.getData(), tree.getDataSize());
        return;
    }
    std::int32_t length = 0;
    item (length);
    if (! ok || length < 0 || (std::int64_t) length > bytesLeft())
        return (void) fail();
    juce::MemoryBlock bytes ((size_t) length);
    // The order matters: the tree is parsed after a full read and a passed check, never before.
    if (input->read (bytes.getData(), length) != length || ! treeStreamLooksSafe (bytes.getData(), bytes.getSize()))
        return (void) fail();
    SessionState state;
    if (! readSession (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize()), state))
        return (void) fail();
    // The caller's pattern and reverb change only here, once everything has been read, so a
    // failure above leaves them as they were.
    pattern = std::move (state.pattern);
    reverb = state.reverb;
}

// A mix is stored as a pattern with its settings applied, followed by the master, and is captured
// again from the two on reading.
void Archive::mix (Mix& m)
{
    PatternModel pattern;
    if (output != nullptr)
    {
        // The lanes must exist before applyTo; the clamp keeps an odd laneCount from sizing them
        // below zero or past maxLanes.
        pattern.lanes.resize ((size_t) std::clamp<std::int32_t> (m.laneCount, 0, maxLanes));
        m.applyTo (pattern);
    }
    PadReverbSettings fixed; // the mix form carries no reverb of its own
    sessionState (pattern, fixed);
    // Read into a copy, so that m is replaced whole or not at all.
    MasterSettings master = m.master;
    item (master);
    if (reading() && ok)
        m = captureMix (pattern, master);
}

// Reads straight into s, unlike mix, so after a failure s may be partly filled and counts for
// nothing unless ok still holds.
void Archive::session (Session& s)
{
    sessionState (s.pattern, s.reverb);
    item (s.master);
    item (s.sampleRate);
    item (s.laneCount);
    item (s.bars);
    item (s.targetLufs);
    item (s.keepMaster);
    for (auto& h : s.hits)
        item (h);
    for (auto& v : s.capturedLevel)
        item (v);
    for (auto* flags : { &s.heard, &s.kept, &s.effect, &s.fxOff })
        for (auto& f : *flags)
            item (f);
    for (auto& t : s.tone)
        for (auto& v : t)
            item (v);
    for (auto& v : s.laneLoudness)
        item (v);
    for (auto* v : { &s.finishPush, &s.finishCeilingGain, &s.finishGain, &s.finishAmount, &s.finishCeiling,
                     &s.finishLoudness })
        item (*v);

    auto& c = s.capture;
    item (c.sampleRate);
    item (c.tempo);
    item (c.samplesPerStep);
    for (auto* v : { &c.blockSize, &c.passes, &c.loopLength, &c.tail, &c.totalLength, &c.laneCount })
        item (*v);
    item (c.blocks);
    // The saved form leaves out the dry captures and their gain curves, which are nearly all of
    // its bytes: a restored mix is shown, compared and kept, never rendered again from them.
    for (auto& g : c.gainCurves)
    {
        // Writing sends an empty vector, a bare count of 0, in the curve's place; reading takes
        // whatever length the stream gives, which the lane loop below checks.
        std::vector<float> none;
        item (reading() ? g : none);
    }
    if (! ok)
        return;
    // These limits come before the lane loop because laneCount indexes the lanes and curves there,
    // and totalLength decides which sizes are accepted.
    if (reading()
        && (c.laneCount < 1 || c.laneCount > maxLanes || c.laneCount != s.laneCount
            || (size_t) c.laneCount != s.pattern.lanes.size() || c.totalLength < 1 || c.totalLength > maxCount
            || c.loopLength < 1 || c.loopLength > c.totalLength || c.blockSize < 1 || c.blockSize > 65536
            || c.sampleRate < 8000.0 || c.sampleRate > 192000.0))
        return (void) fail();

    for (int lane = 0; lane < c.laneCount && ok; ++lane)
    {
        auto& buffer = c.lanes[(size_t) lane];
        std::int32_t n = 0; // written as an empty lane; a form that holds the lane's samples still reads
        item (n);
        if (reading())
        {
            const auto& curve = c.gainCurves[(size_t) lane];
            // A lane holds either nothing or the full length, in two channels of four bytes a
            // sample, hence n x 8. A curve that is present must have one value for each sample.
            if (! ok || (n != 0 && n != c.totalLength) || (n & (1 << 28)) != 0 || (std::int64_t) n * 8 > bytesLeft()
                || (! curve.empty() && (std::int64_t) curve.size() != c.totalLength))
                return (void) fail();
            buffer.setSize (2, n);
        }
        for (int ch = 0; ch < 2 && n > 0; ++ch)
            samples (buffer.getWritePointer (ch), n);
    }
    if (reading() && ok)
    {
        // The blocks must fill the capture exactly: with a blockSize of 512 and a totalLength of
        // 1000, 512 and 488 pass, while 512 and 512 fail. An empty list fails too, since
        // totalLength is at least 1.
        std::int64_t sum = 0;
        for (auto b : c.blocks)
        {
            if (b < 1 || b > c.blockSize)
                return (void) fail();
            sum += b;
        }
        if (sum != c.totalLength)
            fail();
    }
}
} // namespace dusker::automix
