// The lane editor in the window: the selected lane's sample shape (trim, fades, level, pitch,
// pan, nudge) in the mixer's drawer under the channel strip while the lane's effects rack is
// closed. Every edit it reports is one "Sample shape" step; a drag folds into one step and a
// run of wheel steps into one.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
void DuskerEditor::wireLaneEditor()
{
    addChildComponent (laneEditor);
    laneEditor.setCompact (true);
    laneEditor.onSoundEdited = [this]
    {
        dusker.undoLabel = "Sample shape";
        refreshAfterEdit (false);
        laneEditor.repaint();
    };
    laneEditor.onAudition = [this] (int lane) { dusker.requestAudition (lane, true); };
    laneEditor.onGesture = [this] (bool on)
    {
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
    laneEditor.onWheelTurn = [this] { setWheelGesture(); };
}

void DuskerEditor::layoutLaneEditor()
{
    const bool shown = page == 1 && ! regions.soundBand.isEmpty() && ! mixerSound.open;
    laneEditor.setVisible (shown);
    if (! shown)
    {
        laneEditor.setBounds ({});
        return;
    }
    laneEditor.setBounds (editorlayout::belowChannelStrip (regions.soundBand));
    refreshLaneEditor();
}

void DuskerEditor::refreshLaneEditor()
{
    const int lane = selectedLane;
    if (! laneEditor.isVisible() || lane < 0 || lane >= (int) dusker.pattern.lanes.size())
    {
        laneEditor.setLane (nullptr, -1, {});
        laneEditor.setSample (nullptr);
        return;
    }
    const auto& shown = dusker.pattern.lanes[(size_t) lane];
    laneEditor.setLane (&dusker.pattern, lane, shown.name);
    const auto* kit = dusker.soundBank.getCurrent();
    laneEditor.setSample (kit != nullptr && lane < LoadedKit::laneCount ? kit->samples[(size_t) lane] : nullptr);
    laneEditor.setDisplayName (shown.name);
}

void DuskerEditor::tickLaneEditor()
{
    if (laneEditor.isVisible() && laneEditor.refreshValues())
        laneEditor.repaint();
}
} // namespace dusker
