// The edit commit: every change of what the loop plays ends here. It brings the lanes' sounds
// and derived values up to date, publishes the snapshot to the audio thread and records an
// undo step.
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "core/RoleTables.h"
#include "processor/SnapshotBuild.h"

namespace dusker
{
void DuskerProcessor::patternChanged()
{
    if (reloadSamples || ! loadedKitMatchesLanes())
        reloadLaneSamples();
    refreshHeardKinds();
    applyMixToFreshLanes();
    fitAmbianceBeds();
    refreshLayerNormalisation();

    auto& target = snapshots.writeTarget();
    buildEngineSnapshot (pattern, target, padMap);
    target.kit = soundBank.getCurrent();
    snapshots.publish();
    padReverbShared.store (padReverb);
    soundBank.pruneRetired();
    scheduleTakeBounce();
    pushUndoStep();
    if (! ambianceWatch.isTimerRunning() && ambianceBedsPlay())
        ambianceWatch.startTimer (AmbianceWatch::periodMs);
}

void EditScope::commit()
{
    p.undoLabel = name;
    p.patternChanged();
}

void EditScope::record()
{
    p.undoLabel = name;
    p.pushUndoStep();
}

void DuskerProcessor::refreshHeardKinds()
{
    for (auto& lane : pattern.lanes)
    {
        const auto identity = identifyLaneSound (lane);
        const auto& row = soundKindRow (identity.kind);
        const bool fits = identity.conf >= confidentKind && identity.kind != SoundKind::unknown
                          && (row.flags & kindflag::loopLike) == 0 && roleId (lane.role) == row.roleId;
        lane.heardKind = fits ? identity.kind : SoundKind::unknown;
    }
    renumberLanes (pattern);
}
} // namespace dusker
