#pragma once
// What identifies a lane across pattern changes: its name, role, layer A sound and a hash of
// all its hits; and the matching of a new lane list to the old one, so rows and rings can
// animate from where each lane was.
#include "core/PatternModel.h"

namespace dusker
{
struct LaneIdentity
{
    juce::String name;
    Role role = Role::kick;
    juce::String packId, sampleId, externalPath;
    bool external = false;
    std::uint64_t hash = 0;

    bool sameSound (const LaneIdentity& o) const noexcept;
};

LaneIdentity laneIdentity (const Lane& lane);
std::vector<LaneIdentity> laneIdentities (const PatternModel& pattern);
// For each new lane the index of an old lane, or -1: full identity, then without the hash,
// then by index when the counts are equal.
std::vector<int> matchLaneIdentities (const std::vector<LaneIdentity>& before, const std::vector<LaneIdentity>& after);
} // namespace dusker
