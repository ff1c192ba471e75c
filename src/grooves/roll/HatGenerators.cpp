// The closed hat (figure, accents, extras, rolls, room for open hats, fill endings) and the
// open hat (its step set, lifts, and the choke of closed hats wherever it plays).
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/RoleGeneratorContext.h"
#include <algorithm>

namespace dusker
{
namespace
{
// Stands in when the style lists no hat figures, since hatFigureIndex is 0 even then.
const HatFigure& defaultHatFigure()
{
    // 0x5555 sets the even steps, a run of eighth notes; the extras are the odd steps in order of
    // preference.
    static const HatFigure figure { 0x5555, { 15, 7, 11, 3, 13, 5, 9, 1 }, true, 1.0f };
    return figure;
}

float accentCharacter (char c) noexcept
{
    return c == 'X' ? 1.0f : c == 'x' ? 0.8f : c == 'o' ? 0.6f : 0.45f;
}

// The list may be shorter than the figure list; a figure without an entry has no rests.
std::uint16_t figureRests (const GrooveStyleSpec& style, int figureIndex) noexcept
{
    return figureIndex >= 0 && (size_t) figureIndex < style.hatFigureRests.size()
               ? style.hatFigureRests[(size_t) figureIndex]
               : 0;
}

// Later stages ask this so that they do not overwrite or thin out a roll. Steps outside the bar
// count as no roll.
bool isRoll (const StepBar& b, int s) noexcept
{
    return s >= 0 && s < 16 && b.rollCount[(size_t) s] >= 2;
}
} // namespace

// Takes the level from the first source the style offers: text patterns, the fixed cycle, or
// accent rows. The result is scaled by the hat level, where 0.38 gives half and 0.76 or more gives
// full strength.
float hatVelocity (const GrooveStyleSpec& style, std::uint64_t seed, int step, bool accentOn, int grid)
{
    const float scale = std::clamp (style.hatLevel / 0.76f, 0.4f, 1.0f);
    float v;
    if (! style.hatAccentPatterns.empty())
    {
        // The key holds no step, so all steps drawn with one seed read the same pattern. Passing a
        // different seed per step would mix patterns within a bar.
        const auto& text = style.hatAccentPatterns[(size_t) pickWeightedRow (seed, 288, style.hatAccentPatterns)].text;
        const auto positions = stepCharacters (text);
        // With accents off the pattern is read two steps ahead, so step 14 takes the character of
        // step 0.
        v = accentCharacter (positions[(size_t) (accentOn ? step % 16 : (step + 2) % 16)]);
    }
    else if (style.hatAccentCycle)
    {
        static constexpr float cycle[8] { 0.8f, 0.45f, 0.55f, 0.45f, 1.0f, 0.45f, 0.65f, 0.45f };
        v = cycle[step % 8];
    }
    else
    {
        static const AccentRow plainRow { 1.0f, 0.5f, 0.75f, 0.5f };
        const int rows = (int) style.hatAccents.size();
        // With no rows the bounds collapse to 0 and the draw returns 0, which plainRow then
        // covers.
        const int r = intDraw (seed, 0, 33, 0, std::max (rows, 1) - 1, 0);
        const auto& row = rows > 0 ? style.hatAccents[(size_t) r] : plainRow;
        const int g = std::max (grid, 1);
        // Counts accents in grid units. On grid 2, step 6 is position 3 and gets 0.5 from the
        // plain row; with accents off it moves on to position 0 and gets 1.0.
        int e = (step / g) % 4;
        if (! accentOn)
            e = (e + 1) % 4;
        if (step % g == 0)
            v = row[(size_t) e];
        else
        {
            // On grid 2 these are the odd steps. A level that is missing or zero falls back to
            // 0.45.
            const float off = (size_t) r < style.hatOffgridLevels.size() ? style.hatOffgridLevels[(size_t) r] : 0.0f;
            v = off > 0.0f ? off : 0.45f;
        }
    }
    return scale * v;
}

// Gives the closed hat on the downbeat the counterpart of the open hat's condition there. It
// changes only a hit already in the bar, so it has to run after the hits are placed and before the
// bar is written.
void RoleGeneratorContext::alternateWithOpenHat (int bar, StepBar& b) const
{
    if (! state.openHatLift || ! stepPlays (b, 0) || bar < 0 || bar >= 8)
        return;
    for (const auto& lane : pattern.lanes)
    {
        if (lane.role != Role::openHat)
            continue;
        for (const auto& h : lane.steps[(size_t) bar * 16])
            if (h.cond != 0)
            {
                const auto c = h.cond;
                // 1 pairs with 2 and 3 with 7, in both directions; another condition has no
                // counterpart and resets the hat's to 0.
                b.condition[0] = c == 1 ? 2 : c == 2 ? 1 : c == 3 ? 7 : c == 7 ? 3 : 0;
                return;
            }
    }
}

// Builds the bar in a local StepBar and writes it once on each path out. Later stages override
// earlier ones, so their order is part of the result. Steps held by an open hat are avoided
// throughout.
void RoleGeneratorContext::generateClosedHat (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar,
                                              int roleOrdinal)
{
    juce::ignoreUnused (laneIndex);
    StepBar b;
    // Draws from laneSeed repeat in each bar and hold the groove together; those from bs change
    // with the bar and serve answers and fills.
    const auto bs = barSeed (laneSeed, bar);
    const auto open = laneHitSteps (Role::openHat, bar, -1, -1.0e9f);
    auto inO = [&open] (int s) { return s >= 0 && s < 16 && open[(size_t) s]; };
    const bool validFigure = state.hatFigureIndex >= 0 && (size_t) state.hatFigureIndex < style.hatFigures.size();
    const auto& figure = validFigure ? style.hatFigures[(size_t) state.hatFigureIndex] : defaultHatFigure();
    // Copies, because weird moves edit the mask, the extras and the accent side while the figure
    // itself is shared.
    std::uint16_t M = figure.stepMask;
    std::vector<int> X (figure.extras.begin(), figure.extras.end());
    bool a = figure.accentOnBeat;
    // 0xaaaa covers the odd steps: a figure that uses any of them is accented in sixteenths,
    // otherwise in eighths.
    const int g = (figure.stepMask & 0xaaaa) != 0 ? 1 : 2;
    // Captures by reference, so an accent flip made by a weird move below reaches the velocities
    // computed after it.
    auto vel = [&] (int s) { return hatVelocity (style, laneSeed, s, a, g); };
    const bool main = roleOrdinal == 0;

    if (state.rideLead || state.hatMode == 1)
    {
        if (main)
        {
            // Drawn once with a fixed key, so both hits are equally loud.
            const float v = rangeDraw (laneSeed, 4, 1, 0.36f, 0.46f, 0);
            for (int s : { 4, 12 })
                if (! inO (s))
                    setStep (b, s, v);
        }
        write (lane, bar, b);
        return;
    }
    if (state.hatMode == 2)
    {
        if (main && state.density >= style.quarterHatsFrom)
        {
            // The remainder in the key gives steps 0 and 8 the same velocity, and likewise 4 and
            // 12.
            for (int s : { 0, 4, 8, 12 })
                if (! inO (s))
                    setStep (b, s, rangeDraw (laneSeed, s % 8, 128, 0.3f, 0.38f, 0));
            const std::vector<StepWeight> ups { { 2, 1.0f }, { 6, 1.0f }, { 10, 1.0f }, { 14, 1.0f } };
            // The offbeats come in as density rises above the threshold: from 0.5, a density of
            // 0.75 asks for two of the four. The 0.05 floor avoids a division by zero when the
            // threshold is 1.
            const float count = 4.0f * std::clamp ((state.density - style.quarterHatsFrom)
                                                       / std::max (1.0f - style.quarterHatsFrom, 0.05f),
                                                   0.0f, 1.0f);
            for (int s : weightedSubset (laneSeed, ups, count, 133, 134))
                if (! inO (s))
                    setStep (b, s, rangeDraw (laneSeed, s % 8, 128, 0.24f, 0.3f, 0));
        }
        alternateWithOpenHat (bar, b);
        write (lane, bar, b);
        return;
    }

    if (! main)
    {
        // A further hat lane plays between the steps of the figure, slightly quieter. At density
        // 0.5 it asks for six of the free steps and favours the last sixteenth of each beat.
        std::vector<StepWeight> cands;
        for (int s = 0; s < 16; ++s)
            if (! maskHas (M, s) && ! inO (s))
                cands.push_back ({ s, s % 4 == 3 ? 1.4f : 1.0f });
        for (int s : weightedSubset (laneSeed, cands, 8.0f * state.density + 2.0f, 34, 35))
            setStep (b, s, std::max (vel (s) - 0.08f, 0.12f));
    }
    else
    {
        // Applied in the order they were drawn. Move 8 replaces the mask with steps 2, 6, 10 and
        // 14; move 9 with value 1 clears steps 4 to 7; move 10 flips the accents.
        for (const auto& m : state.weirdMoves)
        {
            if (m.move == 8)
            {
                M = 0x4444;
                X = { 15, 7, 11, 3, 0, 8, 4, 12 };
            }
            else if (m.move == 9 && m.value >= 0 && m.value < 4)
                M = (std::uint16_t) (M & ~(0xfu << (4 * m.value)));
            else if (m.move == 10)
                a = ! a;
        }
        for (int s = 0; s < 16; ++s)
            if (maskHas (M, s) && ! inO (s))
                setStep (b, s, vel (s));

        std::vector<StepWeight> cands;
        const int n = (int) X.size();
        for (int j = 0; j < n; ++j)
        {
            const int s = X[(size_t) j];
            if (s < 0 || s > 15 || stepPlays (b, s) || inO (s))
                continue;
            // Earlier extras weigh more: of eight, the first gets 3.4 and the last 1.3, before the
            // style's factor for odd steps.
            cands.push_back ({ s, (1.0f + 0.3f * (float) (n - j)) * (s % 2 != 0 ? style.oddStepWeight : 1.0f) });
        }
        // Rises from none at the threshold to the full number at density 1: with a maximum of 4
        // from 0.5, density 0.75 asks for 2.
        const float extras = style.hatExtrasMax * std::clamp ((state.density - style.hatExtrasFrom)
                                                                  / std::max (1.0f - style.hatExtrasFrom, 0.05f),
                                                              0.0f, 1.0f);
        for (int s : weightedSubset (laneSeed, cands, extras, 31, 32))
            setStep (b, s, vel (s));

        const auto rests = figureRests (style, state.hatFigureIndex);
        if (state.barKind (bar) == answer && chanceDraw (bs, 0, 63, 0.55f, 0))
        {
            // The answer hit goes to the later step, or to its match half a bar earlier if that
            // one already plays.
            const int s = style.steps == 8 ? (stepPlays (b, 13) ? 5 : 13) : (stepPlays (b, 15) ? 7 : 15);
            if (! stepPlays (b, s) && ! inO (s) && ! maskHas (rests, s))
                setStep (b, s, vel (s));
        }
        if (state.hasMove (15) && ! inO (15))
            setRollStep (b, 15, rollHitsForTempo (2), style.hatRollVelocity, style.hatLevel);
        // Skipped unless the tempo leaves two hits per roll. The isRoll test keeps a roll set by
        // move 15 from being replaced.
        if (rollHitsForTempo (2) == 2)
            for (int s : style.hatRollSteps)
                if (stepPlays (b, s) && ! inO (s) && ! isRoll (b, s))
                    setRollStep (b, s, 2, style.hatRollVelocity, b.velocity[(size_t) s]);
        // The chosen hats stay in the bar but sound only with the style's chance. Beats and rolls
        // are not candidates, so the pulse holds.
        if (style.droppableHats > 0)
        {
            std::vector<StepWeight> drop;
            for (int s = 0; s < 16; ++s)
                if (stepPlays (b, s) && s % 4 != 0 && ! isRoll (b, s))
                    drop.push_back ({ s, 1.0f });
            for (int s : weightedSubset (laneSeed, drop, (float) style.droppableHats, 124, 125))
                b.chance[(size_t) s] = std::clamp (style.droppableHatChance, 0.0f, 1.0f);
        }
        if (state.density > 0.5f)
        {
            std::vector<StepWeight> fillIn;
            for (int s = 0; s < 16; ++s)
            {
                if (maskHas (M, s) || (style.steps == 8 && s % 2 != 0) || maskHas (rests, s))
                    continue;
                fillIn.push_back ({ s, s % 4 == 2 ? 3.0f : s % 4 == 3 ? 1.6f : 1.0f });
            }
            // From density 0.5 up to 1 the request grows from none to all the candidates: eight of
            // them at 0.75 give four. Steps already filled by extras are still counted, so fewer
            // new hits may appear.
            const float count = (float) fillIn.size() * 2.0f * (state.density - 0.5f);
            for (int s : weightedSubset (laneSeed, fillIn, count, 131, 132))
                if (! stepPlays (b, s) && ! inO (s))
                    setStep (b, s, vel (s));
        }
        // Runs after the infill, which would otherwise put the hits back. Two to four odd steps
        // are picked, the same in each bar; picking a silent one removes nothing.
        if (request.style.family == 7)
        {
            std::vector<StepWeight> odd;
            for (int s = 1; s < 16; s += 2)
                odd.push_back ({ s, s % 4 == 1 ? 1.4f : 1.0f });
            const int count = intDraw (laneSeed, 0, 135, 2, 4, 0);
            for (int s : weightedSubset (laneSeed, odd, (float) count, 136, 137))
                if (! isRoll (b, s))
                    emptyStep (b, s);
        }
    }

    // With a gap of 2, an open hat on step 6 clears 7 and 8 to let it ring. Clearing stops at the
    // next open hat and at the end of the bar, and leaves rolls alone.
    if (state.openHatGap > 0)
        for (int s = 0; s < 16; ++s)
        {
            if (! inO (s))
                continue;
            for (int k = 1; k <= state.openHatGap && s + k <= 15 && ! inO (s + k); ++k)
                if (! isRoll (b, s + k))
                    emptyStep (b, s + k);
        }

    const int kind = state.barKind (bar);
    const int ending = kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0;
    if (ending == 4 || ending == 11)
    {
        emptyStep (b, 13);
        emptyStep (b, 15);
    }
    else if (ending == 5 && main)
    {
        // Frames the open hat that generateOpenHat puts on step 14 for this ending; where it moved
        // to 15 instead, that step is left to it.
        if (! inO (13))
            setStep (b, 13, vel (13) + 0.08f);
        if (! inO (15))
            setStep (b, 15, vel (15) + 0.1f);
    }
    else if (ending == 7 && main)
    {
        // Hits per roll that the tempo allows, at most three. With one, the ending is just a
        // louder single hit.
        const int P = std::clamp (tempoDivision (state.tempo), 1, 3);
        // Searches back from the end of the bar and changes only the first step that is free of an
        // open hat and not already rolling that fast.
        for (int s : { 15, 14, 13, 12 })
        {
            if (inO (s) || b.rollCount[(size_t) s] >= P)
                continue;
            const float u = unitDraw (bs, s, 1, 0);
            if (P == 1)
                setStep (b, s, 0.48f + 0.08f * u);
            else
                setRollStep (b, s, P, 0.36f + 0.08f * u, rangeDraw (bs, s, 1, 0.58f, 0.68f, 1));
            break;
        }
    }
    else if (ending == 9)
        for (int s = 12; s <= 15; ++s)
            emptyStep (b, s);

    alternateWithOpenHat (bar, b);
    // With a crash lane, the opening downbeat is left without a closed hat.
    if (state.has (Role::crash) && stepPlays (b, 0) && (state.fills >= 0.12f || state.bars >= 3) && bar == 0)
        emptyStep (b, 0);
    clearUnderTomFill (bar, b);
    write (lane, bar, b);
}

void RoleGeneratorContext::generateOpenHat (Lane& lane, int laneIndex, std::uint64_t laneSeed, int bar,
                                            int roleOrdinal)
{
    StepBar b;
    const auto bs = barSeed (laneSeed, bar);
    const int kind = state.barKind (bar);
    const bool main = roleOrdinal == 0;
    // The steps wanted so far. The list may hold a step twice or one that is later moved; the bar
    // is filled from it only when it is complete.
    std::vector<int> L;
    auto inL = [&L] (int s) { return std::find (L.begin(), L.end(), s) != L.end(); };

    if (main)
    {
        const auto idx = state.openHatSetIndex;
        if (idx >= 0 && (size_t) idx < style.openHatSets.size())
            L.assign (style.openHatSets[(size_t) idx].steps.begin(), style.openHatSets[(size_t) idx].steps.end());
        for (const auto& m : state.weirdMoves)
            if (m.move == 11)
            {
                L.push_back (m.value);
                break;
            }
        // Adds one open hat on the first of these steps with no open hat on it or beside it: if
        // the set holds 14, step 6 is next.
        if (kind == answer && state.hatMode == 0 && ! state.rideLead && unitDraw (bs, 0, 63, 0) < 0.35f)
            for (int s : { 14, 6, 10 })
                if (! inL (s) && ! inL (s - 1) && ! inL (s + 1))
                {
                    L.push_back (s);
                    break;
                }
        const int ending = kind == fill ? state.fillKind : kind == answer ? state.answerKind : 0;
        if (ending == 5)
        {
            // The ending has to be audible, so if 14 is already part of the set its hit moves to
            // 15 instead.
            if (! inL (14))
                L.push_back (14);
            else
            {
                L.erase (std::remove (L.begin(), L.end(), 14), L.end());
                L.push_back (15);
            }
        }
    }
    else
    {
        // A further open hat lane adds at most one hit, on the first of these steps that is not
        // taken; if all four are, it stays empty.
        const auto taken = laneHitSteps (Role::openHat, bar, laneIndex, -1.0e9f);
        for (int s : { 6, 14, 10, 2 })
            if (! taken[(size_t) s])
            {
                L.push_back (s);
                break;
            }
    }

    for (int p : L)
    {
        // A weird move can repeat a step of the set; the second entry is skipped.
        if (stepPlays (b, p) || p < 0 || p > 15)
            continue;
        float v = rangeDraw (laneSeed, p, 1, style.openHatVelocity.low, style.openHatVelocity.high, 0);
        if (! main)
            v -= 0.1f;
        if (main && kind == fill && state.fillKind == 5 && p > 13)
            v = std::max (v, 0.5f);
        setStep (b, p, v, 0.0f, state.openHatGate, 1.0f);
    }

    bool lifted = false;
    // Opens the hat on the first downbeat together with the kick, so the kick must already be in
    // the pattern. Its velocity starts at the top of the normal range, so it stands out.
    if (main && state.openHatLift && ! stepPlays (b, 0) && (state.fills >= 0.12f || state.bars >= 3) && bar == 0
        && laneHitSteps (Role::kick, bar, -1, -1.0e9f)[0])
    {
        const float hi = style.openHatVelocity.high;
        setStep (b, 0, rangeDraw (laneSeed, 0, 118, hi, std::min (hi + 0.1f, 1.0f), 0));
        lifted = true;
    }
    write (lane, bar, b);

    // The open hat chokes the closed hats wherever it plays.
    for (auto& other : pattern.lanes)
    {
        if (other.role != Role::closedHat || other.locked || other.lockPattern)
            continue;
        // Clears lanes written earlier; a closed hat lane generated afterwards avoids these steps
        // itself. The lift is not in the list and needs its own clearing below.
        for (int p : L)
            if (p >= 0 && p < 16)
                other.steps[(size_t) (bar * 16 + p)].clear();
        if (lifted)
            other.steps[(size_t) bar * 16].clear();
    }
}
} // namespace dusker
