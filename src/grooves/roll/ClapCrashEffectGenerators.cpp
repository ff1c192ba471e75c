// The clap (backbeat voice, variants over the snare's strong hits, weird move and fill), the
// crash (loop start, and a second lane's end of loop) and the effect lane (one sound at the
// start, or a riser that ends with the loop).
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
// Picks target steps, places the hits by one of three routes, then lets the first clap lane add an
// ending hit. Kick and snare lanes must already hold this bar, because the steps to follow or
// avoid are read from them.
void RoleGeneratorContext::generateClap (Lane& lane, int, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    const bool voice = state.backbeatVoice == 2;
    if (! (state.on (Role::clap) || voice || state.hasMove (18)))
    {
        write (lane, bar, b);
        return;
    }
    const bool main = roleOrdinal == 0;
    const auto kicks = laneHitSteps (Role::kick, bar, -1, 0.0f);
    std::vector<int> P;
    if (voice)
        P = backbeatStepsWithEvents (bar);
    else
    {
        // The strong-hit limit goes through the same hit shaping as the request's velocities, so
        // it moves along with them. With no strong snare hit in the bar, the backbeat steps stand
        // in.
        const float t = request.hit != 0.0f ? shapeVelocityBy (0.6f, request.hit) : 0.6f;
        const auto strong = laneHitSteps (Role::snare, bar, -1, t);
        for (int s = 0; s < 16; ++s)
            if (strong[(size_t) s])
                P.push_back (s);
        if (P.empty())
            P = backbeatStepsWithEvents (bar);
    }
    // Middle of the style's offset range plus 0.01, held below 1: a range of 0.02 to 0.06 gives
    // 0.05.
    const float m = std::clamp ((style.backbeatOffset.low + style.backbeatOffset.high) * 0.5f + 0.01f, 0.0f, 0.9999f);
    // The bar isn't part of the draw, so one lane seed gives a step the same value in every bar.
    auto u = [laneSeed] (int s) { return unitDraw (laneSeed, s, 1, 0); };

    bool toEndings = main;
    if (voice && main)
    {
        for (int s : P)
            setStep (b, s, rangeDraw (laneSeed, s, 22, style.backbeatVelocity.low, style.backbeatVelocity.high, 0));
        for (int e : state.extraSnareSlots)
        {
            // Slot numbers outside the style's ghost list are skipped, and a ghost never replaces
            // a backbeat hit already in the buffer.
            if (e < 0 || (size_t) e >= style.snareGhostSlots.size())
                continue;
            const auto& slot = style.snareGhostSlots[(size_t) e];
            if (! stepPlays (b, slot.step))
                setStep (b, slot.step, rangeDraw (laneSeed, slot.step, 287, slot.velocityLow, slot.velocityHigh, 0));
        }
    }
    else if (state.clapAdded && main)
    {
        for (int s : P)
            setStep (b, s, 0.7f + 0.14f * u (s), m);
    }
    else if (state.on (Role::clap))
    {
        const float w = lane.traits.kind == SoundKind::snap ? 0.0f : 0.15f;
        // Picks all target steps, the last, the first, or steps 6 and 14 where no kick falls.
        // Snaps can't draw the last choice as a first lane, while every further clap lane is fixed
        // to it, and it plays 0.12 softer.
        const int variant = main ? weightedPick (laneSeed, 0, 55, { style.clapChance, 0.3f, 0.1f, w }) : 3;
        std::vector<int> steps;
        if (variant == 0)
            steps = P;
        else if (variant == 1 && ! P.empty())
            steps = { P.back() };
        else if (variant == 2 && ! P.empty())
            steps = { P.front() };
        else if (variant == 3)
            for (int s : { 6, 14 })
                if (! kicks[(size_t) s])
                    steps.push_back (s);
        for (int s : steps)
            setStep (b, s, 0.58f + 0.2f * u (s) - (variant == 3 ? 0.12f : 0.0f), m);
    }

    if (toEndings)
    {
        // Move 18 goes first; the ending below then finds step 14 taken and leaves it alone, so
        // the two can't overwrite each other.
        if (state.hasMove (18) && ! stepPlays (b, 14) && ! kicks[14])
            setStep (b, 14, 0.52f + 0.12f * u (14), m);
        const int kind = state.barKind (bar);
        const int ending = kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0;
        if (ending == 8 && ! stepPlays (b, 14) && ! kicks[14])
            setStep (b, 14, 0.5f + 0.1f * u (14), m);
    }
    write (lane, bar, b);
}

// The first lane marks the loop start only on top of a kick, and only when fills reach 0.12 or the
// loop is longer than two bars. Further lanes play in the last bar, on step 14 if a kick is there,
// else on 15.
void RoleGeneratorContext::generateCrash (Lane& lane, int, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    const auto kicks = laneHitSteps (Role::kick, bar, -1, 0.0f);
    if (roleOrdinal == 0)
    {
        if (bar == 0 && (state.fills >= 0.12f || state.bars > 2) && kicks[0])
            setStep (b, 0, rangeDraw (laneSeed, 0, 1, 0.82f, 0.94f, 0));
    }
    else if (state.bars == bar + 1 && state.fills >= 0.12f)
    {
        const int s = kicks[14] ? 14 : 15;
        setStep (b, s, rangeDraw (laneSeed, s, 1, 0.66f, 0.78f, 0));
    }
    write (lane, bar, b);
}

void RoleGeneratorContext::generateEffect (Lane& lane, int, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    const auto kind = lane.traits.kind;
    if (roleOrdinal == 0)
    {
        if (kind == SoundKind::riser || kind == SoundKind::reverse)
        {
            if (state.bars == bar + 1 && state.fills >= 0.12f)
            {
                // The start is counted back from the bar's end so that the sound finishes with the
                // loop: a decay of 6 starts at step 10, 0 counts as 4, and 16 or more starts at
                // step 0.
                const int d = lane.traits.decay == 0 ? 4 : std::min<int> (lane.traits.decay, 16);
                setStep (b, 16 - d, rangeDraw (laneSeed, 16 - d, 1, 0.62f, 0.74f, 0));
            }
        }
        else if (bar == 0 && (state.fills >= 0.12f || state.bars > 2))
        {
            const float c = kind == SoundKind::texture ? 0.5f : kind == SoundKind::impact ? 0.8f : 0.62f;
            setStep (b, 0, c - 0.04f + 0.08f * unitDraw (laneSeed, 0, 1, 0));
        }
    }
    write (lane, bar, b);
}
} // namespace dusker
