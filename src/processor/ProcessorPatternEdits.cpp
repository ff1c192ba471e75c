// The window's edits of the loop's lanes and hits: a lane rolled alone, the loop reshaped by the
// note knobs or remixed in part, a sound's kind named, a break's hits laid on its new lanes and a
// user kit found in a new folder. Each commits under its undo step's name, and only when it
// changed something, so an edit that gives up names no later step.
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "grooves/roll/RollOperations.h"
#include "grooves/roll/RollRequest.h"

namespace dusker
{
bool DuskerProcessor::rollLaneAlone (int lane, const RollRequest& request, std::uint64_t seed, const juce::String& label)
{
    if (! pattern.rollLane (lane, request, seed))
        return false;
    edit (label).commit();
    return true;
}

void DuskerProcessor::reshapeLoop (const RollRequest& request, std::uint64_t seed, const juce::String& label)
{
    reshapePattern (pattern, request, seed);
    edit (label).commit();
}

std::vector<std::int32_t> DuskerProcessor::remixLoop (const RollRequest& request, float amount, std::uint64_t seed,
                                                     const juce::String& label)
{
    auto changed = rerollPattern (pattern, request, amount, seed);
    if (! changed.empty())
        edit (label).commit();
    return changed;
}

bool DuskerProcessor::nameSoundKind (const juce::String& id, const juce::String& sampleId, SoundKind kind, const juce::String& label)
{
    // The loop as it was is a step of its own; the kind and the lanes it moves are the next.
    pushUndoStep();
    setEditGesture (true);
    undoLabel = label;
    const bool ok = setSoundKind (id, sampleId, kind);
    setEditGesture (false);
    if (! ok)
        undoLabel.clear();
    return ok;
}

void DuskerProcessor::layBreakHits (int firstLane, const std::vector<GroovePreset>& grooves)
{
    // New lanes play what the break played: each bar of the reading, in turn, over every step.
    if (grooves.empty() || firstLane >= (int) pattern.lanes.size())
        return;
    for (int l = firstLane; l < (int) pattern.lanes.size(); ++l)
    {
        auto& lane = pattern.lanes[(size_t) l];
        const auto role = (size_t) juce::jlimit (0, roleCount - 1, (int) lane.role);
        for (int step = 0; step < laneStepCount; ++step)
            lane.steps[(size_t) step] = grooves[(size_t) (step / stepsPerBar) % grooves.size()].patterns[role][(size_t) (step % stepsPerBar)];
    }
    edit ("THE BREAK'S HITS ON THE NEW LANES").commit();
}

bool DuskerProcessor::moveUserKitFolder (const UserKit& kit)
{
    if (! library.putUserKit (kit))
        return false;
    reloadLaneSamples();
    patternChanged();
    return true;
}

void DuskerProcessor::addLanesForRoles (const std::vector<Role>& roles)
{
    for (const auto role : roles)
    {
        auto& lanes = pattern.lanes;
        const bool has = std::any_of (lanes.begin(), lanes.end(), [role] (const Lane& l) { return l.role == role; });
        if (! has && (int) lanes.size() < patternlimit::maxLanes)
            lanes.push_back (makeLane (role));
    }
}
} // namespace dusker
