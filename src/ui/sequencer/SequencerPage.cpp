/*
 * Turns what the user does on the sequencer panel into edits of the live pattern and shows the
 * result. Panel callbacks call the handlers or the edits, and most of the outcomes go through
 * apply, which brings rows, selection, page, note editor and caption up to date in a fixed order.
 * Changes made elsewhere come in through patternChanged, rowsChanged or sessionChanged, which hand
 * the panel the pattern again. The lane and step under edit are shared by the note editor's
 * callbacks and the panel's step mark, with -1 for none.
 */
#include "ui/sequencer/SequencerPage.h"
#include "processor/DuskerProcessor.h"
#include "processor/LaneNames.h"
#include "processor/ParameterLayout.h"

namespace dusker
{
// Members are built in the order the class declares them: target_ comes before edits_, which takes
// it, and handlers_ comes last, since it takes both. Changing that order in the header would pass
// on objects not yet built.
SequencerPage::SequencerPage (DuskerProcessor& p, SequencerPanel& owner)
    : processor (p), panel (owner), target_ (p), edits_ (target_), handlers_ (target_, edits_)
{
}

// Gathers the feel from two places: swing, humanize and the seed from the edit target, the rest
// from the pattern. Runs after setPattern, so rows that call added get it too.
void SequencerPage::refreshFeel()
{
    panel.setFeel (target_.parameter (paramid::swing), target_.parameter (paramid::humanize), target_.humanizeSeed(),
                   processor.getPattern().feel);
}

void SequencerPage::patternChanged()
{
    // The glide was built from lanes of an earlier state, so it ends before the rows are bound to
    // the new one.
    morph.stop();
    if (noteEditor != nullptr)
        noteEditor->dismiss();
    panel.setPattern (&processor.getPattern());
    refreshFeel();
}

bool SequencerPage::deleteSelectedNotes()
{
    const auto notes = panel.getNoteSelection();
    if (! notes.empty())
    {
        // notes is a copy, since auto drops a reference, so clearing the panel's selection leaves
        // the list whole for deleteNotes.
        panel.clearSelection();
        apply (edits_.deleteNotes (notes));
        return true;
    }
    const auto selection = panel.laneSelection();
    const auto lanes = selectedLanes ({ selection.mask, selection.current, false }, (int) processor.getPattern().lanes.size());
    // A single selected lane is not deleted here: the answer is false, and nothing has changed.
    if (lanes.size() < 2)
        return false;
    int shown = panel.getCurrentLane();
    apply (edits_.removeLanes (lanes, shown));
    // Selected after apply, because setSelectedLane checks the index against the rows as they are
    // by then.
    panel.setSelectedLane (shown);
    return true;
}

void SequencerPage::startGlide (const PlacedLanes& from, const PlacedLanes& to, int loopSteps)
{
    morph.build (from, to, loopSteps);
    // The grids are handed the address of morph, a member, so a later glide reuses the same object
    // and the page has to outlive its use by the panel.
    panel.setGlide (&morph);
}

void SequencerPage::stepMorph (int elapsedMs)
{
    morph.advance (elapsedMs);
    // Repaints after every advance, so the tick that ends the glide also draws the hits once more.
    panel.repaintGrids();
}

// Leaves an open note editor as it is, unlike patternChanged, so it fits changes that keep the
// lanes in their places.
void SequencerPage::rowsChanged()
{
    morph.stop();
    panel.setPattern (&processor.getPattern());
    refreshFeel();
}

void SequencerPage::sessionChanged()
{
    morph.stop();
    panel.setPattern (&processor.getPattern());
    panel.setGrid (processor.getRecorder().recordGrid());
    refreshFeel();
    if (noteEditor == nullptr || ! noteEditor->isVisible())
        return;
    const auto& lanes = processor.getPattern().lanes;
    // The lane and step come from the former session, so they are checked against the new one:
    // with step 20 open, a new loop of 16 steps closes the editor.
    if (editedLane < 0 || editedLane >= (int) lanes.size() || editedStep >= edits_.loopSteps())
    {
        noteEditor->dismiss();
        return;
    }
    noteEditor->setTarget (&target_.pattern(), editedLane, editedStep, edits_.loopSteps(),
                           laneNameWithNumber (lanes[(size_t) editedLane]));
    panel.markStep (editedLane, editedStep);
}

// Gives the step's cell in the coordinates of the editor's parent. With an empty cell or no parent
// there is nothing to convert, and the panel's rectangle goes back unchanged.
juce::Rectangle<int> SequencerPage::noteAnchor (int lane, int step) const
{
    const auto cell = panel.hitBounds (lane, step);
    auto* parent = noteEditor != nullptr ? noteEditor->getParentComponent() : nullptr;
    if (cell.isEmpty() || parent == nullptr)
        return cell;
    return parent->getLocalArea (&panel, cell);
}

void SequencerPage::setNoteEditor (StepNoteEditor* editor)
{
    noteEditor = editor;
    if (editor == nullptr)
        return;
    editor->onChange = [this]
    {
        // The editor was given the pattern itself, so its changes do not pass through apply; the
        // commit, the window's hook and the refresh of the one row happen here instead.
        target_.commit ({});
        if (onNoteChanged)
            onNoteChanged();
        if (editedLane >= 0)
            panel.refreshLane (editedLane);
    };
    editor->onDismiss = [this]
    {
        // The pair goes back to -1 here, so code that closes the editor calls dismiss and leaves
        // the reset to this callback.
        editedLane = editedStep = -1;
        panel.markStep (-1, -1);
    };
    editor->onStepChanged = [this] (int s)
    {
        editedStep = s;
        const int bar = s / 16;
        // Finds the first bar of the page that holds the step: with two bars shown, step 52 lies
        // in bar 3, and 3 - 3 % 2 gives 2. A step on the page already shown turns nothing.
        if (bar - bar % panel.getVisibleBars() != panel.getFirstBar())
            panel.showBar (bar, true);
        panel.markStep (editedLane, s);
    };
    editor->anchorForStep = [this] (int s)
    {
        return editedLane >= 0 && editedLane < (int) processor.getPattern().lanes.size() ? noteAnchor (editedLane, s)
                                                                                   : juce::Rectangle<int>();
    };
    editor->showMenu = [this] (std::vector<InkMenu::Item> items, juce::Rectangle<int> area, juce::Colour colour)
    {
        if (onShowMenu)
            onShowMenu (std::move (items), area, colour);
    };
    editor->onHover = [this] (const juce::String& text)
    {
        if (onHover)
            onHover (text);
    };
}

void SequencerPage::openNoteEditor (int lane, int step)
{
    const auto& lanes = processor.getPattern().lanes;
    if (noteEditor == nullptr || lane < 0 || lane >= (int) lanes.size() || step < 0 || step >= edits_.loopSteps())
        return;
    panel.clearSelection();
    // Runs before the lane and step are stored: if the hook also dismisses this editor, onDismiss
    // sets both to -1, which would wipe out values stored earlier.
    if (onDismissOverlays)
        onDismissOverlays();
    editedLane = lane;
    editedStep = step;
    panel.markStep (lane, step);
    noteEditor->showFor (&target_.pattern(), lane, step, edits_.loopSteps(), laneNameWithNumber (lanes[(size_t) lane]),
                         noteAnchor (lane, step));
}

// The order counts: rows first, then what refers to them. setPattern clears the note selection and
// refreshLane drops notes that are gone, so a new selection has to be set after both.
void SequencerPage::apply (const EditOutcome& out)
{
    // An outcome that was not committed leaves a running glide alone.
    if (out.committed)
        morph.stop();
    // A rebuild binds each row to its lane again, so allRows is looked at only without one.
    if (out.rebuildRows)
    {
        panel.setPattern (&processor.getPattern());
        if (onLanesRebuilt)
            onLanesRebuilt();
    }
    else if (out.allRows)
        for (int i = 0; i < panel.rowCount(); ++i)
            panel.refreshLane (i);
    for (int lane : out.refreshLanes)
        panel.refreshLane (lane);
    if (out.selection.has_value())
        panel.setSelectedNotes (*out.selection);
    // A negative bar means the page stays where it is.
    if (out.showBar >= 0)
        panel.showBar (out.showBar, out.animateBar);
    panel.flashLanes (out.flashLanes);
    if (out.committed)
        refreshFeel();
    if (noteEditor != nullptr && noteEditor->isVisible())
    {
        if (out.closeNoteEditor)
            noteEditor->dismiss();
        else
            noteEditor->repaint();
    }
    if (out.caption.isNotEmpty() && onCaption)
        onCaption (out.caption);
}

void SequencerPage::connect()
{
    // h and e refer to members, so the callbacks that capture them by reference stay valid after
    // connect returns, for as long as the page exists.
    auto& h = handlers_;
    auto& e = edits_;
    // The saved note grid, which the recorder holds for the session.
    panel.setGrid (processor.getRecorder().recordGrid());
    panel.onAddHit = [this, &h] (int l, int s, float v, float o, bool f) { apply (h.addHit (l, s, v, o, f)); };
    panel.onEditHit = [this, &h] (int l, int s, int hit, HitEdit k, float v)
    {
        // The caller gets the handler's answer back, so this edit bypasses apply: it refreshes the
        // row when the hit changed and shows no caption.
        const auto at = h.editHit (l, s, hit, k, v);
        if (at.changed)
            panel.refreshLane (l);
        return at;
    };
    panel.onStepVelocity = [this, &h] (int l, int s, float v) { apply (h.stepVelocity (l, s, v)); };
    panel.onNoteLength = [this, &h] (int l, int s, float v) { apply (h.noteLength (l, s, v)); };
    panel.onTrimStep = [this, &h] (int l, int s, float v) { apply (h.trimStep (l, s, v)); };
    panel.onSetRoll = [this, &h] (int l, int s, int n) { apply (h.setRoll (l, s, n)); };
    panel.onClearStep = [this, &h] (int l, int s)
    {
        // The editor closes before its own step is emptied, so it does not stay open on hits that
        // are gone.
        if (noteEditor != nullptr && l == editedLane && s == editedStep)
            noteEditor->dismiss();
        apply (h.clearStep (l, s));
    };
    panel.onAddLane = [this] (Role role)
    {
        if (onDismissOverlays)
            onDismissOverlays();
        const auto out = edits_.addEmptyLane (role);
        apply (out);
        if (! out.committed)
            return;
        // The new lane takes the focus everywhere its sound is shown, and scrolls into view.
        const int added = (int) processor.getPattern().lanes.size() - 1;
        // Waits until apply has run, since setSelectedLane ignores an index that has no row yet.
        panel.setSelectedLane (added);
        if (onSelectLane)
            onSelectLane (added);
        panel.scrollToLane (added);
    };
    connectDeck();
    panel.onRemoveLane = [this] (int lane)
    {
        int shown = panel.getCurrentLane();
        apply (edits_.removeLanes ({ lane }, shown));
        panel.setSelectedLane (shown);
    };
    panel.onLayAmbiance = [this, &h] (int l) { apply (h.layAmbiance (l)); };
    panel.onClearAmbiance = [this, &h] (int l) { apply (h.clearAmbiance (l)); };
    panel.onAmbianceLevel = [this, &h] (int l, float v) { apply (h.ambianceLevel (l, v)); };
    panel.onToggleLock = [this, &h] (int l) { apply (h.toggleLock (l, panel.laneSelection())); };
    panel.onToggleMute = [this, &h] (int l) { apply (h.toggleMute (l, panel.laneSelection())); };
    panel.onToggleSolo = [this, &h] (int l, bool exclusive)
    {
        apply (h.toggleSolo (l, exclusive, panel.laneSelection()));
        // One lane's solo changes how the other rows look, so the dimming is worked out for all
        // rows even when the outcome names none to refresh.
        panel.updateSoloDim();
    };
    panel.onEditGesture = [&h] { h.editGesture(); };
    panel.onPointer = [&h] (bool down)
    {
        if (down)
            h.mousePressed();
    };
    // A group gesture starts here, goes on through onMoveNotes or onScaleVelocity and ends with
    // onNoteGestureEnd, whose flag is passed on to endGroupEdit.
    panel.onGroupEdit = [this, &e] (GroupKind kind, const NoteRefs& notes)
    { e.beginGroupEdit (kind, notes, panel.getNoteSelection()); };
    panel.onMoveNotes = [this, &e] (float d, bool feelTrue, float grid) { apply (e.moveGroupNotes (d, feelTrue, grid)); };
    panel.onScaleVelocity = [this, &e] (float factor) { apply (e.scaleGroupVelocity (factor, panel.getNoteSelection())); };
    panel.onNoteGestureEnd = [this, &e] (bool commit) { apply (e.endGroupEdit (commit)); };
    panel.onNotesVelocity = [this, &e] (const NoteRefs& notes, float ratio) { apply (e.scaleNotesVelocity (notes, ratio)); };
    panel.onHoverHelp = [this] (const juce::String& text)
    {
        if (onHover)
            onHover (text);
    };
    panel.onLaneMenu = [this] (int l, juce::Rectangle<int> area)
    {
        if (onLaneMenu)
            onLaneMenu (l, area);
        else
            showLaneMenu (l, area);
    };
    panel.onLockMenu = [this] (int l, juce::Rectangle<int> area)
    {
        if (onLockMenu)
            onLockMenu (l, area);
        else
            showLockMenu (l, area);
    };
    panel.onBarMenu = [this] (int bar, juce::Rectangle<int> area)
    {
        if (onBarMenu)
            onBarMenu (bar, area);
        else
            showBarMenu (bar, area);
    };
    // The session keeps how many bars a page shows.
    panel.onShowBars = [this] (int bars) { processor.setPageBars (bars); };
    panel.onOpenNoteEditor = [this] (int l, int s) { openNoteEditor (l, s); };
    panel.onSeek = [this] (int step)
    {
        const float at = SequencerHandlers::seekStep (step, edits_.loopSteps());
        if (onSeek)
            onSeek (at);
        else
            processor.seekTo (at);
    };
    panel.onLoopLength = [this] (int direction) { halveOrDoubleLoop (direction); };
    connectCards();
    patternChanged();
}
} // namespace dusker
