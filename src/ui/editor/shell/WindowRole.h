#pragma once
// The window as its sections see it: its children, its coordinates, its painting and layout,
// focus and the pointer. The sections reach it only through this, never as the component it is,
// so none can call on the window what the window keeps to itself.
// The window answers it through a ComponentWindow; its sections reach it through the shell's
// window().
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstddef>

namespace dusker
{
namespace editor
{
// Whether the window still exists, kept by a callback that may run after it closed. It compares
// with nullptr as a pointer to the window would, and hands out nothing.
class WindowWatch
{
public:
    explicit WindowWatch (juce::Component& window) : watched (&window) {}
    bool operator== (std::nullptr_t) const noexcept { return watched == nullptr; }
    bool operator!= (std::nullptr_t) const noexcept { return watched != nullptr; }

private:
    juce::Component::SafePointer<juce::Component> watched;
};

class WindowRole
{
public:
    virtual ~WindowRole() = default;

    // Painting and layout.
    virtual void repaint() = 0;
    virtual void repaint (juce::Rectangle<int> area) = 0;
    virtual void resized() = 0;

    // Its children: a section's widgets go on it, at a place in its order when given one.
    virtual void addChildComponent (juce::Component& child, int zOrder = -1) = 0;
    virtual void addAndMakeVisible (juce::Component& child, int zOrder = -1) = 0;
    virtual int getIndexOfChildComponent (const juce::Component* child) const noexcept = 0;

    // Its coordinates: a rectangle or point of another component in the window's, and one of
    // the window's in another component's.
    virtual juce::Rectangle<int> getLocalBounds() const noexcept = 0;
    virtual int getWidth() const noexcept = 0;
    virtual juce::Rectangle<int> getLocalArea (const juce::Component* source, juce::Rectangle<int> area) const = 0;
    virtual juce::Point<int> getLocalPoint (const juce::Component* source, juce::Point<int> point) const = 0;
    virtual juce::Rectangle<int> areaIn (const juce::Component& target, juce::Rectangle<int> area) const = 0;
    // Where a mouse event is, in the window's coordinates.
    virtual juce::Point<int> positionOf (const juce::MouseEvent& event) const = 0;
    // Its pixels per logical pixel, for a picture drawn sharp on its display.
    virtual float pixelScale() const = 0;

    // Focus and the pointer.
    virtual bool isShowing() const = 0;
    virtual void grabKeyboardFocus() = 0;
    virtual bool isMouseOver (bool includeChildren = false) const = 0;
    virtual juce::Point<int> getMouseXYRelative() const = 0;
    // Listeners that hear every mouse event in the window, its children's included, and its key
    // presses, until they are removed.
    virtual void addPressListeners (juce::MouseListener& mouse, juce::KeyListener& keys) = 0;
    virtual void removePressListeners (juce::MouseListener& mouse, juce::KeyListener& keys) = 0;

    // For a callback that may run after the window closed.
    virtual WindowWatch watch() = 0;

protected:
    WindowRole() = default;
    WindowRole (const WindowRole&) = delete;
    WindowRole& operator= (const WindowRole&) = delete;
};
} // namespace editor
} // namespace dusker
