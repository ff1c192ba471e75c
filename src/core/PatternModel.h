#pragma once
// The loop: its lanes (at most 12), length, roll origin, master lane, groove feel, stored step
// pages with their chain, and time multiplier. Edited on the message thread only.
#include "core/Feel.h"
#include "core/Lane.h"
#include <vector>

namespace dusker
{
struct RollRequest;

namespace patternlimit
{
constexpr int maxLanes = 12;
constexpr int pageCount = 4;
constexpr int chainSize = 16;
constexpr std::int32_t maxFillEvery = 16;
constexpr std::int32_t maxRetainedBars = 8;
} // namespace patternlimit

// One stored step page: one LaneSteps per lane.
using StepPage = std::vector<LaneSteps>;

struct PatternModel
{
    PatternModel();

    std::vector<Lane> lanes;
    std::int32_t bars = 1;                 // 1..4
    std::uint8_t colourKind = 0;
    float colourAmount = 0.0f;
    bool rollOn = false;                   // the pattern has a roll origin
    std::uint8_t rollFamily = 0;
    std::uint8_t rollVariant = 0;
    float rollFills = 0.5f;
    float rollHit = 0.0f;
    std::uint8_t rollMode = 0;             // 1 = percussion
    std::uint8_t rollPercussion = 0;
    float fxAmount = 1.0f;                 // 0..1
    Lane master;                           // "MASTER": the master bus settings
    Feel feel;
    std::array<StepPage, patternlimit::pageCount> pages;
    std::array<bool, patternlimit::pageCount> pageSaved { true, false, false, false };
    std::int32_t activeVariation = 0;      // 0..3
    std::int32_t fillEvery = 0;            // 0..16
    bool followChain = false;
    std::array<std::uint8_t, patternlimit::chainSize> chain {};
    std::int32_t chainLength = 4;          // 1..16
    std::int32_t retainedBars = 1;         // bars..8
    double timeMultiplier = 1.0;           // 0.25, 0.5, 1, 2 or 4
    std::int32_t removedParts = 0;         // bit per Role of kit parts the user removed

    // Switches the lanes to another stored page (0..3), keeping the current one.
    void setStepPage (int page);

    // Rolls one lane anew (the roll operations live with the generator); false when the lane
    // may not be rolled.
    bool rollLane (std::int32_t laneIndex, const RollRequest& request, std::uint64_t seed);
    // Records the roll in the roll origin fields.
    void noteRoll (const RollRequest& request);
};
} // namespace dusker
