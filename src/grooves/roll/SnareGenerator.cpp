// The snare: the main lane carries the backbeat, extra notes, eighth bed, drags, weird-move
// notes, pickups, ghosts and fills; further lanes play ghosts only; a snare-roll sound plays
// one trigger near the end of the loop.
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
namespace
{
// A lower rank is a better claim to the main part: ordinary snares come before ghost sounds, and
// roll sounds come last.
int kindRank (const Lane& lane) noexcept
{
    return lane.traits.kind == SoundKind::snareRoll ? 2 : lane.traits.kind == SoundKind::snareGhost ? 1 : 0;
}

bool flagAt (const StepFlags& f, int s) noexcept
{
    return s >= 0 && s < 16 && f[(size_t) s];
}

void setFlag (StepFlags& f, int s) noexcept
{
    if (s >= 0 && s < 16)
        f[(size_t) s] = true;
}
} // namespace

// Counts the snare lanes that come before this one, by kind and then by index; rank 0 is the main
// lane. With a ghost sound in lane 1 and an ordinary snare in lane 2, lane 2 gets 0 and lane 1
// gets 1. An index out of range also gives 0.
int RoleGeneratorContext::snareLaneRank (int laneIndex) const
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size())
        return 0;
    const int own = kindRank (pattern.lanes[(size_t) laneIndex]);
    int rank = 0;
    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        const auto& other = pattern.lanes[i];
        if ((int) i == laneIndex || other.role != Role::snare)
            continue;
        const int r = kindRank (other);
        if (r < own || (r == own && (int) i < laneIndex))
            ++rank;
    }
    return rank;
}

// Writes the figure of one fill or answer kind over the finished bar. Draws use the bar seed, so
// the same kind varies in velocity from bar to bar. Kinds without a case add nothing.
void RoleGeneratorContext::playSnareFill (int bar, int kind, std::uint64_t bs, StepBar& b, const StepFlags& kicks,
                                          bool big) const
{
    const float mid = (style.backbeatOffset.low + style.backbeatOffset.high) * 0.5f;
    const auto backbeat = backbeatStepsWithEvents (bar);
    auto onBackbeat = [&backbeat] (int s) { return std::find (backbeat.begin(), backbeat.end(), s) != backbeat.end(); };
    auto note = [&] (int s, float v)
    {
        // On a backbeat the fill may raise the velocity but not lower it, so a quiet run does not
        // weaken the main accent.
        if (onBackbeat (s))
            v = std::max (v, b.velocity[(size_t) s]);
        setStep (b, s, v, mid * 0.5f);
    };
    auto fillNote = [&] (int s, float lo, float hi) { note (s, rangeDraw (bs, s, 1, lo, hi, 0)); };
    const bool roundKind = kind == 1 || kind == 2 || kind == 6 || kind == 8;

    // A heavy fill of these kinds starts earlier, with two soft notes on steps 10 and 11 where
    // neither a kick nor another snare note plays.
    if (big && roundKind)
    {
        if (! stepPlays (b, 10) && ! kicks[10])
            fillNote (10, 0.26f, 0.34f);
        if (! stepPlays (b, 11) && ! kicks[11])
            fillNote (11, 0.32f, 0.40f);
    }
    if (! big || roundKind)
    {
        if (kind == 1)
        {
            fillNote (14, 0.46f, 0.56f);
            fillNote (15, 0.66f, 0.78f);
            return;
        }
        if (kind == 2)
        {
            fillNote (13, 0.36f, 0.44f);
            fillNote (14, 0.50f, 0.60f);
            fillNote (15, 0.72f, 0.84f);
            return;
        }
    }
    switch (kind)
    {
        case 4: fillNote (15, 0.80f, 0.90f); break;
        case 6:
            // When the tempo division allows it, step 15 becomes two rising hits; otherwise one
            // note is played in the range of the louder second hit.
            if (tempoDivision (state.tempo) >= 2)
            {
                setRollStep (b, 15, 2, rangeDraw (bs, 15, 1, 0.38f, 0.46f, 0), rangeDraw (bs, 15, 1, 0.56f, 0.66f, 1));
                break;
            }
            fillNote (15, 0.56f, 0.66f);
            break;
        case 9: fillNote (15, 0.56f, 0.66f); break;
        case 8:
            if (! kicks[14])
                fillNote (14, 0.64f, 0.74f);
            break;
        case 10:
        {
            // The run starts at step 8 in a heavy fill, at 12 in loops of one or two bars and at
            // 10 otherwise. Its base velocity climbs evenly from 0.30 to 0.82: from step 12 that
            // is 0.30, 0.47, 0.65, 0.82, plus a random part of up to 0.06.
            const int c = big ? 8 : (state.bars < 3 ? 12 : 10);
            for (int i = c; i <= 15; ++i)
                note (i, 0.30f + unitDraw (bs, i, 1, 0) * 0.06f + (float) (i - c) / (float) (15 - c) * 0.52f);
            break;
        }
        case 11:
            for (int s = 13; s <= 15; ++s)
                fillNote (s, 0.84f, 0.94f);
            break;
        default: break;
    }
}

// Builds the bar in layers: on the main lane the backbeat comes first, and the layers after it
// mostly fill empty steps. Ghosts follow on steps that nothing has reserved, and the fill is
// written last. Further snare lanes skip straight to the ghosts.
void RoleGeneratorContext::generateSnare (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar)
{
    StepBar b;
    const int lastBar = state.bars - 1;
    if (lane.traits.kind == SoundKind::snareRoll)
    {
        if (state.fills >= 0.12f && bar == lastBar)
        {
            // The trigger is placed so that its length in steps ends with the loop: a decay of 6
            // starts at step 10, an unset decay counts as 4, and values above 8 are cut to 8.
            const int len = lane.traits.decay == 0 ? 4 : std::min<int> (lane.traits.decay, 8);
            setStep (b, 16 - len, rangeDraw (laneSeed, 16 - len, 1, 0.62f, 0.76f, 0));
        }
        write (lane, bar, b);
        return;
    }

    // Draws from the lane seed repeat in each bar and hold the groove together; pickups and fills
    // draw from the bar seed so that they can differ.
    const auto bs = barSeed (laneSeed, bar);
    // Covers all kick lanes at any velocity. It relies on the kicks of this bar having been
    // generated already.
    const auto kicks = laneHitSteps (Role::kick, bar, -1, 0.0f);
    const bool main = snareLaneRank (laneIndex) == 0;
    const int division = tempoDivision (state.tempo);
    const int kind = state.barKind (bar);
    auto empty = [&b] (int s) { return ! stepPlays (b, s); };
    auto unit = [laneSeed] (int a, int what, int c = 0) { return unitDraw (laneSeed, a, what, c); };
    auto range = [laneSeed] (int a, int what, int c, float lo, float hi) { return rangeDraw (laneSeed, a, what, lo, hi, c); };
    StepFlags blocked {};

    if (main)
    {
        const auto voice = state.backbeatVoice;
        // Voice 0 gives the snare the full backbeat range. Voice 2 with a clap layered on the
        // snare holds it within 0.04 of the layered velocity. In other cases the backbeat steps
        // stay empty here.
        if (voice == 0 || (voice == 2 && state.clapWithSnare))
        {
            const float lo = voice == 0 ? style.backbeatVelocity.low : style.layeredSnareVelocity - 0.04f;
            const float hi = voice == 0 ? style.backbeatVelocity.high : style.layeredSnareVelocity + 0.04f;
            for (int s : backbeatStepsWithEvents (bar))
                setStep (b, s, range (s, 22, 0, lo, hi),
                         range (s, 23, 0, style.backbeatOffset.low, style.backbeatOffset.high));
        }
        if (voice != 2)
            for (int e : state.extraSnareSlots)
            {
                // The slots are indices into the style's list, so one that does not fit this style
                // is skipped.
                if (e < 0 || (size_t) e >= style.snareGhostSlots.size())
                    continue;
                const auto& slot = style.snareGhostSlots[(size_t) e];
                if (empty (slot.step))
                    setStep (b, slot.step, slot.velocityLow + unit (slot.step, 126) * (slot.velocityHigh - slot.velocityLow));
            }
        if (style.snareEighths)
        {
            float accents[4] {};
            if (! style.snareEighthAccents.empty())
            {
                const auto& row = style.snareEighthAccents[(size_t) pickWeightedRow (laneSeed, 243, style.snareEighthAccents)];
                std::copy (row.accents.begin(), row.accents.end(), accents);
            }
            const auto& ev = style.snareEighthVelocity;
            // The four accents cover half a bar and repeat: steps 0 and 8 take the first, steps 6
            // and 14 the last. Without accent rows they stay zero.
            for (int s = 0; s < 16; s += 2)
                if (empty (s))
                    setStep (b, s, ev.low + unit (s, 123) * (ev.high - ev.low) + accents[(s / 2) % 4], 0.0f, 1.2f);
        }
        if (division >= 2)
            for (int s : style.snareDragSteps)
                if (s >= 0 && s < 16 && empty (s) && ! kicks[(size_t) s])
                    setRollStep (b, s, 2, range (s, 129, 0, 0.28f, 0.34f), 0.40f + unit (s, 129, 1) * 0.08f);
        // Move 13 adds one strong note with the backbeat's timing, move 12 up to three soft notes
        // from its step on, and move 14 a two-hit roll, or a single note when the tempo division
        // is below 2. Moves 12 and 14 give way to a kick.
        for (const auto& m : state.weirdMoves)
        {
            const int p = m.value;
            if (m.move == 13 && empty (p))
                setStep (b, p, range (p, 1, 0, 0.6f, 0.72f),
                         range (p, 23, 0, style.backbeatOffset.low, style.backbeatOffset.high));
            else if (m.move == 12)
            {
                for (int q = p; q <= p + 2; ++q)
                    if (q >= 0 && q < 16 && empty (q) && ! kicks[(size_t) q])
                        setStep (b, q, range (q, 1, 0, 0.3f, 0.42f), unit (q, 2) * style.ghostLate * 0.5f, 0.4f);
            }
            else if (m.move == 14 && p >= 0 && p < 16 && empty (p) && ! kicks[(size_t) p])
            {
                if (division >= 2)
                    setRollStep (b, p, 2, range (p, 1, 0, 0.30f, 0.38f), range (p, 1, 1, 0.44f, 0.54f));
                else
                    setStep (b, p, range (p, 1, 1, 0.44f, 0.54f));
            }
        }
        if (kind == answer && (style.pickupChance >= 1.0f || unitDraw (bs, 0, 310, 0) < style.pickupChance))
        {
            const int figure = weightedPick (bs, 0, 63, { 0.6f, 0.3f, 0.25f });
            // Styles of 8 steps play the late pickups one step earlier, so the pair on 14 and 15
            // becomes 13 and 14.
            const int e = style.steps == 8 ? 1 : 0;
            auto pickupNote = [&] (int s, float lo, float hi)
            {
                if (empty (s) && ! flagAt (kicks, s))
                    setStep (b, s, rangeDraw (bs, s, 1, lo, hi, 0), unitDraw (bs, s, 2, 0) * style.ghostLate * 0.6f,
                             0.45f);
            };
            if (figure == 0)
            {
                pickupNote (14 - e, 0.36f, 0.46f);
                pickupNote (15 - e, 0.42f, 0.52f);
            }
            else if (figure == 1)
            {
                const int s = 15 - e;
                if (empty (s))
                    setStep (b, s, rangeDraw (bs, s, 1, 0.62f, 0.72f, 0),
                             rangeDraw (bs, s, 23, style.backbeatOffset.low, style.backbeatOffset.high, 0));
            }
            else
                pickupNote (9, 0.34f, 0.44f);
        }

        // From here on, steps are reserved against ghosts. Reserved steps leave the candidate
        // list, so the ghost count is not spent on notes that would collide or be overwritten.
        for (int s = 0; s < 16; ++s)
            blocked[(size_t) s] = stepPlays (b, s);
        if (division >= 2)
            for (int s : style.snareDragSteps)
                setFlag (blocked, std::clamp (s, 0, 15));
        for (const auto& m : state.weirdMoves)
        {
            if (m.move == 12)
                for (int q = m.value; q <= m.value + 2; ++q)
                    setFlag (blocked, q);
            else if (m.move == 13 || m.move == 14)
                setFlag (blocked, std::clamp (m.value, 0, 15));
        }
        // Reserves the steps that playSnareFill writes for each kind. The two must stay in step,
        // including the start of kind 10; otherwise ghosts get picked where the fill then replaces
        // them.
        auto blockKind = [&] (int k, bool inFill)
        {
            auto range_ = [&] (int from, int to)
            {
                for (int s = from; s <= to; ++s)
                    setFlag (blocked, s);
            };
            switch (k)
            {
                case 1: range_ (14, 15); break;
                case 2: case 11: range_ (13, 15); break;
                case 4: case 6: case 9: range_ (15, 15); break;
                case 8: range_ (14, 14); break;
                case 10:
                    if (inFill && state.heavyFills)
                        range_ (8, 15);
                    else
                        range_ (state.bars < 3 ? 12 : 10, 15);
                    break;
                default: break;
            }
        };
        if (kind == answer)
        {
            // These are all the steps a pickup figure can use, reserved even when no pickup was
            // drawn.
            for (int s : { 9, 13, 14, 15 })
                setFlag (blocked, s);
            blockKind (state.answerKind, false);
        }
        else if (kind == fill)
        {
            const int f = state.fillKind;
            // Matches the two lead-in notes that a heavy fill adds for these kinds.
            if (state.heavyFills && (f == 1 || f == 2 || f == 6 || f == 8))
            {
                setFlag (blocked, 10);
                setFlag (blocked, 11);
            }
            blockKind (f, true);
        }
    }

    auto order = style.ghostOrder;
    auto accents = style.ghostAccentSteps;
    // A figure is picked by the lane seed, so the lane keeps it in each bar. It replaces the ghost
    // order, and the accent steps only if it brings its own.
    if (! style.snareFigures.empty())
    {
        const auto& fig = style.snareFigures[(size_t) pickWeightedRow (laneSeed, 241, style.snareFigures)];
        order.assign (fig.steps.begin(), fig.steps.end());
        if (! fig.extras.empty())
            accents.assign (fig.extras.begin(), fig.extras.end());
    }
    std::vector<StepWeight> cands;
    for (size_t k = 0; k < order.size(); ++k)
    {
        const int s = order[k];
        if (flagAt (blocked, s))
            continue;
        // Earlier entries in the order are favoured: the first three weigh 1, 0.77 and 0.63, with
        // odd steps scaled by the style. The position counts blocked entries too, so blocking one
        // step does not change the weights of the others.
        cands.push_back ({ s, (s % 2 != 0 ? style.oddStepWeight : 1.0f) / (1.0f + 0.3f * (float) k) });
    }
    // Further lanes exist for ghosts, so their amount does not fall below 0.4: a setting of 0
    // gives 0.4, and 0.5 gives 0.7. With a style range of 1 to 5, an amount of 0.5 asks for 3
    // ghosts.
    const float amount = main ? state.ghosts : std::min (1.0f, state.ghosts * 0.6f + 0.4f);
    const float count = style.ghostMin + amount * (style.ghostMax - style.ghostMin);
    for (int s : weightedSubset (laneSeed, cands, count, 20, 21))
    {
        // Kicks were not reserved above, so a ghost picked under a kick is dropped without a
        // substitute and the bar ends up with fewer.
        if (s < 0 || s > 15 || ! empty (s) || kicks[(size_t) s])
            continue;
        const bool accentStep = std::find (accents.begin(), accents.end(), s) != accents.end();
        // Some ghosts on accent steps of the main lane become firmer notes, placed exactly on the
        // step and with full chance.
        if (main && accentStep && unit (s, 121) < style.ghostAccentChance)
        {
            const auto& av = style.ghostAccentVelocity;
            setStep (b, s, av.low + unit (s, 122) * (av.high - av.low), 0.0f, 0.5f + 0.3f * unit (s, 3));
            continue;
        }
        const auto& gv = style.ghostVelocity;
        const auto& gc = style.ghostChance;
        const auto& gl = style.ghostLength;
        // Further lanes play their ghosts 0.1 louder, and each ghost gets its own lateness, length
        // and chance.
        setStep (b, s, gv.low + unit (s, 1) * (gv.high - gv.low) + (main ? 0.0f : 0.1f), unit (s, 2) * style.ghostLate,
                 gl.low + unit (s, 3) * (gl.high - gl.low), gc.low + unit (s, 4) * (gc.high - gc.low));
    }

    // The snare leaves the last bar to a tom fill when one is active. Otherwise the fill goes
    // last, because it is meant to replace pickups on its steps.
    if (main && ! (state.tomFill && state.fills >= 0.12f && bar == lastBar))
    {
        if (kind == fill)
            playSnareFill (bar, state.fillKind, bs, b, kicks, state.heavyFills);
        else if (kind == answer)
            playSnareFill (bar, state.answerKind, bs, b, kicks, false);
    }
    write (lane, bar, b);
}
} // namespace dusker
