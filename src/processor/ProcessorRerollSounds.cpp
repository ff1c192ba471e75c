// New sounds for a roll: every lane that may change draws, per layer in use, a fresh library
// sound of its role within the roll's scope; and stepping a lane through its role's sounds.
#include "processor/DuskerProcessor.h"
#include "grooves/StyleCatalogue.h"

namespace dusker
{
namespace
{
// Replaces the sounds of a pattern's lanes with others from the library, either for a whole roll
// or one lane at a time. A roll takes each lane layer by layer: it reads the sound in use, gathers
// candidates for the role, narrows them by scope, style and kick length, then draws one and
// records it in rollPools. Every write to a lane is followed by patternChanged, which a roll calls
// once at its end. The user's step goes through setLaneSound, which also requests an audition.
bool sameFile (const juce::String& a, const juce::String& b)
{
    // Two unknown (empty) paths do not match; otherwise every sound without a known file would
    // count as the current one.
    return a.isNotEmpty() && b.isNotEmpty() && a.equalsIgnoreCase (b);
}

bool sameIds (const LibraryIndex::SampleChoice& c, const CurrentSound& cur)
{
    return c.packId == cur.packId && c.sampleId == cur.sampleId;
}

bool holds (const SampleChoices& list, const LibraryIndex::SampleChoice& c)
{
    return std::any_of (list.begin(), list.end(),
                        [&] (const LibraryIndex::SampleChoice& x) { return x.packId == c.packId && x.sampleId == c.sampleId; });
}

void dropKind (SampleChoices& list, SoundKind kind)
{
    list.erase (std::remove_if (list.begin(), list.end(), [kind] (const LibraryIndex::SampleChoice& c) { return c.kind == kind; }),
                list.end());
}

// Tells the first lane of a role from later ones, so that the kick length limit in rerollSounds
// binds one lane only.
bool hasEarlierLaneOfRole (const PatternModel& pattern, size_t index)
{
    for (size_t j = 0; j < index; ++j)
        if (pattern.lanes[j].role == pattern.lanes[index].role)
            return true;
    return false;
}
} // namespace

// Gives a path for sounds of user kits and of "user.chops"; for others it is empty, and
// isCurrentSound then has just the ids to compare.
juce::String DuskerProcessor::soundFileOf (const juce::String& packId, const juce::String& sampleId) const
{
    if (const auto* kit = library.findUserKit (packId))
    {
        for (const auto& s : kit->samples)
            if (s.id == sampleId)
                return s.path;
        return {};
    }
    // The chops lie beside their pack file and are named by id: sample "a1" becomes "a1.wav" in
    // the same folder.
    if (packId == "user.chops")
    {
        const auto pack = library.packFile (packId);
        return pack != juce::File() ? pack.getSiblingFile (sampleId + ".wav").getFullPathName() : juce::String();
    }
    return {};
}

// Layer 0 is the lane's own sample and layer k sits at index k - 1 of layerRefs, so layer 2 reads
// layerRefs[1]. A base layer with ns set leaves both ids empty.
CurrentSound DuskerProcessor::currentLayerSound (const Lane& lane, int layer) const
{
    CurrentSound cur;
    const auto& ref = layer == 0 ? lane.sample : lane.layerRefs[(size_t) layer - 1];
    if (layer == 0)
    {
        if (! lane.ns)
        {
            cur.packId = lanePackId (lane);
            cur.sampleId = laneSampleId (lane);
        }
    }
    else
    {
        cur.packId = ref.packId;
        cur.sampleId = ref.sampleId;
    }
    cur.external = ref.isExternal;
    // An external sample brings its own path, so a library sound that is the same file under other
    // ids is still recognised as the current one.
    cur.file = ref.isExternal ? ref.externalPath : soundFileOf (cur.packId, cur.sampleId);
    return cur;
}

bool DuskerProcessor::isCurrentSound (const LibraryIndex::SampleChoice& choice, const CurrentSound& cur) const
{
    return sameIds (choice, cur) || sameFile (cur.file, soundFileOf (choice.packId, choice.sampleId));
}

// Returns the indices of the lanes that got at least one new sound. Without a scope it builds one
// from the style's family, so the user's roll-with choices still apply. A layer left without
// candidates keeps its sound.
std::vector<int> DuskerProcessor::rerollSounds (std::uint64_t seed, StyleKey style, const RollScope* scope)
{
    RollScope own;
    if (scope == nullptr)
    {
        RollSettings settings;
        settings.family = style.family;
        settings.variant = -1;
        settings.generationMode = 0;
        own = soundSourcesFor (settings);
        scope = &own;
    }
    const auto& spec = styleSpec (style);
    RollDraw draw (seed);
    std::vector<int> changedLanes;

    for (size_t i = 0; i < pattern.lanes.size(); ++i)
    {
        auto& lane = pattern.lanes[i];
        if (lane.locked || lane.lockSound || lane.hasBand || lane.role == Role::ambiance)
            continue;
        const int role = static_cast<int> (lane.role);
        const bool kickLane = lane.role == Role::kick;
        const bool first = ! hasEarlierLaneOfRole (pattern, i);
        bool changed = false;

        for (int k = 0; k < layerCount; ++k)
        {
            if (k > 0 && ! lane.layerOn[(size_t) k - 1])
                continue;
            const auto cur = currentLayerSound (lane, k);
            auto candidates = library.fittingSamplesForRole (lane.role);
            // The sound in use is taken out first, so that a reroll is heard as a change.
            candidates.erase (std::remove_if (candidates.begin(), candidates.end(),
                                              [&] (const LibraryIndex::SampleChoice& c)
                                              { return isCurrentSound (c, cur) || ! scope->allows (c.packId, c.sampleId); }),
                              candidates.end());

            // Collection sounds come from samplesForRole, not from the fitting list, so one the
            // user chose can join even if it was not listed as fitting; holds keeps it from being
            // listed twice.
            if (! scope->collectionSounds.isEmpty())
                for (const auto& c : library.samplesForRole (lane.role))
                    if (scope->collectionSounds.contains (libraryKey (c.packId, c.sampleId)) && ! sameIds (c, cur)
                        && ! sameFile (cur.file, soundFileOf (c.packId, c.sampleId)) && ! holds (candidates, c))
                        candidates.push_back (c);

            // An 808 kick can still come back below, when the style itself wishes for that kind
            // and the search of the library finds one.
            if (kickLane)
                dropKind (candidates, SoundKind::kick808);

            // A wish narrows the list only if something matches it; otherwise the list stays as it
            // was. If two wishes of different kinds name the same role, the last one that finds a
            // sound decides, since its search starts again from the library.
            for (const auto& wish : spec.roleSoundKinds)
            {
                if (wish.role != lane.role)
                    continue;
                SampleChoices wanted;
                for (const auto& c : candidates)
                    if (c.kind == wish.kind && c.fits)
                        wanted.push_back (c);
                if (wanted.empty())
                    for (const auto& c : library.fittingSamplesForRole (lane.role))
                        if (c.kind == wish.kind && c.fits && ! sameIds (c, cur)
                            && ! sameFile (cur.file, soundFileOf (c.packId, c.sampleId)) && scope->allows (c.packId, c.sampleId))
                            wanted.push_back (c);
                if (! wanted.empty())
                    candidates = std::move (wanted);
            }

            // With a limit of 300 ms, kicks of 0, 250 and 400 ms leave the one of 250, as a decay
            // of 0 does not count as short. If none passes, the longer kicks stay in the draw.
            if (k == 0 && kickLane && first && spec.kickDecayMaxMs > 0.0f)
            {
                SampleChoices shortKicks;
                for (const auto& c : candidates)
                    if (const auto* s = library.findPackSample (c.packId, c.sampleId);
                        s != nullptr && s->decayMs > 0.0f && s->decayMs <= spec.kickDecayMaxMs)
                        shortKicks.push_back (c);
                if (! shortKicks.empty())
                    candidates = std::move (shortKicks);
            }

            // A base layer with ns set has no library sound to keep, so here the scope and the
            // style's wishes are dropped rather than leaving it without one.
            if (candidates.empty() && k == 0 && lane.ns)
            {
                candidates = library.fittingSamplesForRole (lane.role);
                if (kickLane)
                    dropKind (candidates, SoundKind::kick808);
            }
            if (candidates.empty())
                continue;

            // The order is drawn from the ids alone, while the record below gets the current sound
            // with its file.
            auto forOrder = cur;
            forOrder.file = {};
            forOrder.external = false;
            const auto pick = pickRollChoices (rollPools, role, candidates, forOrder, draw).order.front();
            recordRollPicks (rollPools, role, { pick }, cur, candidates, {});

            auto& ref = k == 0 ? lane.sample : lane.layerRefs[(size_t) k - 1];
            // Writing the whole reference also clears an external path left from the sound before.
            ref = { pick.packId, pick.sampleId, {}, false };
            if (k == 0)
            {
                lane.ns = false;
                lane.name = pick.sampleName;
            }
            else
            {
                lane.layerNames[(size_t) k - 1] = pick.sampleName;
            }
            changed = true;
        }
        if (changed)
            changedLanes.push_back ((int) i);
    }
    // One call after the loop makes the roll a single change of the pattern; a roll that changed
    // nothing reports none.
    if (! changedLanes.empty())
        patternChanged();
    return changedLanes;
}

// Within the role it walks the list in order and wraps at both ends; otherwise it takes the first
// or last of the similar sounds. An empty list leaves the lane as it is.
void DuskerProcessor::stepLaneSound (int laneIndex, int direction, bool withinRole)
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size())
        return;
    const auto& lane = pattern.lanes[(size_t) laneIndex];
    const auto sample = laneSampleId (lane), pack = lanePackId (lane);
    const auto notLoopOrMelodic = [] (SampleChoices list)
    {
        list.erase (std::remove_if (list.begin(), list.end(), [] (const LibraryIndex::SampleChoice& c)
                                    { return c.kind == SoundKind::loop || c.kind == SoundKind::melodic; }),
                    list.end());
        return list;
    };

    LibraryIndex::SampleChoice next;
    if (withinRole)
    {
        const auto list = notLoopOrMelodic (library.samplesForRole (lane.role));
        if (list.empty())
            return;
        int at = 0;
        for (size_t j = 0; j < list.size(); ++j)
            if (list[j].sampleId == sample && list[j].packId == pack)
            {
                at = (int) j;
                break;
            }
        const int count = (int) list.size();
        // The second addition of count keeps the index positive for large backward steps: with 5
        // sounds, at 0 and direction -7, -2 % 5 is -2, and adding 5 gives index 3.
        next = list[(size_t) (((count + at + direction) % count + count) % count)];
    }
    else
    {
        // Loops and melodic sounds are filtered only from the second, fallback search.
        auto list = library.similarSamples (lane.role, pack, sample, true);
        if (list.empty())
            list = notLoopOrMelodic (library.similarSamples (lane.role, pack, sample, false));
        if (list.empty())
            return;
        next = direction >= 0 ? list.front() : list.back();
    }
    setLaneSound (laneIndex, next.packId, next.sampleId);
}

// The sound is looked up before the lane is touched, so an unknown id changes nothing. The
// audition is requested last, when the lane already holds the new sound.
void DuskerProcessor::setLaneSound (int laneIndex, const juce::String& packId, const juce::String& sampleId)
{
    if (laneIndex < 0 || (size_t) laneIndex >= pattern.lanes.size())
        return;
    const auto* found = library.findPackSample (packId, sampleId);
    if (found == nullptr)
        return;
    auto& lane = pattern.lanes[(size_t) laneIndex];
    lane.sample = { packId, sampleId, {}, false };
    lane.ns = false;
    lane.name = found->name;
    patternChanged();
    requestAudition (laneIndex, false);
}

// Lets picks made outside rerollSounds enter the same rollPools that its draws use.
void DuskerProcessor::noteRollPicks (int role, const SampleChoices& picks, const CurrentSound& current,
                                     const SampleChoices& candidates, const SampleChoices& unplayable)
{
    recordRollPicks (rollPools, role, picks, current, candidates, unplayable);
}
} // namespace dusker
