/*
 * Pairs the lanes of a saved groove with the session's lanes by role, then copies steps, feel,
 * pages, chain and roll settings across. All work is done on a copy of the pattern that is moved
 * into the session only after the one step that can fail, so an early return changes nothing. The
 * lane map built while pairing drives both the steps and the pages and is finally handed to the
 * caller.
 */
#include "ui/toolkit/GrooveFit.h"
#include "core/LaneFactory.h"
#include "processor/LaneQueries.h"

namespace dusker
{
namespace
{
// Copies timing and velocity feel only; the lane keeps its role and everything else it had.
void takeFeel (Lane& lane, const Lane& from)
{
    lane.assist = from.assist;
    lane.swingOff = from.swingOff;
    lane.nudge = from.nudge;
    lane.nudgeMs = from.nudgeMs;
    lane.humTime = from.humTime;
    lane.humVel = from.humVel;
}
} // namespace

juce::String fitGrooveToLanes (SessionState& current, const SessionState& groove, std::vector<int>* took)
{
    PatternModel w = current.pattern;
    const auto& g = groove.pattern;
    // map is indexed by session lane and holds a groove lane. used stops two groove lanes of one
    // role from sharing a target: with a single match, the second gets a new lane.
    std::vector<int> map (w.lanes.size(), -1);
    std::vector<bool> used (w.lanes.size(), false);

    for (int i = 0; i < (int) g.lanes.size(); ++i)
    {
        const Role r = g.lanes[(size_t) i].role;
        int match = -1;
        for (int j = 0; j < (int) w.lanes.size(); ++j)
            if (! used[(size_t) j] && w.lanes[(size_t) j].role == r) { match = j; break; }
        if (match < 0)
        {
            if ((int) w.lanes.size() >= patternlimit::maxLanes)
                return "This groove needs more lanes. Load its original session from More.";
            w.lanes.push_back (makeLane (r));
            map.push_back (-1);
            used.push_back (false);
            match = (int) w.lanes.size() - 1;
        }
        used[(size_t) match] = true;
        map[(size_t) match] = i;
    }

    bool anyLocked = false;
    for (size_t k = 0; k < w.lanes.size(); ++k)
    {
        auto& lane = w.lanes[k];
        // Clearing the entry drops the groove lane paired with a locked lane and reports -1 to the
        // caller.
        if (isPatternLocked (lane)) { anyLocked = true; map[k] = -1; continue; }
        if (map[k] >= 0)
        {
            const auto& from = g.lanes[(size_t) map[k]];
            lane.steps = from.steps;
            takeFeel (lane, from);
        }
        else
            lane.steps = {};
    }

    const int currentBars = current.pattern.bars;
    // Locked lanes keep their notes, so the pattern must not get shorter than they are: 4 current
    // bars and a 2 bar groove give 4 with a lock, 2 without.
    int bars = anyLocked ? juce::jmax (currentBars, g.bars) : g.bars;
    bars = juce::jlimit (1, 4, bars);
    int retained = juce::jmax (g.bars, g.retainedBars);
    if (anyLocked)
        retained = juce::jmax (retained, current.pattern.retainedBars, currentBars);
    w.bars = bars;
    w.retainedBars = juce::jlimit (bars, patternlimit::maxRetainedBars, retained);

    for (size_t p = 0; p < (size_t) patternlimit::pageCount; ++p)
    {
        w.pageSaved[p] = g.pageSaved[p];
        auto& page = w.pages[p];
        page.resize (w.lanes.size());
        const auto& from = g.pages[p];
        for (size_t k = 0; k < w.lanes.size(); ++k)
        {
            if (isPatternLocked (w.lanes[k]))
                continue;
            const int src = map[k];
            // A groove page may hold fewer lanes than its pattern; those lanes get empty steps.
            page[k] = src >= 0 && src < (int) from.size() ? from[(size_t) src] : LaneSteps {};
        }
    }

    w.activeVariation = g.activeVariation;
    w.fillEvery = g.fillEvery;
    w.followChain = g.followChain;
    w.chain = g.chain;
    w.rollOn = g.rollOn;
    w.rollFamily = g.rollFamily;
    w.rollVariant = g.rollVariant;
    w.rollFills = g.rollFills;
    w.rollHit = g.rollHit;
    w.rollMode = g.rollMode;
    w.rollPercussion = g.rollPercussion;

    current.pattern = std::move (w);
    if (took != nullptr)
        *took = std::move (map);
    current.grooveName = groove.grooveName;
    current.humanizeSeed = groove.humanizeSeed;
    current.probSeed = groove.probSeed;
    current.recipe.family = groove.recipe.family;
    // The variant is kept only while the roll is on and its family matches the recipe; otherwise
    // it is -1.
    current.recipe.variant = g.rollOn && (int) g.rollFamily == groove.recipe.family ? (int) g.rollVariant : -1;
    current.currentTake = -1;
    return {};
}
} // namespace dusker
