#pragma once
// The shared reverb of the pads. The engine clamps size, damp and width to 0..1 when it applies them.
#include <cstdint>

namespace dusker
{
struct PadReverbSettings
{
    float size = 0.62f;
    float damp = 0.45f;
    float preDelay = 0.0f;    // ms 0..500
    float width = 1.0f;
    bool sync = false;
    std::int32_t division = 4; // 0..9: tempo division of the pre-delay when sync is set
};

namespace reverblimit
{
constexpr float maxPreDelayMs = 500.0f;
constexpr std::int32_t maxDivision = 9;
} // namespace reverblimit
} // namespace dusker
