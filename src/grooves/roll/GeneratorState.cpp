/*
 * Settles what one groove will do as a whole and packs it into the state that the role generators
 * read. generateLanes records which roles the pattern has, draws figures, voices, fills and weird
 * moves, and finally builds a trap plan if the style uses one. Later choices read earlier ones, so
 * role presence, ride lead and hat mode must be settled before the fill weights are built. Draws
 * are keyed by a seed and fixed numbers, so inserting another draw does not shift the rest.
 */
#include "grooves/roll/GeneratorState.h"
#include "grooves/roll/KeyedDraws.h"
#include "grooves/roll/TrapPlanner.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
bool GeneratorState::hasMove (std::int32_t move) const noexcept
{
    return std::any_of (weirdMoves.begin(), weirdMoves.end(), [move] (const WeirdMove& m) { return m.move == move; });
}

std::int32_t GeneratorState::barKind (int bar) const noexcept
{
    return barKinds[(size_t) std::clamp (bar, 0, 3)];
}

int tempoDivision (double tempo) noexcept
{
    // A sixteenth lasts 15000 / tempo ms. At 92 that is 163 ms, so 3 slots; at 120 it is 125 ms,
    // so 2; above 150 only 1 is left.
    const int n = (int) std::floor (15000.0 / std::clamp (tempo, 30.0, 300.0) / 50.0);
    return std::max (n, 1);
}

std::int32_t moveValue (std::int32_t move, float x) noexcept
{
    // Maps x to one of the values with equal shares: 0.6 with four values gives index 2. The clamp
    // is needed because a unit draw may be exactly 1, which would index past the end.
    auto pick = [x] (std::initializer_list<std::int32_t> values)
    {
        const int n = (int) values.size();
        const int i = std::clamp ((int) (x * (float) n), 0, n - 1);
        return *(values.begin() + i);
    };
    switch (move)
    {
        case 4: return pick ({ 5, 9, 13, 1 });
        case 7: return pick ({ 1, 0 });
        case 9: return pick ({ 2, 1, 3 });
        case 11: return pick ({ 5, 13, 9, 1 });
        case 12: return pick ({ 9, 1 });
        case 13: return pick ({ 6, 14 });
        case 14: return pick ({ 11, 3 });
        case 17: return pick ({ 15, 6 });
        default: return 0;
    }
}

namespace
{
// One weird move: what it takes from the budget, the group it excludes others from (0 excludes
// nothing), and the role that must be present for it.
struct MoveRow
{
    float cost;
    int group;
    Role role;
};

// The row index is the move number that the generators test for, so rows cannot be reordered or
// inserted without changing those tests and the loop bound in chooseWeirdMoves.
constexpr MoveRow moveTable[19] = {
    { 0.25f, 1, Role::snare },     { 0.30f, 1, Role::snare },    { 0.35f, 1, Role::snare },
    { 0.50f, 1, Role::snare },     { 0.20f, 0, Role::kick },     { 0.20f, 0, Role::kick },
    { 0.20f, 0, Role::kick },      { 0.15f, 0, Role::kick },     { 0.30f, 2, Role::closedHat },
    { 0.20f, 2, Role::closedHat }, { 0.15f, 0, Role::closedHat }, { 0.20f, 0, Role::openHat },
    { 0.25f, 0, Role::snare },     { 0.30f, 0, Role::snare },    { 0.25f, 0, Role::snare },
    { 0.35f, 0, Role::closedHat }, { 0.30f, 3, Role::rim },      { 0.25f, 3, Role::cowbell },
    { 0.15f, 3, Role::clap },
};

// The first lane seed of a role, among lanes that have one.
bool firstSeedOf (const PatternModel& pattern, const std::vector<std::uint64_t>& seeds, Role role,
                  std::uint64_t& out)
{
    // Lanes and seeds are paired by index, and a lane beyond the seed list is ignored. When
    // nothing matches, `out` is left untouched, so the caller's preset seed stays in force.
    const size_t n = std::min (pattern.lanes.size(), seeds.size());
    for (size_t i = 0; i < n; ++i)
        if (pattern.lanes[i].role == role)
        {
            out = seeds[i];
            return true;
        }
    return false;
}

// Shuffles the allowed moves by a keyed draw, then takes them in that order until the budget is
// spent.
void chooseWeirdMoves (GeneratorState& st, const GrooveStyleSpec& style, std::uint64_t g, bool roomForTwo)
{
    struct Candidate
    {
        float key;
        int move;
    };
    std::vector<Candidate> candidates;
    for (int r = 0; r < 19; ++r)
    {
        if (! st.has (moveTable[r].role) || (style.bannedWeirdMoves >> r) & 1u)
            continue;
        // These two moves need a sixteenth that holds at least two 50 ms slots.
        if ((r == 14 || r == 15) && ! roomForTwo)
            continue;
        // The key depends on the move number alone, so banning one move leaves the relative order
        // of the others unchanged.
        candidates.push_back ({ unitDraw (g, r, 80, 0), r });
    }
    std::sort (candidates.begin(), candidates.end(), [] (const Candidate& a, const Candidate& b)
               { return a.key < b.key || (a.key == b.key && a.move < b.move); });

    const float budget = style.weirdBudget * st.weird;
    float total = 0.0f;
    bool groupUsed[4] {};
    for (const auto& c : candidates)
    {
        const auto& row = moveTable[c.move];
        const float next = total + row.cost;
        // The first move that does not fit ends the selection, even if a cheaper one follows: with
        // a budget of 0.5, costs 0.30 then 0.25 stop after the first. The small margin absorbs
        // float rounding in the sum.
        if (next > budget + 0.0001f)
            break;
        if (row.group != 0 && groupUsed[row.group])
            continue;
        groupUsed[row.group] = true;
        st.weirdMoves.push_back ({ c.move, moveValue (c.move, unitDraw (g, c.move, 81, 0)) });
        total = next;
    }
}
} // namespace

GeneratorState generateLanes (const PatternModel& pattern, const RollRequest& request, const GrooveStyleSpec& style,
                              std::uint64_t g, const std::vector<std::uint64_t>& laneSeeds)
{
    GeneratorState st;
    // barKinds has four entries, so the bar count must not exceed them.
    st.bars = std::clamp (pattern.bars, 1, 4);
    // The request is clamped before the style scales it, so a scale above 1 can carry density or
    // ghosts past 1.
    st.density = std::clamp (request.density, 0.0f, 1.0f) * style.densityScale;
    st.ghosts = std::clamp (request.ghosts, 0.0f, 1.0f) * style.ghostScale;
    st.weird = std::clamp (request.weird, 0.0f, 1.0f);
    st.fills = std::clamp (request.fills, 0.0f, 1.0f);
    st.tempo = request.tempo > 0.0 ? request.tempo : style.tempoReference;

    // Has to run before the first st.has call. Invalid roles are skipped because they would index
    // outside the array.
    for (const auto& lane : pattern.lanes)
        if (isValidRole (lane.role))
            st.rolePresent[(size_t) lane.role] = 1;

    const bool S = st.has (Role::snare), K = st.has (Role::kick), O = st.has (Role::openHat),
               C = st.has (Role::closedHat), R = st.has (Role::ride);
    const float W = st.weird, F = st.fills;
    const bool Z = tempoDivision (st.tempo) >= 2;
    const bool house = request.style.family == 7;

    // Four bars become plain, answer, plain, fill. Two bars end on an answer, except in family 7,
    // where the last bar is a fill at any length. Below 0.12 each bar stays plain.
    if (F >= 0.12f)
        for (int i = 0; i < st.bars; ++i)
            st.barKinds[(size_t) i] = (i == st.bars - 1 && (house || st.bars >= 3)) ? fill : (i % 2 == 1 ? answer : plain);

    // Family 7 ties the hat choices to the hat lanes' own seeds; a missing lane, like any other
    // family, leaves the groove seed in place.
    std::uint64_t h = g, o = g;
    if (house)
    {
        firstSeedOf (pattern, laneSeeds, Role::closedHat, h);
        firstSeedOf (pattern, laneSeeds, Role::openHat, o);
    }
    // An empty list also yields index 0, so readers must compare the index with the list size
    // before using it.
    st.hatFigureIndex = pickWeightedRow (h, 30, style.hatFigures);
    st.openHatSetIndex = pickWeightedRow (o, 40, style.openHatSets);
    if (! style.openHatLengths.empty())
    {
        const auto& row = style.openHatLengths[(size_t) pickWeightedRow (o, 286, style.openHatLengths)];
        // A length of 3 gives a gate of 3 and a gap of 2, the number of steps after the open hat
        // on which closed hats are cleared.
        if (row.count > 0)
        {
            st.openHatGate = (float) row.count;
            st.openHatGap = row.count - 1;
        }
    }

    if (R)
    {
        st.rideLead = chanceDraw (g, 0, 100, style.rideLeadChance, 0);
        st.rideFigureIndex = weightedPick (g, 0, 101, style.rideFigureWeights);
    }

    auto switchOn = [&st] (Role r)
    {
        if (isValidRole (r))
            st.roleOn[(size_t) r] = 1;
    };
    for (auto r : { Role::shaker, Role::rim, Role::clap, Role::cowbell, Role::perc })
        if (st.has (r))
            switchOn (r);
    if (R && ! st.rideLead)
        switchOn (Role::ride);
    for (int r = 0; r < roleCount; ++r)
        if (st.rolePresent[(size_t) r] && ((style.styleRoles >> r) & 1u))
            switchOn ((Role) r);
    // A lane with a band switches its role on whatever the style says.
    for (const auto& lane : pattern.lanes)
        if (lane.hasBand)
            switchOn (lane.role);

    // A rim or clap backbeat is taken only if the pattern has that role; otherwise the voice stays
    // on the snare.
    if ((style.backbeatVoice == 1 && st.has (Role::rim)) || (style.backbeatVoice == 2 && st.has (Role::clap)))
        st.backbeatVoice = style.backbeatVoice;
    if (st.backbeatVoice == 2)
        st.clapWithSnare = style.layeredSnareVelocity > 0.0f && chanceDraw (g, 0, 127, 0.7f, 0);
    else if (st.backbeatVoice == 0 && st.has (Role::clap) && style.clapAddChance > 0.0f)
        st.clapAdded = chanceDraw (g, 0, 119, style.clapAddChance, 0);
    if (st.clapAdded)
        switchOn (Role::clap);

    for (size_t e = 0; e < style.snareGhostSlots.size(); ++e)
        if (chanceDraw (g, (std::int32_t) e, 126, style.snareGhostSlots[e].chance, 0))
            st.extraSnareSlots.push_back ((std::int32_t) e);

    if (! style.backbeatAlternatives.empty())
        st.backbeatVariant = pickWeightedRow (g, 242, style.backbeatAlternatives);

    st.hatMode = style.hatMode;
    if (style.percMode == 2 && st.has (Role::shaker))
        st.hatMode = 2;

    const float T = style.rollFillWeight;
    // Fill kind 7 is a closed hat roll, so its fill weight counts only when the closed hat plays
    // its full part.
    const float N = (st.hatMode == 0 && ! st.rideLead) ? 1.0f : 0.0f;
    const float s = S, k = K, op = O, c = C, z = Z;
    // The index is the fill kind. The 0 or 1 factors remove kinds whose role is absent or whose
    // rolls are too fast for the tempo. Kind 0 weighs nothing, so it comes out only when every
    // other weight is zero.
    std::vector<float> fillW { 0.0f,
                               0.26f * s,
                               (0.1f * W + 0.12f) * s,
                               0.12f * k,
                               (0.25f * W + 0.05f) * s,
                               0.1f * op,
                               (W + 0.5f) * z * T * s,
                               (W + 0.5f) * z * T * c * N,
                               0.1f * s,
                               (0.2f * W + 0.03f) * s,
                               0.12f * s,
                               0.12f * s * k };
    std::vector<float> answerW { 0.0f, 0.35f * s, 0.0f, 0.25f * k, 0.0f, 0.15f * op,
                                 0.3f * z * T * W * s, 0.3f * z * T * W * c, 0.2f * s, 0.0f, 0.0f, 0.0f };
    // A style weight of 3 triples a fill's weight but raises the same answer by only 1.5.
    for (size_t i = 0; i < 12 && i < style.fillWeights.size(); ++i)
    {
        fillW[i] *= style.fillWeights[i];
        answerW[i] *= std::min (style.fillWeights[i], 1.5f);
    }
    st.fillKind = F < 0.12f ? 0 : weightedPick (g, 0, 70, fillW);

    // Fills at 0.5 leave the chance as it is, 0.25 halves it and 1 doubles it, before the final
    // cap at 1.
    const float gate = std::clamp ((0.35f * W + style.answerChance) * std::clamp (2.0f * F, 0.0f, 2.0f), 0.0f, 1.0f);
    if (chanceDraw (g, 1, 71, gate, 0))
        st.answerKind = weightedPick (g, 2, 71, answerW);

    st.heavyFills = F >= 0.7f;
    if (O && ! st.has (Role::crash))
        st.openHatLift = chanceDraw (g, 0, 118, style.openHatLiftChance, 0);
    // Kinds 4 and 9 clear steps at the end of the bar, so no tom fill is put over them. This needs
    // fillKind to be decided already.
    if (st.has (Role::tom) && st.fillKind != 0 && st.fillKind != 4 && st.fillKind != 9)
    {
        st.tomFill = true;
        st.tomFillKind = weightedPick (g, 0, 105, { 0.35f, 0.25f, 0.15f, 0.12f, 0.13f });
    }
    if (W > 0.0f)
        chooseWeirdMoves (st, style, g, Z);
    if (usesTrapGenerator (request.style))
        st.plan = trap::makePlan (pattern, request, g, laneSeeds);
    return st;
}
} // namespace dusker
