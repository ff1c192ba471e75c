/*
 * Reduces a lane to its sound fields and one hash over its hits, then pairs a new list of such
 * identities with an old one. laneIdentity folds each step's size and each hit's values into the
 * hash, in order. matchLaneIdentities uses that hash only to prefer an exact twin; sameSound is
 * the weaker test behind it. The hash compares raw float bits, so the slightest change of a hit
 * makes another hash.
 */
#include "ui/sequencer/LaneIdentity.h"
#include <cmath>
#include <cstring>

namespace dusker
{
namespace
{
std::uint64_t fnv (float value) noexcept
{
    if (value == 0.0f || std::isnan (value))
        value = 0.0f; // -0 and NaN hash as 0
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < 4; ++i)
    {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
    return h;
}

void combine (std::uint64_t& h, float value) noexcept
{
    // The running hash is mixed into itself with shifts, so the same values in another order give
    // another result.
    h ^= fnv (value) + 0x9e3779b9ull + (h << 6) + (h >> 2);
}
} // namespace

bool LaneIdentity::sameSound (const LaneIdentity& o) const noexcept
{
    return name == o.name && role == o.role && packId == o.packId && sampleId == o.sampleId
           && externalPath == o.externalPath && external == o.external;
}

LaneIdentity laneIdentity (const Lane& lane)
{
    LaneIdentity id;
    id.name = lane.name;
    id.role = lane.role;
    id.packId = lane.sample.packId;
    id.sampleId = lane.sample.sampleId;
    id.externalPath = lane.sample.externalPath;
    id.external = lane.sample.isExternal;
    std::uint64_t h = 0;
    for (const auto& step : lane.steps)
    {
        // The size goes in even for an empty step, so a hit that moves to another step changes the
        // hash.
        combine (h, (float) step.size());
        for (const auto& hit : step)
            for (float v : { hit.t, hit.gate, hit.v, hit.p, (float) hit.cond, (float) hit.followsFeel,
                             (float) hit.pinned, hit.pinnedOffset, (float) hit.feelIndex })
                combine (h, v);
    }
    id.hash = h;
    return id;
}

std::vector<LaneIdentity> laneIdentities (const PatternModel& pattern)
{
    std::vector<LaneIdentity> ids;
    for (const auto& lane : pattern.lanes)
        ids.push_back (laneIdentity (lane));
    return ids;
}

std::vector<int> matchLaneIdentities (const std::vector<LaneIdentity>& before, const std::vector<LaneIdentity>& after)
{
    std::vector<int> match (after.size(), -1);
    std::vector<bool> taken (before.size(), false);
    // The strict pass runs over all new lanes before the loose one, so an edited lane cannot take
    // the old lane that an unchanged twin further down matches exactly. An old lane is given out
    // once.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < after.size(); ++i)
        {
            if (match[i] >= 0)
                continue;
            for (size_t j = 0; j < before.size(); ++j)
                if (! taken[j] && after[i].sameSound (before[j]) && (pass == 1 || after[i].hash == before[j].hash))
                {
                    match[i] = (int) j;
                    taken[j] = true;
                    break;
                }
        }
    if (before.size() == after.size())
        for (size_t i = 0; i < after.size(); ++i)
            if (match[i] < 0 && ! taken[i])
            {
                match[i] = (int) i;
                taken[i] = true;
            }
    return match;
}
} // namespace dusker
