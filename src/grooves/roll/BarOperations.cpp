/*
 * Reads and edits a one-bar step buffer, and tells the lane generators where the backbeat falls
 * and which steps other lanes already hit. A generator fills a StepBar, asks these queries while
 * placing hits, then passes the buffer to write, which adds the request's hit shaping. The queries
 * read pattern.lanes as they stand at the call, so a generator sees only the lanes already
 * written, and generation order matters.
 */
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
std::uint16_t onsetMask (const StepBar& bar) noexcept
{
    std::uint16_t m = 0;
    for (int i = 0; i < stepsPerBar; ++i)
        if (bar.velocity[(size_t) i] > 0.0f)
            m = (std::uint16_t) (m | (1u << i));
    return m;
}

bool maskHas (std::uint16_t mask, int step) noexcept
{
    return step >= 0 && step < stepsPerBar && ((mask >> step) & 1u) != 0;
}

bool stepPlays (const StepBar& bar, int step) noexcept
{
    return step >= 0 && step < stepsPerBar && bar.velocity[(size_t) step] > 0.0f;
}

void emptyStep (StepBar& bar, int step) noexcept
{
    if (step < 0 || step >= stepsPerBar)
        return;
    bar.velocity[(size_t) step] = 0.0f;
    bar.rollCount[(size_t) step] = 0;
}

// The alternative applies only in bars 1 and 3, counted from 0, when the bar isn't plain; a
// variant out of range or without steps falls back to the style's main steps.
std::vector<int> RoleGeneratorContext::barBackbeatSteps (int bar) const
{
    const bool odd = bar == 1 || bar == 3;
    const auto v = state.backbeatVariant;
    if (odd && state.barKind (bar) != plain && v >= 0 && (size_t) v < style.backbeatAlternatives.size()
        && ! style.backbeatAlternatives[(size_t) v].steps.empty())
    {
        const auto& steps = style.backbeatAlternatives[(size_t) v].steps;
        return { steps.begin(), steps.end() };
    }
    return { style.backbeatSteps.begin(), style.backbeatSteps.end() };
}

std::vector<int> RoleGeneratorContext::backbeatStepsWithEvents (int bar) const
{
    // Move 3 wins over the other moves. The rest shift only the last hit and add up in this order:
    // 12 becomes 13 with move 0, then 15 if move 2 is also set.
    auto steps = barBackbeatSteps (bar);
    if (state.hasMove (3))
        return { 8 };
    if (steps.size() >= 2)
    {
        auto& last = steps.back();
        if (state.hasMove (0))
            last = std::min (last + 1, 15);
        if (state.hasMove (1))
            last = std::max (last - 1, 1);
        if (state.hasMove (2))
            last = std::min (last + 2, 15);
    }
    return steps;
}

// Counts only hits with cond 0. The bar check keeps the index within eight bars, and an excluded
// index of -1 leaves no lane out.
StepFlags RoleGeneratorContext::laneHitSteps (Role role, int bar, int excludedLaneIndex, float minVelocity) const
{
    StepFlags out {};
    if (bar < 0 || bar >= 8)
        return out;
    for (size_t li = 0; li < pattern.lanes.size(); ++li)
    {
        const auto& lane = pattern.lanes[li];
        if (lane.role != role || (int) li == excludedLaneIndex)
            continue;
        for (int s = 0; s < stepsPerBar; ++s)
            for (const auto& h : lane.steps[(size_t) (bar * stepsPerBar + s)])
                if (h.cond == 0 && h.v >= minVelocity)
                    out[(size_t) s] = true;
    }
    return out;
}

StepFlags RoleGeneratorContext::strongKickSteps (int bar, int excludedLaneIndex) const
{
    float t = style.kickExtraVelocity.high;
    if (request.hit != 0.0f)
        t = shapeVelocityBy (t, request.hit);
    // The small margin keeps a kick exactly at the top of the extra-kick range from counting as
    // strong.
    return laneHitSteps (Role::kick, bar, excludedLaneIndex, t + 0.005f);
}

int RoleGeneratorContext::rollHitsForTempo (int limit) const noexcept
{
    return std::min (limit, tempoDivision (state.tempo));
}

void RoleGeneratorContext::clearUnderTomFill (int bar, StepBar& buffer) const
{
    if (! state.tomFill || state.fills < 0.12f || state.bars != bar + 1 || bar < 0 || bar >= 8)
        return;
    for (const auto& lane : pattern.lanes)
    {
        if (lane.role != Role::tom)
            continue;
        // Conditional tom hits clear the step too, unlike in laneHitSteps.
        for (int s = 0; s < stepsPerBar; ++s)
            for (const auto& h : lane.steps[(size_t) (bar * stepsPerBar + s)])
                if (h.v >= 0.0f)
                    emptyStep (buffer, s);
    }
}

void RoleGeneratorContext::write (Lane& lane, int bar, const StepBar& buffer) const
{
    writeBarToLane (lane, bar, buffer, request.hit);
}
} // namespace dusker
