/*
 * Mixes the request hash, the roll's seed, the lane's position and its role into one seed per
 * lane, then folds the lane seeds into a single groove seed. A stored genSeed of 0 means that a
 * lane has no seed yet, and both reshapeSeeds and grooveSeed rely on that.
 */
#include "grooves/roll/LaneSeeds.h"
#include "grooves/roll/Mix64.h"

namespace dusker
{
static std::uint64_t laneRoleTerm (int laneIndex, Role role) noexcept
{
    // Adding 1 keeps lane 0 and a role of value 0 from multiplying to nothing.
    return (signedWide (laneIndex + 1) * 0xa24baed4963ee407ull)
           ^ (signedWide (static_cast<std::int32_t> (role) + 1) * 0xd6e8feb86659fd93ull);
}

std::uint64_t deriveLaneSeed (std::uint64_t requestHash, std::uint64_t seed, int laneIndex, Role role) noexcept
{
    // mix64 maps 0 to 0, so golden is added first to move a zero input away from that fixed point.
    return mix64 ((seed ^ requestHash ^ laneRoleTerm (laneIndex, role)) + golden);
}

std::uint64_t rerollLaneKey (std::uint64_t seed, int laneIndex, Role role) noexcept
{
    return mix64 ((laneRoleTerm (laneIndex, role) ^ seed) + golden);
}

std::uint64_t grooveSeed (const PatternModel& pattern, const std::vector<std::uint64_t>& laneSeeds) noexcept
{
    const size_t n = std::min (pattern.lanes.size(), laneSeeds.size());
    std::uint64_t k = 0, s = 0;
    for (size_t i = 0; i < n; ++i)
    {
        // A kick or snare whose seed is 0 is passed over, and the next lane of that role may
        // supply it.
        if (k == 0 && pattern.lanes[i].role == Role::kick)
            k = laneSeeds[i];
        if (s == 0 && pattern.lanes[i].role == Role::snare)
            s = laneSeeds[i];
    }
    constexpr std::uint64_t salt = 0xd6e8feb86659fd93ull;
    std::uint64_t x;
    if (k != 0 || s != 0)
        x = k ^ rotl64 (s, 32) ^ salt;
    else
        x = (n > 0 ? laneSeeds[0] : 0) ^ salt;
    x = mix64 (x);
    // Callers never get 0.
    return x != 0 ? x : golden;
}

bool laneIsFrozen (const Lane& lane) noexcept
{
    return lane.locked || lane.lockPattern;
}

bool laneIsRollable (const Lane& lane) noexcept
{
    return ! laneIsFrozen (lane) && lane.role != Role::ambiance;
}

LaneTraits RollRequest::traitsFor (int index) const noexcept
{
    if (index >= 0 && (size_t) index < laneTraits.size())
        return laneTraits[(size_t) index];
    return {};
}

std::vector<std::uint64_t> fullRollSeeds (const PatternModel& pattern, std::uint64_t requestHash, std::uint64_t seed)
{
    std::vector<std::uint64_t> seeds;
    seeds.reserve (pattern.lanes.size());
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        const auto& lane = pattern.lanes[i];
        seeds.push_back (laneIsFrozen (lane) ? lane.genSeed : deriveLaneSeed (requestHash, seed, (int) i, lane.role));
    }
    return seeds;
}

std::vector<std::uint64_t> storedSeeds (const PatternModel& pattern)
{
    std::vector<std::uint64_t> seeds;
    seeds.reserve (pattern.lanes.size());
    for (const auto& lane : pattern.lanes)
        seeds.push_back (lane.genSeed);
    return seeds;
}

std::vector<std::uint64_t> reshapeSeeds (PatternModel& pattern, const RollRequest& request, std::uint64_t requestHash,
                                          std::uint64_t seed)
{
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        if (lane.genSeed == 0 && laneIsRollable (lane))
        {
            // Uses the same formula as a full roll, so the lane gets the seed that a full roll
            // with this hash and seed would give it. Lanes that already have a seed keep their
            // traits too.
            lane.genSeed = deriveLaneSeed (requestHash, seed, (int) i, lane.role);
            lane.traits = request.traitsFor ((int) i);
        }
    }
    return storedSeeds (pattern);
}
} // namespace dusker
