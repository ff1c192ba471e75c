/*
 * Shows an editor on the desktop, alone or inside a host's component, waits for it to get keyboard
 * focus, and passes test keys through its window's peer.
 */
#include "EditorOnScreen.h"
#include "MessageLoop.h"

namespace dusker::test
{
EditorOnScreen::EditorOnScreen (DuskerEditor& editor) : EditorOnScreen (editor, editor) {}

// quietDisplay is taken before the body runs, so it is already held when addToDesktop makes the
// native window.
EditorOnScreen::EditorOnScreen (DuskerEditor& editor, juce::Component& hostWindow)
    : ed (editor), window (hostWindow), quietDisplay (quietXErrors())
{
    ed.setBounds (0, 0, 1100, 668);
    if (&window != &ed)
    {
        window.setBounds (ed.getBounds());
        window.addAndMakeVisible (ed);
    }
    window.addToDesktop (0);
    window.setVisible (true);
    ed.setVisible (true);
    ed.grabKeyboardFocus();
    testsupport::runMessageLoopUntil ([this] { return ed.hasKeyboardFocus (true); }, 3000);
}

EditorOnScreen::~EditorOnScreen()
{
    window.removeFromDesktop();
    // The caller owns the editor, so it is only detached.
    if (&window != &ed)
        window.removeChildComponent (&ed);
}

bool EditorOnScreen::press (const juce::KeyPress& key)
{
    auto* peer = ed.getPeer();
    return peer != nullptr && peer->handleKeyPress (key);
}
} // namespace dusker::test

// Last: Xlib's macros would clash with the names above.
#include "vst3host/HostedWindow.h"

namespace dusker::test
{
std::shared_ptr<void> quietXErrors()
{
    return std::make_shared<hosttest::QuietXErrors>();
}
} // namespace dusker::test
