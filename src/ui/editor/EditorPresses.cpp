// A press anywhere in the window closes the Clear menu, and the chop strip, at once.
#include "ui/editor/DuskerEditor.h"

namespace dusker
{
namespace
{
bool inside (const juce::Component* c, const juce::Component& area)
{
    return c != nullptr && (c == &area || area.isParentOf (c));
}
} // namespace

void DuskerEditor::pressedSomewhere (const juce::MouseEvent& e)
{
    const auto* pressed = e.eventComponent;
    auto& clearMenu = chromePart.clearMenuComponent();
    auto& clearButton = chromePart.clearButtonComponent();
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
    if (soundPart.breakFlow().isChopStripOpen() && ! isDragAndDropActive() && ! inside (pressed, soundPart.breakFlow().strip())
        && ! inside (pressed, soundPart.breakFlow().key()) && ! inside (pressed, soundPart.breakFlow().kitNamer()) && ! inside (pressed, menu)
        && ! inside (pressed, chromePart.inlineRename().getField()))
        soundPart.breakFlow().setChopStripOpen (false);
}
} // namespace dusker
