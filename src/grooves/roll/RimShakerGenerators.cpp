// The rim (backbeat voice, style part, or one of nine figures) and the shaker (style part,
// tambourine, guiro or a beat shape; a second shaker answers on the off sixteenths).
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
// The cases are tried in order of precedence, and each exit goes through write, even when the bar
// has no hits.
void RoleGeneratorContext::generateRim (Lane& lane, int, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    const bool main = roleOrdinal == 0;
    const bool move16 = state.hasMove (16);
    // Tested before the role switch, so the first rim carries the backbeat even when the rim role
    // is off. Further rims add no hits.
    if (state.backbeatVoice == 1)
    {
        if (main)
            for (int s : backbeatStepsWithEvents (bar))
                setStep (b, s, rangeDraw (laneSeed, s, 22, style.backbeatVelocity.low, style.backbeatVelocity.high, 0));
        write (lane, bar, b);
        return;
    }
    // Move 16 keeps the rim playing with its role off, and below it also passes over the style
    // part in favour of figure 8.
    if (! state.on (Role::rim) && ! move16)
    {
        write (lane, bar, b);
        return;
    }
    if (main && ! move16)
        if (const auto* part = findPercussionPart (lane))
        {
            playPercussionPart (lane, *part, laneSeed, bar, b);
            write (lane, bar, b);
            return;
        }

    static const std::vector<int> figures[9] = { { 2, 10 }, { 7, 15 }, { 3, 11 }, { 6, 14 }, { 2, 7, 10, 15 },
                                                 { 9, 14 }, { 3, 6, 11, 14 }, { 15 }, { 0, 3, 6, 9, 12, 15 } };
    const auto kicks = laneHitSteps (Role::kick, bar, -1, 0.0f);
    const auto busy = snareBusySteps (bar);
    std::vector<float> weights (style.rimCurve.begin(), style.rimCurve.end());
    // The resize guarantees that index 8 exists however short the style's curve is. Its weight is
    // then zeroed, which reserves the last figure for move 16.
    weights.resize (9, 0.0f);
    weights[8] = 0.0f;
    // The pick is keyed by lane seed and ordinal, not by bar, so a rim keeps its figure from bar
    // to bar.
    const int figure = move16 ? 8 : weightedPick (laneSeed, roleOrdinal, 54, weights);
    const float lo = figure == 8 ? 0.28f : 0.34f, hi = figure == 8 ? 0.40f : 0.55f;
    // Steps with a kick or a busy snare are left out. Eighth-note styles also lose 3, 7, 11 and
    // 15, so the figure { 7, 15 } plays nothing there and { 2, 7, 10, 15 } shrinks to 2 and 10.
    auto allowed = [&] (int s)
    { return s >= 0 && s < 16 && ! kicks[(size_t) s] && ! busy[(size_t) s] && ! (style.steps == 8 && s % 4 == 3); };
    // Figure 8 is held softer because it has six hits. Rims after the first lose another 0.08,
    // which puts their usual range at about 0.26 to 0.47.
    for (int s : figures[figure])
        if (allowed (s))
            setStep (b, s, lo + unitDraw (laneSeed, s, 1, 0) * (hi - lo) - (main ? 0.0f : 0.08f),
                     unitDraw (laneSeed, s, 2, 0) * 0.03f);
    if (main && state.barKind (bar) == answer)
    {
        // Uses a seed of the bar itself, so one answer bar can get the extra hit while another
        // does not.
        const auto bs = barSeed (laneSeed, bar);
        if (unitDraw (bs, 0, 63, 0) < 0.5f)
        {
            // Falls to step 15 when the figure already has 14; the hit is skipped if that step is
            // taken or not allowed.
            const int s = stepPlays (b, 14) ? 15 : 14;
            if (! stepPlays (b, s) && allowed (s))
                setStep (b, s, rangeDraw (bs, s, 1, 0.36f, 0.48f, 0));
        }
    }
    write (lane, bar, b);
}

// The first shaker chooses its pattern by precedence: a style part, then its sound kind, then a
// weighted beat shape. Later shakers only fill around those already playing.
void RoleGeneratorContext::generateShaker (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    if (! state.on (Role::shaker))
    {
        write (lane, bar, b);
        return;
    }
    const bool eighths = style.steps == 8;
    const StepFlags none {};
    if (roleOrdinal == 0)
    {
        const auto kind = lane.traits.kind;
        if (const auto* part = findPercussionPart (lane))
            playPercussionPart (lane, *part, laneSeed, bar, b);
        else if (kind == SoundKind::tambourine)
        {
            const auto backbeat = backbeatStepsWithEvents (bar);
            if (weightedPick (laneSeed, 0, 114, { 0.55f, 0.45f }) == 1)
            {
                // One value for each sixteenth of a beat. Eighth-note styles zero the second and
                // fourth, leaving only the eighths.
                const float jingle[4] { 0.4f, eighths ? 0.0f : 0.18f, 0.4f, eighths ? 0.0f : 0.18f };
                stampBeatShape (jingle, laneSeed, state.density, lane.traits.band >= 2, none, b);
                // Accents only the backbeat steps the shape already plays, capped at 1, so no new
                // hits appear.
                for (int s : backbeat)
                    if (stepPlays (b, s))
                        setStep (b, s, std::min (b.velocity[(size_t) s] + 0.22f, 1.0f));
            }
            else
            {
                for (int s : backbeat)
                    setStep (b, s, rangeDraw (laneSeed, s, 1, 0.54f, 0.66f, 0));
                std::vector<StepWeight> cands;
                // Steps the backbeat already holds are not offered, so an extra cannot overwrite
                // an accent with a softer hit.
                if (! stepPlays (b, 14))
                    cands.push_back ({ 14, 1.5f });
                if (! stepPlays (b, 6))
                    cands.push_back ({ 6, 1.0f });
                for (int s : weightedSubset (laneSeed, cands, state.density * 1.6f, 112, 113))
                    setStep (b, s, rangeDraw (laneSeed, s, 1, 0.30f, 0.40f, 0));
            }
        }
        else if (kind == SoundKind::guiro)
        {
            for (int s : { 3, 11 })
                setStep (b, s, rangeDraw (laneSeed, s, 1, 0.44f, 0.54f, 0));
            for (int s : weightedSubset (laneSeed, { { 15, 1.5f }, { 7, 1.0f } }, state.density * 2.0f, 112, 113))
                setStep (b, s, rangeDraw (laneSeed, s, 1, 0.36f, 0.46f, 0));
        }
        else
        {
            static constexpr float shapes[6][4] = { { 0.32f, 0.22f, 0.46f, 0.24f }, { 0.44f, 0.24f, 0.34f, 0.26f },
                                                    { 0.28f, 0.32f, 0.46f, 0.30f }, { 0.40f, 0.0f, 0.40f, 0.0f },
                                                    { 0.0f, 0.0f, 0.44f, 0.30f },   { 0.0f, 0.0f, 0.46f, 0.0f } };
            static constexpr float builtIn[6] { 1.0f, 0.7f, 0.55f, 0.5f, 0.4f, 0.3f };
            std::vector<float> weights;
            // A short style curve is completed from the built-in weights: with four entries, the
            // last two shapes get 0.4 and 0.3.
            for (size_t i = 0; i < 6; ++i)
                weights.push_back (i < style.shakerCurve.size() ? style.shakerCurve[i] : builtIn[i]);
            stampBeatShape (shapes[weightedPick (laneSeed, 0, 111, weights)], laneSeed, state.density,
                            lane.traits.band >= 2, none, b);
        }
    }
    else
    {
        // The very low velocity limit makes even the faintest shaker hit count as blocked.
        const auto blocked = laneHitSteps (Role::shaker, bar, laneIndex, -1.0e9f);
        const float answerShape[4] { 0.0f, 0.26f, 0.0f, eighths ? 0.0f : 0.28f };
        stampBeatShape (answerShape, laneSeed, 1.0f, false, blocked, b);
    }
    const int kind = state.barKind (bar);
    // Trims the bar after all the patterns above, style parts included, and must run before write.
    // Bars that are neither fill nor answer pass 0.
    cutEnding (b, kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0);
    write (lane, bar, b);
}
} // namespace dusker
