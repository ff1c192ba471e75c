// Speed of rolling: one full 12-lane, 4-bar roll, and the generator band's worst case of up to
// 65 rolls for one click (64 trial seeds on copies, then the live roll).
#include <benchmark/benchmark.h>
#include "grooves/roll/RollOperations.h"
#include "core/LaneFactory.h"

using namespace dusker;

namespace
{
PatternModel fullKit()
{
    PatternModel p;
    p.bars = 4;
    for (auto role : { Role::kick, Role::snare, Role::closedHat, Role::openHat, Role::clap, Role::rim, Role::shaker,
                       Role::perc, Role::tom, Role::ride, Role::crash, Role::fx })
        p.lanes.push_back (makeLane (role));
    return p;
}

RollRequest requestFor (std::int64_t family)
{
    RollRequest r;
    r.style = { (std::uint8_t) family, 0 };
    r.weird = 0.4f;
    return r;
}

// The kit is copied inside the timed loop, so each figure includes one pattern copy. Every pass
// thus starts from the bare kit, not from the previous roll, and the advancing seed keeps the
// passes from timing one single roll.
void BM_FullRoll (benchmark::State& state)
{
    const auto kit = fullKit();
    const auto request = requestFor (state.range (0));
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        auto p = kit;
        benchmark::DoNotOptimize (rollPattern (p, request, seed++));
    }
}
BENCHMARK (BM_FullRoll)->DenseRange (0, 7)->Unit (benchmark::kMicrosecond);

// One iteration is a whole click, 65 pattern copies included. The seed moves on by one per click
// while the trials span 64 seeds, so neighbouring clicks share 63 of them: seeds 1 to 64, then 2
// to 65. The live roll takes the same seed as trial 0.
void BM_BandClick (benchmark::State& state)
{
    const auto kit = fullKit();
    const auto request = requestFor (state.range (0));
    std::uint64_t seed = 1;
    for (auto _ : state)
    {
        for (int trial = 0; trial < 64; ++trial)
        {
            auto copy = kit;
            benchmark::DoNotOptimize (rollPattern (copy, request, seed + (std::uint64_t) trial));
        }
        auto live = kit;
        benchmark::DoNotOptimize (rollPattern (live, request, seed++));
    }
}
BENCHMARK (BM_BandClick)->Arg (0)->Arg (6)->Unit (benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
