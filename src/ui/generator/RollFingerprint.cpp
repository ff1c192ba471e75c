/*
 * Reduces a loop to small counts that can be compared: hits and main hits per role group and step.
 * rollFingerprint() passes over unheard lanes, asks soundingLayers() which layers matter and
 * mainHitThreshold() how strong a main hit must be. rollBars() then cuts the first four groups
 * into one-bar records, and distinctBars() drops the empty and repeated ones. Nothing here changes
 * the pattern.
 */
#include "ui/generator/RollFingerprint.h"
#include "ui/toolkit/PageGeometry.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
bool playsOnFirstPass (std::uint8_t cond) noexcept
{
    return cond == 0 || cond == 1 || cond == 3; // every pass, 1:2, 1:4
}

bool counts (const Hit& h, std::uint8_t layers) noexcept
{
    return h.v > 0.0f && h.p > 0.0f && (h.ly & layers) != 0 && playsOnFirstPass (h.cond);
}

// Looks at the hit half only. In a fingerprint each main hit is also counted as a hit, so no hits
// means no main hits either.
bool emptyHits (const BarRecord& r) noexcept
{
    return std::all_of (r.begin(), r.begin() + 64, [] (std::uint8_t b) { return b == 0; });
}
} // namespace

// Collects the layers that are on and unmuted, and separately those with a mix above zero. With
// layers 0 and 1 on at mixes 0 and 0.7 the result is 2, layer 1 alone; with both at 0 it is 3.
std::uint8_t soundingLayers (const Lane& lane) noexcept
{
    std::uint8_t active = 0, weighted = 0;
    float sum = 0.0f;
    const bool on[3] { ! lane.ns, lane.layerOn[0], lane.layerOn[1] };
    for (int i = 0; i < layerCount; ++i)
        if (on[i] && ! lane.layerMute[(size_t) i])
        {
            const float mix = std::max (lane.layerMix[(size_t) i], 0.0f);
            active |= (std::uint8_t) (1u << i);
            if (mix > 0.0f)
                weighted |= (std::uint8_t) (1u << i);
            sum += mix;
        }
    // Without a blend amount the playing layers share the sound equally.
    return sum > 1.0e-4f ? weighted : active;
}

// Mute wins over solo, and a level of -100 or lower counts as silent.
bool laneHeard (const Lane& lane, bool anySolo) noexcept
{
    if (lane.muted || (anySolo && ! lane.solo))
        return false;
    return lane.level > -100.0f && soundingLayers (lane) != 0;
}

// Scales the threshold to the lane's strongest qualifying hit and shifts it by the pattern's roll
// setting. With that setting at 0 and a strongest hit of 0.9, the result is 0.68 * 0.9 = 0.612. A
// lane without a qualifying hit starts from 0.4.
float mainHitThreshold (const PatternModel& pattern, const Lane& lane) noexcept
{
    const auto layers = soundingLayers (lane);
    // The clamp keeps the step index inside the lane even if the bar count is out of range.
    const int steps = std::clamp ((int) pattern.bars, 1, maxBars) * stepsPerBar;
    float b = 0.0f;
    for (int s = 0; s < steps; ++s)
        for (const auto& h : lane.steps[(size_t) s])
            if (counts (h, layers) && h.p >= 0.999f)
                b = std::max (b, h.v);
    const float c = pattern.rollOn ? pattern.rollHit : 0.0f;
    float d = (0.1125f * c + b + std::max (-c, 0.0f) * 0.08f) / (0.25f * c + 1.0f);
    if (c < 0.0f)
        d = std::max (d, b);
    d = std::max (0.68f * d, 0.4f);
    const float e = std::clamp (c, -1.0f, 1.0f);
    const float g = 0.25f * e * (d - 0.45f) + d - std::max (-e, 0.0f) * 0.08f;
    // A negative setting may lower the threshold here but not raise it.
    d = e < 0.0f ? std::min (g, d) : g;
    return std::clamp (d, 0.05f, 1.0f);
}

RollFingerprint rollFingerprint (const PatternModel& pattern)
{
    RollFingerprint f {};
    // Has to be known before the first lane is judged, because one soloed lane silences those that
    // are not.
    const bool anySolo = std::any_of (pattern.lanes.begin(), pattern.lanes.end(), [] (const Lane& l) { return l.solo; });
    const int steps = std::clamp ((int) pattern.bars, 1, maxBars) * stepsPerBar;
    for (const auto& lane : pattern.lanes)
    {
        if (! laneHeard (lane, anySolo))
            continue;
        const auto layers = soundingLayers (lane);
        const int group = rollGroupOf (lane.role);
        const bool hat = lane.role == Role::closedHat || lane.role == Role::openHat;
        const float threshold = mainHitThreshold (pattern, lane);
        for (int s = 0; s < steps; ++s)
        {
            int n = 0, main = 0;
            for (const auto& h : lane.steps[(size_t) s])
                if (counts (h, layers))
                {
                    ++n;
                    // Hats skip the velocity test, so even a soft hat can be a main hit.
                    if (h.p >= 0.999f && (hat || h.v >= threshold))
                        ++main;
                }
            auto& count = f[(size_t) (group * fingerprintSteps + s)];
            auto& mainCount = f[(size_t) (fingerprintHalf + group * fingerprintSteps + s)];
            // Lanes of one group are combined by maximum, not by sum: one lane with 1 hit and
            // another with 2 on the same step give 2. The cap keeps the count within a byte.
            count = (std::uint8_t) std::max<int> (count, std::min (n, 255));
            mainCount = (std::uint8_t) std::max<int> (mainCount, std::min (main, 255));
        }
    }
    return f;
}

// Keeps the first of equal records and the original order, which matters because whole lists are
// compared for equality.
RollBarsList distinctBars (const RollBarsList& bars)
{
    RollBarsList out;
    for (const auto& r : bars)
        if (! emptyHits (r) && std::find (out.begin(), out.end(), r) == out.end())
            out.push_back (r);
    return out;
}

RollBarsList rollBars (const RollFingerprint& fingerprint, int bars)
{
    RollBarsList all;
    for (int b = 0; b < std::clamp (bars, 1, maxBars); ++b)
    {
        BarRecord r {};
        for (int half = 0; half < 2; ++half)
            for (int g = 0; g < 4; ++g)
                for (int t = 0; t < 16; ++t)
                    r[(size_t) (half * 64 + g * 16 + t)]
                        = fingerprint[(size_t) (half * fingerprintHalf + g * fingerprintSteps + b * 16 + t)];
        all.push_back (r);
    }
    return distinctBars (all);
}
} // namespace dusker
