/*
 * Turns a style or a feel template into the table of offsets and levels a groove plays with. Style
 * settings and the three amounts become a FeelTiming first; makeFeelTiming then works out each
 * voice row and position from it. Jitter is a hash of row, position and seed, so the same input
 * gives the same feel every time.
 */
#include "grooves/GrooveFeel.h"
#include "grooves/StyleCatalogue.h"
#include "grooves/roll/Mix64.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
// A sixteenth at 90 BPM: the shifts are written for that tempo.
static constexpr float msPerStep = 166.66667f;

// Moves a style's value toward 0 (amount -1) or toward `top` (amount 1).
static float lean (float amount, float value, float top)
{
    // With value 0.4 and top 0.95, amount 0.5 gives 0.675, amount -0.5 gives 0.2 and amount 0
    // leaves 0.4.
    const float r = amount < 0.0f ? (amount + 1.0f) * value : value + (top - value) * amount;
    return std::clamp (r, 0.0f, 1.0f);
}

GrooveFeel feelForStyle (StyleKey key, float swingAmount, float timingAmount, float humanizeAmount)
{
    const auto& s = styleSpec (key);
    const float sw = std::clamp (swingAmount, -1.0f, 1.0f);
    const float t = std::clamp (timingAmount, -1.0f, 1.0f);
    const float h = std::clamp (humanizeAmount, -1.0f, 1.0f);

    GrooveFeel f;
    f.steps = s.steps;
    f.timing.gridSteps = s.steps;
    f.swing = lean (sw, s.swing, 0.95f);
    f.humanize = lean (h, s.humanize, 1.0f);
    auto& tm = f.timing;
    tm.source = "tolva.style";
    tm.label = "STYLE";
    tm.swingRatio = 1.0f;
    // The snare moves most: amount 1 adds 14 ms to it and 6 ms to the other groups, on top of the
    // style's own shifts.
    tm.groupShiftMs = { t * 6.0f + s.kickShiftMs, t * 14.0f + s.snareShiftMs,
                        t * 6.0f + s.hatShiftMs, t * 6.0f + s.otherShiftMs };
    tm.beatFourShiftMs = s.beatFourShiftMs;
    tm.lastSixteenthShiftMs = s.lastSixteenthShiftMs;
    tm.offbeatShiftMs = s.offbeatShiftMs;
    tm.backbeatAccent = s.backbeatAccent;
    tm.rimFollowsSnare = s.rimFollowsSnare;
    // The style's swing reaches the player through `swing`, not through the template.
    tm.reference = 0.0f;
    tm.templateSwing = false;
    // The factor runs from 2.5 at h = 1 down to 0 at h = -2/3; without the max it would turn
    // negative below that.
    tm.jitterMs = std::max (0.0f, 1.0f + 1.5f * h) * s.jitterMs;
    return f;
}

Feel rollFeelForStyle (StyleKey key, float swingAmount, float timingAmount, float humanizeAmount,
                       std::uint64_t rollSeed)
{
    auto f = feelForStyle (key, swingAmount, timingAmount, humanizeAmount);
    // Must be set before makeFeelTiming, which draws the jitter from it. Mixing in the style's
    // hash gives two styles different jitter for one roll seed.
    f.timing.seed = styleKeyHash (key) ^ rollSeed;
    return makeFeelTiming (f.timing);
}

static float jitterUnit (int group, int position, std::uint64_t seed)
{
    // The + 1 keeps group 0 and position 0 from cancelling their multipliers. The products wrap at
    // 64 bits, and the hash is scaled to 0 to 1.
    const std::uint64_t x = (static_cast<std::uint64_t> (group + 1) * golden)
                            ^ (static_cast<std::uint64_t> (position + 1) * 0xbf58476d1ce4e5b9ull)
                            ^ seed ^ 0xf1c9ba88ecb2f655ull;
    return static_cast<float> (static_cast<double> (mix64 (x)) * 0x1.0p-64);
}

Feel makeFeelTiming (const FeelTiming& timing)
{
    Feel feel;
    feel.on = true;
    feel.slots = 32;
    feel.ref = timing.templateSwing ? timing.reference : 0.0f;
    feel.grid = timing.gridSteps == 8 ? 8 : 16;

    float swingSteps = 0.0f;
    if (timing.templateSwing)
    {
        const float d = std::clamp (timing.swingRatio, 1.0f, 3.0f);
        // A ratio of d to 1 splits a pair of sixteenths so that the second comes (d - 1) / (d + 1)
        // of a step late: 1.5 gives 0.2 and 3 gives 0.5.
        swingSteps = (d - 1.0f) / (d + 1.0f);
    }

    for (int g = 0; g < feellimit::rows; ++g)
    {
        // Row 0 takes the kick's shift, row 1 the snare's, rows 2 and 3 the hats' and the rest the
        // last one.
        const float groupShift = timing.groupShiftMs[static_cast<size_t> (g == 0 ? 0 : g == 1 ? 1 : g <= 3 ? 2 : 3)];
        for (int k = 0; k < feellimit::positions; ++k)
        {
            // Jitter and the beat-four shift go by the place in 16, so they repeat in the second
            // half of the 32 slots.
            const int p = k % 16;
            float ms = groupShift;
            if (k % 4 == 3)
                ms += timing.lastSixteenthShiftMs;
            else if (k % 4 == 2)
                ms += timing.offbeatShiftMs;
            if (p == 12)
                ms += timing.beatFourShiftMs;
            if (timing.jitterMs > 0.0f)
                ms += (2.0f * jitterUnit (g, p, timing.seed) - 1.0f) * timing.jitterMs;
            float steps = ms / msPerStep;
            if (k % 2 == 1)
                steps += swingSteps;
            // Offsets are whole 8192ths of a step: 11 ms is 0.066 of a step and gives 541. The
            // clamp, about 3.9 steps either way, keeps them within 16 bits.
            const float units = std::clamp (std::round (steps * 8192.0f), -32000.0f, 32000.0f);
            feel.dt[static_cast<size_t> (g)][static_cast<size_t> (k)] = static_cast<std::int16_t> (units);

            // Levels are in 128ths, so 128 is unchanged and an accent of 0.05 gives 134. Only the
            // snare row on beats two and four is raised.
            const float v = (g == 1 && (p == 4 || p == 12)) ? 1.0f + timing.backbeatAccent : 1.0f;
            feel.vs[static_cast<size_t> (g)][static_cast<size_t> (k)]
                = static_cast<std::uint8_t> (std::clamp (std::round (v * 128.0f), 0.0f, 255.0f));
        }
    }
    // The clap always sits with the snare; the rim too when the style asks for it.
    feel.dt[6] = feel.dt[1];
    // Copied after the loop, so the row takes the snare's jitter as well; levels aren't copied, so
    // the accent stays with the snare.
    if (timing.rimFollowsSnare)
        feel.dt[5] = feel.dt[1];
    return feel;
}
} // namespace dusker
