// Group edits of selected hits: a live drag recomputed from the hits as they were when the
// gesture began, so a long drag cannot drift and dragging back restores the loop.
#include "processor/ParameterLayout.h"
#include "ui/sequencer/HitEdits.h"
#include "ui/sequencer/PatternUtilities.h"
#include "ui/sequencer/SequencerEdits.h"
#include "ui/shared/StepFeelOffset.h"
#include <algorithm>
#include <cmath>
#include <map>

namespace dusker
{
// A count of 1 takes the singular and every other count, zero included, the plural: ("MOVE", 3)
// gives "MOVE 3 HITS".
juce::String hitCountLabel (const juce::String& word, int count)
{
    return word + " " + juce::String (count) + (count == 1 ? " HIT" : " HITS");
}

namespace
{
// A selected hit copied out with its source address, so erasing the sources later cannot disturb
// it. q is the position it will move to, in steps from the loop start.
struct Gathered
{
    int lane, step, hit;
    Hit h;
    float q = 0.0f;
};

// Finds the stored position from which a hit that ignores the feel sounds d steps after where g
// sounds now. For each step it takes that step's offset o and the in-step rest w that comes
// closest to the wanted time u. Example: u = 3.1 and step 3 has o = 0.06, so w = 0.04 hits it
// exactly and the result is 3.04.
float feelTruePosition (const Gathered& g, float d, int steps, float top, const LaneOffsets& offsets)
{
    // A stored feel index outranks the current position in the step, so the offset looked up is
    // the one the hit has now.
    const int slot = g.h.feelIndex >= 0 ? g.h.feelIndex : g.hit;
    const float p = (float) g.step + g.h.t;
    const float u = juce::jlimit (0.0f, top, p + d + offsets (g.lane, g.step, slot, g.h.followsFeel));
    float best = 0.0f, bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < steps; ++i)
    {
        // Asked as a hit that does not follow the feel, because the caller clears followsFeel on
        // each hit placed this way.
        const float o = offsets (g.lane, i, 0, false);
        const float w = juce::jlimit (0.0f, hitedit::maxOffset, u - (o + (float) i));
        const float distance = std::abs (o + (float) i + w - u);
        // The small margin lets the earlier step win when two are equally close, so rounding noise
        // cannot flip the choice.
        if (distance < bestDistance - 1.0e-5f)
        {
            bestDistance = distance;
            best = (float) i + w;
        }
    }
    return juce::jlimit (0.0f, top, best);
}
} // namespace

// Moves or copies the noted hits by one shared offset. All changes go to copies of the lanes,
// which are written back only after each hit has found room, so a refused move leaves `lanes` as
// it was.
MovedHits placeMovedHits (std::vector<Lane>& lanes, const NoteRefs& notes, float offset, int stepCount, bool copy,
                          bool feelTrue, float grid, const LaneOffsets& offsets)
{
    const int steps = juce::jlimit (1, 64, stepCount);
    // The latest start that still leaves the smallest gate before the loop ends.
    const float top = (float) steps - hitlimit::minGate;
    std::vector<Gathered> gathered;
    for (const auto& n : notes)
    {
        if (n.lane < 0 || n.lane >= (int) lanes.size() || n.step < 0 || n.step >= steps)
            continue;
        const auto& hits = lanes[(size_t) n.lane].steps[(size_t) n.step];
        if (n.hit < 0 || n.hit >= (int) hits.size())
            continue;
        // A ref listed twice would otherwise be placed twice, and its index erased twice.
        const bool repeat = std::any_of (gathered.begin(), gathered.end(), [&] (const Gathered& g)
                                         { return g.lane == n.lane && g.step == n.step && g.hit == n.hit; });
        if (! repeat)
            gathered.push_back ({ n.lane, n.step, n.hit, hits[(size_t) n.hit] });
    }
    if (gathered.empty() || ! std::isfinite (offset))
        return {};

    float lowest = std::numeric_limits<float>::max(), highest = 0.0f;
    for (const auto& g : gathered)
    {
        lowest = std::min (lowest, (float) g.step + g.h.t);
        highest = std::max (highest, (float) g.step + g.h.t);
    }
    // One range for the whole group, so hits keep their spacing at the loop's ends. With hits at 4
    // and 10 in 16 steps, lo is -4 and hi is just under 6. The max keeps the range valid when the
    // group is wider than the room.
    const float lo = -lowest, hi = std::max (top - highest, lo);
    if (grid > 0.0f)
    {
        // Backs off in whole grid units so the group stays on the grid at the edge: with hi at 5.9
        // and a grid of 1, an offset of 8 becomes 5, not 5.9. The count bounds the loop for a tiny
        // grid.
        for (int i = 0; i < 4096 && offset > hi + 1.0e-5f; ++i)
            offset -= grid;
        for (int i = 0; i < 4096 && offset < lo - 1.0e-5f; ++i)
            offset += grid;
    }
    const float d = juce::jlimit (lo, hi, offset);

    for (auto& g : gathered)
    {
        // Pinned hits, and calls without an offsets function, move by the plain offset and keep
        // followsFeel.
        if (feelTrue && ! g.h.pinned && offsets)
        {
            g.q = feelTruePosition (g, d, steps, top, offsets);
            g.h.followsFeel = false;
        }
        else
            g.q = juce::jlimit (0.0f, top, (float) g.step + g.h.t + d);
    }

    std::map<int, LaneSteps> work;
    for (const auto& g : gathered)
        if (work.find (g.lane) == work.end())
            work.emplace (g.lane, lanes[(size_t) g.lane].steps);
    if (! copy)
    {
        std::map<std::pair<int, int>, std::vector<int>> leaving;
        for (const auto& g : gathered)
            leaving[{ g.lane, g.step }].push_back (g.hit);
        for (auto& [where, indices] : leaving)
        {
            auto& hits = work[where.first][(size_t) where.second];
            // Highest index first, so an erase does not shift the indices still to be erased.
            std::sort (indices.begin(), indices.end(), std::greater<int>());
            for (int i : indices)
                hits.erase (hits.begin() + i);
        }
    }

    MovedHits out;
    // Placed only after the sources are gone, so a full step whose own hits are leaving can take
    // the group's hits.
    for (auto g : gathered)
    {
        const int s = juce::jlimit (0, steps - 1, (int) std::floor (g.q));
        g.h.t = juce::jlimit (0.0f, hitedit::maxOffset, g.q - (float) s);
        // A gate is cut at the loop end: starting at 14.5 of 16 steps, a gate of 3 becomes 1.5. A
        // negative gate is kept as it is.
        if (g.h.gate >= 0.0f)
            g.h.gate = std::min (g.h.gate, (float) steps - ((float) s + g.h.t));
        g.h.feelIndex = -1;
        auto& target = work[g.lane][(size_t) s];
        // One full step refuses the whole group, not just the hit that did not fit.
        if ((int) target.size() >= hitedit::maxHitsPerStep)
            return {};
        target.push_back (g.h);
        out.selection.push_back ({ g.lane, s, (int) target.size() - 1 });
    }
    for (auto& [lane, laneSteps] : work)
        lanes[(size_t) lane].steps = std::move (laneSteps);
    out.ok = true;
    return out;
}

// Swing, humanize and seed are fixed when this is called, but the pattern is held by pointer: the
// function reads the lanes as they are at each call and must not outlive the pattern.
LaneOffsets SequencerEdits::laneOffsets() const
{
    const float swing = t.parameter (paramid::swing), humanize = t.parameter (paramid::humanize);
    const auto seed = t.humanizeSeed();
    const auto* pattern = &t.pattern();
    return [pattern, swing, humanize, seed] (int lane, int step, int slot, bool follows)
    {
        if (lane < 0 || lane >= (int) pattern->lanes.size())
            return 0.0f;
        const auto& l = pattern->lanes[(size_t) lane];
        return stepFeelOffset (feelInputsFor (l, lane, step, slot, follows, swing, humanize, seed, &pattern->feel));
    };
}

// Saves each touched lane's steps once, whole, because hits may land in any step of their lane. If
// no ref names an existing lane the group stays inactive, and the later calls of the gesture
// return an empty outcome.
void SequencerEdits::beginGroupEdit (GroupKind kind, const NoteRefs& notes, const NoteRefs& selectionBefore)
{
    group = {};
    group.active = true;
    group.kind = kind;
    group.selectionBefore = selectionBefore;
    const auto& lanes = t.pattern().lanes;
    for (const auto& n : notes)
    {
        if (n.lane < 0 || n.lane >= (int) lanes.size())
            continue;
        group.selection.push_back (n);
        if (std::find (group.lanes.begin(), group.lanes.end(), n.lane) == group.lanes.end())
        {
            group.lanes.push_back (n.lane);
            group.savedSteps.push_back (lanes[(size_t) n.lane].steps);
        }
    }
    if (group.selection.empty())
        group = {};
}

// Copies the saved steps and keeps them, so it can run many times in one gesture.
void SequencerEdits::restoreGroupLanes()
{
    auto& lanes = t.pattern().lanes;
    for (size_t i = 0; i < group.lanes.size(); ++i)
        if (group.lanes[i] >= 0 && group.lanes[i] < (int) lanes.size())
            lanes[(size_t) group.lanes[i]].steps = group.savedSteps[i];
}

// The offset counts from the start of the gesture, not from the previous call.
EditOutcome SequencerEdits::moveGroupNotes (float offset, bool feelTrue, float grid)
{
    if (! group.active || group.kind == GroupKind::velocity)
        return {};
    EditOutcome out;
    // Back at the start: the saved steps return unaltered. A copy then has no duplicates left to
    // select, so the earlier selection comes back.
    if (std::abs (offset) < 1.0e-5f)
    {
        if (! group.changed)
            return {};
        restoreGroupLanes();
        group.changed = false;
        out.selection = group.kind == GroupKind::copy ? group.selectionBefore : group.selection;
        t.commit (hitCountLabel (group.kind == GroupKind::copy ? "COPY" : "MOVE", (int) group.selection.size()));
        out.committed = true;
        out.refreshLanes = group.lanes;
        return out;
    }

    // Begins from the saved steps, since the group's refs index the hits as they were then. A
    // refused placement returns early and leaves the last accepted one in the pattern.
    auto work = t.pattern().lanes;
    for (size_t i = 0; i < group.lanes.size(); ++i)
        if (group.lanes[i] < (int) work.size())
            work[(size_t) group.lanes[i]].steps = group.savedSteps[i];
    const auto moved = placeMovedHits (work, group.selection, offset, loopSteps(), group.kind == GroupKind::copy,
                                       feelTrue, grid, laneOffsets());
    if (! moved.ok)
        return {};
    auto& lanes = t.pattern().lanes;
    for (int lane : group.lanes)
        if (lane < (int) lanes.size())
            lanes[(size_t) lane].steps = work[(size_t) lane].steps;
    group.changed = true;
    t.commit (hitCountLabel (group.kind == GroupKind::copy ? "COPY" : "MOVE", (int) group.selection.size()));
    out.committed = true;
    out.selection = moved.selection;
    out.refreshLanes = group.lanes;
    return out;
}

EditOutcome SequencerEdits::scaleGroupVelocity (float factor, const NoteRefs& currentSelection)
{
    if (! group.active || group.kind != GroupKind::velocity)
        return {};
    // Restoring first keeps factors from multiplying up: 0.5 followed by 0.6 ends at 0.6 of the
    // original, not 0.3.
    restoreGroupLanes();
    const auto scaled = scaleHitVelocities (t.pattern().lanes, group.selection, factor, loopSteps());
    group.changed = group.changed || scaled.changed;
    t.commit ("VELOCITY");
    EditOutcome out;
    out.committed = true;
    out.selection = currentSelection;
    out.refreshLanes = group.lanes;
    return out;
}

// Changes to keep were already committed by the calls during the drag, so that case only clears
// the group and returns an empty outcome. A cancel, or a gesture that ended unchanged, restores
// the lanes and the earlier selection.
EditOutcome SequencerEdits::endGroupEdit (bool commit)
{
    if (! group.active)
        return {};
    EditOutcome out;
    if (! commit || ! group.changed)
    {
        restoreGroupLanes();
        t.commit ({});
        out.committed = true;
        out.selection = group.selectionBefore;
        out.refreshLanes = group.lanes;
        if (t.gestureMark())
            t.dropRepeatedGestureStep();
    }
    group = {};
    return out;
}

EditOutcome SequencerEdits::scaleNotesVelocity (const NoteRefs& notes, float factor)
{
    if (notes.empty())
        return {};
    const auto scaled = scaleHitVelocities (t.pattern().lanes, notes, factor, loopSteps());
    if (! scaled.changed)
        return {};
    std::vector<int> lanes;
    for (const auto& n : scaled.hits)
        if (std::find (lanes.begin(), lanes.end(), n.lane) == lanes.end())
            lanes.push_back (n.lane);
    auto out = commitLanes ("VELOCITY", lanes);
    out.selection = notes;
    return out;
}

EditOutcome SequencerEdits::deleteNotes (const NoteRefs& selected)
{
    if (selected.empty())
        return {};
    EditOutcome out;
    // Set before the erase, so the outcome carries an empty selection even when no ref matched a
    // hit.
    out.selection = NoteRefs {};
    if (! eraseNoteRefs (t.pattern().lanes, selected, loopSteps()))
        return out;
    std::vector<int> lanes;
    for (const auto& n : selected)
        if (std::find (lanes.begin(), lanes.end(), n.lane) == lanes.end())
            lanes.push_back (n.lane);
    t.commit (hitCountLabel ("DELETE", (int) selected.size()));
    out.committed = true;
    out.refreshLanes = lanes;
    return out;
}
} // namespace dusker
