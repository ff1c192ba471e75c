#pragma once
// The roll with avoidance: up to 64 seeds are tried, and the first whose loop differs enough
// from the loop before, from this editor's last 8 rolls and from the bars of the shared recent
// rolls is the one rolled into the live loop.
#include "grooves/roll/RollRequest.h"
#include "ui/generator/RecentRolls.h"
#include <deque>

namespace dusker
{
namespace rollhistory
{
constexpr int maxAttempts = 64;
constexpr int recentCount = 8;
} // namespace rollhistory

class RollHistory
{
public:
    explicit RollHistory (RollMemory* sharedMemory = nullptr) : memory (sharedMemory) {}

    // Rolls the free lanes of the pattern; `before` is the pattern's fingerprint taken before
    // the caller changed anything for this roll. Returns the changed lanes.
    std::vector<std::int32_t> roll (PatternModel& pattern, const RollRequest& request, std::uint64_t seed,
                                    const RollFingerprint& before);

    std::deque<RollFingerprint> recent; // oldest first
    RollMemory* memory = nullptr;
    int attempts = 0;
};

// 4 steps per bar of difference, between 4 and 12.
int rollChangeThreshold (int bars) noexcept;
// Whether a candidate bar repeats a remembered one in the compared groups.
bool barRepeats (const BarRecord& candidate, const BarRecord& remembered, const std::vector<int>& groups) noexcept;
// The groups a roll of the request is compared on.
std::vector<int> comparedGroups (const RollRequest& request);
} // namespace dusker
