// The window's edits of the mix that the processor makes itself: a lane told to duck under
// nothing, an effect added to a channel's chain, a held preview let go and the output's fade.
// Each edit commits under its undo step's name.
#include "processor/DuskerProcessor.h"
#include "core/LaneRack.h"
#include "mix/RackEdits.h"

namespace dusker
{
void DuskerProcessor::duckUnderNothing (int lane)
{
    if (lane < 0 || lane >= (int) pattern.lanes.size())
        return;
    // The switch stays on, but without a source the lane does not duck.
    pattern.lanes[(size_t) lane].duckSrc = -1;
    pattern.lanes[(size_t) lane].duckOn = true;
    edit ("DUCK").commit();
}

bool DuskerProcessor::addEffect (int channel, int kind, int position, const char* masterSwitch)
{
    if (channel >= (int) pattern.lanes.size())
        return false;
    auto& lane = channel < 0 ? pattern.master : pattern.lanes[(size_t) channel];
    insertModule (lane, kind, true);
    moveModule (lane.modules, kind, position);
    if (channel < 0 && masterSwitch != nullptr)
        setParameter (masterSwitch, 1.0f); // its switch belongs to this step, not a "Master" one
    edit ("ADD EFFECT").commit();
    return true;
}

void DuskerProcessor::dropPendingPreview() noexcept { pendingSnapshot.reset(); }

void DuskerProcessor::setEditorFade (bool on) noexcept
{
    outputSilent = false;
    editorFade = on;
}
} // namespace dusker
