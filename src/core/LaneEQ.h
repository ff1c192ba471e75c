#pragma once
// The EQ shared by lanes, their sample layers and dresses: two cuts with slopes and two peaks.
#include <array>
#include <cstdint>

namespace dusker
{
struct LaneEQ
{
    float cutLo = 0.0f;                          // 0..1
    float cutHi = 0.0f;                          // 0..1
    std::int32_t cutLoSlope = 2;                 // 1..3
    std::int32_t cutHiSlope = 2;                 // 1..3
    std::array<float, 2> peakF { 0.4f, 0.7f };   // 0..1
    std::array<float, 2> peakG { 0.0f, 0.0f };   // dB -12..12
    std::array<float, 2> peakQ { 1.0f, 1.0f };

    // True when a cut or a peak changes the sound audibly.
    bool isShaping() const noexcept;
};

namespace eqlimit
{
constexpr float shapingCut = 0.005f;
constexpr float shapingGain = 0.05f;
constexpr float maxPeakGain = 12.0f;
constexpr std::int32_t minSlope = 1, maxSlope = 3;
} // namespace eqlimit
} // namespace dusker
