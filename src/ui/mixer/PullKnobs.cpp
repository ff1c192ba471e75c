/*
 * Converts between knob positions from 0 to 1 and a lane's ducking fields. knobValue and setKnob
 * are inverses within the knob's range, and dragValue and knobDefault produce positions meant for
 * setKnob.
 */
#include "ui/mixer/PullKnobs.h"
#include <algorithm>
#include <cmath>

namespace dusker::pull
{
namespace
{
// All in seconds except releaseSpan, a ratio: the release runs from 0.03 s to 0.03 x 30 = 0.9 s.
constexpr float maxAttack = 0.06f, shortestRelease = 0.03f, releaseSpan = 30.0f, unsetRelease = 0.12f;

bool exists (const PatternModel& pattern, int lane) noexcept
{
    return lane >= 0 && lane < (int) pattern.lanes.size();
}

// std::clamp would pass a NaN through, so any value that is not finite becomes 0, infinity
// included.
float clamp01 (float v) noexcept
{
    return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f;
}
} // namespace

const Lane* sourceLane (const PatternModel& pattern, int lane) noexcept
{
    if (! exists (pattern, lane))
        return nullptr;
    const int source = pattern.lanes[(size_t) lane].duckSrc;
    return exists (pattern, source) ? &pattern.lanes[(size_t) source] : nullptr;
}

bool isDucking (const PatternModel& pattern, int lane) noexcept
{
    return exists (pattern, lane) && pattern.lanes[(size_t) lane].duckOn && sourceLane (pattern, lane) != nullptr
           && pattern.lanes[(size_t) lane].duckSrc != lane;
}

float knobValue (const PatternModel& pattern, int lane, int knob) noexcept
{
    if (! exists (pattern, lane))
        return 0.0f;
    const Lane& l = pattern.lanes[(size_t) lane];
    if (knob == amount)
        return clamp01 (l.duckAmt);
    if (knob == attack)
        return clamp01 (l.duckAtk / maxAttack);
    const float r = l.duckRel > 0.0f ? l.duckRel : unsetRelease;
    // The logarithm undoes setKnob's power: 0.12 s gives log 4 / log 30, about 0.41. Times outside
    // the range rest at an end of the knob.
    return clamp01 (std::log (r / shortestRelease) / std::log (releaseSpan));
}

bool setKnob (PatternModel& pattern, int lane, int knob, float v) noexcept
{
    if (! exists (pattern, lane))
        return false;
    Lane& l = pattern.lanes[(size_t) lane];
    const float c = clamp01 (v);
    if (knob == amount)
        l.duckAmt = c;
    else if (knob == attack)
        l.duckAtk = maxAttack * c;
    else
        l.duckRel = shortestRelease * std::pow (releaseSpan, c);
    return true;
}

// Gives positions, not seconds or decibels; for the release, 0.03 s x 6.
float knobDefault (int knob) noexcept
{
    if (knob == amount)
        return 0.5f;
    if (knob == attack)
        return 0.0f;
    return std::log (6.0f) / std::log (releaseSpan); // 0.18 s
}

// From 0.5, 30 px upwards gives 0.7, or 0.55 with Shift. The result may leave 0 to 1; setKnob
// clamps it.
float dragValue (float startValue, int startY, int y, bool fine) noexcept
{
    return startValue + (float) (startY - y) * (fine ? 0.25f : 1.0f) / 150.0f;
}

juce::String hoverText (int code)
{
    switch (code)
    {
        case 100: return "CLOSE DUCKING";
        case 101: return "TOGGLE DUCKING";
        case 102: return "CHOOSE SIDECHAIN SOURCE";
        case 200: return "DUCKING AMOUNT";
        case 201: return "DUCKING ATTACK";
        case 202: return "DUCKING RELEASE";
        default: return {};
    }
}
} // namespace dusker::pull
