// The perc role: the style's part for the sound, the style's ensemble figures, or a built-in
// figure chosen by the sound kind; further perc lanes keep off the others' steps.
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
namespace
{
bool isSmallDrum (SoundKind k) noexcept
{
    return k == SoundKind::bongo || k == SoundKind::timbale || k == SoundKind::tabla;
}
} // namespace

// Each row holds the figure's fixed steps, its optional extras and its weight in the draw. The
// extras are in order of preference, because generatePerc gives earlier ones more weight. The
// tables are static, so the returned reference stays valid after the call.
const std::vector<StepFigure>& percFiguresFor (SoundKind kind)
{
    static const std::vector<StepFigure> drums { { { 7, 10, 14 }, { 3, 15, 11 }, 1.0f }, { { 6, 14, 15 }, { 10, 3, 11 }, 0.8f },
                                                 { { 3, 6, 11, 14 }, { 15, 7 }, 0.7f },   { { 2, 6, 10, 14 }, { 15, 7, 11 }, 0.6f },
                                                 { { 7, 15 }, { 3, 11, 14 }, 0.5f },      { { 5, 7, 13, 15 }, { 10, 2 }, 0.4f } };
    static const std::vector<StepFigure> small { { { 2, 3, 6, 10, 11, 14 }, { 15, 7 }, 1.0f }, { { 3, 7, 11, 15 }, { 2, 10 }, 0.7f },
                                                 { { 6, 7, 14, 15 }, { 10, 3 }, 0.6f },         { { 2, 6, 10, 14 }, { 3, 11 }, 0.5f } };
    static const std::vector<StepFigure> other { { { 7, 15 }, { 11, 3 }, 1.0f }, { { 6, 14 }, { 11, 3 }, 0.8f },
                                                 { { 3, 11 }, { 7, 15 }, 0.6f }, { { 10 }, { 14, 6 }, 0.5f },
                                                 { { 7, 10, 14 }, { 15, 3 }, 0.5f } };
    if (kind == SoundKind::conga || kind == SoundKind::djembe || kind == SoundKind::cajon)
        return drums;
    return isSmallDrum (kind) ? small : other;
}

void RoleGeneratorContext::generatePerc (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    // A role that is off still writes its empty bar.
    if (! state.on (Role::perc))
    {
        write (lane, bar, b);
        return;
    }
    const bool main = roleOrdinal == 0;
    // Only the first perc lane may take the style's part or its ensemble figure; further lanes go
    // straight to the built-in figures below.
    if (main)
        if (const auto* part = findPercussionPart (lane))
        {
            playPercussionPart (lane, *part, laneSeed, bar, b);
            write (lane, bar, b);
            return;
        }
    // bs changes from bar to bar and drives the answer and fill choices. Figures, extras and most
    // velocities draw from laneSeed without the bar, so the basic pattern stays the same through
    // the roll.
    const auto bs = barSeed (laneSeed, bar);
    const int kind = state.barKind (bar);
    const int K = kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0;
    auto range = [laneSeed] (int s, float lo, float hi) { return rangeDraw (laneSeed, s, 1, lo, hi, 0); };

    if (main && style.percMode == 3)
    {
        static const std::vector<StepFigure> smallEnsemble { { { 0, 3, 7, 11, 15 }, { 2, 6, 10, 14, 1, 5, 9, 13 }, 1.0f },
                                                             { { 2, 3, 6, 10, 11, 14 }, { 0, 7, 15 }, 0.7f } };
        static const std::vector<StepFigure> otherEnsemble { { { 4, 12, 14 }, { 0, 2, 6, 8, 10 }, 1.0f },
                                                             { { 6, 14, 15 }, { 0, 2, 4, 8, 10, 12 }, 0.7f },
                                                             { { 3, 6, 10, 14 }, { 0, 8, 12, 2 }, 0.6f } };
        const auto& table = isSmallDrum (lane.traits.kind) ? smallEnsemble : otherEnsemble;
        const auto& fig = table[(size_t) pickWeightedRow (laneSeed, 106, table)];
        for (int s : fig.steps)
            setStep (b, s, 0.6f + unitDraw (laneSeed, s, 1, 0) * 0.12f);
        std::vector<StepWeight> cands;
        const int n = (int) fig.extras.size();
        // Earlier extras weigh more: three of them get 1.9, 1.6 and 1.3. The density then sets how
        // many are asked for, so 8 extras at 0.5 ask for 4.
        for (int i = 0; i < n; ++i)
            cands.push_back ({ fig.extras[(size_t) i], (float) (n - i) * 0.3f + 1.0f });
        for (int s : weightedSubset (laneSeed, cands, (float) n * state.density, 107, 108))
            setStep (b, s, range (s, 0.30f, 0.40f));
        if (kind == answer && ! stepPlays (b, 15) && unitDraw (bs, 0, 110, 0) < 0.55f)
            setStep (b, 15, range (15, 0.62f, 0.72f));
        cutEnding (b, K);
        write (lane, bar, b);
        return;
    }

    const auto strong = strongKickSteps (bar, -1);
    const auto busy = snareBusySteps (bar);
    const auto others = main ? StepFlags {} : laneHitSteps (Role::perc, bar, laneIndex, 0.0f);
    StepFlags masked {};
    // One mask joins strong kicks, busy snare steps, the other perc lanes and, in an 8-step style,
    // the steps 3, 7, 11 and 15. The figure, the extras, the answer hit and the fill all respect
    // it.
    for (int s = 0; s < 16; ++s)
        masked[(size_t) s] = strong[(size_t) s] || busy[(size_t) s] || others[(size_t) s] || (style.steps == 8 && s % 4 == 3);
    auto percVelocity = [&] (int s, float extra)
    {
        // Steps 2, 6, 10, 14 and 15 are accented. Further lanes play 0.06 softer, so their step 6
        // falls between 0.50 and 0.62.
        const float v = (s % 4 == 2 || s == 15) ? range (s, 0.56f, 0.68f) : range (s, 0.40f, 0.52f);
        return v + extra - (main ? 0.0f : 0.06f);
    };

    const auto& figures = percFiguresFor (lane.traits.kind);
    std::vector<float> weights;
    for (const auto& f : figures)
        weights.push_back (f.weight);
    const auto& fig = figures[(size_t) weightedPick (laneSeed, roleOrdinal, 106, weights)];
    for (int s : fig.steps)
        if (! masked[(size_t) s])
            setStep (b, s, percVelocity (s, 0.0f));
    std::vector<StepWeight> cands;
    const int n = (int) fig.extras.size();
    for (int i = 0; i < n; ++i)
    {
        const int s = fig.extras[(size_t) i];
        if (! stepPlays (b, s) && ! masked[(size_t) s])
            cands.push_back ({ s, (float) (n - i) * 0.3f + 1.0f });
    }
    // If the mask removed the whole figure, at least one extra is asked for. With 3 extras at
    // density 0.2 the count would be 0.6 and becomes 1.
    float count = (float) n * state.density;
    if (count <= 1.0f && onsetMask (b) == 0)
        count = 1.0f;
    for (int s : weightedSubset (laneSeed, cands, count, 107, 108))
        setStep (b, s, percVelocity (s, -0.04f));

    // Thins neighbouring hits from left to right, testing against what is already thinned: of 5, 6
    // and 7 only 6 goes, since 7 no longer has a neighbour. Answer and fill hits come later and
    // are not thinned.
    if (lane.traits.band >= 2)
        for (int s = 1; s < 16; ++s)
            if (stepPlays (b, s) && stepPlays (b, s - 1))
                emptyStep (b, s);

    // Adds one hit at most, on the first step that is free. The 8-step list differs because the
    // mask blocks 15, 11 and 3 in such a style.
    if (main && kind == answer && unitDraw (bs, 0, 110, 0) < 0.55f)
        for (int s : style.steps == 8 ? std::vector<int> { 14, 10, 6 } : std::vector<int> { 15, 11, 3 })
            if (! stepPlays (b, s) && ! masked[(size_t) s])
            {
                setStep (b, s, percVelocity (s, 0.04f));
                break;
            }
    // When toms fill the last bar, perc plays no fill of its own and goes to cutEnding instead.
    const bool tomsFill = state.tomFill && state.fills >= 0.12f && bar == state.bars - 1;
    if (main && kind == fill && ! tomsFill && K != 4 && K != 9)
    {
        // Half of the fill bars get a rising run over the last beat, from about 0.48 on step 12 to
        // about 0.66 on step 15, give or take 0.03. The other half keep the plain figure and are
        // not cut.
        if (unitDraw (bs, 0, 109, 0) < 0.5f)
            for (int s = 12; s <= 15; ++s)
                if (! masked[(size_t) s])
                    setStep (b, s, 0.48f + (float) (s - 12) * 0.06f + unitDraw (bs, s, 1, 0) * 0.06f - 0.03f);
    }
    else
        cutEnding (b, K);
    write (lane, bar, b);
}
} // namespace dusker
