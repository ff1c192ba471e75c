/*
 * Writer and reader swap slot numbers through the middle word, so writeSlot, readSlot and its low
 * two bits name three different slots.
 */
#include "processor/SnapshotHandover.h"

namespace dusker
{
std::uint64_t freshHitsStamp() noexcept
{
    static std::atomic<std::uint64_t> last { 0 };
    return ++last;
}

void sealForRender (EngineSnapshot& snapshot) noexcept
{
    snapshot.hitsStamp = freshHitsStamp();
}

SnapshotHandover::SnapshotHandover()
    : storage (new EngineSnapshot[3]), slots (storage.get())
{
}

std::int32_t SnapshotHandover::publish() noexcept
{
    slots[(size_t) writeSlot].sequence = ++published;
    slots[(size_t) writeSlot].hitsStamp = freshHitsStamp();
    // Comes last, once the slot is complete. The slot returned may hold a snapshot nobody read,
    // which is then overwritten.
    const auto old = middleWord.exchange ((std::uint32_t) writeSlot | fresh);
    writeSlot = (int) (old & 3u);
    return published;
}

const EngineSnapshot* SnapshotHandover::pickUp() noexcept
{
    if ((middleWord.load() & fresh) != 0)
    {
        // Stored without the fresh bit, so one snapshot is not picked up twice.
        const auto old = middleWord.exchange ((std::uint32_t) readSlot);
        readSlot = (int) (old & 3u);
        haveSnapshot = true;
    }
    return haveSnapshot ? &slots[(size_t) readSlot] : nullptr;
}
} // namespace dusker
