/*
 * Compares a lane's feel fields with their neutral values, within a small tolerance; the
 * one-argument form asks parts 0, 1 and 2 in turn.
 */
#include "ui/shared/LaneFeel.h"
#include <cmath>

namespace dusker
{
namespace
{
bool off (float v, float neutral) noexcept
{
    return std::abs (v - neutral) > 0.0005f;
}
} // namespace

bool hasOwnFeel (const Lane& l, int part) noexcept
{
    if (part == 0) return off (l.nudge, 0.0f);
    if (part == 1) return off (l.swingOff, 0.0f);
    // An override of exactly 0 already counts as a feel of its own; only negative ones do not.
    return l.humanizeOverride >= 0.0f || off (l.humTime, 1.0f) || off (l.humVel, 1.0f);
}

bool hasOwnFeel (const Lane& l) noexcept
{
    return hasOwnFeel (l, 0) || hasOwnFeel (l, 1) || hasOwnFeel (l, 2);
}
} // namespace dusker
