// The lane editor in the window: the selected lane's sample shape (trim, fades, level, pitch,
// pan, nudge) in the mixer's drawer under the channel strip while the lane's effects rack is
// closed; a double-click on a mixer lane's name opens it. Every edit it reports is one "Sample
// shape" step; a drag folds into one step and a run of wheel steps into one.
#include "ui/editor/mixer/MixerSection.h"
#include "ui/editor/mixer/PreviewProgress.h"
#include "ui/soundpanel/NoteOverlap.h"
#include "ui/sequencer/OverlayChain.h"
#include "ui/shared/EditTarget.h"

namespace dusker::editor
{
void MixerSection::wireLaneEditor()
{
    shell.window().addChildComponent (laneEditor);
    laneEditor.setCompact (true);
    laneEditor.onSoundEdited = [this]
    {
        shell.notices().refreshAfterEdit ("Sample shape", false);
        laneEditor.repaint();
    };
    laneEditor.onAudition = [this] (int lane) { dusker.requestAudition (lane, true); };
    laneEditor.onGesture = [this] (bool on)
    {
        soundTarget.setGestureMark (on);
        if (! on)
            soundTarget.dropRepeatedGestureStep();
    };
    laneEditor.onWheelTurn = [this] { shell.chrome().setWheelGesture(); };
    // Both faces open the same menu for the same lane: the anchor goes through the rack.
    laneEditor.onOverlapMenu = [this] (juce::Rectangle<int> r)
    {
        if (soundRack.onOverlapMenu)
            soundRack.onOverlapMenu (soundRack.getLocalArea (&laneEditor, r));
    };
    laneEditor.chokeLinkText = [this] { return overlap::chokeSummary (dusker.getPattern(), laneEditor.shownLaneIndex()); };
    laneEditor.onHoverText = [this] (const juce::String& text) { shell.showHoverHelp (text); };
    shell.overlayChain().add ({ [this] { return laneEditor.isVisible(); }, [this] { setChannelStripShown (false); },
                    OverlayChain::panelPopoverRank });
}

void MixerSection::openLaneEditor (int lane)
{
    if (shell.pages().pageNow() != Page::mixer || lane < 0 || lane >= (int) dusker.getPattern().lanes.size())
        return;
    masterSelected = false;
    shell.pattern().selectLane (lane);
    // The lane editor takes the drawer from the rack until another strip is chosen.
    mixerSound.decidedFor = lane;
    mixerSound.requested = false;
    soundRack.setLane (nullptr, -1, {});
    channelStripShown = true;
    shell.window().resized();
    shell.window().repaint();
}

void MixerSection::layoutLaneEditor()
{
    const bool shown = shell.pages().pageNow() == Page::mixer && ! shell.layoutRegions().soundBand.isEmpty() && ! mixerSound.open;
    laneEditor.setVisible (shown);
    if (! shown)
    {
        laneEditor.setBounds ({});
        return;
    }
    laneEditor.setBounds (editorlayout::belowChannelStrip (shell.layoutRegions().soundBand));
    laneEditor.toFront (false);
    refreshLaneEditor();
}

void MixerSection::refreshLaneEditor()
{
    // Fed while hidden too: it follows the focused lane on the pattern page as well.
    const int count = (int) dusker.getPattern().lanes.size();
    const bool several = count > 0 && juce::countNumberOfBits (shell.pattern().selectedLaneMask()) >= 2;
    const int lane = several ? -1 : shell.pattern().selectedLaneNow();
    if (lane < 0 || lane >= count)
    {
        laneEditor.setLane (nullptr, -1, {});
        laneEditor.setSample (nullptr);
        return;
    }
    const auto& shown = dusker.getPattern().lanes[(size_t) lane];
    laneEditor.setLane (&mixTarget.pattern(), lane, shown.name);
    const auto* kit = dusker.getSoundBank().getCurrent();
    laneEditor.setSample (kit != nullptr && lane < LoadedKit::laneCount ? kit->samples[(size_t) lane] : nullptr);
    laneEditor.setDisplayName (shown.name);
}

// Only while it is visible: the mixer's tick looks first.
void MixerSection::tickLaneEditor()
{
    if (laneEditor.refreshValues())
        laneEditor.repaint();
    laneEditor.setPlayheadPosition (previewProgressOf (dusker, laneEditor.shownLaneIndex()));
}
} // namespace dusker
