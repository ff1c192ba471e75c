#pragma once
// The feel a groove style gives a roll (swing, humanize and how each voice group sits against
// the grid) and its conversion into the pattern's groove template.
#include "core/Feel.h"
#include "core/StyleKey.h"
#include <array>
#include <cstdint>

namespace dusker
{
// Template settings; all times in milliseconds.
struct FeelTiming
{
    const char* source = "";
    const char* label = "";
    float swingRatio = 1.0f;                 // long-to-short ratio, only with templateSwing
    std::array<float, 4> groupShiftMs {};    // group 0; group 1; groups 2 and 3; groups 4 to 7
    float beatFourShiftMs = 0.0f;
    float lastSixteenthShiftMs = 0.0f;
    float offbeatShiftMs = 0.0f;
    float backbeatAccent = 0.0f;
    float reference = 0.3f;
    bool templateSwing = true;
    std::int32_t gridSteps = 16;
    float jitterMs = 0.0f;
    std::uint64_t seed = 0x5f0ccd16ba5eedull;
    bool rimFollowsSnare = false;
};

struct GrooveFeel
{
    std::int32_t steps = 16;
    float swing = 0.0f;     // 0..1, for the player
    float humanize = 0.0f;  // 0..1, for the player
    FeelTiming timing;
};

// Each amount runs from -1 to 1; 0 keeps the style's own value.
GrooveFeel feelForStyle (StyleKey key, float swingAmount, float timingAmount, float humanizeAmount);

// The style's template for one roll: the jitter is seeded by the key and the roll seed.
Feel rollFeelForStyle (StyleKey key, float swingAmount, float timingAmount, float humanizeAmount,
                       std::uint64_t rollSeed);

Feel makeFeelTiming (const FeelTiming& timing);
} // namespace dusker
