/*
 * Shows the transport and master controls from a snapshot, the view, and turns mouse actions into
 * calls on the transport functions. tick reads the processor into the view and repaints what
 * differs; a press acts on the processor first and then reads the view again, so the bar shows
 * what took effect and not what was asked for. Presses on tempo, balance and master gain store a
 * drag code and a start value that mouseDrag builds on and mouseUp closes. A missing audio output
 * takes the master segment out of use and makes it show and speak a notice instead.
 */
#include "ui/chrome/TransportBar.h"
#include "processor/DuskerProcessor.h"
#include "processor/ParameterLayout.h"
#include "ui/chrome/HoverHelp.h"
#include "ui/chrome/TransportControls.h"
#include "ui/chrome/TransportTexts.h"

namespace dusker
{
// The value readers and the standalone flag must be set before readView uses them. Reading here
// gives the first paint real values without waiting for a tick.
TransportBar::TransportBar (DuskerProcessor& p, bool isStandalone)
    : processor (p), tempoValue (p.getParameterState(), paramid::bpm), gainValue (p.getParameterState(), paramid::masterGain),
      muteValue (p.getParameterState(), paramid::masterMute), bypassValue (p.getParameterState(), paramid::fxBypass),
      panValue (p.getParameterState(), paramid::masterPan), standalone (isStandalone)
{
    setOpaque (true);
    readView();
}

// Overwrites what comes from the processor and the extras, but leaves the meter, the hover and the
// active drag alone; those live in the view between calls.
void TransportBar::readView()
{
    auto& p = processor;
    view.standalone = standalone;
    view.followsHost = transport::followsHost (p, standalone);
    view.internalRunning = transport::internalRunning (p);
    view.noAudioOutput = outputMissing;
    view.running = ! refusesPlay() && transport::loopRunning (p, standalone);
    // Loaded once, so that pastStart and positionBeats come from the same moment even if the clock
    // moves on meanwhile.
    const float position = p.getClock().displayPosition.load();
    view.pastStart = position > 0.0f;
    view.recording = p.getRecorder().isRecording();
    view.countIn = transport::remainingCountIn (p);
    view.clickOn = p.getMetronome().on.load();
    view.clickLevel = p.getMetronome().level.load();
    view.clickDivision = p.getMetronome().division.load();
    // Four position units make a beat: position 6 is beat 1.5.
    view.positionBeats = (double) position / 4.0;
    // While the bar follows the host, the tempo shown is the one in force and not the parameter.
    view.tempo = view.followsHost ? p.currentBpm() : (double) tempoValue.value();
    view.timeMultiplier = p.getPattern().timeMultiplier;
    view.muted = muteValue.value() > 0.5f;
    view.fxBypassed = bypassValue.value() > 0.5f;
    view.balance = panValue.value();
    view.masterGainDb = transport::gainWithinRange (gainValue.value());
    // With the workbench open the keys stand for its history. Otherwise undo needs two entries in
    // the processor's history, while redo needs one.
    if (extras.workbenchOpen)
    {
        view.undoAvailable = extras.workbenchUndoCount != 0;
        view.redoAvailable = extras.workbenchRedoCount != 0;
    }
    else
    {
        view.undoAvailable = p.getUndoHistory().undoCount() > 1;
        view.redoAvailable = p.getUndoHistory().redoCount() > 0;
    }
    view.exportSheetShowing = extras.exportSheetShowing;
    view.exportHovered = extras.exportHovered;
}

void TransportBar::tick (double elapsedMs)
{
    // Copied before readView overwrites the view; without the copy there is nothing to compare
    // with.
    const auto before = view;
    readView();
    // Stepped on every tick, also without an output, so the held peak goes on ageing while the
    // notice covers it. It needs the mute state readView has just fetched.
    const bool meterMoved = view.meter.step (processor.getMeters().masterLeft.load(), processor.getMeters().masterRight.load(),
                                             view.muted, elapsedMs);
    // Without an output the segment shows its notice, not the meter.
    if (meterMoved && ! view.noAudioOutput)
        repaint (layout.masterSegment);
    // A painted value that can change outside this bar has to be in this list, or the bar shows it
    // only at its next full repaint. The beat position is left out, since it would repaint the
    // whole bar on each tick while running; the click pill is repainted alone for that.
    const bool changed = before.running != view.running || before.recording != view.recording
                         || before.noAudioOutput != view.noAudioOutput
                         || before.countIn != view.countIn || before.tempo != view.tempo
                         || before.muted != view.muted || before.fxBypassed != view.fxBypassed
                         || before.balance != view.balance || before.masterGainDb != view.masterGainDb
                         || before.undoAvailable != view.undoAvailable || before.redoAvailable != view.redoAvailable
                         || before.clickOn != view.clickOn || before.timeMultiplier != view.timeMultiplier
                         || before.followsHost != view.followsHost || before.pastStart != view.pastStart
                         || before.exportSheetShowing != view.exportSheetShowing
                         || before.exportHovered != view.exportHovered;
    if (changed)
        repaint();
    else if (view.clickOn && view.running)
        repaint (layout.clickPill); // its flash
}

void TransportBar::setAudioOutputMissing (bool missing, bool clockRuns)
{
    // The clock counts only while the output is missing, so (false, true) is the same as (false,
    // false) and causes no repaint.
    clockRuns = missing && clockRuns;
    if (missing == outputMissing && clockRuns == silentClock)
        return;
    outputMissing = missing;
    silentClock = clockRuns;
    readView();
    repaint();
}

juce::String TransportBar::hoverHelpAt (juce::Point<int> p) const
{
    // Comes before the usual help, because the controls in this segment do not answer while the
    // output is missing.
    if (outputMissing && holds (layout.masterSegment, p))
        return noAudioOutputCaption();
    HoverContext c;
    c.standalone = standalone;
    c.syncTempo = processor.getSyncTempo();
    c.internalRunning = view.internalRunning;
    c.muted = view.muted;
    c.fxBypassed = view.fxBypassed;
    c.recording = view.recording;
    c.undoCount = processor.getUndoHistory().undoCount();
    c.redoCount = processor.getUndoHistory().redoCount();
    c.workbenchHistory = extras.workbenchOpen;
    c.workbenchUndoLabel = extras.workbenchUndoLabel;
    c.workbenchRedoLabel = extras.workbenchRedoLabel;
    return hoverHelpText (transportHelpRegionAt (layout, p), c);
}

void TransportBar::resized()
{
    layout = layoutTransportBar (getLocalBounds());
}

void TransportBar::paint (juce::Graphics& g)
{
    layout = layoutTransportBar (getLocalBounds());
    paintTransportBar (g, getLocalBounds(), layout, view);
}

void TransportBar::setHover (int mask)
{
    // Needs the old mask, so it has to run before the next line replaces it.
    const auto touched = chromeRepaintFor (view.chromeHover, mask);
    view.chromeHover = mask;
    if (touched.transportBar)
        repaint();
}

// The transport functions give back an empty string when there is nothing to explain, so their
// result can be passed in unchecked.
void TransportBar::say (const juce::String& caption)
{
    if (caption.isNotEmpty() && callbacks.onCaption)
        callbacks.onCaption (caption);
}

void TransportBar::transportChanged()
{
    // Must come before the callback, whose argument is taken from the fresh view: true when the
    // internal clock runs and the host is not in charge.
    readView();
    if (callbacks.onTransportChanged)
        callbacks.onTransportChanged (view.internalRunning && ! view.followsHost);
    repaint();
}

void TransportBar::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    ChromeRegions regions;
    regions.transport = layout;
    // Over the master segment without an output there is neither hover nor drag target, but the
    // hint below still goes out and explains why.
    const bool inert = outputMissing && holds (layout.masterSegment, p);
    setHover (inert ? 0 : chromeHoverAt (regions, p, standalone, processor.getSyncTempo()));
    const int drag = inert ? dragtarget::none : dragTargetAt (layout, {}, {}, p);
    if (drag != view.hoverDrag)
    {
        view.hoverDrag = drag;
        repaint();
    }
    if (callbacks.onHint)
        callbacks.onHint (hoverHelpAt (p));
}

void TransportBar::mouseExit (const juce::MouseEvent&)
{
    setHover (0);
    if (view.hoverDrag != 0 && view.activeDrag == 0)
    {
        view.hoverDrag = 0;
        repaint();
    }
    if (callbacks.onHint)
        callbacks.onHint ({});
}

// The first area that holds the point takes the press, so the order of the tests decides wherever
// areas overlap.
void TransportBar::mouseDown (const juce::MouseEvent& e)
{
    auto& p = processor;
    const auto pos = e.getPosition();
    const bool follows = transport::followsHost (p, standalone);
    // The sync toggle and the speed box are cut out of the tempo field. The left-click chain tests
    // them earlier anyway; the right-click branch relies on this.
    const bool inTempo = holds (layout.tempoField, pos) && ! holds (layout.syncToggle, pos) && ! holds (layout.speedBox, pos);
    if (e.mods.isPopupMenu())
    {
        if (inTempo && ! follows && callbacks.onMidiLinkMenu)
            callbacks.onMidiLinkMenu (midiLearnSlotOf (paramid::bpm), layout.tempoField);
        else if (holds (masterControlArea (layout), pos) && callbacks.onMidiLinkMenu)
            callbacks.onMidiLinkMenu (midiLearnSlotOf (paramid::masterGain), masterControlArea (layout));
        return;
    }
    const bool shift = e.mods.isShiftDown();
    // Has to stand before the play key and the master controls, so that a refused press ends in
    // the caption and changes nothing.
    if ((refusesPlay() && holds (layout.playKey, pos)) || (outputMissing && holds (layout.masterSegment, pos)))
    {
        say (noAudioOutputCaption());
    }
    else if (holds (layout.playKey, pos))
    {
        say (transport::togglePlay (p, standalone));
        transportChanged();
    }
    else if (holds (layout.stopKey, pos))
    {
        const auto refusal = transport::stopAndRewind (p, standalone);
        say (refusal);
        // An empty refusal means the stop went through; only then is the owner told of the rewind.
        if (refusal.isEmpty() && callbacks.onRewound)
            callbacks.onRewound();
        transportChanged();
    }
    else if (holds (layout.recordKey, pos))
    {
        transport::toggleRecording (p, callbacks.getNoteGrid ? callbacks.getNoteGrid() : 0.0f);
        readView();
        repaint();
    }
    else if (holds (layout.syncToggle, pos))
    {
        const auto explanation = transport::toggleSync (p, standalone);
        say (explanation);
        if (explanation.isEmpty() && callbacks.onSyncChanged)
            callbacks.onSyncChanged();
        layout = layoutTransportBar (getLocalBounds());
        readView();
        repaint();
    }
    else if (holds (layout.speedBox, pos))
    {
        transport::stepPlaybackSpeed (p, shift);
        if (callbacks.onLoopEdited)
            callbacks.onLoopEdited();
        readView();
        repaint();
    }
    else if (inTempo)
    {
        // While following the host the press is swallowed: no drag begins, and no later branch
        // gets it.
        if (! follows)
        {
            view.activeDrag = dragtarget::tempo;
            dragStartValue = transport::tempoParameter (p);
        }
    }
    else if (holds (layout.clickPill, pos))
    {
        transport::toggleClick (p);
        readView();
        repaint();
    }
    else if (holds (layout.undoKey, pos))
    {
        if (callbacks.onUndo)
            callbacks.onUndo();
        readView();
        repaint();
    }
    else if (holds (layout.redoKey, pos))
    {
        if (callbacks.onRedo)
            callbacks.onRedo();
        readView();
        repaint();
    }
    else if (holds (layout.fxToggle, pos))
    {
        // The owner is told only when the toggle reports a change; the view is read again either
        // way.
        if (transport::toggleFxBypass (p) && callbacks.onMasterChanged)
            callbacks.onMasterChanged();
        readView();
        repaint();
    }
    else if (holds (layout.muteKey, pos))
    {
        if (transport::toggleMute (p) && callbacks.onMuteChanged)
            callbacks.onMuteChanged();
        readView();
        repaint();
    }
    else if (holds (layout.balanceArea, pos))
    {
        view.activeDrag = dragtarget::balance;
        dragStartValue = transport::balance (p);
        // Opens an edit gesture and, for the host, a parameter gesture. gestureOpen makes sure
        // that mouseUp closes them, and activeDrag tells it which ones were opened.
        p.setEditGesture (true);
        if (auto* param = p.getParameterState().getParameter (paramid::masterPan))
            param->beginChangeGesture();
        gestureOpen = true;
    }
    else if (holds (masterControlArea (layout), pos))
    {
        view.activeDrag = dragtarget::masterGain;
        dragStartValue = transport::masterGainDb (p);
        p.setEditGesture (true);
        gestureOpen = true;
    }
    else if (holds (layout.meterArea, pos))
    {
        if (callbacks.onOpenMixer)
            callbacks.onOpenMixer();
    }
    else if (holds (layout.exportKey, pos))
    {
        // The sheet is anchored to the sixth segment when the layout has exactly six, otherwise to
        // the key itself.
        if (callbacks.onExport)
            callbacks.onExport (layout.segments.size() == 6 ? layout.segments[5] : layout.exportKey);
        repaint();
    }
}

void TransportBar::mouseDrag (const juce::MouseEvent& e)
{
    auto& p = processor;
    const bool fine = e.mods.isShiftDown();
    // Measured from the press and applied to the start value, so steps do not add up. Tempo uses
    // the sideways distance, gain and balance the vertical one.
    const auto d = e.getOffsetFromDragStart().toFloat();
    switch (view.activeDrag)
    {
        case dragtarget::tempo:
            // Asked again on each move, because the host can take over the tempo after the drag
            // began.
            if (! transport::followsHost (p, standalone))
                transport::setTempo (p, transport::draggedTempo (dragStartValue, d.x, fine));
            break;
        case dragtarget::masterGain:
            transport::setMasterGain (p, transport::draggedGain (dragStartValue, d.y, fine));
            if (callbacks.onMasterChanged)
                callbacks.onMasterChanged();
            break;
        case dragtarget::balance:
            transport::setBalance (p, transport::draggedBalance (dragStartValue, d.y, fine));
            if (callbacks.onMasterChanged)
                callbacks.onMasterChanged();
            break;
        // Moves after a press that began no drag end here, without a repaint.
        default: return;
    }
    readView();
    repaint();
}

void TransportBar::mouseUp (const juce::MouseEvent& e)
{
    auto& p = processor;
    if (gestureOpen)
    {
        // Ends the host gesture and records the whole balance drag as one step. This has to happen
        // before activeDrag is cleared below, as it is the only sign of which control was dragged.
        if (view.activeDrag == dragtarget::balance)
        {
            if (auto* param = p.getParameterState().getParameter (paramid::masterPan))
                param->endChangeGesture();
            p.edit ("Master balance").record();
        }
        p.setEditGesture (false);
        gestureOpen = false;
    }
    view.activeDrag = dragtarget::none;
    view.hoverDrag = dragTargetAt (layout, {}, {}, e.getPosition());
    repaint();
}

// Resets the control under the pointer: tempo to 92, balance to the middle at 0.5, gain to 0 dB.
// JUCE calls this after the second click's mouseUp, so the gesture is already closed and the
// balance reset records its own step.
void TransportBar::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto& p = processor;
    const auto pos = e.getPosition();
    if (outputMissing && holds (layout.masterSegment, pos))
        return;
    if (holds (layout.tempoField, pos) && ! holds (layout.syncToggle, pos) && ! holds (layout.speedBox, pos))
    {
        if (! transport::followsHost (p, standalone))
            transport::setTempo (p, 92.0f);
    }
    else if (holds (layout.balanceArea, pos))
    {
        transport::setBalance (p, 0.5f);
        p.edit ("Master balance").record();
    }
    else if (holds (masterControlArea (layout), pos))
    {
        transport::setMasterGain (p, 0.0f);
    }
    else
    {
        return;
    }
    // Reached after a tempo reset as well; only a double click elsewhere has returned by now.
    if (callbacks.onMasterChanged)
        callbacks.onMasterChanged();
    readView();
    repaint();
}
} // namespace dusker
