#pragma once
// How an ambiance lane's bed fits the loop: how many loops one trigger spans, the crossfade,
// and per layer the window of the recording that plays.
#include <array>
#include <cstdint>

namespace dusker
{
struct BedWindow
{
    float start = 0.0f, end = 1.0f, score = 0.0f;
};

struct BedPlan
{
    bool valid = false;
    std::int32_t loops = 1;          // the bed repeats every loops × steps sixteenths
    std::int32_t steps = 16;
    std::int32_t crossfadeSteps = 8; // in a fallback plan: the overrun in steps
    float crossfadeShare = 1.0f / 3.0f;
    float score = 0.0f;              // the lowest layer score
    std::array<BedWindow, 3> windows {};
};
} // namespace dusker
