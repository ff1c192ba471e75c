// Single-lane operations of the lane menu: copy, paste, duplicate, clear, shift and naming.
// Locks only keep a lane from being rolled; none of these consult them.
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "processor/LaneNames.h"
#include "ui/sequencer/SequencerEdits.h"

namespace dusker
{
namespace
{
juce::String upperName (const Lane& lane)
{
    return lane.name.toUpperCase();
}

// A duckSrc pointing at its own lane or at no lane means no ducking.
void dropBadDuckSources (std::vector<Lane>& lanes)
{
    for (int i = 0; i < (int) lanes.size(); ++i)
    {
        auto& src = lanes[(size_t) i].duckSrc;
        if (src == i || src < -1 || src >= (int) lanes.size())
            src = -1;
    }
}
} // namespace

// Puts the lane's first loopSteps() steps on the clipboard as one clip entry; the lane kind also
// stores the whole lane with its sound. With no such lane, or another kind, it returns before the
// clipboard is touched, so an earlier clip survives.
void SequencerEdits::copyLane (int lane, ClipboardKind kind)
{
    const auto* source = laneAt (lane);
    if (source == nullptr || (kind != ClipboardKind::pattern && kind != ClipboardKind::lane))
        return;
    clip = {};
    clip.kind = kind;
    clip.label = upperName (*source);
    clip.lanes.emplace_back (source->steps.begin(), source->steps.begin() + loopSteps());
    if (kind == ClipboardKind::lane)
        clip.lane = *source;
}

// Both wordings name the clip's source first and the target last, for example PASTE KICK'S PATTERN
// INTO SNARE. An index outside the pattern gives an empty label.
juce::String SequencerEdits::pasteLaneLabel (int lane) const
{
    const auto& lanes = t.pattern().lanes;
    if (lane < 0 || lane >= (int) lanes.size())
        return {};
    const auto target = upperName (lanes[(size_t) lane]);
    if (clip.kind == ClipboardKind::pattern)
        return "PASTE " + clip.label + "'S PATTERN INTO " + target;
    return "PASTE " + clip.label + " INTO " + target;
}

EditOutcome SequencerEdits::pasteLane (int lane)
{
    auto* target = laneAt (lane);
    if (target == nullptr || (clip.kind != ClipboardKind::pattern && clip.kind != ClipboardKind::lane))
        return {};
    // The label is taken before the paste, because a lane paste replaces the target's name along
    // with its sound.
    const auto label = pasteLaneLabel (lane);
    if (clip.kind == ClipboardKind::lane)
    {
        // Steps, mute, solo and locks belong to the place and stay with the target; everything
        // else comes from the clip. The target's own steps are put back first, so steps past the
        // copied ones survive and only the copied range is overwritten below.
        Lane pasted = clip.lane;
        pasted.steps = target->steps;
        pasted.muted = target->muted;
        pasted.solo = target->solo;
        pasted.locked = target->locked;
        pasted.lockPattern = target->lockPattern;
        pasted.lockSound = target->lockSound;
        *target = std::move (pasted);
        // The pasted duckSrc is an index from the time of copying. A lane that ducked from lane 0,
        // pasted into lane 0, would point at itself, so it falls back to -1, as does an index past
        // today's lane count.
        if (target->duckSrc == lane || target->duckSrc < -1 || target->duckSrc >= (int) t.pattern().lanes.size())
            target->duckSrc = -1;
    }
    if (! clip.lanes.empty())
    {
        const auto& entry = clip.lanes.front();
        // The loop length may have changed since the copy. A 16-step clip in a 32-step loop fills
        // the first 16 steps and leaves the rest; a 32-step clip in a 16-step loop is cut at 16.
        const int n = std::min (loopSteps(), (int) entry.size());
        for (int s = 0; s < n; ++s)
            target->steps[(size_t) s] = entry[(size_t) s];
    }
    auto out = commitLanes (label, { lane });
    out.flashLanes = { lane };
    return out;
}

// Inserts the copy right below its original and keeps everything that is parallel to the lane list
// or points into it in step: the saved pages' entries and the duck sources. Returns an empty
// outcome at the lane limit.
EditOutcome SequencerEdits::duplicateLane (int lane)
{
    auto& pattern = t.pattern();
    const int count = (int) pattern.lanes.size();
    if (lane < 0 || lane >= count || count >= patternlimit::maxLanes)
        return {};
    const auto label = "DUPLICATE " + upperName (pattern.lanes[(size_t) lane]);
    // A real copy, not a reference: the insert below may move the whole vector. Solo is not
    // carried over to the copy.
    Lane copy = pattern.lanes[(size_t) lane];
    copy.solo = false;
    pattern.lanes.insert (pattern.lanes.begin() + lane + 1, std::move (copy));
    // Each saved page holds one entry per lane at the same index. A page shorter than the lane
    // list is first filled up with empty entries, so that the entry at this lane exists and the
    // insert lands at the right place.
    for (int page = 0; page < patternlimit::pageCount; ++page)
    {
        if (! pattern.pageSaved[(size_t) page])
            continue;
        auto& entries = pattern.pages[(size_t) page];
        if ((int) entries.size() < count)
            entries.resize ((size_t) count);
        const auto entry = entries[(size_t) lane];
        entries.insert (entries.begin() + lane + 1, entry);
    }
    // Lanes below the original moved down by one, so sources pointing at them follow. After
    // duplicating lane 2, a source of 3 becomes 4 while a source of 2 still means the original.
    for (auto& l : pattern.lanes)
        if (l.duckSrc >= lane + 1)
            ++l.duckSrc;
    dropBadDuckSources (pattern.lanes);
    t.commit (label);
    EditOutcome out;
    out.committed = true;
    out.rebuildRows = true;
    out.flashLanes = { lane + 1 };
    return out;
}

// Returns the first kind of the first list that the pattern lacks. Once all are present, the kind
// with the fewest lanes wins, and the strict comparison gives ties to the earlier one in the
// second list: with one lane of each kind the answer is snare.
Role nextLaneKind (const PatternModel* pattern)
{
    if (pattern == nullptr || pattern->lanes.empty())
        return Role::kick;
    auto count = [pattern] (Role r)
    {
        return (int) std::count_if (pattern->lanes.begin(), pattern->lanes.end(), [r] (const Lane& l) { return l.role == r; });
    };
    using R = Role;
    for (auto r : { R::kick, R::snare, R::closedHat, R::openHat, R::shaker, R::rim, R::clap, R::cowbell, R::perc, R::tom,
                    R::ride, R::crash, R::fx, R::ambiance })
        if (count (r) == 0)
            return r;
    Role best = R::snare;
    for (auto r : { R::snare, R::kick, R::closedHat, R::shaker, R::clap, R::rim, R::openHat, R::cowbell, R::perc, R::tom,
                    R::ride, R::crash, R::fx, R::ambiance })
        if (count (r) < count (best))
            best = r;
    return best;
}

EditOutcome SequencerEdits::addEmptyLane (Role role)
{
    auto& pattern = t.pattern();
    EditOutcome out;
    if ((int) pattern.lanes.size() >= patternlimit::maxLanes)
    {
        out.caption = "12 lanes maximum. Replace a sound or remove a lane first.";
        return out;
    }
    // The mark stays set through the push, the commit and the storing of the take. A return added
    // in between would leave it on.
    t.setGestureMark (true);
    pattern.lanes.push_back (makeLane (role));
    t.commit (role == Role::ambiance ? juce::String ("ADD AN AMBIANCE LANE") : "ADD A " + roleLabel (role) + " LANE");
    t.storeCurrentTake();
    t.setGestureMark (false);
    out.committed = true;
    out.rebuildRows = true;
    out.caption = "NEW LANE " + laneNameWithNumber (pattern.lanes.back()) + juce::String::fromUTF8 (" \xe2\x80\x94 ")
                  + "PICK ITS SOUND BELOW";
    return out;
}

// Empties all of the lane's steps, also those past the loop's end, where shiftLaneNotes touches
// only the loop.
EditOutcome SequencerEdits::clearLaneNotes (int lane)
{
    auto* target = laneAt (lane);
    if (target == nullptr)
        return {};
    for (auto& step : target->steps)
        step.clear();
    return commitLanes ("CLEAR " + upperName (*target), { lane });
}

EditOutcome SequencerEdits::shiftLaneNotes (int lane, int steps)
{
    auto* target = laneAt (lane);
    if (steps == 0 || target == nullptr)
        return {};
    const int n = loopSteps();
    // The loop is copied out first, because writing in place would overwrite steps that are still
    // to be read.
    std::vector<StepHits> old (target->steps.begin(), target->steps.begin() + n);
    // The remainder of a negative number is negative in C++, hence the second + n and % n. With n
    // = 16 and a shift of 1, step 0 takes (-1 + 16) % 16 = 15, so the last step wraps to the
    // front. Each old step is read exactly once, which makes the move valid.
    for (int i = 0; i < n; ++i)
        target->steps[(size_t) i] = std::move (old[(size_t) (((i - steps) % n + n) % n)]);
    return commitLanes ("SHIFT " + upperName (*target), { lane });
}

// Trims before cutting to the length limit, so leading blanks don't use up characters. Text of
// blanks only leaves the custom name empty, the same state as resetLaneName gives.
EditOutcome SequencerEdits::renameLane (int lane, const juce::String& text)
{
    auto* target = laneAt (lane);
    if (target == nullptr)
        return {};
    target->customName = text.trim().substring (0, lanelimit::maxCustomNameLength);
    auto out = commitLanes ("RENAME LANE", {});
    out.allRows = true;
    return out;
}

EditOutcome SequencerEdits::resetLaneName (int lane)
{
    auto* target = laneAt (lane);
    if (target == nullptr)
        return {};
    target->customName.clear();
    auto out = commitLanes ("RESET LANE NAME", {});
    out.allRows = true;
    return out;
}
} // namespace dusker
