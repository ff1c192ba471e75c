/*
 * Collects one bar as parallel arrays and turns it into the hits of a lane. The setters keep
 * values in range and ignore steps outside the bar, so callers can compute positions freely. A
 * step counts as silent only while its velocity is 0, and the final write expands rolls and
 * applies the hit amount.
 */
#include "grooves/roll/StepBar.h"
#include <algorithm>

namespace dusker
{
StepBar::StepBar() noexcept
{
    clearStepBar (*this);
}

void clearStepBar (StepBar& bar) noexcept
{
    bar.velocity.fill (0.0f);
    bar.offset.fill (0.0f);
    bar.gate.fill (-1.0f);
    bar.chance.fill (1.0f);
    bar.rollCount.fill (0);
    bar.rollEndVelocity.fill (0.0f);
    bar.condition.fill (0);
}

float clampVelocity (float v) noexcept
{
    return std::clamp (v, 0.05f, 1.0f);
}

static bool inBar (int step) noexcept
{
    return step >= 0 && step < stepsPerBar;
}

// Velocity is raised to at least 0.05, so setting a step to 0 does not silence it. The roll count
// is reset because an earlier roll on this step would otherwise still be written.
void setStep (StepBar& bar, int step, float velocity, float offset, float gate, float chance) noexcept
{
    if (! inBar (step))
        return;
    const auto i = (size_t) step;
    bar.velocity[i] = clampVelocity (velocity);
    bar.offset[i] = std::clamp (offset, 0.0f, 0.9999f);
    bar.gate[i] = gate;
    bar.chance[i] = std::clamp (chance, 0.0f, 1.0f);
    bar.rollCount[i] = 0;
    bar.condition[i] = 0;
}

// A count below 2 becomes one hit at the end velocity, and counts above 8 are cut to 8.
void setRollStep (StepBar& bar, int step, int count, float startVelocity, float endVelocity) noexcept
{
    if (! inBar (step))
        return;
    const auto i = (size_t) step;
    if (count >= 2)
    {
        bar.velocity[i] = clampVelocity (startVelocity);
        bar.rollCount[i] = std::min (count, 8);
        bar.rollEndVelocity[i] = clampVelocity (endVelocity);
    }
    else
    {
        bar.velocity[i] = clampVelocity (endVelocity);
        bar.rollCount[i] = 0;
    }
    bar.offset[i] = 0.0f;
    bar.gate[i] = -1.0f;
    bar.chance[i] = 1.0f;
    bar.condition[i] = 0;
}

float shapeVelocityBy (float v, float amount) noexcept
{
    const float h = std::clamp (amount, -1.0f, 1.0f);
    // At amount 1 a velocity of 0.85 becomes 0.95; at -1 it becomes 0.67.
    float shaped = v + (v - 0.45f) * (0.25f * h) - 0.08f * std::max (-h, 0.0f);
    // Narrowing alone would lift very soft notes: 0.05 at -1 would come out as 0.07, so the
    // original velocity is the ceiling.
    if (h < 0.0f)
        shaped = std::min (shaped, v);
    return clampVelocity (shaped);
}

static float shapeByHit (float v, float hitAmount) noexcept
{
    return hitAmount == 0.0f ? clampVelocity (v) : shapeVelocityBy (v, hitAmount);
}

Hit makeGeneratedHit (float offset, float gate, float velocity, float chance, std::uint8_t condition) noexcept
{
    Hit h;
    h.t = offset;
    h.gate = gate;
    h.v = velocity;
    h.p = chance;
    h.cond = condition;
    h.followsFeel = true;
    h.ly = 7;
    h.pinned = false;
    h.pinnedOffset = 0.0f;
    h.feelIndex = -1;
    return h;
}

void writeBarToLane (Lane& lane, int bar, const StepBar& buffer, float hitAmount)
{
    // A bar that does not fit in the lane leaves it unchanged.
    if (bar < 0 || (bar + 1) * stepsPerBar > laneStepCount)
        return;
    for (size_t i = 0; i < (size_t) stepsPerBar; ++i)
    {
        auto& hits = lane.steps[(size_t) bar * stepsPerBar + i];
        hits.clear();
        const float v = buffer.velocity[i];
        if (! (v > 0.0f))
            continue;
        const int n = buffer.rollCount[i];
        if (n < 2)
        {
            hits.push_back (makeGeneratedHit (buffer.offset[i], buffer.gate[i], shapeByHit (v, hitAmount),
                                              buffer.chance[i], buffer.condition[i]));
            continue;
        }
        const float endV = buffer.rollEndVelocity[i];
        // Spreads the hits evenly over the step and ramps the velocity: four hits start at 0,
        // 0.25, 0.5 and 0.75. The first carries the step's chance, and the later ones use 0.85.
        for (int j = 0; j < n; ++j)
        {
            const float along = (float) j / (float) (n - 1);
            hits.push_back (makeGeneratedHit ((float) j / (float) n, std::max (0.9f / (float) n, 0.06f),
                                              shapeByHit (v + along * (endV - v), hitAmount),
                                              j == 0 ? buffer.chance[i] : 0.85f, buffer.condition[i]));
        }
    }
}
} // namespace dusker
