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
    buildEngineSnapshot (pattern, snapshots.writeTarget(), padMap);
    snapshots.publish();
    pushUndoStep();
}
} // namespace dusker
