/*
 * Draws one plan for a whole roll and cuts lanes from it. makePlan settles the style, the active
 * slots and one written pattern per slot; generateLaneFromPlan then takes each bar's hits from
 * that pattern, thins them by density and ghosts, and hands them to writeBar. Lanes sharing a slot
 * share its pick, which keeps snare and clap halves paired and lets further perc lanes step
 * through the same pool. Open hats have to be in the pattern before closed hats are generated,
 * because closed hats are removed wherever an open hat already plays.
 */
#include "grooves/roll/TrapPlanner.h"
#include "grooves/roll/Mix64.h"
#include "grooves/roll/StepBar.h"
#include <algorithm>
#include <cmath>

namespace dusker::trap
{
namespace
{
// The top 53 bits fill a double in 0..1 with 1 excluded, but narrowing to float can round up to
// exactly 1.
float unitFrom (std::uint64_t x) noexcept
{
    return (float) ((double) (mix64 (x) >> 11) * 0x1.0p-53);
}

// Draws an index in 0..n-1. The clamp catches a unit value rounded up to 1, which would otherwise
// give n. Needs n of at least 1.
int indexDraw (std::uint64_t x, int n) noexcept
{
    const int i = (int) std::floor (unitFrom (x) * (float) n);
    return std::clamp (i, 0, n - 1);
}

// Folds s into the running seed. The order of folding matters, so the same lane seeds in another
// lane order give another result.
std::uint64_t seedStep (std::uint64_t acc, std::uint64_t s) noexcept
{
    return mix64 (acc + golden + (s << 6) + (s >> 2));
}

bool nearWhole (float pos) noexcept
{
    return std::fabs (pos - std::round (pos)) <= 0.004f;
}

bool oddStep (float pos) noexcept
{
    // Judges the nearest step, so an off-grid 5.33 counts as odd and 5.67 as even.
    return ((long) std::round (pos)) % 2 != 0;
}

// Ranks how much a hit carries the bar: even steps 3, odd steps 2, off-grid hits 0. bestOf uses it
// to choose the one survivor of a bar that thinning would empty.
int stepRank (const TrapHit& h) noexcept
{
    if (! nearWhole (h.step))
        return 0;
    return oddStep (h.step) ? 2 : 3;
}

// The single best hit: highest rank, then higher velocity, then the earlier one.
std::vector<TrapHit> bestOf (const std::vector<TrapHit>& hits)
{
    if (hits.empty())
        return {};
    size_t best = 0;
    for (size_t i = 1; i < hits.size(); ++i)
    {
        const int r = stepRank (hits[i]), rb = stepRank (hits[best]);
        if (r > rb || (r == rb && hits[i].velocity > hits[best].velocity))
            best = i;
    }
    return { hits[best] };
}

// Sounds that let a shaker-role lane lead the perc slot in makePlan.
bool isHandDrum (SoundKind k) noexcept
{
    switch (k)
    {
        case SoundKind::conga: case SoundKind::bongo: case SoundKind::djembe: case SoundKind::timbale:
        case SoundKind::tabla: case SoundKind::cajon: case SoundKind::perc: return true;
        default: return false;
    }
}

// The backbeat has no list here because its patterns come as clap and snare pairs, which
// slotPattern resolves first.
const std::vector<TrapPattern>* listOf (const TrapStyle& s, int slot) noexcept
{
    switch (slot)
    {
        case kickSlot: return &s.kickPatterns;
        case closedHatSlot: return &s.closedHatPatterns;
        case openHatSlot: return &s.openHatPatterns;
        case percSlot: return &s.percPatterns;
        case fxSlot: return &s.fxPatterns;
        default: return nullptr;
    }
}

// Resolves a pick to its pattern, or null when the pick was left unset or its index lies past the
// style's table. snareHalf matters only for the backbeat slot.
const TrapPattern* slotPattern (const TrapPick& pick, int slot, bool snareHalf) noexcept
{
    if (pick.style == nullptr || pick.index < 0)
        return nullptr;
    const auto i = (size_t) pick.index;
    if (slot == backbeatSlot)
    {
        if (i >= pick.style->backbeatPairs.size())
            return nullptr;
        return snareHalf ? &pick.style->backbeatPairs[i].snare : &pick.style->backbeatPairs[i].clap;
    }
    const auto* list = listOf (*pick.style, slot);
    return list != nullptr && i < list->size() ? &(*list)[i] : nullptr;
}

std::vector<TrapHit> patternBar (const Plan& plan, int slot, int bar, bool snareHalf)
{
    if (! plan.slotOn[(size_t) slot])
        return {};
    const auto* p = slotPattern (plan.picks[(size_t) slot], slot, snareHalf);
    if (p == nullptr)
        return {};
    // Only the snare half is thinned by ghosts; the clap half keeps its quiet hits.
    return thinHits (plan, p->bars[(size_t) sourceBar (plan, bar)], slot, slot == backbeatSlot && snareHalf);
}

// Lane 0 plays the slot's own pick; lane n plays the entry n places further in the pool, wrapping
// round. With three entries and percPickIndex 2, lane 1 gets entry 0.
const TrapPattern* percPattern (const Plan& plan, int n) noexcept
{
    if (n > 0 && plan.percPicks.size() >= 2 && plan.percPickIndex >= 0)
        return slotPattern (plan.percPicks[(size_t) (n + plan.percPickIndex) % plan.percPicks.size()], percSlot, false);
    return slotPattern (plan.picks[percSlot], percSlot, false);
}

// Gives one perc lane its bar. The leading lane, or any lane when the pool has fewer than two
// entries, takes the slot's pattern; the others first drop hits that lie within half a step of an
// earlier perc lane's pattern.
std::vector<TrapHit> percBar (const Plan& plan, int n, int bar)
{
    if (n < 1 || plan.percPicks.size() < 2 || plan.percPickIndex < 0)
        return patternBar (plan, percSlot, bar, false);
    const auto* own = percPattern (plan, n);
    if (! plan.slotOn[percSlot] || own == nullptr)
        return {};
    const auto s = (size_t) sourceBar (plan, bar);
    const auto& hits = own->bars[s];
    std::vector<TrapHit> kept;
    for (const auto& h : hits)
    {
        bool clash = false;
        // The comparison uses the earlier lanes' written patterns before thinning, so the result
        // does not depend on which lanes have been generated.
        for (int i = 0; i < n && ! clash; ++i)
            if (const auto* other = percPattern (plan, i))
                for (const auto& o : other->bars[s])
                    if (std::fabs (o.step - h.step) <= 0.5f)
                    {
                        clash = true;
                        break;
                    }
        if (! clash)
            kept.push_back (h);
    }
    // If everything clashes the whole bar is kept. This happens when the pool wraps: with two
    // entries, lane 2 repeats lane 0's pattern and each of its hits clashes.
    if (kept.empty())
        kept = hits;
    std::vector<TrapHit> out;
    for (const auto& h : kept)
        if ((plan.density >= 0.66f || nearWhole (h.step)) && (plan.density >= 0.33f || ! oddStep (h.step)))
            out.push_back (h);
    return out.empty() ? bestOf (kept) : out;
}

std::vector<TrapHit> closedHatBar (const Plan& plan, const PatternModel& pattern, int bar)
{
    auto hits = patternBar (plan, closedHatSlot, bar, false);
    for (const auto& lane : pattern.lanes)
    {
        if (lane.role != Role::openHat)
            continue;
        for (int i = 0; i < 16; ++i)
        {
            if (lane.steps[(size_t) (bar * 16 + i)].empty())
                continue;
            // The window is shifted by the same 0.004 that writeBar adds before flooring, so a hit
            // at 3.998 counts as step 4 in both places.
            const float lo = (float) i - 0.004f, hi = (float) (i + 1) - 0.004f;
            hits.erase (std::remove_if (hits.begin(), hits.end(),
                                        [lo, hi] (const TrapHit& h) { return h.step >= lo && h.step < hi; }),
                        hits.end());
        }
    }
    return hits;
}

bool laneHasHitsIn (const Lane& lane, int bars)
{
    for (int s = 0; s < bars * 16; ++s)
        if (! lane.steps[(size_t) s].empty())
            return true;
    return false;
}
} // namespace

// The same seed and arguments give the same index. With n of 1 or less it returns 0, so a caller
// with an empty list must check before indexing.
int pickIndex (std::uint64_t seed, int a, int b, int n) noexcept
{
    if (n <= 1)
        return 0;
    return indexDraw ((signedWide (b + 1) * 0xd6e8feb86659fd93ull) ^ (signedWide (a + 1) * 0xbf58476d1ce4e5b9ull) ^ seed, n);
}

int sourceBar (const Plan& plan, int bar) noexcept
{
    // With fills this low only the first two written bars alternate and the later ones stay out.
    // The double modulo keeps a negative bar in range: -1 gives 1.
    if (plan.fills < 0.12f)
        return ((bar % 2) + 2) % 2;
    // A three-bar loop ends on the fourth written bar instead of the third.
    if (plan.bars == 3 && bar == 2)
        return 3;
    return std::clamp (bar, 0, 3);
}

// Drops hits by density, style and ghosts. Below 0.66 density off-grid hits go; below 0.33 odd
// steps go too on closed hats and perc. At density 0.3 a hat bar with hits at 0, 0.5 and 3 keeps
// only 0.
std::vector<TrapHit> thinHits (const Plan& plan, const std::vector<TrapHit>& hits, int slot, bool ghostSensitive)
{
    std::vector<TrapHit> out;
    const bool sparse = plan.style != nullptr && plan.style->sparseThinning;
    for (const auto& h : hits)
    {
        const bool whole = nearWhole (h.step), odd = oddStep (h.step);
        if (plan.density < 0.66f && ! whole)
            continue;
        // Sparse styles also lose soft kicks, and soft closed hats on odd steps. With the buffalo
        // velocities a soft kick of 0.62 goes, while a plain hat of 0.58 stays.
        if (sparse && plan.density < 0.66f
            && ((slot == kickSlot && h.velocity < 0.7f) || (slot == closedHatSlot && h.velocity < 0.5f && odd)))
            continue;
        if ((slot == closedHatSlot || slot == percSlot) && plan.density < 0.33f && odd)
            continue;
        if (ghostSensitive && plan.ghosts < 0.5f && h.velocity < 0.6f)
            continue;
        out.push_back (h);
    }
    // A bar that had hits does not come out empty: its best hit is put back.
    return out.empty() ? bestOf (hits) : out;
}

// Joins two hit lists. Hits within 0.004 of a step become one with the louder velocity; the rest
// are appended out of order, which writeBar's sort puts right.
std::vector<TrapHit> mergeHits (std::vector<TrapHit> a, const std::vector<TrapHit>& b)
{
    for (const auto& h : b)
    {
        auto same = std::find_if (a.begin(), a.end(), [&h] (const TrapHit& x) { return std::fabs (x.step - h.step) <= 0.004f; });
        if (same != a.end())
            same->velocity = std::max (same->velocity, h.velocity);
        else
            a.push_back (h);
    }
    return a;
}

// Replaces one bar of the lane; an empty list leaves the bar silent. Bars outside 0..7 are
// ignored, and the lane must hold sixteen steps for each bar written.
void writeBar (const Plan& plan, Lane& lane, int bar, std::vector<TrapHit> hits)
{
    if (bar < 0 || bar >= 8)
        return;
    for (int s = 0; s < 16; ++s)
        lane.steps[(size_t) (bar * 16 + s)].clear();
    // Sorting first puts the hits of a cell in time order and makes the limit of eight per cell
    // keep the earliest.
    std::stable_sort (hits.begin(), hits.end(), [] (const TrapHit& a, const TrapHit& b) { return a.step < b.step; });
    for (const auto& h : hits)
    {
        if (h.step < -0.004f || h.step >= 15.996f)
            continue;
        // The small addition moves a hit just short of a step onto it: 3.998 goes to step 4, and
        // its offset of -0.002 is clamped to 0.
        const int step = std::clamp ((int) std::floor (h.step + 0.004f), 0, 15);
        auto& cell = lane.steps[(size_t) (bar * 16 + step)];
        if (cell.size() >= 8)
            continue;
        const float v = plan.hit == 0.0f ? clampVelocity (h.velocity) : shapeVelocityBy (h.velocity, plan.hit);
        cell.push_back (makeGeneratedHit (std::clamp (h.step - (float) step, 0.0f, 0.9999f), -1.0f, v, 1.0f, 0));
    }
}

// Builds the plan from the lanes, the request and the seeds alone, so equal input gives an equal
// plan. A lane without a seed counts as 0.
std::shared_ptr<const Plan> makePlan (const PatternModel& pattern, const RollRequest& request, std::uint64_t grooveSeed,
                                      const std::vector<std::uint64_t>& laneSeeds)
{
    auto plan = std::make_shared<Plan>();
    const auto key = request.style;
    if (key.family == 6)
    {
        // styleIndex is set only in this branch; the other styles keep -1, so the tests for styles
        // 2 and 3 below cannot match them.
        plan->style = &trapStyle (key.variant);
        plan->styleIndex = std::clamp ((int) key.variant, 0, 4);
    }
    else if (key.family == 3 && key.variant == 3)
        plan->style = &buffaloStyle();
    else
        plan->style = &trapStyle (0);
    const auto& spec = styleSpec (key);
    plan->bars = std::clamp (pattern.bars, 1, 4);
    plan->density = std::clamp (request.density, 0.0f, 1.0f) * spec.densityScale;
    plan->ghosts = std::clamp (request.ghosts, 0.0f, 1.0f) * spec.ghostScale;
    plan->weird = std::clamp (request.weird, 0.0f, 1.0f);
    plan->fills = std::clamp (request.fills, 0.0f, 1.0f);
    plan->hit = request.hit;

    std::array<std::uint64_t, slotCount> voiceSeed {};
    std::array<bool, slotCount> present {};
    for (size_t j = 0; j < pattern.lanes.size(); ++j)
    {
        const auto& lane = pattern.lanes[j];
        const std::uint64_t s = j < laneSeeds.size() ? laneSeeds[j] : 0;
        if (lane.role == Role::kick && plan->kickLane < 0)
            plan->kickLane = (int) j;
        plan->hasSnare = plan->hasSnare || lane.role == Role::snare;
        plan->hasClap = plan->hasClap || lane.role == Role::clap;
        const int k = slotOf (lane.role);
        if (k == percSlot)
        {
            // A plain shaker does not lead the perc slot except in style 2.
            const bool eligible = lane.role != Role::shaker || plan->styleIndex == 2 || isHandDrum (lane.traits.kind);
            if (eligible && plan->percLane < 0)
                plan->percLane = (int) j;
            else if (plan->styleIndex == 3 && lane.role == Role::cowbell && plan->percLane >= 0
                     && pattern.lanes[(size_t) plan->percLane].role != Role::cowbell)
                plan->percLane = (int) j;
        }
        if (k >= 0)
        {
            // All lanes of a slot feed its seed, so a new seed for the clap can change the pair
            // the snare plays as well.
            voiceSeed[(size_t) k] = seedStep (voiceSeed[(size_t) k], s);
            present[(size_t) k] = true;
        }
    }
    // With only ineligible shakers present, the first of them leads after all.
    if (plan->percLane < 0)
        for (size_t j = 0; j < pattern.lanes.size(); ++j)
            if (slotOf (pattern.lanes[j].role) == percSlot)
            {
                plan->percLane = (int) j;
                break;
            }

    const std::uint64_t seed = grooveSeed != 0 ? grooveSeed : golden;
    const auto& own = *plan->style;
    plan->comboIndex = pickIndex (seed, 0, 1, (int) own.combos.size());
    for (int k = 0; k < slotCount; ++k)
        plan->slotOn[(size_t) k] = (! own.combos.empty() && own.combos[(size_t) plan->comboIndex].voices[(size_t) k] >= 0)
                                           || present[(size_t) k]
                                       ? 1
                                       : 0;

    for (int k = 0; k < slotCount; ++k)
    {
        // Each combination that uses the slot adds an entry, so a pattern named by three
        // combinations is three times as likely as one named once.
        auto poolOf = [k] (const std::vector<const TrapStyle*>& styles)
        {
            std::vector<TrapPick> pool;
            for (const auto* st : styles)
                for (const auto& row : st->combos)
                    if (row.voices[(size_t) k] >= 0)
                        pool.push_back ({ st, row.voices[(size_t) k] });
            return pool;
        };
        std::vector<TrapPick> pool;
        // From 0.5 weird, hats, perc and fx borrow from other styles; kick and backbeat stay with
        // the plan's own style.
        if (plan->weird >= 0.5f && k >= 2)
        {
            std::vector<const TrapStyle*> lenders;
            if (plan->style == &buffaloStyle())
                lenders.push_back (&buffaloLentStyle());
            else
                for (const auto& st : trapStyles())
                    if (&st != plan->style)
                        lenders.push_back (&st);
            pool = poolOf (lenders);
        }
        if (pool.empty())
            pool = poolOf ({ plan->style });
        // The pick keeps its index of -1, which slotPattern answers with null.
        if (pool.empty())
            continue;
        const auto kk = (std::uint64_t) (k + 1);
        // A slot without lanes draws from the groove seed and its own number, so it has a pick
        // ready if it is switched on later.
        const std::uint64_t key64 = voiceSeed[(size_t) k] != 0 ? voiceSeed[(size_t) k] : mix64 (seed + golden + (kk << 6) + (kk >> 2));
        const int position = pool.size() == 1 ? 0 : indexDraw (key64 ^ (kk * 0xbf58476d1ce4e5b9ull) ^ 0x3c02f1ec65dde551ull, (int) pool.size());
        plan->picks[(size_t) k] = pool[(size_t) position];
        if (k == percSlot)
        {
            plan->percPicks = pool;
            plan->percPickIndex = position;
        }
    }
    return plan;
}

// Returns the same shared plan when nothing changes, otherwise a copy with the slot on; other
// holders of the plan are unaffected. No redraw is needed because makePlan picks for slots that
// are off too.
std::shared_ptr<const Plan> withSlotOn (const std::shared_ptr<const Plan>& plan, Role role)
{
    const int k = slotOf (role);
    if (plan == nullptr || k < 0 || plan->slotOn[(size_t) k])
        return plan;
    auto copy = std::make_shared<Plan> (*plan);
    copy->slotOn[(size_t) k] = 1;
    return copy;
}

void generateLaneFromPlan (PatternModel& pattern, int laneIndex, const Plan& plan)
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size())
        return;
    const Role role = pattern.lanes[(size_t) laneIndex].role;
    const int slot = slotOf (role);
    int n = 0;
    // Numbers the perc lanes for percPattern: the leader is 0, the others count from 1 in lane
    // order. With perc lanes 2, 5 and 7 led by 5, lane 2 gets 1 and lane 7 gets 2.
    if (slot == percSlot && laneIndex != plan.percLane)
    {
        n = 1;
        for (int j = 0; j < laneIndex; ++j)
            if (j != plan.percLane && slotOf (pattern.lanes[(size_t) j].role) == percSlot)
                ++n;
    }
    for (int b = 0; b < plan.bars; ++b)
    {
        std::vector<TrapHit> hits;
        switch (role)
        {
            case Role::kick: hits = patternBar (plan, kickSlot, b, false); break;
            case Role::snare:
                // A snare without a clap lane plays both halves of the pair, so the clap's hits
                // are not lost; the clap case mirrors this.
                hits = plan.hasClap ? patternBar (plan, backbeatSlot, b, true)
                                    : mergeHits (patternBar (plan, backbeatSlot, b, true), patternBar (plan, backbeatSlot, b, false));
                break;
            case Role::clap:
                if (plan.hasSnare && plan.style != nullptr && plan.style->clapDoublesSnare)
                {
                    hits = patternBar (plan, backbeatSlot, b, true);
                    // The doubling clap follows only the snare's main hits; ghosts under 0.6 stay
                    // with the snare.
                    hits.erase (std::remove_if (hits.begin(), hits.end(), [] (const TrapHit& h) { return h.velocity < 0.6f; }), hits.end());
                }
                else if (plan.hasSnare)
                    hits = patternBar (plan, backbeatSlot, b, false);
                else
                    hits = mergeHits (patternBar (plan, backbeatSlot, b, false), patternBar (plan, backbeatSlot, b, true));
                break;
            case Role::closedHat: hits = closedHatBar (plan, pattern, b); break;
            case Role::openHat: hits = patternBar (plan, openHatSlot, b, false); break;
            case Role::shaker: case Role::rim: case Role::cowbell: case Role::perc: hits = percBar (plan, n, b); break;
            case Role::fx: hits = patternBar (plan, fxSlot, b, false); break;
            default: break;
        }
        // Roles without a slot arrive here with no hits, which clears their planned bars.
        writeBar (plan, pattern.lanes[(size_t) laneIndex], b, std::move (hits));
    }

    auto& lane = pattern.lanes[(size_t) laneIndex];
    // What follows rescues a lane that is still silent after all its bars, for instance when the
    // written bars it used are empty.
    if (slot < 0 || slot == backbeatSlot || ! plan.slotOn[(size_t) slot] || laneHasHitsIn (lane, plan.bars))
        return;
    const TrapPattern* source = slot == percSlot ? percPattern (plan, n) : slotPattern (plan.picks[(size_t) slot], slot, false);
    if (source == nullptr)
        return;
    // The last written bar with hits is the source. It goes into the final bar only, or into every
    // bar when fills is under 0.12 or there is just one bar.
    for (int written : { 3, 2, 1, 0 })
    {
        const auto& bar = source->bars[(size_t) written];
        if (bar.empty())
            continue;
        const bool everyBar = plan.fills < 0.12f || plan.bars == 1;
        for (int b = everyBar ? 0 : plan.bars - 1; b < plan.bars; ++b)
            writeBar (plan, lane, b, thinHits (plan, bar, slot, false));
        return;
    }
}
} // namespace dusker::trap
