// The current kit: loading a library kit, putting its sounds on the lanes, and what is known of
// the kit a session names.
#include "processor/DuskerProcessor.h"
#include "processor/LaneLayerRefs.h"
#include "core/RoleTables.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/DiagnosticsLog.h"

namespace dusker
{
// The row may name a pack's kit or a user kit, and the pack is tried first. kitPackId and kitId
// are assigned here only once the row is accepted, so a bad index or an unknown pack leaves them
// as they were.
bool DuskerProcessor::loadKit (int index)
{
    const auto& kits = library.getKits();
    if (index < 0 || (size_t) index >= kits.size())
        return false;
    const diagnostics::ActivityScope activity ("loading a kit");
    // Copied, so the row stays usable whatever the calls below do to the library's list.
    const auto row = kits[(size_t) index];
    diagnostics::DiagnosticsLog::instance().write ("kit " + row.packId + " / " + row.kitId);

    if (auto* pack = library.findPackFile (row.packId))
    {
        // With no lane to take a sound (a cleared session) the kit is still the one chosen.
        const bool noKitLanes = std::all_of (pattern.lanes.begin(), pattern.lanes.end(),
                                             [] (const Lane& lane) { return lane.role == Role::ambiance; });
        const bool loaded = loadPackKitForLanes (*pack, row.kitId);
        // A failed load still counts as a choice when every lane is ambiance, or there are no
        // lanes at all (all_of is true on an empty list), provided the pack really holds the kit.
        if (! loaded && ! (noKitLanes && library.findPackKit (row.packId, row.kitId) != nullptr))
            return false;
        kitPackId = row.packId;
        kitId = row.kitId;
        if (! loaded)
            reloadLaneSamples();
        return true;
    }
    if (library.findUserKit (row.packId) != nullptr)
    {
        kitPackId = row.packId;
        kitId = row.kitId;
        reloadLaneSamples();
        return true;
    }
    return false;
}

void DuskerProcessor::applyKitToLanes (bool spareOwn)
{
    const auto* kit = library.findPackKit (kitPackId, kitId);
    for (auto& lane : pattern.lanes)
    {
        if (lane.role == Role::ambiance)
            continue;
        // With spareOwn set, a lane that is locked or already names a sound is left untouched,
        // including its ns flag.
        if (spareOwn && (lane.locked || lane.lockSound || ! lane.sample.isEmpty()))
            continue;
        lane.sample = {};
        // When findPackKit gives nothing, the lane is left with the empty reference set above.
        if (kit != nullptr)
            lane.sample = { kitPackId, kit->samplesByRole[roleId (lane.role)], {}, false };
        lane.ns = false;
    }
    patternChanged();
    renameLanesFromKit();
}

bool DuskerProcessor::rollKit (const RollScope& scope, std::uint64_t seed)
{
    // Holds row numbers of the library's kit list, as loadKit expects, not positions among the
    // candidates.
    std::vector<int> candidates;
    const auto& kits = library.getKits();
    for (size_t i = 0; i < kits.size(); ++i)
    {
        if (! scope.kitKeys.contains (libraryKey (kits[i].packId, kits[i].kitId)))
            continue;
        if (! scope.userChosen)
        {
            // The genre's own kits must at least give a beat its kick, snare and hat.
            const auto* kit = library.findPackKit (kits[i].packId, kits[i].kitId);
            if (kit == nullptr || kit->samplesByRole["kick"].isEmpty() || kit->samplesByRole["snare"].isEmpty()
                || kit->samplesByRole["closedHat"].isEmpty())
                continue;
        }
        candidates.push_back ((int) i);
    }
    const int current = currentKitIndex();
    // A current kit that already qualifies is kept, so false also means that there was nothing to
    // change.
    if (candidates.empty() || std::find (candidates.begin(), candidates.end(), current) != candidates.end())
        return false;
    // The same seed over the same candidates gives the same kit: seed 17 with 5 candidates takes
    // position 2.
    const int chosen = candidates[(size_t) (seed % (std::uint64_t) candidates.size())];
    const auto& row = kits[(size_t) chosen];
    const auto* newKit = library.findPackKit (row.packId, row.kitId);

    // A lane whose role the new kit lacks keeps playing the old kit's sound.
    for (auto& lane : pattern.lanes)
    {
        if (lane.ns || lane.sample.isExternal || ! lane.sample.isEmpty())
            continue;
        if (newKit != nullptr && newKit->samplesByRole[roleId (lane.role)].isNotEmpty())
            continue;
        const auto sample = laneSampleId (lane);
        // This has to happen before loadKit changes kitPackId, while the lane still resolves
        // against the old kit. The explicit reference also makes applyKitToLanes (true) pass over
        // the lane.
        if (kitPackId.isNotEmpty() && sample.isNotEmpty())
            lane.sample = { kitPackId, sample, {}, false };
    }
    if (! loadKit (chosen))
        return false;
    applyKitToLanes (true);
    return true;
}

int DuskerProcessor::currentKitIndex() const
{
    return library.indexOfKit (kitPackId, kitId);
}

juce::String DuskerProcessor::unknownKitId() const
{
    // An empty result covers both no kit named and a kit that is known as a pack or a user kit.
    if (kitPackId.isEmpty() || library.findManifest (kitPackId) != nullptr || library.findUserKit (kitPackId) != nullptr)
        return {};
    return kitPackId;
}
} // namespace dusker
