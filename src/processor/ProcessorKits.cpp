// The current kit: loading a library kit, putting its sounds on the lanes, and what is known of
// the kit a session names.
#include "processor/DuskerProcessor.h"
#include "processor/LaneLayerRefs.h"
#include "core/RoleTables.h"
#include "diagnostics/ActivityScope.h"
#include "diagnostics/DiagnosticsLog.h"

namespace dusker
{
bool DuskerProcessor::loadKit (int index)
{
    const auto& kits = library.getKits();
    if (index < 0 || (size_t) index >= kits.size())
        return false;
    const diagnostics::ActivityScope activity ("loading a kit");
    const auto row = kits[(size_t) index];
    diagnostics::DiagnosticsLog::instance().write ("kit " + row.packId + " / " + row.kitId);

    if (auto* pack = library.findPackFile (row.packId))
    {
        if (! loadPackKitForLanes (*pack, row.kitId))
            return false;
        kitPackId = row.packId;
        kitId = row.kitId;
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
        if (spareOwn && (lane.locked || lane.lockSound || ! lane.sample.isEmpty()))
            continue;
        lane.sample = {};
        if (kit != nullptr)
            lane.sample = { kitPackId, kit->samplesByRole[roleId (lane.role)], {}, false };
        lane.ns = false;
    }
    patternChanged();
    renameLanesFromKit();
}

int DuskerProcessor::currentKitIndex() const
{
    return library.indexOfKit (kitPackId, kitId);
}

juce::String DuskerProcessor::unknownKitId() const
{
    if (kitPackId.isEmpty() || library.findManifest (kitPackId) != nullptr || library.findUserKit (kitPackId) != nullptr)
        return {};
    return kitPackId;
}
} // namespace dusker
