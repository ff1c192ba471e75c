/*
 * Decides which keys go on to the host, and marks where a mouse gesture's undo step opens and
 * closes. A key that reaches the window's guard is first offered to the editor if the focus lies
 * outside it, and keyStaysInPlugin sorts what is left unused. Returning true stops the key there;
 * false lets it travel on.
 */
#include "ui/editor/EditorGuards.h"
#include "ui/editor/DuskerEditor.h"

namespace dusker::editor
{
bool keyStaysInPlugin (const juce::KeyPress& key, bool inHost, bool followsHost)
{
    const auto mods = key.getModifiers();
    const bool ctrl = mods.isCommandDown();
    if (key.getKeyCode() == juce::KeyPress::tabKey)
        return false;
    if (key.getKeyCode() == juce::KeyPress::spaceKey && ! ctrl)
        return ! (inHost && followsHost);
    if (key.getKeyCode() == juce::KeyPress::F4Key && mods.isAltDown() && ! ctrl)
        return false;
    if (! ctrl)
        return true;
    // The host keeps its own save, quit, close, hide, minimise, new, open and settings keys.
    const auto c = juce::CharacterFunctions::toUpperCase (keyCharacter (key));
    // Ctrl+S is found at index 0 and goes to the host; Ctrl+Z gives -1 and stays.
    return juce::String ("SQWHMNO,").indexOfChar (c) < 0;
}

bool HostKeyGuard::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // With the focus inside the editor, its own keyPressed has already had this key, so it is not
    // offered twice.
    if (! editor.hasKeyboardFocus (true) && editor.handleEditorKey (key))
    {
        if (editor.isShowing() && ! editor.hasKeyboardFocus (true))
            editor.grabKeyboardFocus();
        return true;
    }
    return keyStaysInPlugin (key, ! editor.owner().isStandalone(), editor.owner().followsHostTempo());
}

bool FeelEscapeGuard::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return key.isKeyCode (juce::KeyPress::escapeKey) && editor.patternSection().feelShowing() && editor.handleEditorKey (key);
}

void UndoGestureBridge::mouseDown (const juce::MouseEvent&)
{
    if (processor == nullptr)
        return;
    if (editor != nullptr)
        editor->chromeSection().endWheelGesture();
    processor->setEditGesture (true);
}

void UndoGestureBridge::mouseUp (const juce::MouseEvent&)
{
    if (processor != nullptr)
        processor->setEditGesture (false);
}
} // namespace dusker::editor
