#pragma once
// A lane's hit response to velocity, evaluated by the render core.
#include <cstdint>

namespace dusker
{
struct HandSettings
{
    bool on = false;
    float a = 0.55f;
    float b = 0.35f;
    float c = 0.5f;
    std::uint8_t d = 0; // 0 or 1
};
} // namespace dusker
