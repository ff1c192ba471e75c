/*
 * Turns an automatic mix into compact bytes and back. encodeResult writes a version number, the
 * result and its session through one Archive, and packAnalysis compresses them; restoreResult
 * inflates the bytes and reads them back through the same Archive::result, so writing and reading
 * share one member order. Restoring is all or nothing: a failed check at any step gives nullptr
 * rather than a partly filled result.
 */
#include "mix/automix/AutoMixResult.h"
#include "mix/automix/Archive.h"
#include <zlib.h>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace dusker::automix
{
namespace
{
// Raise this when the members visited in Archive::result or their order change: the values are
// told apart by position alone, and restoreResult accepts exactly this number.
constexpr std::int32_t archiveVersion = 1;
constexpr size_t inflateLimit = 536870912; // 512 MiB

// Inflated here rather than through a stream wrapper so that a stream cut short before its
// end and checksum is told apart from a complete one: the bytes of one whole zlib stream with
// nothing after it, within the limit, else nothing. One pass, held in pieces until the end, so
// a stream refused at the limit is never copied whole.
std::optional<juce::MemoryBlock> inflateAll (const juce::MemoryBlock& packed)
{
    z_stream z {};
    if (inflateInit (&z) != Z_OK)
        return std::nullopt;
    z.next_in = static_cast<Bytef*> (const_cast<void*> (packed.getData()));
    z.avail_in = (uInt) packed.getSize();
    constexpr size_t pieceSize = 1 << 20;
    std::vector<std::unique_ptr<Bytef[]>> pieces;
    size_t total = 0, lastUsed = pieceSize;
    int status = Z_OK;
    // A stream cut short runs out of input, which makes inflate return something other than Z_OK,
    // so the loop ends without a check of its own.
    while (status == Z_OK)
    {
        // lastUsed starts as a full piece so that the first round allocates one. A further piece
        // is added only once the last is full, which lets the copy below take all but the last as
        // whole.
        if (lastUsed == pieceSize)
        {
            pieces.emplace_back (new Bytef[pieceSize]); // filled before it is read
            lastUsed = 0;
        }
        // Output grows by at most 16 KiB a round, so passing the limit is noticed within 16 KiB.
        const auto room = std::min<size_t> (16384, pieceSize - lastUsed);
        z.next_out = pieces.back().get() + lastUsed;
        z.avail_out = (uInt) room;
        status = inflate (&z, Z_NO_FLUSH);
        const auto got = room - z.avail_out;
        lastUsed += got;
        total += got;
        if (total > inflateLimit)
            status = Z_MEM_ERROR;
    }
    // Input left after the end of the stream means foreign bytes behind it, and these are refused
    // too.
    const bool complete = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd (&z);
    if (! complete)
        return std::nullopt;
    juce::MemoryBlock plain (total);
    if (total == 0)
        return plain; // an empty block has no data to copy to
    auto* to = static_cast<Bytef*> (plain.getData());
    for (size_t k = 0; k < pieces.size(); ++k)
    {
        const auto n = k + 1 < pieces.size() ? pieceSize : lastUsed;
        std::memcpy (to, pieces[k].get(), n);
        to += n;
    }
    return plain;
}

void loudness (Archive& a, Loudness& l)
{
    for (auto* v : { &l.integrated, &l.momentaryMax, &l.shortTermMax, &l.truePeak, &l.samplePeak })
        a.item (*v);
}
} // namespace

// One routine for both directions: on writing, item reads the members, on restoring it fills them.
// The order of the calls is the saved layout. ok, session and analysis are not visited here;
// restoreResult sets them.
void Archive::result (Result& r)
{
    for (auto& lane : r.lanes)
    {
        for (auto* f : { &lane.heard, &lane.kept, &lane.moved, &lane.clapOnSnare, &lane.offTarget, &lane.musical,
                         &lane.cleaned })
            item (*f);
        item (lane.cutHz);
        item (lane.panBefore);
        item (lane.panAfter);
        item (lane.soundMarks);
        for (auto* v : { &lane.levelBefore, &lane.levelAfter, &lane.hitLoudnessBefore, &lane.hitLoudnessAfter,
                         &lane.loudHitsBefore, &lane.loudHitsAfter, &lane.levelOffset, &lane.hitRate })
            item (*v);
    }
    auto& m = r.master;
    item (m.applied);
    for (auto* v : { &m.gainBefore, &m.gainAfter, &m.ceilingBefore, &m.ceilingAfter, &m.amountBefore, &m.amountAfter })
        item (*v);
    loudness (*this, m.before);
    loudness (*this, m.after);
    item (m.target);
    item (m.p95Excess);
    item (m.maxExcess);
    for (auto* f : { &m.reached, &m.heldByTruePeak, &m.heldByStrain, &m.heldByRange })
        item (*f);
    item (m.lift);

    item (r.balanceError);
    item (r.passes);
    item (r.seconds);
    smallEnum (r.styleCharacter);
    smallEnum (r.character);
    item (r.amount);
    mix (r.before);
    for (auto& step : r.steps)
        mix (step);
    for (auto& w : r.waves)
    {
        item (w.lanes);
        item (w.peaks);
        item (w.pushDb);
        item (w.ceiling);
    }
}

juce::MemoryBlock encodeResult (const Result& result)
{
    if (! result.ok || result.session == nullptr)
        return {};
    juce::MemoryOutputStream plain (256);
    Archive archive (plain);
    auto version = archiveVersion;
    archive.item (version);
    // Writing reads every member and changes none, so the shared session stays untouched.
    archive.result (const_cast<Result&> (result));
    archive.session (const_cast<Session&> (*result.session));
    if (! archive.ok)
        return {};
    return packAnalysis (plain.getData(), plain.getDataSize());
}

juce::MemoryBlock packAnalysis (const void* archive, size_t size)
{
    // compressBound gives the worst-case size, so the output fits. bound goes in as the capacity
    // and comes back as the length written, to which the block is then cut.
    auto bound = compressBound ((uLong) size);
    juce::MemoryBlock packed ((size_t) bound);
    if (compress2 (static_cast<Bytef*> (packed.getData()), &bound, static_cast<const Bytef*> (archive), (uLong) size,
                   Z_BEST_COMPRESSION)
        != Z_OK)
        return {};
    packed.setSize ((size_t) bound);
    return packed;
}

std::shared_ptr<const Result> restoreResult (const juce::MemoryBlock& analysis)
{
    if (analysis.getSize() == 0)
        return nullptr;
    const auto plain = inflateAll (analysis);
    if (! plain.has_value() || plain->getSize() < 4)
        return nullptr;

    // false makes the stream read plain's memory in place, so plain has to outlive it.
    juce::MemoryInputStream in (plain->getData(), plain->getSize(), false);
    Archive archive (in);
    std::int32_t version = 0;
    archive.item (version);
    // Tested before anything else is read, because another version may lay out its members
    // differently.
    if (! archive.ok || version != archiveVersion)
        return nullptr;
    auto result = std::make_shared<Result>();
    auto session = makeSession();
    archive.result (*result);
    archive.session (*session);
    // Bytes left over show that the layout did not match, even when each single read succeeded.
    if (! archive.ok || in.getNumBytesRemaining() != 0)
        return nullptr;
    // Set last, so a result marked ok has passed every check. It keeps the packed bytes it came
    // from as its own saved form.
    result->ok = true;
    result->session = std::move (session);
    result->analysis = analysis;
    return result;
}
} // namespace dusker::automix
