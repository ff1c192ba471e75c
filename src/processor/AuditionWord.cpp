/*
 * Hands an audition from one thread to another without a lock: request overwrites the word, and
 * take empties it once the snapshot is new enough.
 */
#include "processor/AuditionWord.h"

namespace dusker
{
void AuditionWord::request (int lane, bool restart, std::int32_t publishCount) noexcept
{
    if ((unsigned) lane > 254u)
    {
        word.store (0);
        return;
    }
    word.store (((std::uint64_t) (std::uint32_t) publishCount << 32) | ((std::uint64_t) (restart ? 1 : 0) << 8)
                | (std::uint64_t) (lane + 1));
}

AuditionWord::Taken AuditionWord::take (std::int32_t snapshotSequence) noexcept
{
    auto w = word.load();
    const int laneField = (int) (w & 0xffu);
    if (laneField == 0)
        return {};
    const auto asked = (std::uint32_t) (w >> 32);
    // The signed difference keeps the order right when the count wraps round.
    if ((std::int32_t) ((std::uint32_t) snapshotSequence - asked) < 0)
        return {};
    // Fails when another request came in meanwhile; that one stays for the next block.
    if (! word.compare_exchange_strong (w, 0))
        return {};
    return { laneField - 1, (w & 0x100u) != 0 };
}
} // namespace dusker
