// Bar clipboard, bar operations and the loop length. Lane locks are not consulted: a locked
// lane's bar is copied, pasted over, shifted and cleared like any other.
#include "processor/PatternBars.h"
#include "ui/sequencer/SequencerEdits.h"

namespace dusker
{
namespace
{
juce::String barNumber (int bar)
{
    return juce::String (bar + 1);
}
} // namespace

// Clamping here means a bar index that passes the checks against loopBars() is below maxBars too,
// even if the pattern stores a larger count.
int SequencerEdits::loopBars() const
{
    return juce::jlimit (1, maxBars, (int) t.pattern().bars);
}

// Gives null for an index outside the lanes, so callers can skip a selection that no longer
// matches the pattern.
Lane* SequencerEdits::laneAt (int lane)
{
    auto& lanes = t.pattern().lanes;
    return lane >= 0 && lane < (int) lanes.size() ? &lanes[(size_t) lane] : nullptr;
}

// Commits at once, so the pattern has to be fully changed before this is called.
EditOutcome SequencerEdits::commitLanes (const juce::String& label, std::vector<int> lanes)
{
    t.commit (label);
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = std::move (lanes);
    return out;
}

// Bar b covers steps b * stepsPerBar up to, but not including, (b + 1) * stepsPerBar. An
// out-of-range bar leaves the previous clip in place.
void SequencerEdits::copyBar (int bar)
{
    if (bar < 0 || bar >= loopBars())
        return;
    clip = {};
    clip.kind = ClipboardKind::bar;
    clip.label = "BAR " + barNumber (bar);
    for (const auto& lane : t.pattern().lanes)
        clip.lanes.emplace_back (lane.steps.begin() + bar * stepsPerBar, lane.steps.begin() + (bar + 1) * stepsPerBar);
}

EditOutcome SequencerEdits::pasteBar (int bar)
{
    if (clip.kind != ClipboardKind::bar || bar < 0 || bar >= loopBars())
        return {};
    auto& lanes = t.pattern().lanes;
    // Lanes are matched by position, not by role. With 5 lanes in the clip and 3 in the pattern,
    // the first 3 are pasted and the rest dropped.
    const int n = std::min ((int) lanes.size(), (int) clip.lanes.size());
    std::vector<int> touched;
    for (int i = 0; i < n; ++i)
    {
        const auto& source = clip.lanes[(size_t) i];
        for (int k = 0; k < stepsPerBar && k < (int) source.size(); ++k)
            lanes[(size_t) i].steps[(size_t) (bar * stepsPerBar + k)] = source[(size_t) k];
        touched.push_back (i);
    }
    auto out = commitLanes ("PASTE " + clip.label + " INTO BAR " + barNumber (bar), touched);
    out.flashLanes = touched;
    return out;
}

EditOutcome SequencerEdits::duplicateBar (int bar)
{
    const int bars = loopBars();
    if (bar < 0 || bar >= bars || bars >= maxBars)
        return {};
    auto& pattern = t.pattern();
    // The copy goes to the end of the loop, not beside its source: duplicating bar 0 of a 2-bar
    // loop overwrites the steps of bar index 2, and the loop becomes 3 bars long.
    for (auto& lane : pattern.lanes)
        for (int k = 0; k < stepsPerBar; ++k)
            lane.steps[(size_t) (bars * stepsPerBar + k)] = lane.steps[(size_t) (bar * stepsPerBar + k)];
    pattern.bars = bars + 1;
    // A higher count kept from a longer loop must not be lowered here.
    pattern.retainedBars = std::max (pattern.retainedBars, pattern.bars);
    t.commit ("DUPLICATE BAR " + barNumber (bar));
    EditOutcome out;
    out.committed = true;
    out.closeNoteEditor = true;
    out.rebuildRows = true;
    out.showBar = bars;
    out.animateBar = true;
    return out;
}

EditOutcome SequencerEdits::shiftBar (int bar, int steps)
{
    if (steps == 0 || bar < 0 || bar >= loopBars())
        return {};
    for (auto& lane : t.pattern().lanes)
    {
        // The whole bar is moved aside first, because writing in place would overwrite steps still
        // to be read.
        std::array<StepHits, stepsPerBar> old;
        for (int k = 0; k < stepsPerBar; ++k)
            old[(size_t) k] = std::move (lane.steps[(size_t) (bar * stepsPerBar + k)]);
        // Steps wrap inside the bar: shifted by 1, step 0 takes old step 15. The added 16 is
        // needed because -1 % 16 is -1 in C++.
        for (int k = 0; k < stepsPerBar; ++k)
            lane.steps[(size_t) (bar * stepsPerBar + k)] = std::move (old[(size_t) (((k - steps) % 16 + 16) % 16)]);
    }
    auto out = commitLanes ("SHIFT BAR " + barNumber (bar), {});
    out.allRows = true;
    return out;
}

EditOutcome SequencerEdits::clearBar (int bar)
{
    if (bar < 0 || bar >= loopBars())
        return {};
    for (auto& lane : t.pattern().lanes)
        for (int k = 0; k < stepsPerBar; ++k)
            lane.steps[(size_t) (bar * stepsPerBar + k)].clear();
    auto out = commitLanes ("CLEAR BAR " + barNumber (bar), {});
    out.allRows = true;
    return out;
}

EditOutcome SequencerEdits::setLoopBars (int bars, int firstShownBar)
{
    const int current = loopBars();
    const int target = juce::jlimit (1, maxBars, bars);
    if (target == current)
        return {};
    setBars (t.pattern(), target);
    t.commit ((target > current ? "GROW TO " : "SHRINK TO ") + juce::String (target) + " BARS");
    EditOutcome out;
    out.committed = true;
    out.closeNoteEditor = true;
    out.rebuildRows = true;
    // A grown loop shows its new last bar. A shrunk one keeps the bar in view if it still exists:
    // going down to 2 bars with bar index 3 shown gives index 1.
    out.showBar = target > current ? target - 1 : juce::jlimit (0, target - 1, firstShownBar);
    out.animateBar = target > current;
    return out;
}
} // namespace dusker
