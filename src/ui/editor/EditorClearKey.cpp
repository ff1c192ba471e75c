// The Clear key opens its menu on a short rest and closes it a little after the pointer left;
// a press anywhere else in the window closes it, and the chop strip, at once.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
constexpr int openAfterMs = 130, closeAfterMs = 260;

bool inside (const juce::Component* c, const juce::Component& area)
{
    return c != nullptr && (c == &area || area.isParentOf (c));
}
} // namespace

void DuskerEditor::openClearMenu()
{
    // Other takes can be cleared only when there are some.
    clearMenu.enabled = { true, dusker.takes.size() > 1, true };
    clearMenu.openBelow (clearButton.getBounds());
    clearButton.repaint();
}

void DuskerEditor::wireClearKey()
{
    clearButton.isMenuOpen = [this] { return clearMenu.isVisible(); };
    clearButton.onEnter = [this]
    {
        if (clearMenu.isVisible())
        {
            clearMenu.enabled = { true, dusker.takes.size() > 1, true };
            clearMenu.stopTimerNow();
            return;
        }
        clearMenu.pendingOpen = [this] { openClearMenu(); };
        clearMenu.startTimerMs (openAfterMs);
    };
    clearButton.onLeave = [this]
    {
        if (clearMenu.pendingOpen)
        {
            clearMenu.pendingOpen = nullptr;
            clearMenu.stopTimerNow();
        }
        if (clearMenu.isVisible())
            clearMenu.startTimerMs (closeAfterMs);
        showHoverHelp ({});
    };
    clearButton.onClick = [this]
    {
        if (clearMenu.isVisible())
        {
            clearMenu.enabled = { true, dusker.takes.size() > 1, true };
            clearMenu.stopTimerNow();
        }
        else
            openClearMenu();
        clearButton.repaint();
    };
    panelDismisser.onMouseDown = [this] (const juce::MouseEvent& e) { pressedSomewhere (e); };
    addMouseListener (&panelDismisser, true);
}

void DuskerEditor::pressedSomewhere (const juce::MouseEvent& e)
{
    const auto* pressed = e.eventComponent;
    if (clearMenu.isVisible() && ! inside (pressed, clearMenu) && ! inside (pressed, clearButton))
    {
        clearMenu.close();
        clearButton.repaint();
    }
    // The transport stays playable under an open strip.
    if (e.getEventRelativeTo (this).getPosition().y >= regions.footer.getY())
        return;
    // The strip closes on a press elsewhere, but not on what it opened itself: its menus, the
    // kit namer and the field that names a column.
    if (breaks.isChopStripOpen() && ! isDragAndDropActive() && ! inside (pressed, breaks.strip())
        && ! inside (pressed, breaks.key()) && ! inside (pressed, breaks.kitNamer()) && ! inside (pressed, menu)
        && ! inside (pressed, rename.getField()))
        breaks.setChopStripOpen (false);
}
} // namespace dusker
