#pragma once
// The plan of a trap-family roll: which voices play and which written pattern each plays,
// drawn once per roll; each planned lane is then cut from its pattern, thinned by density
// and ghosts.
#include "grooves/roll/GeneratorState.h"
#include "grooves/roll/TrapSlots.h"
#include "grooves/roll/TrapTables.h"
#include <memory>

namespace dusker::trap
{
struct TrapPick
{
    const TrapStyle* style = nullptr;
    std::int32_t index = -1;
};

struct Plan
{
    const TrapStyle* style = nullptr;
    std::int32_t styleIndex = -1;
    std::int32_t bars = 1;
    float density = 1.0f;
    float ghosts = 1.0f;
    float weird = 0.0f;
    float fills = 0.5f;
    float hit = 0.0f;
    std::int32_t comboIndex = 0;
    std::array<std::uint8_t, slotCount> slotOn {};
    std::array<TrapPick, slotCount> picks {};
    std::int32_t kickLane = -1;
    std::int32_t percLane = -1;
    std::vector<TrapPick> percPicks;
    std::int32_t percPickIndex = -1;
    bool hasSnare = false;
    bool hasClap = false;
};

std::shared_ptr<const Plan> makePlan (const PatternModel& pattern, const RollRequest& request, std::uint64_t grooveSeed,
                                      const std::vector<std::uint64_t>& laneSeeds);
std::shared_ptr<const Plan> withSlotOn (const std::shared_ptr<const Plan>& plan, Role role);
void generateLaneFromPlan (PatternModel& pattern, int laneIndex, const Plan& plan);

int pickIndex (std::uint64_t seed, int a, int b, int n) noexcept;
int sourceBar (const Plan& plan, int bar) noexcept;
std::vector<TrapHit> thinHits (const Plan& plan, const std::vector<TrapHit>& hits, int slot, bool ghostSensitive);
std::vector<TrapHit> mergeHits (std::vector<TrapHit> a, const std::vector<TrapHit>& b);
void writeBar (const Plan& plan, Lane& lane, int bar, std::vector<TrapHit> hits);
} // namespace dusker::trap
