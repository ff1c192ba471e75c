/*
 * Works out, in steps, where every hit of the loop sounds and how long it lasts, leaving the
 * pattern untouched. timedHits walks each lane in step order; for hits that aren't pinned it adds
 * the shift from feelShift, the lane's nudge and a seeded jitter. Lanes marked by sustainingLanes
 * then get a second pass, which needs the finished positions.
 */
#include "ui/generator/TimedHits.h"
#include "core/RoleTables.h"
#include "grooves/PercussionStyles.h"
#include "grooves/roll/PercussionLanes.h"
#include "processor/engine/SeededJitter.h"
#include <algorithm>

namespace dusker
{
namespace
{
float feelShift (const PatternModel& p, const Lane& lane, const Hit& h, int e, float swing)
{
    const float ls = lane.swingOff;
    // Such a hit ignores the global swing; full swing moves an odd step by a third of a step.
    if (! h.followsFeel)
        return (e % 2 == 1) ? std::clamp (ls, 0.0f, 1.0f) / 3.0f : 0.0f;
    const auto& feel = p.feel;
    if (! feel.on)
        return (e % 2 == 1) ? std::clamp (swing + ls, 0.0f, 1.0f) / 3.0f : 0.0f;
    const float base = feel.ref;
    // The template's own swing, ref, is taken off first: swing 0.5 with ref 0.3 leaves 0.2, so an
    // odd step moves 0.067.
    const float s = std::clamp (swing + ls - base, -base, 1.0f);
    float part = 0.0f;
    if (feel.grid == 8)
        part = (e % 4 == 2) ? 2.0f * s / 3.0f : (e % 2 == 1 ? s / 3.0f : 0.0f);
    else
        part = (e % 2 == 1) ? s / 3.0f : 0.0f;
    const int voice = feelRowOfRole (lane.role);
    const int slots = std::clamp ((int) feel.slots, 1, feellimit::positions);
    // A dt of 8192 is one step; 2048 at timing 0.5 adds 0.125. Short templates repeat through the
    // bar.
    return part + (float) feel.dt[(size_t) voice][(size_t) (e % slots)] / 8192.0f * feel.timing;
}

// Lanes whose full-length hits ring until the lane's next hit.
std::vector<bool> sustainingLanes (const PatternModel& p)
{
    std::vector<bool> out (p.lanes.size(), false);
    const auto* spec = p.rollOn && p.rollMode == 1 ? percussionStyleSpec (p.rollPercussion) : nullptr;
    const auto parts = spec != nullptr ? percussionPartsForLanes (*spec, p) : std::vector<std::int32_t>();
    for (size_t i = 0; i < p.lanes.size(); ++i)
    {
        const auto& lane = p.lanes[i];
        if (lane.role == Role::ambiance)
            out[i] = true;
        else if (spec != nullptr && lane.role == Role::perc)
        {
            const int part = i < parts.size() ? parts[i] : -1;
            const auto voice = part >= 0 && part < (int) spec->parts.size() ? spec->parts[(size_t) part].voice
                                                                             : percussionVoiceFor (*spec, lane);
            out[i] = voice == PercussionVoice::texture;
        }
    }
    return out;
}
} // namespace

LaneTimedHits timedHits (const PatternModel& p, float swing, float humanize, std::uint64_t seed)
{
    const int steps = std::clamp ((int) p.bars, 1, maxBars) * stepsPerBar;
    const auto sustain = sustainingLanes (p);
    LaneTimedHits out (p.lanes.size());
    for (size_t li = 0; li < p.lanes.size(); ++li)
    {
        const auto& lane = p.lanes[li];
        auto& hits = out[li];
        for (int s = 0; s < steps; ++s)
        {
            const auto& stepHits = lane.steps[(size_t) s];
            for (int k = 0; k < (int) stepHits.size(); ++k)
            {
                const auto& h = stepHits[(size_t) k];
                const int e = s % stepsPerBar;
                float extra = 0.0f;
                if (h.pinned)
                    extra = h.pinnedOffset;
                else
                {
                    extra = feelShift (p, lane, h, e, swing) + lane.nudge;
                    // A negative override means none; a set one isn't scaled by the global
                    // humanize.
                    const float amount = lane.humanizeOverride >= 0.0f ? lane.humanizeOverride
                                         : h.followsFeel             ? lane.humTime * humanize
                                                                     : 0.0f;
                    if (amount != 0.0f)
                        extra += seededJitter (seed, (std::int32_t) li, e, h.feelIndex >= 0 ? h.feelIndex : k, 0)
                                 * amount * 0.045f;
                }
                // A negative gate marks a full-length hit, one step long unless its lane sustains.
                hits.push_back ({ s, k, (float) s + h.t + extra, h.gate >= 0.0f ? h.gate : 1.0f, h.v, h.p });
            }
        }
        if (! sustain[li])
            continue;
        // A full-length hit rings on until the next one, at least a step.
        for (size_t i = 0; i < hits.size(); ++i)
        {
            const auto& h = lane.steps[(size_t) hits[i].step][(size_t) hits[i].index];
            if (h.gate >= 0.0f)
                continue;
            // The last hit wraps round: at 12 in a 16-step loop starting at 0 it lasts 4.
            const float next = i + 1 < hits.size() ? hits[i + 1].position : hits.front().position + (float) steps;
            hits[i].length = std::max (1.0f, next - hits[i].position);
        }
    }
    return out;
}
} // namespace dusker
