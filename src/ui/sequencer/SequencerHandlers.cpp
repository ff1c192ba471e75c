/*
 * Carries out the edits that come from clicks and drags on the sequencer's lanes and steps.
 * Handlers look the lane up in the live pattern, check step and values, change the hits and then
 * commit, returning an empty result when the request is refused. Single-hit edits first work out
 * the feel offset and velocity scale in force, and the lane flags share one toggle routine. A
 * gesture mark on the target, set and cleared here, spans a run of edits up to the next mouse
 * press.
 */
#include "ui/sequencer/SequencerHandlers.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"
#include "ui/sequencer/HitEdits.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/shared/StepFeelOffset.h"
#include "ui/sequencer/StepGrid.h"
#include <cmath>

namespace dusker
{
// Gives nullptr for a bad index, which callers must test. The pointer leads into the live vector
// and must not be kept once lanes are added or removed.
Lane* SequencerHandlers::laneAt (int lane)
{
    auto& lanes = t.pattern().lanes;
    return lane >= 0 && lane < (int) lanes.size() ? &lanes[(size_t) lane] : nullptr;
}

// Call it after the pattern has been changed, as the commit comes first thing here.
EditOutcome SequencerHandlers::commitLane (const juce::String& label, int lane)
{
    t.commit (label);
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { lane };
    return out;
}

// Appends the hit without sorting by time. A step outside the loop or already full is refused,
// while a non-finite offset becomes 0 and a non-finite velocity becomes 1.
EditOutcome SequencerHandlers::addHit (int lane, int step, float velocity, float offset, bool followsFeel)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! inLoop (step) || (int) l->steps[(size_t) step].size() >= hitedit::maxHitsPerStep)
        return {};
    Hit h;
    h.t = std::isfinite (offset) ? juce::jlimit (0.0f, hitedit::maxOffset, offset) : 0.0f;
    h.gate = -1.0f;
    h.v = std::isfinite (velocity) ? juce::jlimit (0.0f, 1.0f, velocity) : 1.0f;
    h.followsFeel = followsFeel;
    l->steps[(size_t) step].push_back (h);
    return commitLane ({}, lane);
}

float SequencerHandlers::feelOffsetOf (int lane, int step, int hit) const
{
    const auto& lanes = t.pattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size() || step < 0 || step >= laneStepCount)
        return 0.0f;
    const auto& l = lanes[(size_t) lane];
    const auto& hits = l.steps[(size_t) step];
    if (hit < 0 || hit >= (int) hits.size())
        return 0.0f;
    const auto& h = hits[(size_t) hit];
    // A hit with a stored feel index keeps using it wherever it sits in the step's list; others
    // use their present position.
    auto in = feelInputsFor (l, lane, step, h.feelIndex >= 0 ? h.feelIndex : hit, h.followsFeel,
                             t.parameter (paramid::swing), t.parameter (paramid::humanize), t.humanizeSeed(),
                             &t.pattern().feel);
    in.pinned = h.pinned;
    in.pinnedOffset = h.pinnedOffset;
    return stepFeelOffset (in);
}

// Returns the neutral 1 for a bad index, a hit that does not follow the feel, a feel that is off,
// or a voice group past the eight that have velocity tables.
float SequencerHandlers::velocityScaleOf (int lane, int step, int hit) const
{
    const auto& pattern = t.pattern();
    if (lane < 0 || lane >= (int) pattern.lanes.size() || step < 0 || step >= laneStepCount)
        return 1.0f;
    const auto& l = pattern.lanes[(size_t) lane];
    const auto& hits = l.steps[(size_t) step];
    const int group = feelVoiceGroup (l.role);
    if (hit < 0 || hit >= (int) hits.size() || ! hits[(size_t) hit].followsFeel || ! pattern.feel.on || group >= 8)
        return 1.0f;
    // At least one slot, or the modulo below would divide by zero. Step 21 with 8 slots reads slot
    // 5.
    const int slots = juce::jlimit (1, 32, (int) pattern.feel.slots);
    const float vs = (float) pattern.feel.vs[(size_t) group][(size_t) ((step % 16) % slots)];
    // A table value of 128 is neutral, and the feel's velocity amount scales the distance from it:
    // 160 at an amount of 0.5 gives 1.125.
    return (vs / 128.0f - 1.0f) * pattern.feel.velocity + 1.0f;
}

HitLocation SequencerHandlers::editHit (int lane, int step, int hit, HitEdit edit, float value)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! inLoop (step) || hit < 0 || hit >= (int) l->steps[(size_t) step].size())
        return {};
    // Offset and scale are taken from the hit as it was before the edit.
    const auto at = applyHitEdit (*l, step, hit, edit, value, e.loopSteps(), feelOffsetOf (lane, step, hit),
                                  velocityScaleOf (lane, step, hit));
    // An edit that changes nothing leaves no commit behind.
    if (at.changed)
        t.commit (edit == HitEdit::slice ? "SLICE NOTE" : edit == HitEdit::erase ? "ERASE NOTE" : "EDIT NOTE");
    return at;
}

// Accepts any step the lane has, also past the loop's end. An empty step gains a hit, so setting a
// velocity can create a note.
EditOutcome SequencerHandlers::stepVelocity (int lane, int step, float velocity)
{
    auto* l = laneAt (lane);
    if (l == nullptr || step < 0 || step >= laneStepCount || ! std::isfinite (velocity))
        return {};
    auto& hits = l->steps[(size_t) step];
    if (hits.empty())
    {
        Hit h;
        h.v = velocity;
        hits.push_back (h);
    }
    else
    {
        float loudest = 0.0f;
        for (const auto& h : hits)
            loudest = std::max (loudest, h.v);
        // The loudest hit lands on the requested velocity and the rest keep their ratio to it: 0.4
        // and 0.8 set to 0.6 become 0.3 and 0.6. When the hits are too quiet for a ratio, they all
        // take the value itself.
        for (auto& h : hits)
            h.v = juce::jlimit (0.01f, 1.0f, loudest > 0.01f ? h.v * velocity / loudest : velocity);
    }
    return commitLane ({}, lane);
}

EditOutcome SequencerHandlers::noteLength (int lane, int step, float length)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! inLoop (step) || l->steps[(size_t) step].empty() || ! std::isfinite (length))
        return {};
    // A negative length restores the gate of -1. Others may not ring past the loop's end: at step
    // 14 of 16, a hit starting at 0.5 is held to at most 1.5 steps.
    for (auto& h : l->steps[(size_t) step])
        h.gate = length < 0.0f ? -1.0f
                               : std::min (juce::jlimit (hitlimit::minGate, hitlimit::maxGate, length),
                                           (float) (e.loopSteps() - step) - h.t);
    return commitLane ("LENGTH " + l->name.toUpperCase(), lane);
}

// Moves the start of the step's earliest hit, which need not be first in the list.
EditOutcome SequencerHandlers::trimStep (int lane, int step, float start)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! inLoop (step) || l->steps[(size_t) step].empty() || ! std::isfinite (start))
        return {};
    auto& hits = l->steps[(size_t) step];
    auto* target = &hits.front();
    for (auto& h : hits)
        if (h.t < target->t)
            target = &h;
    // Without a length of its own the hit has no end to hold, so only its start moves.
    if (target->gate < 0.0f)
        target->t = juce::jlimit (0.0f, hitedit::maxOffset, start);
    else
    {
        // The end stays fixed and the gate takes up the difference: a hit at 0.2 with gate 0.6
        // ends at 0.8, so a start of 0.5 leaves 0.3. The start must stay a minimum gate ahead of
        // that end.
        const float end = target->t + target->gate;
        const float t0 = start < 0.0f ? 0.0f : std::min (start, std::min (end - hitlimit::minGate, hitedit::maxOffset));
        target->t = std::max (0.0f, t0);
        target->gate = juce::jlimit (hitlimit::minGate, hitlimit::maxGate, end - target->t);
    }
    return commitLane ("TRIM " + l->name.toUpperCase(), lane);
}

EditOutcome SequencerHandlers::setRoll (int lane, int step, int count)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! inLoop (step) || l->steps[(size_t) step].empty())
        return {};
    // The count is limited inside. Empty steps were refused above, since this call would fill them
    // with default hits.
    setStepRepeats (l->steps[(size_t) step], count);
    return commitLane ("ROLL " + l->name.toUpperCase(), lane);
}

EditOutcome SequencerHandlers::clearStep (int lane, int step)
{
    auto* l = laneAt (lane);
    if (l == nullptr || step < 0 || step >= laneStepCount)
        return {};
    l->steps[(size_t) step].clear();
    return commitLane ({}, lane);
}

// Needs an ambiance lane with some layer to play and no hits within the loop, so a second click
// cannot lay a second bed.
EditOutcome SequencerHandlers::layAmbiance (int lane)
{
    auto* l = laneAt (lane);
    if (l == nullptr || l->role != Role::ambiance)
        return {};
    if (! laneHasLayer (*l, 0) && ! l->layerOn[0] && ! l->layerOn[1])
        return {};
    const int steps = std::max (1, std::min (e.loopSteps(), 64));
    for (int s = 0; s < steps; ++s)
        if (! l->steps[(size_t) s].empty())
            return {};
    // One hit on step 0 carries the whole bed. It does not follow the feel, so velocityScaleOf
    // leaves its level alone.
    Hit bed;
    bed.v = 0.8f;
    bed.gate = -1.0f;
    bed.ly = hitlimit::allLayers;
    bed.pinned = true;
    bed.followsFeel = false;
    l->steps[0].push_back (bed);
    return commitLane ("LAY " + laneNameWithNumber (*l), lane);
}

EditOutcome SequencerHandlers::clearAmbiance (int lane)
{
    auto* l = laneAt (lane);
    if (l == nullptr || l->role != Role::ambiance)
        return {};
    bool any = false;
    for (int s = 0; s < std::min (e.loopSteps(), 64); ++s)
        any = any || ! l->steps[(size_t) s].empty();
    if (! any)
        return {};
    // The test above looks only within the loop, but the removal empties the whole lane, hits past
    // the loop's end included.
    for (auto& step : l->steps)
        step.clear();
    auto out = commitLane ("REMOVE " + laneNameWithNumber (*l), lane);
    out.caption = "CLICK THE TRACK TO LAY IT AGAIN";
    return out;
}

EditOutcome SequencerHandlers::ambianceLevel (int lane, float level)
{
    auto* l = laneAt (lane);
    if (l == nullptr || l->role != Role::ambiance || ! std::isfinite (level))
        return {};
    // Tracks real changes, so repeating the same level does not commit again.
    bool changed = false;
    for (auto& step : l->steps)
        for (auto& h : step)
            if (! juce::approximatelyEqual (h.v, level))
            {
                h.v = level;
                changed = true;
            }
    if (! changed)
        return {};
    return commitLane ("LEVEL " + laneNameWithNumber (*l), lane);
}

// Takes the flag as a member pointer so that lock, mute and solo share one path. The clicked lane
// decides the new value for all targets: if it is muted and the others are not, all become
// unmuted.
EditOutcome SequencerHandlers::toggleFlag (int lane, const LaneSelection& selection, bool Lane::*flag,
                                           const char* on, const char* off, bool exclusive)
{
    auto* clicked = laneAt (lane);
    if (clicked == nullptr)
        return {};
    // Must be read before the exclusive pass clears the flags; otherwise a soloed lane would look
    // unsoloed and could never be switched off.
    const bool value = ! (clicked->*flag);
    const auto targets = e.targetLanes (lane, selection);
    const auto label = juce::String (value ? on : off)
                       + (targets.size() == 1 ? clicked->name.toUpperCase()
                                              : juce::String ((int) targets.size()) + " LANES");
    // Clears every lane first, so an exclusive solo leaves only the targets on, and an exclusive
    // unsolo leaves none.
    if (exclusive)
        for (auto& l : t.pattern().lanes)
            l.*flag = false;
    for (int i : targets)
        if (auto* l = laneAt (i))
            l->*flag = value;
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = targets;
    // A lock only records an undo step, while mute and solo go through the full commit.
    if (flag == &Lane::locked)
        t.pushUndo (label);
    else
        t.commit (label);
    return out;
}

EditOutcome SequencerHandlers::toggleLock (int lane, const LaneSelection& selection)
{
    return toggleFlag (lane, selection, &Lane::locked, "LOCK ", "UNLOCK ", false);
}

EditOutcome SequencerHandlers::toggleMute (int lane, const LaneSelection& selection)
{
    return toggleFlag (lane, selection, &Lane::muted, "MUTE ", "UNMUTE ", false);
}

EditOutcome SequencerHandlers::toggleSolo (int lane, bool exclusive, const LaneSelection& selection)
{
    return toggleFlag (lane, selection, &Lane::solo, "SOLO ", "UNSOLO ", exclusive);
}

EditOutcome SequencerHandlers::laneGain (int lane, float dB)
{
    auto* l = laneAt (lane);
    if (l == nullptr || ! std::isfinite (dB))
        return {};
    // The level is stored in decibels, from -24 to 6.
    l->level = juce::jlimit (-24.0f, 6.0f, dB);
    t.pushUndo ({});
    t.commit ({});
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { lane };
    return out;
}

// Sets the mark once per run of edits. If it is already set by someone else, it is left alone and
// not claimed.
void SequencerHandlers::editGesture()
{
    if (ownGesture || t.gestureMark())
        return;
    t.setGestureMark (true);
    ownGesture = true;
}

// Clears only a mark that editGesture set, so a gesture owned elsewhere survives the press.
void SequencerHandlers::mousePressed()
{
    if (! ownGesture)
        return;
    ownGesture = false;
    t.setGestureMark (false);
}

// Keeps the target inside the loop: step 20 of 16 gives 15, a negative step gives 0, and a loop
// length of 0 counts as 1.
float SequencerHandlers::seekStep (int step, int loopSteps) noexcept
{
    return step < 0 ? 0.0f : (float) std::min (step, std::max (loopSteps, 1) - 1);
}

// Doubles for a positive direction and halves otherwise, rounding down: 3 bars become 1, and 1 bar
// stays 1 through the lower limit.
int SequencerHandlers::loopBarsFor (int bars, int direction) noexcept
{
    return juce::jlimit (1, maxBars, direction > 0 ? bars * 2 : bars / 2);
}
} // namespace dusker
