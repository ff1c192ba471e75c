#pragma once
// How rolls choose among candidate sounds: a seeded draw, and per role the memory of the
// sounds rolls have used so far, so fresh sounds are offered before any comes back.
#include "library/LibraryIndex.h"

#include <map>
#include <set>

namespace dusker
{
// Role -> sound keys rolls have already used; lives as long as the processor, never saved.
using RollPools = std::map<int, std::set<juce::String>>;

// One 64-bit state stepped by the splitmix64 increment; the same seed gives the same draws.
class RollDraw
{
public:
    explicit RollDraw (std::uint64_t seed) noexcept : state (seed) {}
    std::uint64_t next() noexcept;
    // An index below max (n, 1).
    std::uint64_t below (std::uint64_t n) noexcept { return next() % std::max<std::uint64_t> (n, 1); }
    // A uniform number in [0, 1).
    double uniform() noexcept { return (double) (next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state;
};

// The sound a lane layer plays now, as the roll compares candidates with it.
struct CurrentSound
{
    juce::String packId, sampleId, file;
    bool external = false;

    bool isLibrarySound() const { return ! external && packId.isNotEmpty() && sampleId.isNotEmpty(); }
};

using SampleChoices = std::vector<LibraryIndex::SampleChoice>;

void shuffleChoices (SampleChoices& list, RollDraw& draw);

struct RollOrder
{
    SampleChoices order; // fresh, then used, then the current sound
    int freshCount = 0;
};

RollOrder pickRollChoices (const RollPools& pools, int role, const SampleChoices& candidates,
                           const CurrentSound& current, RollDraw& draw);

// Notes the picks (and the current sound) as used; once every candidate has been used the
// role's memory starts again from the picks.
void recordRollPicks (RollPools& pools, int role, const SampleChoices& picks, const CurrentSound& current,
                      const SampleChoices& candidates, const SampleChoices& extra);
} // namespace dusker
