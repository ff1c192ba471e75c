// The edit commit: every change of what the loop plays ends here, and is published to the
// audio thread and recorded as an undo step.
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/SnapshotBuild.h"

namespace dusker
{
void DuskerProcessor::patternChanged()
{
    renumberLanes (pattern);
    auto& target = snapshots.writeTarget();
    buildEngineSnapshot (pattern, target, padMap);
    target.kit = soundBank.getCurrent();
    snapshots.publish();
    padReverbShared.store (padReverb);
    soundBank.pruneRetired();
    pushUndoStep();
}
} // namespace dusker
