#pragma once
// One note on a step, and a lane's 128 steps of them (8 bars of 16). Several hits on one
// step make a roll; they keep their insertion order.
#include <array>
#include <cstdint>
#include <vector>

namespace dusker
{
struct Hit
{
    float t = 0.0f;             // offset inside the step, fraction of a step 0..1
    float gate = -1.0f;         // length in steps; -1 = the whole sound
    float v = 0.75f;            // velocity 0..1
    float p = 1.0f;             // play chance 0..1
    std::uint8_t cond = 0;      // pass condition 0..7, 0 = every pass
    bool followsFeel = true;    // timing and level follow the pattern's feel
    std::uint8_t ly = 7;        // layer mask: bit 0 A, bit 1 B, bit 2 C
    bool pinned = false;        // sits at pinnedOffset; swing, nudge, feel and humanize leave it
    float pinnedOffset = 0.0f;  // steps from the start of the step, -16..16
    std::int32_t feelIndex = -1; // seeds the humanize variation; -1 = position in the step list
};

constexpr int stepsPerBar = 16;
constexpr int maxBars = 4;
constexpr int laneStepCount = 128;

namespace hitlimit
{
constexpr float minGate = 0.06f;
constexpr float minPinnedGate = 1.0f / 960.0f;
constexpr float maxGate = 16.0f;
constexpr float maxPinnedOffset = 16.0f;
constexpr std::uint8_t maxCond = 7;
constexpr std::uint8_t allLayers = 7;
constexpr std::int32_t maxFeelIndex = 7;
} // namespace hitlimit

using StepHits = std::vector<Hit>;
using LaneSteps = std::array<StepHits, laneStepCount>;
} // namespace dusker
