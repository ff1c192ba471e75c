// The editor's own mouse and keys: Escape's rounds and the keys' rounds over the sections, with
// undo and redo, the held pad keys between them, and the key guard's move to the window that
// holds the editor.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
using editor::padKeys;

int DuskerEditor::padKeyIndex (const juce::KeyPress& key) noexcept
{
    return editor::padKeyIndex (key);
}

void DuskerEditor::mouseDown (const juce::MouseEvent& e)
{
    if (isShowing())
        grabKeyboardFocus();
    if (chromePart.captionChipComponent().showingHoverHelp)
        chromePart.showHoverHelp ({});
    // Presses taken by the record bar or the steps strip return here, so they leave an open
    // grooves, sound browser or saved takes panel standing.
    if (patternPart.recordBarMouseDown (e) || patternPart.stepsStripMouseDown (e))
        return;
    if (panelMode == editor::Panel::grooves || panelMode == editor::Panel::soundBrowser || panelMode == editor::Panel::savedTakes)
        setPanel (editor::Panel::none);
}

bool DuskerEditor::keyPressed (const juce::KeyPress& key)
{
    return handleEditorKey (key);
}

bool DuskerEditor::keySections (const juce::KeyPress& key, editor::KeyRound round)
{
    for (auto* section : sections)
        if (section->key (key, round))
            return true;
    return false;
}

// Runs the rounds in a fixed order and stops at the first taker: Escape on its own path, then
// page, panel and commands, undo and redo, the pads, and last the pattern page's keys. The key
// guards call it too, so it can run while the editor has no focus.
bool DuskerEditor::handleEditorKey (const juce::KeyPress& key)
{
    using editor::KeyRound;
    if (chromePart.captionChipComponent().showingHoverHelp)
        chromePart.showHoverHelp ({});

    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::escapeKey)
    {
        // A file drag, or a drop still waiting for its probe, is cancelled alone; open overlays
        // wait for the next Escape.
        if (fileDrag.held || fileDrag.dropped)
        {
            endExternalDrag();
            return true;
        }
        if (escapeSections (editor::EscapeRound::learning) || closeTopOverlay())
            return true;
        return escapeSections (editor::EscapeRound::page);
    }
    if (keySections (key, KeyRound::page) || keySections (key, KeyRound::panel) || keySections (key, KeyRound::commands))
        return true;
    if (mods.isCommandDown() && (code == 'Z' || code == 'z'))
    {
        mods.isShiftDown() ? redo() : undo();
        repaint (regions.header);
        return true;
    }

    const int pad = padKeyIndex (key);
    if (pad >= 0 && ! mods.isCommandDown() && ! mods.isAltDown())
    {
        // One bit per pad: pad 3 is 1u << 3 = 8, so pads 0 and 3 held together give 9.
        const auto bit = 1u << pad;
        if ((heldPadKeys & bit) != 0)
            return true; // a held key does not retrigger its pad
        if (keySections (key, KeyRound::chops) || keySections (key, KeyRound::pads))
        {
            // Marked only once a section took the key; an unused one stays unmarked and falls
            // through to the pattern round.
            heldPadKeys |= bit;
            return true;
        }
    }
    if (page != editor::Page::pattern)
        return false;
    return keySections (key, KeyRound::pattern);
}

bool DuskerEditor::keyStateChanged (bool isKeyDown)
{
    // JUCE reports that some key went up, not which one, so each marked pad is checked against the
    // keyboard, in both letter cases.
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
            dusker.getPadInput().setPadHeld (i, false);
        }
    }
    return false;
}

void DuskerEditor::focusLost (FocusChangeType)
{
    // Key releases may now go elsewhere, so the held pads are let go here; a bit left set would
    // block that pad's next press.
    heldPadKeys = 0;
    dusker.getPadInput().releaseAllPads();
}

void DuskerEditor::parentHierarchyChanged()
{
    auto* top = getTopLevelComponent();
    if (top == keyGuards.hostOn.getComponent())
        return;
    // The guard leaves the old window before joining the new one; the safe pointer reads null if
    // that window is already gone.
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
    // Success is read from the history: 3 steps before and 2 after is true, while 0 and 0 is false
    // and skips sessionChanged.
    const int before = dusker.getUndoHistory().undoCount();
    dusker.undo();
    const bool done = dusker.getUndoHistory().undoCount() < before;
    if (done)
        sessionChanged();
    patternPart.rememberRollKnobs();
    return done;
}

bool DuskerEditor::redo()
{
    if (workbenchPart.isInWorkbench())
        return workbenchPart.workbenchHistoryStep (true);
    const int before = dusker.getUndoHistory().redoCount();
    dusker.redo();
    const bool done = dusker.getUndoHistory().redoCount() < before;
    if (done)
        sessionChanged();
    patternPart.rememberRollKnobs();
    return done;
}

void DuskerEditor::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // A wheel turn the pattern part does not use goes to the base class, which passes it to the
    // parent.
    if (! patternPart.mouseWheelMove (e, wheel))
        juce::Component::mouseWheelMove (e, wheel);
}
} // namespace dusker
