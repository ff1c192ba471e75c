// The editor's own mouse and keys: the keyboard map (pad keys, transport, undo, roll), held pad
// keys, and the key guard's move to the window that holds the editor.
#include "ui/editor/DuskerEditor.h"
#include "ui/chrome/TransportControls.h"

namespace dusker
{
namespace
{
constexpr const char* padKeys = "ZXCVASDFQWER";
using editor::keyCharacter;
} // namespace

int DuskerEditor::padKeyIndex (const juce::KeyPress& key) noexcept
{
    const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
    for (int i = 0; i < 12; ++i)
        if ((juce::juce_wchar) padKeys[i] == c)
            return i;
    return -1;
}

void DuskerEditor::mouseDown (const juce::MouseEvent& e)
{
    if (isShowing())
        grabKeyboardFocus();
    if (chromePart.captionChipComponent().showingHoverHelp)
        chromePart.showHoverHelp ({});
    if (patternPart.recordBarMouseDown (e) || patternPart.stepsStripMouseDown (e))
        return;
    if (panelMode == editor::Panel::grooves || panelMode == editor::Panel::soundBrowser || panelMode == editor::Panel::savedTakes)
        setPanel (editor::Panel::none);
}

bool DuskerEditor::keyPressed (const juce::KeyPress& key)
{
    return handleEditorKey (key);
}

bool DuskerEditor::handleEditorKey (const juce::KeyPress& key)
{
    if (chromePart.captionChipComponent().showingHoverHelp)
        chromePart.showHoverHelp ({});

    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        if (fileDrag.held || fileDrag.dropped)
        {
            endExternalDrag();
            return true;
        }
        // Listening for a MIDI control is stopped before any overlay closes; only the step
        // note popover is nearer the key.
        if (! patternPart.noteEditorPopover().isVisible()
            && (dusker.midiLearn.learnSlotArmed.load() >= 0 || dusker.padInput.noteLearnTarget() >= 0))
        {
            chromePart.stopMidiLearn();
            return true;
        }
        if (closeTopOverlay())
            return true;
        return page == editor::Page::pattern && patternPart.sequencerPageOps().escape();
    }
    if (workbenchPart.workbenchKey (key))
        return true;
    // Ctrl+F and the like go to the sound browser while it shows.
    if (panelMode == editor::Panel::soundBrowser && libraryPart.soundBrowserPage().isVisible() && libraryPart.soundBrowserPage().keyPressed (key))
        return true;
    if (code == juce::KeyPress::spaceKey && ! mods.isCommandDown())
    {
        if (followsHost())
            return false;
        chromePart.togglePlay();
        return true;
    }
    if (mods.isCommandDown() && (code == 'Z' || code == 'z'))
    {
        mods.isShiftDown() ? redo() : undo();
        repaint (regions.header);
        return true;
    }

    const int pad = padKeyIndex (key);
    if (pad >= 0 && ! mods.isCommandDown() && ! mods.isAltDown())
    {
        const auto bit = 1u << pad;
        if ((heldPadKeys & bit) != 0)
            return true; // a held key does not retrigger its pad
        const float velocity = mods.isShiftDown() ? 0.5f : 1.0f;
        if (soundPart.playChopKey (pad, velocity))
        {
            heldPadKeys |= bit;
            return true;
        }
        if (pad < juce::jmin ((int) dusker.pattern.lanes.size(), 12))
        {
            heldPadKeys |= bit;
            patternPart.padViewComponent().flashPad (pad, velocity, true);
            patternPart.hitPad (pad, velocity);
            return true;
        }
    }

    const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
    if (mods.isShiftDown() && ! mods.isCommandDown() && ! mods.isAltDown())
    {
        if (c == 'K')
        {
            dusker.metronome.on = ! dusker.metronome.on.load();
            dusker.pushUndoStep();
            repaint (regions.footer);
            return true;
        }
        if (c == 'O')
        {
            transport::toggleRecording (dusker, patternPart.sequencerPanelComponent().getGrid());
            repaint (regions.footer);
            return true;
        }
        if (c == 'T')
        {
            const bool on = ! dusker.padInput.noteRepeat();
            dusker.padInput.setNoteRepeat (on);
            if (! on)
            {
                dusker.padInput.releaseAllPads();
                heldPadKeys = 0;
            }
            repaint (patternPart.recordBarRects().recordBar);
            return true;
        }
    }
    if (! mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && c == 'P')
    {
        patternPart.setPadsView (! patternPart.isPadsView());
        return true;
    }
    if (page != editor::Page::pattern)
        return false;
    if (! mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && c == 'G')
    {
        // As the die does: a machine without a kit gets one first, so the roll is heard.
        if (patternPart.loopRoller().ensureRollKit())
            patternPart.rollAll();
        return true;
    }
    if (! mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && c == 'K' && patternPart.machineBand().onNewTake)
    {
        patternPart.machineBand().onNewTake();
        return true;
    }
    return handlePatternKey (key);
}

bool DuskerEditor::handlePatternKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    // Only what the steps view shows can be deleted: not under a side panel or the pads.
    if (code == juce::KeyPress::deleteKey || code == juce::KeyPress::backspaceKey)
        return panelMode == editor::Panel::none && ! patternPart.isPadsView() && patternPart.sequencerPageOps().deleteSelectedNotes();
    const auto typed = keyCharacter (key);
    if (mods.isCommandDown() && ! mods.isAltDown() && ! mods.isShiftDown() && ! patternPart.isPadsView())
    {
        const auto c = juce::CharacterFunctions::toUpperCase (typed);
        if (c == 'C')
        {
            patternPart.sequencerPageOps().copyShownBar();
            return true;
        }
        if (c == 'V')
        {
            patternPart.sequencerPageOps().pasteShownBar();
            repaint (regions.content);
            return true;
        }
        return false;
    }
    if (mods.isCommandDown() || mods.isAltDown())
        return false;
    // + and _ are shifted on most keyboards, so Shift does not matter for the loop length.
    if (typed == '+' || typed == '=' || typed == '-' || typed == '_')
    {
        patternPart.sequencerPageOps().stepLoopBars (typed == '+' || typed == '=' ? 1 : -1);
        repaint (regions.content);
        return true;
    }
    if (mods.isShiftDown())
        return false;
    if (typed >= '1' && typed <= '4')
        return patternPart.sequencerPageOps().showBarKey ((int) (typed - '1'));
    if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
    {
        patternPart.sequencerPageOps().pageBars (code == juce::KeyPress::leftKey ? -1 : 1);
        return true;
    }
    if (juce::CharacterFunctions::toUpperCase (typed) == 'L')
    {
        patternPart.sequencerPageOps().toggleShownLaneLock();
        return true;
    }
    return false;
}

bool DuskerEditor::keyStateChanged (bool isKeyDown)
{
    if (! isKeyDown)
    {
        for (int i = 0; i < 12; ++i)
        {
            const auto bit = 1u << i;
            if ((heldPadKeys & bit) == 0)
                continue;
            const auto upper = (int) padKeys[i];
            if (juce::KeyPress::isKeyCurrentlyDown (upper)
                || juce::KeyPress::isKeyCurrentlyDown ((int) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) upper)))
                continue;
            heldPadKeys &= ~bit;
            dusker.padInput.setPadHeld (i, false);
        }
    }
    return false;
}

void DuskerEditor::focusLost (FocusChangeType)
{
    heldPadKeys = 0;
    dusker.padInput.releaseAllPads();
}

void DuskerEditor::parentHierarchyChanged()
{
    auto* top = getTopLevelComponent();
    if (top == keyGuards.hostOn.getComponent())
        return;
    if (auto* old = keyGuards.hostOn.getComponent())
        old->removeKeyListener (&keyGuards.host);
    keyGuards.hostOn = nullptr;
    if (top != nullptr && top != this)
    {
        top->addKeyListener (&keyGuards.host);
        keyGuards.hostOn = top;
    }
}

bool DuskerEditor::undo()
{
    if (workbenchPart.isInWorkbench())
        return workbenchPart.workbenchHistoryStep (false);
    const int before = dusker.undoHistory.undoCount();
    dusker.undo();
    const bool done = dusker.undoHistory.undoCount() < before;
    if (done)
        sessionChanged();
    patternPart.rememberRollKnobs();
    return done;
}

bool DuskerEditor::redo()
{
    if (workbenchPart.isInWorkbench())
        return workbenchPart.workbenchHistoryStep (true);
    const int before = dusker.undoHistory.redoCount();
    dusker.redo();
    const bool done = dusker.undoHistory.redoCount() < before;
    if (done)
        sessionChanged();
    patternPart.rememberRollKnobs();
    return done;
}

void DuskerEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! patternPart.mouseWheelMove (e, wheel))
        juce::Component::mouseWheelMove (e, wheel);
}
} // namespace dusker
