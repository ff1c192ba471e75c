// The cowbell (style part, clave, woodblock, triangle or a cowbell figure), the ride (the
// time figure when it leads, else a bell on the kicks) and the toms (the last bar's fill,
// shared out from the first tom to the last).
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
// The role being off, a further lane and the first lane's sound kind are handled in that order,
// and each path writes its bar. Kick and snare must be generated earlier, since most figures avoid
// their steps.
void RoleGeneratorContext::generateCowbell (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    auto range = [laneSeed] (int s, float lo, float hi) { return rangeDraw (laneSeed, s, 1, lo, hi, 0); };
    if (! state.on (Role::cowbell))
    {
        // With the role off, only the first lane can sound, and only the first move 17 in the list
        // counts; its value is the step.
        if (roleOrdinal == 0)
            for (const auto& m : state.weirdMoves)
                if (m.move == 17)
                {
                    setStep (b, m.value, range (m.value, 0.45f, 0.60f));
                    break;
                }
        write (lane, bar, b);
        return;
    }
    const auto kicks = laneHitSteps (Role::kick, bar, -1, 0.0f);
    const auto busy = snareBusySteps (bar);
    if (roleOrdinal >= 1)
    {
        // The very low limit lets in every unconditional cowbell hit of the other lanes, however
        // soft. The list below is in order of preference: with 7 and 15 taken and the rest free,
        // the two hits land on 11 and 3.
        const auto others = laneHitSteps (Role::cowbell, bar, laneIndex, -1.0e9f);
        int placed = 0;
        for (int s : { 7, 15, 11, 3, 14, 6 })
        {
            if (placed == 2)
                break;
            if (kicks[(size_t) s] || busy[(size_t) s] || others[(size_t) s])
                continue;
            setStep (b, s, range (s, 0.34f, 0.46f));
            ++placed;
        }
        write (lane, bar, b);
        return;
    }
    const auto kind = lane.traits.kind;
    if (const auto* part = findPercussionPart (lane))
        playPercussionPart (lane, *part, laneSeed, bar, b);
    else if (kind == SoundKind::clave)
    {
        static const std::vector<int> clave[4] = { { 0, 3, 6, 10, 12 }, { 0, 3, 7, 10, 12 }, { 2, 4, 8, 11, 14 },
                                                   { 0, 3, 6, 8, 11, 14 } };
        // The pick doesn't depend on the bar, so the clave keeps one row through the loop for a
        // given lane seed.
        for (int s : clave[weightedPick (laneSeed, 0, 115, { 0.4f, 0.25f, 0.2f, 0.15f })])
            setStep (b, s, range (s, 0.40f, 0.52f));
    }
    else if (kind == SoundKind::woodblock)
    {
        for (int s : { 3, 11 })
            if (! kicks[(size_t) s])
                setStep (b, s, range (s, 0.40f, 0.52f));
        std::vector<StepWeight> cands;
        for (const auto& c : { StepWeight { 15, 1.6f }, StepWeight { 7, 1.3f }, StepWeight { 14, 1.0f } })
            if (! stepPlays (b, c.step) && ! kicks[(size_t) c.step] && ! busy[(size_t) c.step])
                cands.push_back (c);
        float count = 2.0f * state.density;
        // Keeps the bar from asking for less than one hit when kicks have blocked both 3 and 11: a
        // density of 0.3 gives 0.6, which is raised to 1. If all three candidates are blocked as
        // well, the bar stays empty.
        if (count <= 1.0f && onsetMask (b) == 0)
            count = 1.0f;
        for (int s : weightedSubset (laneSeed, cands, count, 116, 117))
            setStep (b, s, range (s, 0.32f, 0.42f));
    }
    else if (kind == SoundKind::triangle)
    {
        if (bar == 0 && (state.fills >= 0.12f || state.bars > 2))
            setStep (b, 0, range (0, 0.46f, 0.58f));
        const std::vector<StepWeight> cands { { 2, 1.0f }, { 6, 1.0f }, { 10, 1.0f }, { 14, 1.0f } };
        // The light offbeats come in only above half density: 0.75 asks for two of them, 1.0 for
        // all four.
        const float count = std::clamp ((state.density - 0.5f) * 2.0f, 0.0f, 1.0f) * 4.0f;
        for (int s : weightedSubset (laneSeed, cands, count, 116, 117))
            setStep (b, s, range (s, 0.20f, 0.28f));
    }
    else
    {
        const auto& w = style.cowbellWeights; // stored as figures 4, 0, 1, 2, 3
        // The weights are passed rotated by one, so case 0 uses w[1] and the default case uses
        // w[0]. The cases and this order must change together.
        switch (weightedPick (laneSeed, 0, 56, { w[1], w[2], w[3], w[4], w[0] }))
        {
            case 0:
                for (int s : { 0, 3, 6, 10, 12 })
                    setStep (b, s, 0.30f + unitDraw (laneSeed, s, 1, 0) * 0.16f);
                break;
            case 1: setStep (b, 15, range (15, 0.45f, 0.60f)); break;
            case 2: setStep (b, 6, range (6, 0.45f, 0.60f)); break;
            case 3:
                for (int s : { 2, 6, 10, 14 })
                    setStep (b, s, range (s, 0.28f, 0.40f));
                break;
            default:
                for (int s : { 0, 4, 8, 12 })
                    setStep (b, s, range (s, 0.40f, 0.52f));
                break;
        }
    }
    write (lane, bar, b);
}

// A leading ride plays a time figure with accents on strong kicks; otherwise the lane marks step 0
// and the strong kicks. The endings are cut after all hits are placed, so they apply to both
// forms.
void RoleGeneratorContext::generateRide (Lane& lane, int, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    const auto bs = barSeed (laneSeed, bar);
    const int kind = state.barKind (bar);
    const auto strong = strongKickSteps (bar, -1);
    const bool bell = lane.traits.kind == SoundKind::rideBell;
    const bool main = roleOrdinal == 0;
    if (main && state.rideLead && ! bell)
    {
        // Bit i stands for step i: the quarters, all even steps, then 0, 4, 6, 8, 12 and 14, and
        // last the offbeats 2, 6, 10 and 14.
        static constexpr std::uint16_t masks[4] = { 0x1111, 0x5555, 0x5151, 0x4444 };
        const int fi = state.rideFigureIndex;
        std::uint16_t mask = masks[0];
        std::vector<int> extras;
        if (fi >= 0)
        {
            // A negative index keeps the quarters and one above 3 uses the last mask. Only figure
            // 2 can take its steps and extras from the style's rows; without rows it keeps the
            // mask above.
            mask = masks[std::min (fi, 3)];
            if (fi == 2 && ! style.rideFigures.empty())
            {
                const auto& row = style.rideFigures[(size_t) pickWeightedRow (laneSeed, 240, style.rideFigures)];
                mask = row.stepMask;
                extras.assign (row.extras.begin(), row.extras.end());
            }
        }
        for (int i = 0; i < 16; ++i)
        {
            if (! maskHas (mask, i))
                continue;
            // Figure 2 leans on steps 4 and 12 at 0.8. Elsewhere quarters sit at 0.68 and other
            // steps at 0.5, with a small random spread, before the strong-kick accent.
            float v = (fi == 2 && i % 8 == 4) ? 0.8f : (i % 4 == 0 ? 0.68f : 0.5f);
            v += unitDraw (laneSeed, i, 1, 0) * 0.08f - 0.04f;
            if (strong[(size_t) i])
                v += 0.14f;
            setStep (b, i, v);
        }
        std::vector<StepWeight> cands;
        const int n = (int) extras.size();
        // Earlier extras weigh more: three of them get 1.9, 1.6 and 1.3. Steps the figure already
        // plays are left out.
        for (int j = 0; j < n; ++j)
            if (! stepPlays (b, extras[(size_t) j]) && extras[(size_t) j] >= 0 && extras[(size_t) j] < 16)
                cands.push_back ({ extras[(size_t) j], (float) (n - j) * 0.3f + 1.0f });
        for (int s : weightedSubset (laneSeed, cands, 3.0f * state.density, 102, 103))
            setStep (b, s, rangeDraw (laneSeed, s, 1, 0.40f, 0.50f, 0));
        if (kind == answer)
        {
            const int s = style.steps == 8 ? 13 : 15;
            // Both draws use the bar seed, so answer bars can differ from each other while the
            // main figure repeats.
            if (! stepPlays (b, s) && unitDraw (bs, 0, 102, 0) < 0.4f)
                setStep (b, s, rangeDraw (bs, s, 1, 0.46f, 0.56f, 0));
        }
    }
    else if (state.on (Role::ride) || ! main || bell)
    {
        for (int i = 0; i < 16; ++i)
        {
            if (i != 0 && ! strong[(size_t) i])
                continue;
            float v = 0.6f + unitDraw (laneSeed, i, 1, 0) * 0.14f;
            if (i == 0)
                v += 0.08f;
            if (! main)
                v -= 0.08f;
            setStep (b, i, v);
        }
    }
    cutEnding (b, kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0);
    if (state.has (Role::crash) && stepPlays (b, 0) && (state.fills >= 0.12f || state.bars > 2) && bar == 0)
        emptyStep (b, 0);
    // Runs last so that no ride hit placed above stays under a tom fill; it sees only tom lanes
    // already written.
    clearUnderTomFill (bar, b);
    write (lane, bar, b);
}

// Each tom lane works out the same fill row and keeps only its own share, so the lanes fit
// together without reading each other's hits.
void RoleGeneratorContext::generateTom (Lane& lane, int, std::uint64_t laneSeed, int bar, int roleOrdinal)
{
    StepBar b;
    if (state.tomFill && state.fills >= 0.12f && bar == state.bars - 1)
    {
        static const std::vector<int> rows[5] = { { 12, 13, 14, 15 }, { 12, 14, 15 }, { 14, 15 },
                                                  { 8, 10, 11, 12, 13, 14, 15 }, { 11, 13, 14 } };
        const int t = (int) std::count_if (pattern.lanes.begin(), pattern.lanes.end(),
                                           [] (const Lane& l) { return l.role == Role::tom; });
        const int start = std::clamp (state.tomFillKind, 0, 4);
        int rowIndex = start;
        // Takes the first row, from the chosen one round the table, with at least one hit per tom.
        // Kind 2 with three toms skips the two-hit row and uses the seven-hit one; with more than
        // seven toms none fits and the chosen row stays.
        for (int k = 0; k < 5; ++k)
            if ((int) rows[(start + k) % 5].size() >= t)
            {
                rowIndex = (start + k) % 5;
                break;
            }
        const auto& row = rows[rowIndex];
        const int n = (int) row.size();
        const int rank = lane.traits.pitchClass; // the lane's order among the toms
        const int voice = std::clamp (rank >= 0 ? rank : roleOrdinal, 0, std::max (t - 1, 0));
        for (int k = 0; k < n; ++k)
        {
            // Shares the row out in order, in runs as even as whole numbers allow: four hits over
            // three toms give 12 and 13 to the first, 14 to the second and 15 to the third.
            const int owner = t <= 1 ? 0 : std::min (k * t / n, t - 1);
            if (owner != voice)
                continue;
            const int s = row[(size_t) k];
            // Velocity climbs from about 0.6 on the row's first hit to 0.88 on its last, give or
            // take 0.03.
            setStep (b, s, (float) k / (float) std::max (n - 1, 1) * 0.28f + 0.6f + unitDraw (laneSeed, s, 1, 0) * 0.06f - 0.03f);
        }
    }
    write (lane, bar, b);
}
} // namespace dusker
