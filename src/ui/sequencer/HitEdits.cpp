/*
 * Applies one edit to one hit of a lane, or erases a set of hits across lanes. applyHitEdit checks
 * the address, makes the simple changes in place and hands moves and slices to two local
 * functions. Each returns where the hit ended up and whether anything changed. Moved hits and
 * cut-off tails are appended to their step, so callers must continue with the returned location,
 * not the old index.
 */
#include "ui/sequencer/HitEdits.h"
#include "core/FiniteSamples.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace dusker
{
float smallestGap (const Hit& h) noexcept
{
    return h.pinned ? hitlimit::minPinnedGate : hitlimit::minGate;
}

void numberFeelSlots (StepHits& hits, int leaving)
{
    // Must run before the erase, while indices are still the old ones. If hit 0 of three leaves,
    // the others store 1 and 2 and then sit at 0 and 1.
    for (int i = leaving + 1; i < (int) hits.size(); ++i)
        if (hits[(size_t) i].feelIndex < 0)
            hits[(size_t) i].feelIndex = i;
}

namespace
{
// value is a position in steps from the lane's start: 5.25 becomes step 5 with t = 0.25. A value
// that is not finite counts as 0.
HitLocation moveHit (Lane& lane, int s, int index, HitEdit edit, float value, int stepCount)
{
    auto& from = lane.steps[(size_t) s];
    const float top = (float) stepCount - hitlimit::minGate;
    const float pos = juce::jlimit (0.0f, top, finiteOr (value, 0.0f));
    const int target = juce::jlimit (0, stepCount - 1, (int) std::floor (pos));
    // Staying in the same step adds no hit, so the limit matters only for another step.
    if (target != s && (int) lane.steps[(size_t) target].size() >= hitedit::maxHitsPerStep)
        return { s, index, false };

    Hit h = from[(size_t) index];
    h.t = juce::jlimit (0.0f, hitedit::maxOffset, pos - (float) target);
    // A pinned hit sounds at its position plus this offset, so zero puts it exactly where it was
    // dropped.
    if (h.pinned)
        h.pinnedOffset = 0.0f;
    if (h.gate >= 0.0f)
        h.gate = std::min (h.gate, (float) stepCount - pos);
    if (edit == HitEdit::moveOffFeel)
        h.followsFeel = false;
    else if (edit == HitEdit::moveWithFeel && ! h.pinned)
        h.followsFeel = true;

    if (target == s)
    {
        from[(size_t) index] = h;
        return { s, index, true };
    }
    numberFeelSlots (from, index);
    from.erase (from.begin() + index);
    h.feelIndex = -1;
    auto& to = lane.steps[(size_t) target];
    to.push_back (h);
    return { target, (int) to.size() - 1, true };
}

// Cuts a hit where it sounds, offset included. A hit at step 4, t = 0, with offset 0.1 and a
// negative gate (length 1), cut at 4.6, leaves a head of 0.5 and a tail at 4.6 of 0.5, ending at
// 5.1 as before. Both parts are pinned so the seam stays put.
HitLocation sliceHit (Lane& lane, int s, int index, float value, int stepCount, float feelOffset, float velocityScale)
{
    const HitLocation refused { s, index, false };
    if (! std::isfinite (value) || value < 0.0f || value >= (float) stepCount)
        return refused;
    const int target = (int) std::floor (value);
    if ((int) lane.steps[(size_t) target].size() >= hitedit::maxHitsPerStep)
        return refused;

    auto& h = lane.steps[(size_t) s][(size_t) index];
    const float o = h.pinned ? h.pinnedOffset : feelOffset;
    const float cut = value - ((float) s + h.t + o);
    const float len = h.gate < 0.0f ? 1.0f : h.gate;
    // Both parts must keep at least the pinned minimum, or the hit stays whole.
    if (cut < hitlimit::minPinnedGate || len - cut < hitlimit::minPinnedGate)
        return refused;

    // The factor is multiplied into the stored velocity that both parts share.
    const float v = juce::jlimit (0.05f, 1.0f, h.v * finiteOr (velocityScale, 1.0f));
    h.gate = cut;
    h.v = v;
    h.followsFeel = false;
    h.pinned = true;
    h.pinnedOffset = o;

    Hit tail;
    tail.t = value - (float) target;
    tail.gate = len - cut;
    tail.v = v;
    tail.p = h.p;
    tail.cond = h.cond;
    tail.ly = h.ly;
    tail.followsFeel = false;
    tail.pinned = true;
    tail.pinnedOffset = 0.0f;
    tail.feelIndex = -1;
    auto& to = lane.steps[(size_t) target];
    to.push_back (tail);
    return { target, (int) to.size() - 1, true };
}
} // namespace

// A bad address returns the default location, with changed false. A successful erase returns hit
// -1 with changed true.
HitLocation applyHitEdit (Lane& lane, int step, int hit, HitEdit edit, float value, int stepCount,
                          float feelOffset, float velocityScale)
{
    stepCount = std::min (stepCount, laneStepCount);
    if (step < 0 || step >= stepCount || hit < 0 || hit >= (int) lane.steps[(size_t) step].size())
        return {};
    auto& hits = lane.steps[(size_t) step];
    auto& h = hits[(size_t) hit];
    const float m = smallestGap (h);

    switch (edit)
    {
        case HitEdit::velocity:
            h.v = std::isfinite (value) ? juce::jlimit (0.01f, 1.0f, value) : 0.01f;
            return { step, hit, true };
        case HitEdit::length:
        {
            const float len = juce::jlimit (m, hitlimit::maxGate, finiteOr (value, m));
            // Stops at the end of the pattern: at step 14 of 16 with t = 0.5, the gate is at most
            // 1.5.
            h.gate = std::min (len, (float) (stepCount - step) - h.t);
            return { step, hit, true };
        }
        case HitEdit::offset:
        {
            const float v = finiteOr (value, h.t);
            if (h.gate >= 0.0f)
            {
                // Moves the start and holds the end: t = 0.2 with gate 0.5 ends at 0.7, so t = 0.4
                // leaves a gate of 0.3. A hit with a negative gate only shifts t.
                const float end = h.t + h.gate;
                const float t = juce::jlimit (0.0f, std::max (0.0f, std::min (end - m, hitedit::maxOffset)), v);
                h.gate = end - t;
                h.t = t;
            }
            else
                h.t = juce::jlimit (0.0f, hitedit::maxOffset, v);
            return { step, hit, true };
        }
        case HitEdit::erase:
            numberFeelSlots (hits, hit);
            hits.erase (hits.begin() + hit);
            return { step, -1, true };
        case HitEdit::move:
        case HitEdit::moveOffFeel:
        case HitEdit::moveWithFeel:
            return moveHit (lane, step, hit, edit, value, stepCount);
        case HitEdit::slice:
            return sliceHit (lane, step, hit, value, stepCount, feelOffset, velocityScale);
    }
    return {};
}

bool eraseNoteRefs (std::vector<Lane>& lanes, const NoteRefs& refs, int stepCount)
{
    const int limit = std::min (stepCount, 64);
    std::map<std::pair<int, int>, std::vector<int>> groups;
    for (const auto& r : refs)
    {
        if (r.lane < 0 || r.lane >= (int) lanes.size() || r.step < 0 || r.step >= limit)
            continue;
        const auto& hits = lanes[(size_t) r.lane].steps[(size_t) r.step];
        if (r.hit < 0 || r.hit >= (int) hits.size())
            continue;
        groups[{ r.lane, r.step }].push_back (r.hit);
    }
    // Rebuilds each step in one pass, so refs keep meaning the original indices and a repeated ref
    // does no harm.
    for (auto& [where, erased] : groups)
    {
        auto& hits = lanes[(size_t) where.first].steps[(size_t) where.second];
        StepHits kept;
        bool erasedBefore = false;
        for (int i = 0; i < (int) hits.size(); ++i)
        {
            if (std::find (erased.begin(), erased.end(), i) != erased.end())
            {
                erasedBefore = true;
                continue;
            }
            auto h = hits[(size_t) i];
            // i is the index before any erase: with 0 and 2 of four hits erased, the others store
            // 1 and 3.
            if (erasedBefore && h.feelIndex < 0)
                h.feelIndex = i;
            kept.push_back (h);
        }
        hits = std::move (kept);
    }
    return ! groups.empty();
}
} // namespace dusker
