/*
 * Fills one lane through a chain of attempts that stops at the first one to leave a hit in the
 * generated steps. generateLane runs the chain and laneHasHits is the test between its links.
 * Retries work on copies of the generator state, so the caller's state stays as it was, while the
 * lane itself is rewritten in place by each attempt. Percussion requests leave the chain at once
 * for their own generator, and an ambiance lane is allowed to stay empty.
 */
#include "grooves/roll/LaneDriver.h"
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/PercussionLaneGenerator.h"
#include "grooves/roll/TrapPlanner.h"
#include <algorithm>

namespace dusker
{
int generatedStepCount (const GeneratorState& state) noexcept
{
    // A negative bar count gives no steps, and a long roll is capped at the lane's length: 2 bars
    // give 32 steps, 9 bars would give 144 and are cut to 128.
    return state.bars < 0 ? 0 : std::min (state.bars * stepsPerBar, laneStepCount);
}

bool laneHasHits (const Lane& lane, const GeneratorState& state) noexcept
{
    const int n = generatedStepCount (state);
    for (int s = 0; s < n; ++s)
        if (! lane.steps[(size_t) s].empty())
            return true;
    return false;
}

int roleOrdinalOf (const PatternModel& pattern, int laneIndex) noexcept
{
    int n = 0;
    // Counts the lanes of the same role that stand before this one, so the first lane of a role
    // gets 0. With kick, perc, hat, perc the lane at index 3 gets 1.
    for (int i = 0; i < laneIndex && (size_t) i < pattern.lanes.size(); ++i)
        n += pattern.lanes[(size_t) i].role == pattern.lanes[(size_t) laneIndex].role ? 1 : 0;
    return n;
}

bool RoleGeneratorContext::generateRoleBar (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int ordinal)
{
    switch (lane.role)
    {
        case Role::kick: generateKick (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::snare: generateSnare (lane, laneIndex, laneSeed, bar); return true;
        case Role::closedHat: generateClosedHat (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::openHat: generateOpenHat (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::shaker: generateShaker (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::rim: generateRim (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::clap: generateClap (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::cowbell: generateCowbell (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::ride: generateRide (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::crash: generateCrash (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::tom: generateTom (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::perc: generatePerc (lane, laneIndex, laneSeed, bar, ordinal); return true;
        case Role::fx: generateEffect (lane, laneIndex, laneSeed, bar, ordinal); return true;
        // False tells generateRoleSteps that the role has no generator, and it then stops after
        // the first bar instead of asking again for each one.
        case Role::ambiance:
        default: return false;
    }
}

void generateRoleSteps (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                        const GeneratorState& state, bool usePlan)
{
    auto& lane = pattern.lanes[(size_t) laneIndex];
    // The plan path reads the plan and not the rest of the state, so raised density, ghosts or
    // fills would have no effect there. That is why the retries pass usePlan as false and go
    // through the role generators.
    if (usePlan && state.plan != nullptr && usesTrapSlot (lane.role))
    {
        trap::generateLaneFromPlan (pattern, laneIndex, *state.plan);
        return;
    }
    RoleGeneratorContext ctx { pattern, request, styleSpec (request.style), state };
    const int ordinal = roleOrdinalOf (pattern, laneIndex);
    for (int bar = 0; bar < state.bars; ++bar)
        if (! ctx.generateRoleBar (lane, laneIndex, laneSeed, bar, ordinal))
            break;
}

bool copyFromSibling (Lane& lane, int laneIndex, PatternModel& pattern, const GeneratorState& state)
{
    // These roles and the two snare kinds take no copy, so for them an empty lane goes on to the
    // retries.
    const auto role = lane.role;
    if (role == Role::tom || role == Role::cowbell || role == Role::perc || role == Role::fx
        || lane.traits.kind == SoundKind::snareGhost || lane.traits.kind == SoundKind::snareRoll)
        return false;
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        const auto& other = pattern.lanes[i];
        if ((int) i == laneIndex || other.role != role)
            continue;
        // A donor must have hits and either stand earlier in the list or be frozen. A later lane
        // that is not frozen is passed over even when it has hits.
        if (! ((int) i < laneIndex || other.locked || other.lockPattern) || ! laneHasHits (other, state))
            continue;
        const int n = generatedStepCount (state);
        for (int s = 0; s < n; ++s)
        {
            // The hits are copied before they are softened, so the donor keeps its own velocities.
            // A hit at 0.9 arrives here as 0.72.
            auto hits = other.steps[(size_t) s];
            for (auto& h : hits)
                h.v = clampVelocity (h.v * 0.8f);
            lane.steps[(size_t) s] = std::move (hits);
        }
        return true;
    }
    return false;
}

// Regenerates the lane up to 20 times with the same seed, raising the chosen amounts in steps of a
// twentieth of the style's scale, and stops at the first result with hits. The lane then has the
// smallest raise that worked. On false it is left as the last attempt wrote it.
static bool escalateUntilHits (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                               const GeneratorState& retry, bool raiseDensity, bool raiseGhosts)
{
    const auto& style = styleSpec (request.style);
    for (int i = 1; i <= 20; ++i)
    {
        // Each attempt starts again from retry, so raises do not pile up. The max keeps an attempt
        // from going below the level already set: with a scale of 1 and a density of 0.3, the
        // first six attempts stay at 0.3 and the seventh uses 0.35.
        GeneratorState t = retry;
        const float d = (float) i / 20.0f;
        if (raiseDensity)
            t.density = std::max (retry.density, d * style.densityScale);
        if (raiseGhosts)
            t.ghosts = std::max (retry.ghosts, d * style.ghostScale);
        generateRoleSteps (pattern, laneIndex, laneSeed, request, t, false);
        if (laneHasHits (pattern.lanes[(size_t) laneIndex], t))
            return true;
    }
    return false;
}

void generateLane (PatternModel& pattern, int laneIndex, std::uint64_t laneSeed, const RollRequest& request,
                   const GeneratorState& state)
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size())
        return;
    if (request.isPercussion())
    {
        generatePercussionLane (pattern, laneIndex, laneSeed, request);
        return;
    }
    generateRoleSteps (pattern, laneIndex, laneSeed, request, state, true);
    auto lane = [&]() -> Lane& { return pattern.lanes[(size_t) laneIndex]; };
    // Ambiance has to leave here, because the later steps would treat its empty lane as a failure.
    if (lane().role == Role::ambiance || laneHasHits (lane(), state))
        return;

    const auto role = lane().role;
    // Snares skip the early copy. They first get a retry and raised ghosts, and only then may
    // double another snare.
    if (role != Role::snare && copyFromSibling (lane(), laneIndex, pattern, state))
        return;

    // Switches the role on even where the state had it off, since an empty lane may be due to that
    // alone. The role is checked first because it indexes roleOn.
    GeneratorState retry = state;
    if (isValidRole (role))
        retry.roleOn[(size_t) role] = 1;
    // These parts get a fill amount of at least 0.12 for the retry; a higher amount is kept.
    if (role == Role::crash || role == Role::tom || role == Role::fx || lane().traits.kind == SoundKind::snareRoll)
        retry.fills = std::max (0.12f, retry.fills);
    if (role == Role::tom)
        retry.tomFill = true;
    generateRoleSteps (pattern, laneIndex, laneSeed, request, retry, false);
    if (laneHasHits (lane(), retry))
        return;

    auto escalate = [&] (bool density, bool ghosts)
    { return escalateUntilHits (pattern, laneIndex, laneSeed, request, retry, density, ghosts); };
    if (role == Role::snare)
    {
        // The order matters, as the first call that succeeds ends the chain and its hits stay in
        // the lane. Ghosts come before the copy, and density is raised only when both have failed.
        if (escalate (false, true) || copyFromSibling (lane(), laneIndex, pattern, retry) || escalate (true, false)
            || escalate (true, true))
            return;
    }
    else if (escalate (true, false) || escalate (true, true))
        return;

    // The fallback gets retry rather than state, so it sees the role switched on and the raised
    // fills.
    RoleGeneratorContext ctx { pattern, request, styleSpec (request.style), retry };
    fallbackPart (ctx, lane(), laneIndex, laneSeed);
}

void placeFallbackHits (StepBar& bar, const StepFlags& blocked, const std::vector<int>& steps, float low, float high,
                        std::uint64_t laneSeed, const GrooveStyleSpec& style)
{
    // The key is the step modulo 8 and leaves out the bar, so steps 4 and 12 share one draw and
    // the part repeats with the same accents in each bar. A draw of 0.5 between 0.72 and 0.82
    // gives 0.77.
    auto place = [&] (int p)
    { setStep (bar, p, clampVelocity (low + unitDraw (laneSeed, p % 8, 1, 0) * (high - low))); };
    auto isBlocked = [&blocked] (int p) { return p < 0 || p > 15 || blocked[(size_t) p]; };
    // If even one wanted step is free, just the free ones are played and nothing replaces the
    // others. The search below runs only when all of them are blocked, and it places a single hit.
    if (std::any_of (steps.begin(), steps.end(), [&] (int p) { return ! isBlocked (p); }))
    {
        for (int p : steps)
            if (! isBlocked (p))
                place (p);
        return;
    }
    for (int p : { 6, 14, 10, 2, 4, 12, 8, 0, 5, 13, 9, 1, 7, 15, 11, 3 })
    {
        // An 8-step style does not use steps 3, 7, 11 and 15, so they are no substitutes either.
        if (style.steps == 8 && p % 4 == 3)
            continue;
        if (! isBlocked (p))
        {
            place (p);
            return;
        }
    }
    // With no free step left, step 14 is played although it is blocked, so that the bar does not
    // stay empty.
    place (14);
}

void fallbackPart (const RoleGeneratorContext& ctx, Lane& lane, int laneIndex, std::uint64_t laneSeed)
{
    const auto& st = ctx.state;
    const auto& style = ctx.style;
    const auto role = lane.role;
    const int lastBar = st.bars - 1;

    std::vector<int> openSteps { 14 };
    if (role == Role::openHat && ! style.openHatSets.empty())
    {
        const auto n = style.openHatSets.size();
        // The seed picks the row to start from and the loop goes round to the first row that has
        // steps. With 3 rows and a seed of 8 the order is 2, 0, 1. If all rows are empty, step 14
        // remains.
        const auto start = (size_t) (laneSeed % n);
        for (size_t k = 0; k < n; ++k)
        {
            const auto& row = style.openHatSets[(start + k) % n];
            if (! row.steps.empty())
            {
                openSteps.assign (row.steps.begin(), row.steps.end());
                break;
            }
        }
    }

    const bool snareRoll = lane.traits.kind == SoundKind::snareRoll;
    const bool fxRiser = lane.traits.kind == SoundKind::riser || lane.traits.kind == SoundKind::reverse;
    for (int bar = 0; bar < st.bars; ++bar)
    {
        StepBar b;
        StepFlags blocked {};
        // any hit counts here, whatever its pass condition
        if (role == Role::closedHat || role == Role::cowbell || role == Role::perc)
        {
            // A closed hat keeps off the open hats, while cowbell and perc keep off other lanes of
            // their own role. For the remaining roles nothing is blocked.
            const Role other = role == Role::closedHat ? Role::openHat : role;
            for (size_t i = 0; i < ctx.pattern.lanes.size(); ++i)
            {
                const auto& o = ctx.pattern.lanes[i];
                if (o.role != other || (int) i == laneIndex)
                    continue;
                for (int s = 0; s < 16; ++s)
                    if (! o.steps[(size_t) (bar * 16 + s)].empty())
                        blocked[(size_t) s] = true;
            }
        }
        auto put = [&] (std::vector<int> steps, float lo, float hi)
        { placeFallbackHits (b, blocked, steps, lo, hi, laneSeed, style); };
        switch (role)
        {
            case Role::kick: put ({ 0, 8 }, 0.8f, 0.9f); break;
            case Role::snare:
                if (snareRoll)
                {
                    if (bar == lastBar)
                    {
                        // The roll starts as many steps before the bar line as its decay says, at
                        // most 8: decay 6 starts on step 10, decay 12 on step 8, and 0 counts as 4
                        // and starts on step 12.
                        const int len = lane.traits.decay == 0 ? 4 : std::min<int> (lane.traits.decay, 8);
                        setStep (b, 16 - len, rangeDraw (laneSeed, 0, 1, 0.62f, 0.76f, 0));
                    }
                }
                else if (st.backbeatVoice != 0 || lane.traits.kind == SoundKind::snareGhost
                         || ctx.snareLaneRank (laneIndex) != 0)
                    put ({ 6, 14 }, 0.26f, 0.34f);
                else
                    put ({ 4, 12 }, 0.78f, 0.88f);
                break;
            case Role::closedHat:
                // Hats play all four beats only when they lead; otherwise they drop to two softer
                // hits.
                if (! st.rideLead && st.hatMode == 0)
                    put ({ 0, 4, 8, 12 }, 0.44f, 0.52f);
                else
                    put ({ 4, 12 }, 0.3f, 0.38f);
                break;
            case Role::openHat: put (openSteps, 0.52f, 0.62f); break;
            case Role::shaker: put ({ 0, 4, 8, 12 }, 0.4f, 0.48f); break;
            case Role::rim: put ({ 4, 12 }, 0.6f, 0.7f); break;
            case Role::clap: put ({ 4, 12 }, 0.72f, 0.82f); break;
            case Role::cowbell: put ({ 0, 8 }, 0.5f, 0.6f); break;
            case Role::ride: put ({ 0, 4, 8, 12 }, 0.56f, 0.66f); break;
            case Role::crash:
                if (bar == 0)
                    put ({ 0 }, 0.8f, 0.9f);
                break;
            case Role::tom:
                if (bar == lastBar)
                {
                    setStep (b, 12, 0.66f);
                    setStep (b, 14, 0.8f);
                }
                break;
            case Role::perc: put ({ 6, 14 }, 0.5f, 0.62f); break;
            case Role::fx:
                if (fxRiser)
                {
                    if (bar == lastBar)
                    {
                        // Works like the snare roll but may span the whole bar, so a decay of 16
                        // or more starts on step 0.
                        const int len = lane.traits.decay == 0 ? 4 : std::min<int> (lane.traits.decay, 16);
                        setStep (b, 16 - len, 0.66f);
                    }
                }
                else if (bar == 0)
                    put ({ 0 }, 0.6f, 0.66f);
                break;
            default: break;
        }
        // Bars that got no hits, such as the second bar of a crash lane, are passed on as empty
        // bars too.
        ctx.write (lane, bar, b);
    }
}
} // namespace dusker
