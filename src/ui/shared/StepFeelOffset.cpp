/*
 * Computes how far the feel shifts a hit, in steps. feelInputsFor gathers the lane's fields and
 * the global amounts but leaves the pinned fields at their defaults, so a caller with a pinned hit
 * sets them before calling stepFeelOffset.
 */
#include "ui/shared/StepFeelOffset.h"
#include "processor/engine/HitScheduling.h"
#include "processor/engine/SeededJitter.h"
#include <juce_core/juce_core.h>

namespace dusker
{
int feelVoiceGroup (Role role) noexcept
{
    return juce::jlimit (0, 7, hitscheduling::feelRow ((int) role));
}

FeelInputs feelInputsFor (const Lane& lane, int laneIndex, int step, int slot, bool followsFeel, float swing,
                          float humanize, std::uint64_t seed, const Feel* feel) noexcept
{
    FeelInputs in;
    in.step = step;
    in.slot = slot;
    in.lane = laneIndex;
    in.swing = swing;
    in.swingOffset = lane.swingOff;
    in.nudge = lane.nudge;
    in.humanize = humanize;
    in.humanizeTime = lane.humTime;
    in.humanizeSeed = seed;
    in.followsFeel = followsFeel;
    in.feel = feel;
    in.voiceGroup = feelVoiceGroup (lane.role);
    in.humanizeOverride = lane.humanizeOverride;
    return in;
}

float stepFeelOffset (const FeelInputs& in) noexcept
{
    if (in.pinned)
        return in.pinnedOffset;
    // The second modulo keeps negative steps in range: -1 becomes 15.
    const int s = ((in.step % 16) + 16) % 16;
    const bool withTemplate = in.followsFeel && in.feel != nullptr && in.feel->on;

    float t = 0.0f;
    if (withTemplate)
    {
        const float ref = in.feel->ref;
        // Swing counts relative to the template's reference, so a total equal to ref adds nothing.
        const float a = juce::jlimit (-ref, 1.0f, in.swing + in.swingOffset - ref);
        // With a at 0.3, an eighth grid moves step 2 of each four by 0.2 and odd steps by 0.1;
        // other grids move only odd steps, by 0.1.
        if (in.feel->grid == 8)
            t = s % 4 == 2 ? a * 2.0f / 3.0f : (s % 2 == 1 ? a * 2.0f / 3.0f * 0.5f : 0.0f);
        else
            t = s % 2 == 1 ? a / 3.0f : 0.0f;
        if (in.voiceGroup >= 0 && in.voiceGroup < 8)
        {
            const int slots = juce::jlimit (1, 32, (int) in.feel->slots);
            t += (float) in.feel->dt[(size_t) in.voiceGroup][(size_t) (s % slots)] / 8192.0f * in.feel->timing;
        }
    }
    else if (s % 2 == 1)
    {
        // A lane that ignores the feel still keeps its own swing offset.
        const float swing = in.followsFeel ? in.swing : 0.0f;
        t = juce::jlimit (0.0f, 1.0f, swing + in.swingOffset) / 3.0f;
    }
    t += in.nudge;

    // An override of zero or more replaces the product entirely, so 0 switches humanize off for
    // the lane.
    const float amount = in.humanizeOverride >= 0.0f ? in.humanizeOverride
                       : in.followsFeel               ? in.humanize * in.humanizeTime
                                                      : 0.0f;
    if (amount > 0.0f)
        t += seededJitter (in.humanizeSeed, in.lane, s, in.slot, 0) * amount * 0.045f;
    return t;
}
} // namespace dusker
