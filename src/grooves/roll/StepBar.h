#pragma once
// The 16-step working buffer in which a role generator builds one bar, its setters, the
// velocity shaping by the roll's hit amount, and the writing of a bar into a lane.
#include "core/Lane.h"
#include <array>

namespace dusker
{
struct StepBar
{
    std::array<float, stepsPerBar> velocity {};         // 0 = no hit
    std::array<float, stepsPerBar> offset {};           // fraction of a step, 0..0.9999
    std::array<float, stepsPerBar> gate {};             // steps; -1 = full length
    std::array<float, stepsPerBar> chance {};           // 0..1
    std::array<std::int32_t, stepsPerBar> rollCount {}; // below 2 = one hit, 2..8 = a roll
    std::array<float, stepsPerBar> rollEndVelocity {};
    std::array<std::uint8_t, stepsPerBar> condition {}; // pass condition

    StepBar() noexcept; // cleared
};

void clearStepBar (StepBar& bar) noexcept;
float clampVelocity (float v) noexcept;
void setStep (StepBar& bar, int step, float velocity, float offset = 0.0f, float gate = -1.0f,
              float chance = 1.0f) noexcept;
void setRollStep (StepBar& bar, int step, int count, float startVelocity, float endVelocity) noexcept;

// A positive amount spreads velocities away from 0.45, a negative one narrows and lowers them.
float shapeVelocityBy (float v, float amount) noexcept;

// Replaces the hits of the bar's 16 lane steps by the buffer, shaped by the hit amount.
void writeBarToLane (Lane& lane, int bar, const StepBar& buffer, float hitAmount);

// A hit as the generators make it: following the feel, on every layer, not pinned.
Hit makeGeneratedHit (float offset, float gate, float velocity, float chance, std::uint8_t condition) noexcept;
} // namespace dusker
