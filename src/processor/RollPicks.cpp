/*
 * Orders the candidate sounds of a roll and remembers what was used. pickRollChoices() reads a
 * role's pool to split and shuffle the candidates; recordRollPicks() then updates that pool, which
 * shapes the next order. Both must build keys the same way, through libraryKey(), or used sounds
 * would look fresh.
 */
#include "processor/RollPicks.h"
#include "grooves/roll/Mix64.h"
#include "processor/RollScope.h"

namespace dusker
{
namespace
{
juce::String keyOf (const LibraryIndex::SampleChoice& c) { return libraryKey (c.packId, c.sampleId); }
} // namespace

std::uint64_t RollDraw::next() noexcept
{
    state += golden;
    return mix64 (state);
}

// Shuffles from the back: at i = 3 the partner comes from 0..3, so an element may stay put. The
// signed index lets an empty list start at -1 and skip the loop.
void shuffleChoices (SampleChoices& list, RollDraw& draw)
{
    for (auto i = (std::int64_t) list.size() - 1; i >= 1; --i)
    {
        const auto j = std::min<std::uint64_t> (draw.below ((std::uint64_t) i + 1), (std::uint64_t) i);
        std::swap (list[(size_t) i], list[(size_t) j]);
    }
}

RollOrder pickRollChoices (const RollPools& pools, int role, const SampleChoices& candidates,
                           const CurrentSound& current, RollDraw& draw)
{
    const auto pool = pools.find (role);
    SampleChoices now, used, fresh;
    for (const auto& c : candidates)
    {
        // Tested before the pool, so the current sound goes last even when it is also recorded as
        // used.
        if (current.isLibrarySound() && c.packId == current.packId && c.sampleId == current.sampleId)
            now.push_back (c);
        else if (pool != pools.end() && pool->second.count (keyOf (c)) != 0)
            used.push_back (c);
        else
            fresh.push_back (c);
    }
    // Both shuffles share one draw; swapping them would change the order a seed gives.
    shuffleChoices (fresh, draw);
    shuffleChoices (used, draw);
    RollOrder result;
    // Read before the list is moved from.
    result.freshCount = (int) fresh.size();
    result.order = std::move (fresh);
    result.order.insert (result.order.end(), used.begin(), used.end());
    result.order.insert (result.order.end(), now.begin(), now.end());
    return result;
}

void recordRollPicks (RollPools& pools, int role, const SampleChoices& picks, const CurrentSound& current,
                      const SampleChoices& candidates, const SampleChoices& extra)
{
    auto& set = pools[role];
    if (current.isLibrarySound())
        set.insert (libraryKey (current.packId, current.sampleId));
    for (const auto& p : picks)
        set.insert (keyOf (p));
    for (const auto& e : extra)
        set.insert (keyOf (e));
    // One unused candidate keeps the memory. With A, B and C, it stays at A and B; once C is
    // picked, it restarts as C alone.
    for (const auto& c : candidates)
        if (set.count (keyOf (c)) == 0)
            return;
    set.clear();
    for (const auto& p : picks)
        set.insert (keyOf (p));
}
} // namespace dusker
