// The kick: a downbeat, the style's figure, weird-move kicks, answer pickups, quarter kicks,
// density-driven extras and fill endings; further kick lanes play a sparse layer.
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/KickShape.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
namespace
{
std::uint16_t maskOf (const std::vector<int>& steps) noexcept
{
    std::uint16_t m = 0;
    for (int s : steps)
        if (s >= 0 && s < 16)
            m = (std::uint16_t) (m | (1u << s));
    return m;
}

// The step wraps at 16, so the shift stays inside the mask.
std::uint16_t withStep (std::uint16_t mask, int step) noexcept
{
    return (std::uint16_t) (mask | (1u << (step & 15)));
}

int kickCount (const StepBar& b) noexcept
{
    return countSteps (onsetMask (b));
}

// A trial kick one step later replaces the bar when the shape test passes.
bool tryMoveLater (StepBar& bar, int from, std::uint16_t avoid)
{
    // Step 15 has no later step within the bar. An empty source, an occupied target or a target in
    // `avoid` also refuses the move.
    if (from < 0 || from > 14 || ! stepPlays (bar, from) || stepPlays (bar, from + 1) || maskHas (avoid, from + 1))
        return false;
    StepBar trial = bar;
    const float v = trial.velocity[(size_t) from];
    emptyStep (trial, from);
    setStep (trial, from + 1, v);
    if (! kickShapeOk (onsetMask (trial), avoid))
        return false;
    bar = trial;
    return true;
}

// Works on a copy, so a refused kick leaves the bar as it was.
bool tryAdd (StepBar& bar, int step, float velocity, std::uint16_t avoid)
{
    if (stepPlays (bar, step) || maskHas (avoid, step))
        return false;
    StepBar trial = bar;
    setStep (trial, step, velocity);
    if (! kickShapeOk (onsetMask (trial), avoid))
        return false;
    bar = trial;
    return true;
}

// Varies the bar by a few small edits. Returns only the number of kicks added, not removals or
// moves, because generateKick asks for fewer extras in return.
int kickAnswer (const GrooveStyleSpec& style, const GeneratorState& state, std::uint64_t bs, StepBar& bar,
                const StepFigure& figure, std::uint16_t backbeat)
{
    enum Action { add, remove, move };
    struct Candidate
    {
        int step;
        float weight;
        Action action;
    };
    std::vector<Candidate> cands;
    if (style.steps == 8)
        cands = { { 14, 0.8f, add }, { 13, 0.4f, add }, { 10, 0.4f, add }, { 6, 0.3f, add } };
    else
        cands = { { 15, 0.8f, add }, { 14, 0.5f, add }, { 11, 0.4f, add }, { 13, 0.3f, add } };
    // The figure's second step may be dropped and its first may slide one step later.
    if (figure.steps.size() >= 2)
        cands.push_back ({ figure.steps[1], 0.3f, remove });
    if (! figure.steps.empty())
        cands.push_back ({ figure.steps[0], 0.25f, move });

    // Candidates are drawn by index, not by step, because the same step can be listed for two
    // different actions.
    std::vector<StepWeight> indexed;
    for (size_t i = 0; i < cands.size(); ++i)
        indexed.push_back ({ (int) i, cands[i].weight });
    // Fills at 0.5 give the style's number of edits, 1 gives twice as many and 0 gives none.
    const float count = std::clamp (2.0f * state.fills, 0.0f, 2.0f) * style.kickAnswerMoves;
    const auto lo = style.kickExtraVelocity.low, hi = style.kickExtraVelocity.high;

    int added = 0;
    bool anything = false;
    for (int index : weightedSubset (bs, indexed, count, 61, 62))
    {
        const auto& c = cands[(size_t) index];
        if (c.action == add)
        {
            if (tryAdd (bar, c.step, rangeDraw (bs, c.step, 1, lo, hi, 0), backbeat))
            {
                ++added;
                anything = true;
            }
        }
        else if (c.action == remove)
        {
            // At least two kicks must remain.
            if (stepPlays (bar, c.step) && kickCount (bar) > 2)
            {
                emptyStep (bar, c.step);
                anything = true;
            }
        }
        else if (tryMoveLater (bar, c.step, backbeat))
            anything = true;
    }
    // When no edit was drawn or accepted, the first free step off the backbeat gets a kick without
    // the shape test, so that the answer still differs.
    if (! anything)
    {
        const auto order = style.steps == 8 ? std::vector<int> { 14, 13, 10, 6, 9, 5 }
                                            : std::vector<int> { 15, 14, 11, 13, 3, 7 };
        for (int s : order)
            if (! stepPlays (bar, s) && ! maskHas (backbeat, s))
            {
                setStep (bar, s, rangeDraw (bs, s, 1, lo, hi, 0));
                ++added;
                break;
            }
    }
    return added;
}

// Runs after the extras and without their limits on shape and run length, so it can place three
// kicks in a row. Kinds not listed leave the bar unchanged.
void kickFill (const GrooveStyleSpec& style, const GeneratorState& state, int kind, std::uint64_t bs, StepBar& bar,
               bool heavy)
{
    auto place = [&] (int s, float lo, float hi) { setStep (bar, s, rangeDraw (bs, s, 1, lo, hi, 0)); };
    auto empty = [&] (int from, int to)
    {
        for (int s = from; s <= to; ++s)
            emptyStep (bar, s);
    };
    switch (kind)
    {
        case 3:
            if (heavy)
                place (13, 0.6f, 0.7f);
            place (14, 0.66f, 0.78f);
            place (15, 0.58f, 0.7f);
            break;
        case 4: empty (13, 15); break;
        case 8: place (15, style.kickExtraVelocity.low, style.kickExtraVelocity.high); break;
        case 9: empty (12, 15); break;
        // Longer grooves and heavy fills drop the kick from step 9 on, others only for the last
        // three steps.
        case 10: empty ((state.bars > 2 || heavy) ? 9 : 13, 15); break;
        case 11:
            // Clears first so that step 12 is silent ahead of the three loud kicks.
            empty (12, 15);
            for (int s = 13; s <= 15; ++s)
                place (s, 0.84f, 0.94f);
            break;
        default: break;
    }
}
} // namespace

void RoleGeneratorContext::generateKick (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    if (roleOrdinal >= 1)
    {
        // A further kick lane skips the steps reported as strong and plays softer hits elsewhere;
        // density 0.5 asks for two. It uses only laneSeed for its draws.
        const auto strong = strongKickSteps (bar, laneIndex);
        std::vector<StepWeight> cands;
        const StepWeight order[] = { { 15, 2.6f }, { 3, 2.4f }, { 11, 2.2f }, { 7, 2.0f },
                                     { 14, 1.8f }, { 13, 1.6f }, { 2, 1.4f },  { 10, 1.2f } };
        for (const auto& c : order)
            if (! strong[(size_t) c.step])
                cands.push_back (c);
        for (int s : weightedSubset (laneSeed, cands, 2.0f * state.density + 1.0f, 13, 14))
            setStep (b, s, rangeDraw (laneSeed, s, 1, 0.55f, 0.72f, 0));
        write (lane, bar, b);
        return;
    }

    const auto bs = barSeed (laneSeed, bar);
    // A named local, so that the reference below stays valid for the whole call when the style has
    // no figures.
    const StepFigure noFigure;
    const auto& figure = style.kickFigures.empty()
                             ? noFigure
                             : style.kickFigures[(size_t) pickWeightedRow (laneSeed, 10, style.kickFigures)];
    const auto backbeat = maskOf (backbeatStepsWithEvents (bar));

    setStep (b, 0, rangeDraw (laneSeed, 0, 1, style.kickDownbeatVelocity.low, style.kickDownbeatVelocity.high, 0));
    for (int p : figure.steps)
    {
        // A figure step on the backbeat is left out unless the style allows it, but steps 4 and 12
        // are kept.
        if (! style.kickOnBackbeat && maskHas (backbeat, p) && p != 4 && p != 12)
            continue;
        setStep (b, p, rangeDraw (laneSeed, p, 1, style.kickVelocity.low, style.kickVelocity.high, 0));
    }

    // A copy that follows a shifted backbeat, so that the kicks tested below avoid its new place.
    auto avoidSteps = barBackbeatSteps (bar);
    for (const auto& m : state.weirdMoves)
    {
        if (m.move == 3)
        {
            emptyStep (b, 8);
            avoidSteps = { 8 };
        }
        else if (m.move <= 2 && avoidSteps.size() >= 2)
        {
            auto& w = avoidSteps.back();
            // A last backbeat on 12 moves to 13, 11 or 14 for moves 0, 1 and 2. Moves 0 to 3 share
            // a group, so at most one of them is in the list and the shifts do not add up.
            w = m.move == 0 ? std::min (w + 1, 15) : m.move == 1 ? std::max (w - 1, 1) : std::min (w + 2, 15);
        }
        else if (m.move == 4 || m.move == 5)
        {
            // Move 5 always means step 1; move 4 carries its step in the value.
            const int p = m.move == 5 ? 1 : m.value;
            tryAdd (b, p, rangeDraw (laneSeed, p, 1, 0.56f, 0.72f, 0), maskOf (avoidSteps));
        }
        else if (m.move == 6 && ! figure.steps.empty())
            tryMoveLater (b, figure.steps[0], maskOf (avoidSteps));
        else if (m.move == 7 && ! figure.steps.empty())
        {
            // The remainder keeps the index valid: a figure with one step gives that step for
            // either value.
            const int p = figure.steps[(size_t) m.value % figure.steps.size()];
            if (stepPlays (b, p) && kickCount (b) > 2)
                emptyStep (b, p);
        }
    }

    const int kind = state.barKind (bar);
    const int pickups = kind == answer ? kickAnswer (style, state, bs, b, figure, backbeat) : 0;
    // Taken before quarters and extras go in, so that only extras right after one of these kicks
    // are softened below.
    const auto placed = onsetMask (b);

    std::uint16_t quarters = 0;
    const bool quarterKicks = style.kickFeatherVelocity.high > 0.0f;
    if (quarterKicks)
        for (int s : { 4, 8, 12 })
            if (! stepPlays (b, s) && longestRun (withStep (onsetMask (b), s)) <= 2)
            {
                setStep (b, s,
                         rangeDraw (laneSeed, s, 120, style.kickFeatherVelocity.low, style.kickFeatherVelocity.high, 0));
                quarters = withStep (quarters, s);
            }

    std::vector<StepWeight> cands;
    const auto n = (int) figure.extras.size();
    for (int i = 0; i < n; ++i)
    {
        const int e = figure.extras[(size_t) i];
        // With quarter kicks on, extras stay off the beats, and move 3 keeps step 8 empty.
        if (stepPlays (b, e) || maskHas (backbeat, e) || (e == 8 && state.hasMove (3)) || (quarterKicks && e % 4 == 0))
            continue;
        cands.push_back ({ e, (1.0f + 0.25f * (float) (n - i)) * ((e % 2 != 0) ? style.oddStepWeight : 1.0f) });
    }
    // With limits 1 and 3, density 0.5 and one pickup this gives 1.3: one extra, and a 0.3 chance
    // of a second.
    const float extras = style.kickExtrasMin + state.density * (style.kickExtrasMax - style.kickExtrasMin)
                         - 0.7f * (float) pickups;
    for (int p : weightedSubset (laneSeed, cands, std::max (extras, 0.0f), 11, 12))
    {
        // Stops once six kicks are in the bar; the quarters do not count towards that.
        if (countSteps ((std::uint16_t) (onsetMask (b) & ~quarters)) > 5)
            break;
        if (longestRun (withStep (onsetMask (b), p)) > 2)
            continue;
        float v = rangeDraw (laneSeed, p, 1, style.kickExtraVelocity.low, style.kickExtraVelocity.high, 0);
        if (maskHas (placed, p - 1))
            v *= 0.86f;
        setStep (b, p, v);
    }

    // Comes last because a fill may clear steps that the extras would otherwise occupy again. An
    // answer is never heavy.
    if (kind == fill)
        kickFill (style, state, state.fillKind, bs, b, state.heavyFills);
    else if (kind == answer)
        kickFill (style, state, state.answerKind, bs, b, false);
    write (lane, bar, b);
}
} // namespace dusker
