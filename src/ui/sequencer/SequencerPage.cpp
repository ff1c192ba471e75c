#include "ui/sequencer/SequencerPage.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
SequencerPage::SequencerPage (DuskerProcessor& p, SequencerPanel& owner)
    : processor (p), panel (owner), target_ (p), edits_ (target_), handlers_ (target_, edits_)
{
}

void SequencerPage::refreshFeel()
{
    panel.setFeel (target_.parameter (paramid::swing), target_.parameter (paramid::humanize), target_.humanizeSeed(),
                   processor.pattern.feel);
}

void SequencerPage::patternChanged()
{
    panel.setPattern (&processor.pattern);
    refreshFeel();
}

void SequencerPage::apply (const EditOutcome& out)
{
    if (out.rebuildRows)
        panel.setPattern (&processor.pattern);
    else if (out.allRows)
        for (int i = 0; i < panel.rowCount(); ++i)
            panel.refreshLane (i);
    for (int lane : out.refreshLanes)
        panel.refreshLane (lane);
    if (out.selection.has_value())
        panel.setNoteSelection (*out.selection);
    if (out.showBar >= 0)
        panel.showBar (out.showBar, out.animateBar);
    panel.flashLanes (out.flashLanes);
    if (out.committed)
        refreshFeel();
    if (out.caption.isNotEmpty() && onCaption)
        onCaption (out.caption);
}

void SequencerPage::connect()
{
    auto& h = handlers_;
    auto& e = edits_;
    panel.onAddHit = [this, &h] (int l, int s, float v, float o, bool f) { apply (h.addHit (l, s, v, o, f)); };
    panel.onEditHit = [this, &h] (int l, int s, int hit, HitEdit k, float v)
    {
        const auto at = h.editHit (l, s, hit, k, v);
        if (at.changed)
            panel.refreshLane (l);
        return at;
    };
    panel.onStepVelocity = [this, &h] (int l, int s, float v) { apply (h.stepVelocity (l, s, v)); };
    panel.onNoteLength = [this, &h] (int l, int s, float v) { apply (h.noteLength (l, s, v)); };
    panel.onTrimStep = [this, &h] (int l, int s, float v) { apply (h.trimStep (l, s, v)); };
    panel.onSetRoll = [this, &h] (int l, int s, int n) { apply (h.setRoll (l, s, n)); };
    panel.onClearStep = [this, &h] (int l, int s) { apply (h.clearStep (l, s)); };
    panel.onLayAmbiance = [this, &h] (int l) { apply (h.layAmbiance (l)); };
    panel.onClearAmbiance = [this, &h] (int l) { apply (h.clearAmbiance (l)); };
    panel.onAmbianceLevel = [this, &h] (int l, float v) { apply (h.ambianceLevel (l, v)); };
    panel.onToggleLock = [this, &h] (int l) { apply (h.toggleLock (l, panel.laneSelection())); };
    panel.onToggleMute = [this, &h] (int l) { apply (h.toggleMute (l, panel.laneSelection())); };
    panel.onToggleSolo = [this, &h] (int l, bool exclusive)
    {
        apply (h.toggleSolo (l, exclusive, panel.laneSelection()));
        panel.updateSoloDim();
    };
    panel.onEditGesture = [&h] { h.editGesture(); };
    panel.onPointer = [&h] (bool down)
    {
        if (down)
            h.mousePressed();
    };
    panel.onGroupEdit = [this, &e] (GroupKind kind, const NoteRefs& notes)
    { e.beginGroupEdit (kind, notes, panel.getNoteSelection()); };
    panel.onMoveNotes = [this, &e] (float d, bool feelTrue, float grid) { apply (e.moveGroupNotes (d, feelTrue, grid)); };
    panel.onScaleVelocity = [this, &e] (float factor) { apply (e.scaleGroupVelocity (factor, panel.getNoteSelection())); };
    panel.onNoteGestureEnd = [this, &e] (bool commit) { apply (e.endGroupEdit (commit)); };
    panel.onNotesVelocity = [this, &e] (const NoteRefs& notes, float ratio) { apply (e.scaleNotesVelocity (notes, ratio)); };
    panel.onHoverHelp = [this] (const juce::String& text)
    {
        if (onCaption)
            onCaption (text);
    };
    panel.onLaneMenu = [this] (int l, juce::Rectangle<int> area)
    {
        if (onLaneMenu)
            onLaneMenu (l, area);
    };
    panel.onLockMenu = [this] (int l, juce::Rectangle<int> area)
    {
        if (onLockMenu)
            onLockMenu (l, area);
    };
    panel.onBarMenu = [this] (int bar, juce::Rectangle<int> area)
    {
        if (onBarMenu)
            onBarMenu (bar, area);
    };
    panel.onOpenNoteEditor = [this] (int l, int s)
    {
        panel.clearSelection();
        if (onOpenNoteEditor)
            onOpenNoteEditor (l, s);
    };
    panel.onSeek = [this] (int step)
    {
        const float at = SequencerHandlers::seekStep (step, edits_.loopSteps());
        if (onSeek)
            onSeek (at);
        else
            processor.seekTo (at);
    };
    patternChanged();
}
} // namespace dusker
