// Decoding the lanes' sounds into a new kit generation when what the lanes ask for differs
// from what the published generation holds.
#include "processor/DuskerProcessor.h"
#include "processor/LaneLayerRefs.h"
#include "core/RoleTables.h"

namespace dusker
{
namespace
{
bool hasLibraryIds (const SampleRef& r) { return ! r.isExternal && r.packId.isNotEmpty() && r.sampleId.isNotEmpty(); }
bool hasPath (const SampleRef& r) { return r.isExternal && r.externalPath.isNotEmpty(); }

// A published kit has a fixed number of sound slots, so lanes past LoadedKit::laneCount are left
// out of comparing, loading and renaming instead of indexing beyond them.
size_t kitLanes (const PatternModel& pattern) { return std::min<size_t> (pattern.lanes.size(), LoadedKit::laneCount); }

// A relative path from a saved session would resolve against the working folder.
juce::File externalFileOf (const SampleRef& r)
{
    return juce::File::isAbsolutePath (r.externalPath) ? juce::File (r.externalPath) : juce::File();
}
} // namespace

// Entry i belongs to lane i, the same indexing as the roles and references gathered in
// loadPackKitForLanes, so a lane with both layers off still takes up an entry.
std::vector<std::pair<SampleRef, SampleRef>> laneLayerRefs (const PatternModel& pattern)
{
    std::vector<std::pair<SampleRef, SampleRef>> refs;
    refs.reserve (pattern.lanes.size());
    for (const auto& lane : pattern.lanes)
        refs.emplace_back (lane.layerOn[0] ? lane.layerRefs[0] : SampleRef {}, lane.layerOn[1] ? lane.layerRefs[1] : SampleRef {});
    return refs;
}

// The returned function holds a bare pointer to this processor, so it must not be called once the
// processor is gone.
SoundBank::ResolveForeign DuskerProcessor::foreignSampleResolver()
{
    return [this] (const juce::String& packId, const juce::String& sampleId) { return library.loadSample (packId, sampleId); };
}

// Answers from a lookup alone, where the resolver above returns the loaded sound. It captures the
// same bare pointer.
SoundBank::IsKnownSample DuskerProcessor::knownSampleCheck() const
{
    return [this] (const juce::String& packId, const juce::String& sampleId)
    { return library.findPackSample (packId, sampleId) != nullptr; };
}

// Compares the identifiers stored in the published kit with those the lanes resolve to now; audio
// is not looked at. With no kit published the answer is false, and the first difference ends the
// search.
bool DuskerProcessor::loadedKitMatchesLanes() const
{
    const auto* kit = soundBank.getCurrent();
    if (kit == nullptr)
        return false;
    for (size_t i = 0; i < kitLanes (pattern); ++i)
    {
        const auto& lane = pattern.lanes[i];
        const auto sampleId = laneSampleId (lane);
        if (kit->sampleIds[i] != sampleId)
            return false;
        // The sample id alone does not settle it, since two packs can use the same id. Lanes with
        // an external sound skip this test because their path is already part of the id.
        if (sampleId.isNotEmpty() && ! lane.sample.isExternal && kit->packIds[i] != lanePackId (lane))
            return false;
        for (size_t k = 0; k < 2; ++k)
        {
            auto wanted = lane.layerOn[k] ? lane.layerRefs[k] : SampleRef {};
            if (hasLibraryIds (wanted) && library.findPackSample (wanted.packId, wanted.sampleId) == nullptr)
                wanted = {};
            // Builds the key in the form the kit stores: "ext:" and the path for a file, the bare
            // sample id for a library sound, an empty string for no layer.
            const auto key = wanted.isExternal ? (wanted.externalPath.isNotEmpty() ? "ext:" + wanted.externalPath : juce::String())
                                               : (hasLibraryIds (wanted) ? wanted.sampleId : juce::String());
            // Each lane owns two neighbouring slots, B then C: lane 3 has slots 6 and 7.
            const auto slot = 2 * i + k;
            if (kit->layerSampleIds[slot] != key)
                return false;
            if (hasLibraryIds (wanted) && kit->layerPackIds[slot] != wanted.packId)
                return false;
        }
    }
    return true;
}

// Hands the sound bank parallel lists with one entry per lane, in lane order. Leaving a lane out
// of one of them would shift the sounds of the lanes after it.
bool DuskerProcessor::loadPackKitForLanes (PackFile& pack, const juce::String& kit)
{
    std::vector<Role> roles;
    std::vector<SampleRef> refs;
    for (const auto& lane : pattern.lanes)
    {
        roles.push_back (lane.role);
        refs.push_back (lane.sample);
    }
    return soundBank.loadPackKit (pack, kit, roles, refs, foreignSampleResolver(), laneLayerRefs (pattern),
                                  knownSampleCheck());
}

void DuskerProcessor::reloadLaneSamples()
{
    // With the kit's pack at hand the sound bank does the whole load. The lane by lane assembly
    // further down runs only when that pack file is not found.
    if (auto* pack = library.findPackFile (kitPackId))
    {
        // No lane keeps a sound of an older kit when this one yields nothing; a kit the pack
        // holds stays the kit (and is saved as it) while no lane plays a sound of it.
        if (! loadPackKitForLanes (*pack, kitId))
        {
            auto none = std::make_unique<LoadedKit>();
            if (const auto* record = library.findPackKit (kitPackId, kitId))
            {
                none->packId = kitPackId;
                none->kitId = kitId;
                none->kitName = record->name;
            }
            soundBank.publish (std::move (none));
        }
        // Cleared after a failed load too, so this request counts as handled and the empty kit
        // stays until a reload is asked for again.
        reloadSamples = false;
        return;
    }

    // The new kit is filled completely before it is published, so the current one remains in place
    // while sounds are being decoded.
    auto kit = std::make_unique<LoadedKit>();
    kit->packId = kitPackId;
    kit->kitId = kitId;
    const auto* record = library.findPackKit (kitPackId, kitId);
    if (record != nullptr)
        kit->kitName = record->name;
    for (size_t i = 0; i < kitLanes (pattern); ++i)
    {
        const auto& lane = pattern.lanes[i];
        auto r = lane.sample;
        // A lane without a reference of its own takes the kit's sample for its role, provided the
        // library has a record of the kit.
        if (r.isEmpty() && record != nullptr)
            r = { kitPackId, record->samplesByRole[roleId (lane.role)], {}, false };
        if (hasPath (r))
        {
            kit->samples[i] = soundBank.loadFile (externalFileOf (r));
            // The id is stored whatever loadFile returned. A file that gives no sound therefore
            // still matches its lane in loadedKitMatchesLanes, and laneSoundMissing finds it by
            // the null sample.
            kit->sampleIds[i] = "ext:" + r.externalPath;
        }
        else if (hasLibraryIds (r))
        {
            kit->samples[i] = library.loadSample (r.packId, r.sampleId);
            kit->sampleIds[i] = r.sampleId;
            kit->packIds[i] = r.packId;
        }
        for (size_t k = 0; k < 2; ++k)
        {
            // The slot keeps its null sound and empty ids, which is what a layer that is off
            // compares equal to.
            if (! lane.layerOn[k])
                continue;
            const auto& q = lane.layerRefs[k];
            const auto slot = 2 * i + k;
            if (hasLibraryIds (q))
            {
                kit->layerSamples[slot] = library.loadSample (q.packId, q.sampleId);
                kit->layerSampleIds[slot] = q.sampleId;
                kit->layerPackIds[slot] = q.packId;
            }
            else if (hasPath (q))
            {
                kit->layerSamples[slot] = soundBank.loadFile (externalFileOf (q));
                kit->layerSampleIds[slot] = "ext:" + q.externalPath;
            }
        }
    }
    // Ownership passes to the sound bank here, so the kit must not be changed through this pointer
    // afterwards.
    soundBank.publish (std::move (kit));
    reloadSamples = false;
}

// Takes names from the published kit, so it has to run after the reload to see new sounds. The
// library's name for a sample wins over the one in the decoded sound; a lane for which both are
// missing or empty keeps its name, and ambiance lanes are never renamed.
void DuskerProcessor::renameLanesFromKit()
{
    const auto* kit = soundBank.getCurrent();
    if (kit == nullptr)
        return;
    for (size_t i = 0; i < kitLanes (pattern); ++i)
    {
        auto& lane = pattern.lanes[i];
        if (lane.role == Role::ambiance)
            continue;
        if (const auto* sample = library.findPackSample (kit->packIds[i], kit->sampleIds[i]); sample != nullptr && sample->name.isNotEmpty())
            lane.name = sample->name;
        else if (kit->samples[i] != nullptr && kit->samples[i]->name.isNotEmpty())
            lane.name = kit->samples[i]->name;
    }
}
} // namespace dusker
