#pragma once
// The groove feel of a pattern: for each of eight rows, 32 time offsets and velocity scales
// applied to the hits that follow the feel, with global scales for both.
#include <array>
#include <cstdint>

namespace dusker
{
namespace feellimit
{
constexpr int rows = 8;
constexpr int positions = 32;
constexpr std::int16_t maxDt = 32000;  // 1/8192 of a step
constexpr int maxVs = 255;             // 1/128, 128 = unchanged
constexpr std::uint8_t neutralVs = 128;
constexpr float maxScale = 2.0f;
} // namespace feellimit

struct Feel
{
    using DtRow = std::array<std::int16_t, feellimit::positions>;
    using VsRow = std::array<std::uint8_t, feellimit::positions>;

    bool on = false;
    std::uint8_t slots = 32;  // 1..32 positions over which a row repeats
    float timing = 1.0f;      // 0..2
    float velocity = 1.0f;    // 0..2
    float ref = 0.0f;         // 0..1: swing the offsets already contain
    std::uint8_t grid = 16;   // 16 or 8
    std::array<DtRow, feellimit::rows> dt {};                    // row by row, all 0
    std::array<VsRow, feellimit::rows> vs = neutralRows();       // all 128

private:
    static std::array<VsRow, feellimit::rows> neutralRows() noexcept
    {
        std::array<VsRow, feellimit::rows> r {};
        for (auto& row : r)
            row.fill (feellimit::neutralVs);
        return r;
    }
};
} // namespace dusker
