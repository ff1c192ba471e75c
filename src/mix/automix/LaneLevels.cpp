/*
 * Works out a lane's level against the kick as a sum in dB: a base for its role, a correction for
 * the groove style and a deduction for busy playing. levelOffset combines the three lookups, which
 * hold no state, so equal arguments give equal levels.
 */
#include "mix/automix/LaneLevels.h"
#include <cmath>

namespace dusker::automix
{
namespace
{
float base (Role role) noexcept
{
    switch (role)
    {
        case Role::kick:      return 0.0f;
        case Role::snare:     return 0.5f;
        case Role::closedHat: return -9.0f;
        case Role::openHat:   return -8.0f;
        case Role::shaker:    return -13.0f;
        case Role::rim:       return -6.0f;
        case Role::clap:      return -1.0f;
        case Role::cowbell:   return -11.0f;
        case Role::ride:      return -8.0f;
        case Role::crash:     return -8.0f;
        case Role::tom:       return -3.0f;
        case Role::perc:      return -8.0f;
        case Role::fx:        return -11.0f;
        case Role::ambiance:  return -20.0f;
        default:              return -10.0f;
    }
}

// Styles outside 1 to 7 change nothing, nor do roles that a style doesn't name.
float styleTerm (Role role, int style) noexcept
{
    const bool hat = role == Role::closedHat || role == Role::openHat;
    switch (style)
    {
        case 1: return role == Role::perc ? 2.0f : 0.0f;
        case 2: return hat ? -1.0f : 0.0f;
        case 3: return role == Role::kick || role == Role::snare || role == Role::clap ? 1.0f : 0.0f;
        case 4: return role == Role::ride ? 3.0f : (role == Role::kick ? -3.0f : (role == Role::rim ? 2.0f : 0.0f));
        case 5: return hat ? -2.0f : (role == Role::shaker ? 1.0f : 0.0f);
        case 6: return role == Role::kick ? 1.5f : (hat ? -1.0f : 0.0f);
        case 7: return role == Role::kick || role == Role::openHat ? 1.0f : 0.0f;
        default: return 0.0f;
    }
}

// The hits per bar above which a lane starts to be lowered; 0.5 means one hit every two bars.
float busyDivisor (Role role) noexcept
{
    switch (role)
    {
        case Role::kick: return 3.0f;
        case Role::snare: case Role::openHat: case Role::rim: case Role::clap: case Role::cowbell: case Role::tom:
            return 2.0f;
        case Role::closedHat: case Role::ride: return 8.0f;
        case Role::shaker: return 16.0f;
        case Role::crash: return 0.5f;
        case Role::fx: case Role::ambiance: return 1.0f;
        default: return 4.0f;
    }
}
} // namespace

float levelOffset (Role role, int style, bool layered, float hitsPerBar) noexcept
{
    // Layering replaces the role's base but keeps the style term: in style 3 a layered clap sits
    // at -3 + 1 = -2 dB.
    float offset = (layered ? -3.0f : base (role)) + styleTerm (role, style);
    if (hitsPerBar > 0.0f)
    {
        // Each doubling beyond the divisor costs 0.25 dB: a closed hat with 32 hits per bar gives
        // log2 (32 / 8) = 2 and loses 0.5 dB. Sparse lanes aren't raised.
        const float e = std::log2 (hitsPerBar / busyDivisor (role));
        if (e > 0.0f)
            offset -= 0.25f * e;
    }
    return offset;
}
} // namespace dusker::automix
