/*
 * Draws new sounds for a lane and writes them to the pattern through the processor. rollStack and
 * rollLayer check their indices, read the current sound and ask drawSounds for others, then either
 * commit the draw or return a caption that says why nothing changed. drawSounds narrows the role's
 * candidates, walks them in the order given by pickRollChoices and reports its picks back to the
 * processor. The processor's roll pools and the caller's RollDraw are passed to each draw.
 */
#include "ui/sequencer/SoundDraws.h"
#include "core/RoleTables.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/LaneQueries.h"

namespace dusker::sounddraw
{
namespace
{
bool isCurrent (const LibraryIndex::SampleChoice& c, const CurrentSound& current)
{
    // A current sound from outside the library matches no candidate.
    return current.isLibrarySound() && c.packId == current.packId && c.sampleId == current.sampleId;
}

SoundKind kickKindOf (DuskerProcessor& p, const Lane& lane)
{
    // For other roles, unknown switches off the kick filter in drawSounds.
    return lane.role == Role::kick ? p.identifyLaneSound (lane).kind : SoundKind::unknown;
}

EditOutcome captionOnly (const juce::String& caption)
{
    EditOutcome out;
    out.caption = caption;
    return out;
}
} // namespace

juce::String drawRoleWord (Role role)
{
    switch (role)
    {
        case Role::perc: return "PERC";
        case Role::closedHat: return "CLOSED HAT";
        case Role::openHat: return "OPEN HAT";
        default: return roleLabel (role);
    }
}

SampleChoices drawSounds (DuskerProcessor& p, Role role, int count, const CurrentSound& current, int& available,
                          SoundKind kickKind, RollDraw& draw)
{
    available = 0;
    auto candidates = p.soundChoicesForRole (role);
    auto settings = p.getRollRecipe();
    // While the pattern's roll is on in a mode other than 1, its own family replaces the recipe's.
    if (p.getPattern().rollOn && p.getPattern().rollMode != 1)
        settings.family = p.getPattern().rollFamily;
    const auto scope = p.soundSourcesFor (settings);
    if (scope.restricted)
    {
        SampleChoices allowed;
        for (const auto& c : candidates)
            if (scope.allows (c.packId, c.sampleId))
                allowed.push_back (c);
        // A filter that would leave nothing is dropped, so the role keeps its full list.
        if (! allowed.empty())
            candidates = std::move (allowed);
    }
    if (kickKind == SoundKind::kick || kickKind == SoundKind::kick808)
    {
        SampleChoices kept;
        // An 808 kick keeps only 808s; a plain kick keeps everything that is not an 808.
        for (const auto& c : candidates)
            if ((c.kind == SoundKind::kick808) == (kickKind == SoundKind::kick808))
                kept.push_back (c);
        if (! kept.empty())
            candidates = std::move (kept);
    }
    const int roleKey = (int) role;
    const auto order = pickRollChoices (p.getRollPools(), roleKey, candidates, current, draw);
    SampleChoices result, unplayable;
    std::optional<LibraryIndex::SampleChoice> seenCurrent;
    for (const auto& c : order.order)
    {
        // The walk goes on past a full result until two playable sounds are seen, so callers can
        // tell a lone sound from a choice. With count 1 and playable A and B, A is taken and B
        // only raises available to 2.
        if ((int) result.size() >= count && available >= 2)
            break;
        if (! p.isSamplePlayable (c.packId, c.sampleId))
        {
            unplayable.push_back (c);
            continue;
        }
        ++available;
        if (isCurrent (c, current))
            seenCurrent = c;
        else if ((int) result.size() < count)
            result.push_back (c);
    }
    // The current sound comes back only when no other playable one was found.
    if (result.empty() && seenCurrent)
        result.push_back (*seenCurrent);
    p.noteRollPicks (roleKey, result, current, candidates, unplayable);
    return result;
}

EditOutcome rollStack (DuskerProcessor& p, int laneIndex, int count, RollDraw& draw)
{
    if (laneIndex < 0 || laneIndex >= (int) p.getPattern().lanes.size())
        return {};
    const auto& before = p.getPattern().lanes[(size_t) laneIndex];
    const auto word = drawRoleWord (before.role);
    // Word, title and current sound are worked out before the roll, because before refers into the
    // pattern that rollLaneStack changes.
    const auto title = laneNameWithNumber (before).toUpperCase();
    const auto current = p.currentLayerSound (before, 0);
    int available = 0;
    const auto drawn = drawSounds (p, before.role, juce::jlimit (1, 3, count), current, available, kickKindOf (p, before), draw);
    if (drawn.empty())
        return captionOnly ("NO " + word + " SOUNDS HERE");
    // Drawing the current sound again counts as no change only under these conditions. If layer 0
    // is muted, for instance, the roll still goes ahead.
    const bool alone = hasLayer (before, 0) && ! before.layerMute[0] && ! before.layerOn[0] && ! before.layerOn[1]
                    && ! before.sample.isExternal;
    if (drawn.size() == 1 && alone && isCurrent (drawn.front(), current))
        return captionOnly ("ONLY ONE " + word + " HERE");

    p.rollLaneStack (laneIndex, drawn);

    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { laneIndex };
    out.flashLanes = { laneIndex };
    const int n = (int) drawn.size();
    // The count tells what was drawn and available what could be: asking for three with two
    // playable sounds, one of them current, reads ROLLED 1 SOUND.
    out.caption = available > 1 ? "ROLLED " + juce::String (n) + (n == 1 ? " SOUND" : " SOUNDS") + " FOR " + title
                                : "ONLY ONE " + word + " HERE";
    return out;
}

EditOutcome rollLayer (DuskerProcessor& p, int laneIndex, int layer, RollDraw& draw)
{
    // The lane range is tested before hasLayer indexes the lanes.
    if (laneIndex < 0 || laneIndex >= (int) p.getPattern().lanes.size() || layer < 0 || layer > 2
        || ! hasLayer (p.getPattern().lanes[(size_t) laneIndex], layer))
        return {};
    const auto& before = p.getPattern().lanes[(size_t) laneIndex];
    const auto word = drawRoleWord (before.role);
    const auto current = p.currentLayerSound (before, layer);
    int available = 0;
    // Only layer 0 follows the lane's kick kind; other layers draw from all kinds of the role.
    const auto kick = layer == 0 ? kickKindOf (p, before) : SoundKind::unknown;
    const auto drawn = drawSounds (p, before.role, 1, current, available, kick, draw);
    if (drawn.empty())
        return captionOnly ("NO " + word + " SOUNDS HERE");
    if (isCurrent (drawn.front(), current))
        return captionOnly ("ONLY ONE " + word + " HERE");

    p.rollLaneLayer (laneIndex, layer, drawn.front());
    EditOutcome out;
    out.committed = true;
    out.refreshLanes = { laneIndex };
    if (layer == 0)
        out.flashLanes = { laneIndex };
    // The roll has been committed here; the caption only adds that there was no second playable
    // sound.
    if (available < 2)
        out.caption = "ONLY ONE " + word + " HERE";
    return out;
}
} // namespace dusker::sounddraw
