#pragma once
// Patterns, styles and states for driving single role generators in tests.
#include "grooves/roll/LaneDriver.h"
#include "core/LaneFactory.h"
#include <string>

namespace dusker::rolltest
{
inline PatternModel lanesOf (std::initializer_list<Role> roles, int bars = 1)
{
    PatternModel p;
    p.bars = bars;
    for (auto r : roles)
        p.lanes.push_back (makeLane (r));
    return p;
}

// A finalised default style: twelve fill weights, the last two 0.
inline GrooveStyleSpec plainStyle()
{
    GrooveStyleSpec s;
    finaliseStyle (s);
    return s;
}

// One character per step of one bar: "." empty, "r" a roll, else a velocity digit 0..9.
inline std::string barText (const Lane& lane, int bar)
{
    std::string out;
    for (int s = 0; s < 16; ++s)
    {
        const auto& hits = lane.steps[(size_t) (bar * 16 + s)];
        if (hits.empty())
            out += '.';
        else if (hits.size() > 1)
            out += 'r';
        else
            out += (char) ('0' + std::min (9, (int) (hits[0].v * 10.0f)));
    }
    return out;
}

inline std::vector<int> stepsOf (const Lane& lane, int bar)
{
    std::vector<int> out;
    for (int s = 0; s < 16; ++s)
        if (! lane.steps[(size_t) (bar * 16 + s)].empty())
            out.push_back (s);
    return out;
}

struct Bench
{
    PatternModel pattern;
    RollRequest request;
    GrooveStyleSpec style = plainStyle();
    GeneratorState state;

    RoleGeneratorContext context() { return { pattern, request, style, state }; }
    // Runs the lane's generator over every bar of the state.
    void run (int laneIndex, std::uint64_t seed)
    {
        auto ctx = context();
        auto& lane = pattern.lanes[(size_t) laneIndex];
        for (int bar = 0; bar < state.bars; ++bar)
            ctx.generateRoleBar (lane, laneIndex, seed, bar, roleOrdinalOf (pattern, laneIndex));
    }
    void hit (int laneIndex, int step, float v = 0.9f, std::uint8_t cond = 0)
    {
        Hit h;
        h.v = v;
        h.cond = cond;
        pattern.lanes[(size_t) laneIndex].steps[(size_t) step].push_back (h);
    }
};
} // namespace dusker::rolltest
