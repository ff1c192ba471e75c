/*
 * Turns a family number into a feel by copying one row of a constant table into a FeelTiming. The
 * result becomes playable offsets in makeFeelTiming.
 */
#include "grooves/BuiltInGrooveFeels.h"

namespace dusker
{
namespace
{
struct Row
{
    const char* id;
    const char* label;
    float swing, kick, snare, hats, other, beatFour, lastSixteenth, offbeat, accent;
};
// The row's place is the family number, so a new row belongs at the end. Shifts are in
// milliseconds, negative for early: family 1 puts the snare 11 ms late and the hats 1 ms early.
constexpr Row rows[] = {
    { "tolva.classic", "CLASSIC", 1.22f, 2, 7, -2, 1, -3, -3, 1.5f, 0.05f },
    { "tolva.dusty", "DUSTY", 1.30f, 4, 11, -1, 2, -2, -4, 2.5f, 0.04f },
    { "tolva.laidback", "LAID BACK", 1.34f, 6, 16, 3, 4, 1, -2, 3, 0.03f },
    { "tolva.hard", "HARD", 1.08f, -1, 1, -4, -2, -4, -5, 0, 0.07f },
    { "tolva.jazzy", "JAZZY", 1.45f, 1, 6, -3, 0, -5, -6, 2, 0.02f },
    { "tolva.lofi", "LO-FI", 1.38f, 5, 15, 2, 3, 2, -3, 3.5f, 0.02f },
    { "tolva.trap", "TRAP", 1.04f, 0, 1, -1, 0, 0, 0, 0, 0 },
    { "tolva.house", "HOUSE", 1.16f, 0, 2, -1, 0, 0, 0, 0, 0 },
};
} // namespace

FeelTiming builtInGrooveFeel (int family) noexcept
{
    // Set before the range check, so an unknown family gets these too and keeps FeelTiming's
    // defaults for the rest.
    FeelTiming t;
    t.reference = 0.3f;
    t.gridSteps = 16;
    t.jitterMs = 0.0f;
    t.rimFollowsSnare = false;
    if (family < 0 || family >= (int) std::size (rows))
        return t;
    const auto& r = rows[family];
    t.source = r.id;
    t.label = r.label;
    t.swingRatio = r.swing;
    t.groupShiftMs = { r.kick, r.snare, r.hats, r.other };
    t.beatFourShiftMs = r.beatFour;
    t.lastSixteenthShiftMs = r.lastSixteenth;
    t.offbeatShiftMs = r.offbeat;
    t.backbeatAccent = r.accent;
    return t;
}
} // namespace dusker
