// The Clear key opens its menu on a short rest and closes it a little after the pointer left;
// a press anywhere else in the window closes it at once.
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
    if (clearMenu.isVisible() && ! inside (e.eventComponent, clearMenu) && ! inside (e.eventComponent, clearButton))
    {
        clearMenu.close();
        clearButton.repaint();
    }
}
} // namespace dusker
