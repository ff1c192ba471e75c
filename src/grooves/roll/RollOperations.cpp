/*
 * Turns a roll request and a seed into generated lanes. Whole-loop rolls and reshapes differ in
 * how they obtain lane seeds, then share one pass that builds a common state and generates the
 * rollable lanes in role order, so later lanes can read the hits of earlier ones. A partial reroll
 * runs a full roll on a copy and takes single steps from it, while a single-lane roll works
 * directly on the pattern. The pattern's own roll fields record the settings used.
 */
#include "grooves/roll/RollOperations.h"
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/LaneDriver.h"
#include "grooves/roll/LaneSeeds.h"
#include "grooves/roll/PercussionLanes.h"
#include "grooves/roll/TrapPlanner.h"
#include "core/LaneFactory.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace dusker
{
namespace
{
// Lower numbers generate first. The kick leads because the snare generator looks up kick hits and
// avoids them, so a kick rolled later would leave the snare working from old steps.
int rolePriority (Role role) noexcept
{
    switch (role)
    {
        case Role::kick: return 0;
        case Role::snare: return 10;
        case Role::tom: return 15;
        case Role::openHat: return 20;
        case Role::crash: return 22;
        case Role::ride: return 25;
        case Role::closedHat: return 30;
        case Role::shaker: return 40;
        case Role::perc: return 45;
        case Role::rim: return 50;
        case Role::clap: return 60;
        case Role::cowbell: return 70;
        case Role::fx: return 80;
        case Role::ambiance: return 90;
        default: return 1000;
    }
}

// A percussion roll gets a default state; a groove roll plans all lanes together from a seed
// combined from the lane seeds.
GeneratorState makeState (const PatternModel& pattern, const RollRequest& request,
                          const std::vector<std::uint64_t>& laneSeeds)
{
    if (request.isPercussion())
        return {};
    return generateLanes (pattern, request, styleSpec (request.style), grooveSeed (pattern, laneSeeds), laneSeeds);
}

// Expects one seed per lane, indexed like the lanes. The returned indices are in generation order,
// not lane order.
std::vector<std::int32_t> generateAll (PatternModel& pattern, const RollRequest& request,
                                       const std::vector<std::uint64_t>& laneSeeds)
{
    const auto state = makeState (pattern, request, laneSeeds);
    std::vector<std::int32_t> done;
    for (int i : rollOrder (pattern))
    {
        auto& lane = pattern.lanes[(size_t) i];
        if (! laneIsRollable (lane))
            continue;
        lane.genSeed = laneSeeds[(size_t) i];
        generateLane (pattern, i, lane.genSeed, request, state);
        done.push_back (i);
    }
    // A pattern without a rollable lane keeps its earlier roll settings.
    if (! done.empty())
        pattern.noteRoll (request);
    return done;
}

// Compares with a relative tolerance, so rounding noise does not count as a change: 0.5 and
// 0.50000003 are equal. Infinities match only themselves and NaN matches nothing.
bool sameFloat (float a, float b) noexcept
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;
    const float d = std::fabs (a - b);
    return d <= std::numeric_limits<float>::min() || d <= std::numeric_limits<float>::epsilon() * std::max (std::fabs (a), std::fabs (b));
}

bool sameHit (const Hit& a, const Hit& b) noexcept
{
    return sameFloat (a.t, b.t) && sameFloat (a.gate, b.gate) && sameFloat (a.v, b.v) && sameFloat (a.p, b.p)
           && a.cond == b.cond && a.followsFeel == b.followsFeel && a.ly == b.ly && a.pinned == b.pinned
           && sameFloat (a.pinnedOffset, b.pinnedOffset) && a.feelIndex == b.feelIndex;
}

// The draw index of step s: steps that share it are taken or kept together; -1 takes the
// step without a draw.
int rerollDrawIndex (const RollRequest& request, const Lane& lane, int s)
{
    // Closed hats draw per half bar, so steps 2, 10 and 18 all use index 2 and are replaced or
    // kept together. A sustained percussion lane shares index 0 over the whole loop, and a lane
    // outside the percussion style is taken whole.
    if (request.isPercussion())
    {
        if (! isPercussionLane (lane, request.percussionStyle))
            return -1;
        if (isSustainedPercussionLane (lane, request.percussionStyle))
            return 0;
        return lane.role == Role::closedHat ? s % 8 : s;
    }
    if (usesTrapGenerator (request.style))
        return trap::rerollStepKey (lane.role, s);
    return lane.role == Role::closedHat ? s % 8 : s;
}
} // namespace

// Hits are compared position by position, so the same hits in another order count as different.
bool sameHits (const StepHits& a, const StepHits& b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (! sameHit (a[i], b[i]))
            return false;
    return true;
}

std::vector<int> rollOrder (const PatternModel& pattern)
{
    std::vector<int> order ((size_t) pattern.lanes.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = (int) i;
    // The stable sort keeps lanes of one role in index order, which makes the generation order
    // repeatable.
    std::stable_sort (order.begin(), order.end(), [&pattern] (int a, int b)
                      { return rolePriority (pattern.lanes[(size_t) a].role) < rolePriority (pattern.lanes[(size_t) b].role); });
    return order;
}

std::vector<std::int32_t> rollPattern (PatternModel& pattern, const RollRequest& request, std::uint64_t seed)
{
    const auto seeds = fullRollSeeds (pattern, request.hash(), seed);
    // Traits must be in place before generation, since generators choose their part by them; the
    // snare, for one, reads its sound kind and decay.
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
        if (laneIsRollable (pattern.lanes[i]))
            pattern.lanes[i].traits = request.traitsFor ((int) i);
    return generateAll (pattern, request, seeds);
}

// Unlike a full roll, this leaves the lanes' traits as they are.
std::vector<std::int32_t> reshapePattern (PatternModel& pattern, const RollRequest& request, std::uint64_t seed)
{
    const auto seeds = reshapeSeeds (pattern, request, request.hash(), seed);
    return generateAll (pattern, request, seeds);
}

std::vector<std::int32_t> rerollPattern (PatternModel& pattern, const RollRequest& request, float amount,
                                         std::uint64_t seed)
{
    const float a = std::clamp (amount, 0.0f, 1.0f);
    if (! (a > 0.0f))
        return {};
    // The full roll happens on a copy, so the live pattern keeps each step that is not taken.
    PatternModel rolled = pattern;
    const auto candidates = rollPattern (rolled, request, seed);
    const int steps = std::clamp (pattern.bars, 1, 4) * stepsPerBar;

    std::vector<std::int32_t> changedLanes;
    for (int index : candidates)
    {
        auto& live = pattern.lanes[(size_t) index];
        const auto& fresh = rolled.lanes[(size_t) index];
        const auto key = rerollLaneKey (seed, index, live.role);
        bool changed = false;
        for (int s = 0; s < steps; ++s)
        {
            // A step is taken when its draw lies below the amount: at 0.3 a draw of 0.25 takes it
            // and 0.4 keeps it. The draw depends on seed, lane and role, so repeating the call
            // picks the same steps.
            const int k = rerollDrawIndex (request, fresh, s);
            if (k >= 0 && ! (a > unitDraw (key, k, 90, 0)))
                continue;
            // The comparison has to come before the copy below, which would make both sides equal.
            // Once a difference is found, the remaining steps are only copied.
            if (! changed)
                changed = ! sameHits (live.steps[(size_t) s], fresh.steps[(size_t) s]);
            live.steps[(size_t) s] = fresh.steps[(size_t) s];
        }
        if (changed)
            changedLanes.push_back (index);
    }
    // A groove reroll over an already rolled pattern keeps the recorded settings, because steps of
    // the earlier roll may remain.
    if (! changedLanes.empty() && (! pattern.rollOn || request.isPercussion()))
        pattern.noteRoll (request);
    return changedLanes;
}

PatternModel patternFromGroovePreset (const std::array<RolePattern, roleCount>& patterns)
{
    PatternModel p;
    p.bars = 1;
    p.lanes.clear();
    for (int r = 0; r < roleCount; ++r)
    {
        const auto& role = patterns[(size_t) r];
        // A role without hits gets no lane, so lane indices do not match role numbers.
        if (std::all_of (role.begin(), role.end(), [] (const StepHits& h) { return h.empty(); }))
            continue;
        auto lane = makeLane ((Role) r);
        std::copy (role.begin(), role.end(), lane.steps.begin());
        p.lanes.push_back (std::move (lane));
    }
    return p;
}

// Returns false without touching the pattern when the index is out of range or the lane is not
// rollable.
bool PatternModel::rollLane (std::int32_t laneIndex, const RollRequest& request, std::uint64_t seed)
{
    if (laneIndex < 0 || (size_t) laneIndex >= lanes.size() || ! laneIsRollable (lanes[(size_t) laneIndex]))
        return false;
    auto& lane = lanes[(size_t) laneIndex];
    lane.genSeed = deriveLaneSeed (request.hash(), seed, laneIndex, lane.role);
    lane.traits = request.traitsFor (laneIndex);
    if (! rollOn)
        noteRoll (request);

    // The new lane seed is stored above before the seeds are read here, so the shared state
    // already reflects it.
    auto state = makeState (*this, request, storedSeeds (*this));
    // The plan may have left this role out. Switching it on makes a lane that was rolled by itself
    // count as active.
    if (isValidRole (lane.role))
        state.roleOn[(size_t) lane.role] = 1;
    state.plan = trap::withSlotOn (state.plan, lane.role);
    generateLane (*this, laneIndex, lane.genSeed, request, state);
    return true;
}

void PatternModel::noteRoll (const RollRequest& request)
{
    rollOn = true;
    rollMode = request.mode;
    rollPercussion = request.isPercussion() ? request.percussionStyle : 0;
    // Family and variant are brought into range before the casts to a byte, and the variant limit
    // depends on the family's number of styles.
    const int family = std::clamp ((int) request.style.family, 0, 7);
    rollFamily = (std::uint8_t) family;
    rollVariant = (std::uint8_t) std::clamp ((int) request.style.variant, 0, styleCount (request.style.family) - 1);
    rollFills = std::clamp (request.fills, 0.0f, 1.0f);
    rollHit = std::clamp (request.hit, -1.0f, 1.0f);
}
} // namespace dusker
