#pragma once
// Small per-lane states the render keeps from block to block: ambiance tracking, the strip
// activity gate and the sidechain duck envelope.
#include <cstdint>

namespace dusker
{
struct AmbianceLaneState
{
    std::uint64_t contentHash = 0;
    bool audible = false;
    bool known = false;
};

// Lets a lane strip fall silent when its lane has been silent a while.
struct StripGate
{
    double sampleRate = 44100.0;
    float level = -1.0f;          // -1 = not yet set
    std::int32_t holdSamples = 0;
};

struct DuckState
{
    double sampleRate = 44100.0;
    float envelope = 0.0f;
    float peak = 0.0f;
    float attackSamples = 0.0f;
    float releaseCoefficient = 0.9999f;
};
} // namespace dusker
