/*
 * Passes window requests straight on to one juce::Component held by reference, so that component
 * must outlive this object. It keeps no state of its own; geometry, focus and child order are read
 * from or changed on the component at each call.
 */
#include "ui/editor/shell/ComponentWindow.h"
#include "ui/editor/shell/EditorSurfaces.h"

namespace dusker::editor
{
void ComponentWindow::repaint()
{
    window.repaint();
}

void ComponentWindow::repaint (juce::Rectangle<int> area)
{
    window.repaint (area);
}

// Runs the window's layout code again at its present size; no bounds change.
void ComponentWindow::resized()
{
    window.resized();
}

void ComponentWindow::addChildComponent (juce::Component& child, int zOrder)
{
    window.addChildComponent (child, zOrder);
}

void ComponentWindow::addAndMakeVisible (juce::Component& child, int zOrder)
{
    window.addAndMakeVisible (child, zOrder);
}

// Gives -1 for a component that is not a child; used as a zOrder, -1 means in front of the others.
int ComponentWindow::getIndexOfChildComponent (const juce::Component* child) const noexcept
{
    return window.getIndexOfChildComponent (child);
}

juce::Rectangle<int> ComponentWindow::getLocalBounds() const noexcept
{
    return window.getLocalBounds();
}

int ComponentWindow::getWidth() const noexcept
{
    return window.getWidth();
}

juce::Rectangle<int> ComponentWindow::getLocalArea (const juce::Component* source, juce::Rectangle<int> area) const
{
    return window.getLocalArea (source, area);
}

juce::Point<int> ComponentWindow::getLocalPoint (const juce::Component* source, juce::Point<int> point) const
{
    return window.getLocalPoint (source, point);
}

// The opposite direction to getLocalArea: the area is in window coordinates and the result in the
// target's.
juce::Rectangle<int> ComponentWindow::areaIn (const juce::Component& target, juce::Rectangle<int> area) const
{
    return target.getLocalArea (&window, area);
}

juce::Point<int> ComponentWindow::positionOf (const juce::MouseEvent& event) const
{
    return event.getEventRelativeTo (&window).getPosition();
}

float ComponentWindow::pixelScale() const
{
    return pixelScaleOf (window);
}

bool ComponentWindow::isShowing() const
{
    return window.isShowing();
}

void ComponentWindow::grabKeyboardFocus()
{
    window.grabKeyboardFocus();
}

bool ComponentWindow::isMouseOver (bool includeChildren) const
{
    return window.isMouseOver (includeChildren);
}

juce::Point<int> ComponentWindow::getMouseXYRelative() const
{
    return window.getMouseXYRelative();
}

void ComponentWindow::addPressListeners (juce::MouseListener& mouse, juce::KeyListener& keys)
{
    // With true, presses on nested children are reported too. Neither listener is owned, so the
    // same pair must be removed before it is destroyed, as FirstPressStart does in its destructor.
    window.addMouseListener (&mouse, true);
    window.addKeyListener (&keys);
}

void ComponentWindow::removePressListeners (juce::MouseListener& mouse, juce::KeyListener& keys)
{
    window.removeKeyListener (&keys);
    window.removeMouseListener (&mouse);
}

WindowWatch ComponentWindow::watch()
{
    return WindowWatch (window);
}
} // namespace dusker::editor
