/*
 * Makes closed hats dip under the kick by writing ducking settings into the pattern. The source is
 * the first kick lane that is heard and has a playing hit, and the hats that qualify all get that
 * source and a release drawn from the tempo.
 */
#include "processor/AutoDucking.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
namespace
{
bool sounds (const Lane& lane, int layer) noexcept
{
    const bool on = layer == 0 ? ! lane.ns : lane.layerOn[(size_t) (layer - 1)];
    return on && ! lane.layerMute[(size_t) layer] && lane.layerMix[(size_t) layer] > 0.0001f;
}

// Looks only at the steps within the pattern's bars, and wants a hit that reaches at least one
// layer that sounds.
bool hasPlayingHit (const PatternModel& p, const Lane& lane) noexcept
{
    const int steps = std::clamp ((int) p.bars, 1, maxBars) * stepsPerBar;
    for (int s = 0; s < steps; ++s)
        for (const auto& h : lane.steps[(size_t) s])
            if (h.p > 0.0f)
                for (int layer = 0; layer < layerCount; ++layer)
                    if ((h.ly & (1 << layer)) != 0 && sounds (lane, layer))
                        return true;
    return false;
}
} // namespace

float autoDuckRelease (double tempo) noexcept
{
    const double t = std::isfinite (tempo) && tempo > 0.0 ? tempo : 120.0;
    // One and a half sixteenth steps, so 0.1875 s at 120 BPM. The limits take hold below 25 BPM
    // and above 750 BPM.
    return (float) std::clamp (22.5 / t, 0.03, 0.9);
}

bool applyAutoDucking (PatternModel& p, int family, double tempo)
{
    if (family != 7)
        return false;
    const int n = std::min ((int) p.lanes.size(), patternlimit::maxLanes);
    const bool anySolo = std::any_of (p.lanes.begin(), p.lanes.begin() + n, [] (const Lane& l) { return l.solo; });
    int source = -1, firstKick = -1;
    for (int i = 0; i < n && source < 0; ++i)
    {
        const auto& lane = p.lanes[(size_t) i];
        if (lane.role != Role::kick)
            continue;
        if (firstKick < 0)
            firstKick = i;
        const bool heard = anySolo ? lane.solo : ! lane.muted;
        if (heard && hasPlayingHit (p, lane))
            source = i;
    }
    // With no kick heard, the first kick lane serves, so the ducking is already in place when that
    // lane is unmuted or gets hits.
    if (source < 0)
        source = firstKick;
    if (source < 0)
        return false;
    const float release = autoDuckRelease (tempo);
    bool changed = false;
    for (auto& lane : p.lanes)
    {
        // A lane with a ducking value already set is left alone, so a second call does not touch
        // the lanes done before.
        const bool fresh = lane.duckSrc < 0 && lane.duckAmt == 0.0f && lane.duckAtk == 0.0f && lane.duckRel == 0.0f
                           && lane.duckOn;
        if (lane.role != Role::closedHat || lane.locked || lane.lockSound || ! fresh)
            continue;
        lane.duckSrc = source;
        lane.duckAmt = 0.35f;
        lane.duckAtk = 0.002f;
        lane.duckRel = release;
        lane.duckOn = true;
        changed = true;
    }
    return changed;
}
} // namespace dusker
