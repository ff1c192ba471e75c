// A new beat's lanes: the parts the style needs that the rack lacks and a few weighted extras,
// each with a sound from the library; and dropping the 808 lanes an earlier beat added.
#include "processor/DuskerProcessor.h"
#include "core/LaneFactory.h"
#include "core/RoleTables.h"
#include "grooves/StyleCatalogue.h"
#include "processor/LaneNames.h"
#include "processor/RollPicks.h"

#include <cmath>

namespace dusker
{
namespace
{
// Works out how many lanes a style may still add to the rack, then builds them in the live
// pattern. composeLanes turns lanes added earlier into ordinary ones, gathers the missing parts,
// draws weighted extras into the room left, and marks what it adds with hasBand.
// dropComposed808Lanes looks for that same mark, so it has to run before composeLanes clears it.
// Lane indexes are shared state: the step pages and duckSrc both refer to lanes by position, so
// adding or removing a lane must keep them in step.
int roleBit (Role r) { return 1 << static_cast<int> (r); }

bool kindRole (SoundKind kind, Role& role) { return roleFromId (soundKindRow (kind).roleId, role); }

struct Addition
{
    SoundKind kind;
    Role role;
    float weight;
    // Holds at least one entry, because a kind with no choices is not added; the random pick by
    // size relies on that.
    SampleChoices choices;
};

// Lanes marked hasBand do not count. Once composeLanes has cleared the marks, that leaves out just
// the marked ambiance lanes.
bool rackHasOwnLane (const PatternModel& pattern, Role role)
{
    for (const auto& l : pattern.lanes)
        if (! l.hasBand && l.role == role)
            return true;
    return false;
}

bool isPercussionRole (Role r)
{
    return r == Role::shaker || r == Role::cowbell || r == Role::perc || r == Role::fx;
}

// Pages that are not saved are left alone. A saved page shorter than the index is padded first:
// with index 5 and 3 entries it grows to 5, then the new empty list lands at position 5.
void insertStepList (PatternModel& pattern, size_t index)
{
    for (size_t p = 0; p < pattern.pages.size(); ++p)
    {
        if (! pattern.pageSaved[p])
            continue;
        auto& page = pattern.pages[p];
        if (page.size() < index)
            page.resize (index);
        page.insert (page.begin() + (std::ptrdiff_t) index, LaneSteps {});
    }
}

// Erases the lane from the lane list and from the pages long enough to hold it, then repairs
// duckSrc. After removing lane 3, a source of 3 becomes -1, 5 becomes 4 and 2 stays.
void removeLaneAt (PatternModel& pattern, int index)
{
    pattern.lanes.erase (pattern.lanes.begin() + index);
    for (auto& page : pattern.pages)
        if ((int) page.size() > index)
            page.erase (page.begin() + index);
    for (auto& l : pattern.lanes)
    {
        if (l.duckSrc == index)
            l.duckSrc = -1;
        else if (l.duckSrc > index)
            --l.duckSrc;
    }
}
} // namespace

// Sounds from the loaded kit win outright: other packs are returned only when the kit has no
// match. An empty result means the kind cannot be used.
SampleChoices DuskerProcessor::kindChoices (SoundKind kind, Role role, const SoundPolicy& policy)
{
    SampleChoices fromKit, others;
    for (auto& c : library.samplesForRole (role))
    {
        if (c.kind != kind)
            continue;
        // A sound listed by key passes both the fit test and the pack restriction, but still has
        // to be of the wanted kind.
        const bool keyAllowed = policy.sampleKeys.contains (libraryKey (c.packId, c.sampleId));
        if (! c.fits && ! keyAllowed)
            continue;
        if (policy.active && ! policy.packIds.contains (c.packId) && ! keyAllowed)
            continue;
        (c.packId == kitPackId ? fromKit : others).push_back (std::move (c));
    }
    return ! fromKit.empty() ? fromKit : others;
}

ComposeResult DuskerProcessor::composeLanes (std::uint64_t seed, float amount, StyleKey style, const SoundPolicy& policy)
{
    ComposeResult result;
    for (auto& l : pattern.lanes)
    {
        // Lanes an earlier call added become the rack's own here, so from now on they count as
        // present and the mark means "added by this call".
        if (l.role != Role::ambiance)
            l.hasBand = false;
        // A role that is back in the rack no longer counts as removed. The validity test keeps the
        // shift in roleBit within range.
        if (isValidRole (l.role))
            pattern.removedParts &= ~roleBit (l.role);
    }

    const auto& spec = styleSpec (style);
    RollDraw draw (seed);
    const float a = juce::jlimit (0.0f, 1.0f, amount);
    float v;
    // A negative maximum selects the fallback range, which is also scaled by density. With a range
    // of 1 to 3, an amount of 0.5 gives 2 lanes.
    if (spec.extraLanesMax >= 0.0f)
    {
        const float lo = std::max (0.0f, spec.extraLanesMin);
        v = lo + (spec.extraLanesMax - lo) * a;
    }
    else
    {
        const auto [lo, hi] = spec.extraLanesFallback;
        v = lo + (hi - lo) * a * spec.densityScale;
    }
    const double whole = std::floor ((double) v);
    // The fraction is the chance of one more lane: 1.3 gives 1 lane, or 2 in about 30 percent of
    // seeds.
    int count = (int) whole + (draw.uniform() < (double) v - whole ? 1 : 0);

    std::vector<Role> optionalRoles;
    for (const auto& k : spec.preferredKinds)
        if (Role r; kindRole (k.kind, r))
            optionalRoles.push_back (r);
    // Percussion and preferred parts already in the rack use up the allowance, so repeated rolls
    // do not keep piling up extras.
    for (const auto& l : pattern.lanes)
        if (! l.hasBand
            && (isPercussionRole (l.role) || std::find (optionalRoles.begin(), optionalRoles.end(), l.role) != optionalRoles.end()))
            --count;

    const int maxLanes = patternlimit::maxLanes;
    const int laneCount = (int) pattern.lanes.size();
    count = count < 0 ? 0 : std::min ({ count, 2, maxLanes - laneCount });

    std::vector<Addition> additions;
    // Kinds are tried in the style's order and the first with a usable sound is taken. Roles
    // marked in removedParts are not brought back.
    for (const auto& part : spec.roleKinds)
    {
        if (rackHasOwnLane (pattern, part.role) || (pattern.removedParts & roleBit (part.role)) != 0)
            continue;
        for (auto kind : part.kinds)
            if (auto choices = kindChoices (kind, part.role, policy); ! choices.empty())
            {
                additions.push_back ({ kind, part.role, 1.0f, std::move (choices) });
                break;
            }
    }
    // Missing parts get their room first: with two free lanes and one part to add, two wanted
    // extras shrink to one.
    count = std::max (0, std::min (count, std::max (0, maxLanes - laneCount - (int) additions.size())));

    std::vector<Addition> pool;
    for (const auto& k : spec.preferredKinds)
    {
        Role role;
        if (! kindRole (k.kind, role) || rackHasOwnLane (pattern, role) || (pattern.removedParts & roleBit (role)) != 0
            || std::any_of (additions.begin(), additions.end(), [role] (const Addition& x) { return x.role == role; }))
            continue;
        if (auto choices = kindChoices (k.kind, role, policy); ! choices.empty())
            pool.push_back ({ k.kind, role, k.weight, std::move (choices) });
    }

    // Weighted draw without replacement. With weights 1 and 3 and a draw of 0.5, r starts at 2,
    // drops to 1, then to -2, so the second entry is picked.
    for (int drawn = 0; drawn < count && ! pool.empty(); ++drawn)
    {
        double total = 0.0;
        for (const auto& e : pool)
            total += e.weight;
        double r = draw.uniform() * total;
        // The last entry is the fallback should rounding leave r at zero or above after the whole
        // pool.
        size_t pick = pool.size() - 1;
        for (size_t i = 0; i < pool.size(); ++i)
        {
            r -= pool[i].weight;
            if (r < 0.0)
            {
                pick = i;
                break;
            }
        }
        const auto role = pool[pick].role;
        additions.push_back (pool[pick]);
        // Drops every entry of the chosen role, so two kinds of one role cannot both be added.
        pool.erase (std::remove_if (pool.begin(), pool.end(), [role] (const Addition& x) { return x.role == role; }),
                    pool.end());
    }

    for (const auto& add : additions)
    {
        // The parts alone may exceed the room; they come first in the list, so extras are the
        // first to be lost.
        if ((int) pattern.lanes.size() >= maxLanes)
            break;
        auto lane = makeLane (add.role);
        lane.hasBand = true;
        lane.ns = false;
        const auto& choice = add.choices[(size_t) draw.below (add.choices.size())];
        lane.sample = { choice.packId, choice.sampleId, {}, false };
        lane.name = choice.sampleName;
        // Must come before the push, while the lane count still equals the new lane's index.
        insertStepList (pattern, pattern.lanes.size());
        pattern.lanes.push_back (std::move (lane));
        result.added = true;
    }

    // Names are read from the lanes really added, so an addition that found no room is not
    // reported.
    for (const auto& l : pattern.lanes)
    {
        if (! l.hasBand || l.role == Role::ambiance)
            continue;
        for (const auto& add : additions)
            if (add.role == l.role)
            {
                result.names.add (soundKindName (static_cast<int> (add.kind)));
                break;
            }
    }
    return result;
}

bool DuskerProcessor::dropComposed808Lanes()
{
    bool removed = false;
    // Walks backwards so that a removal does not shift the lanes still to be visited.
    for (int i = (int) pattern.lanes.size() - 1; i >= 0; --i)
    {
        const auto& l = pattern.lanes[(size_t) i];
        if (l.hasBand && l.role == Role::kick && ! l.locked && ! l.lockPattern && ! l.lockSound
            && identifyLaneSound (l).kind == SoundKind::kick808)
        {
            removeLaneAt (pattern, i);
            removed = true;
        }
    }
    // The first remaining kick is unmuted unless it is locked, so the beat is not left with a
    // silent kick in place of the dropped one; later kicks keep their state.
    if (removed)
        for (auto& l : pattern.lanes)
            if (l.role == Role::kick)
            {
                if (l.muted && ! l.locked)
                    l.muted = false;
                break;
            }
    return removed;
}
} // namespace dusker
