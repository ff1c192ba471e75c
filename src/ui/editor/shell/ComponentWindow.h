#pragma once
// The window's role answered by the component that is the window. It forwards each ask to the
// component, so the window need not override its own component's members of the same names.
#include "ui/editor/shell/WindowRole.h"

namespace dusker::editor
{
class ComponentWindow final : public WindowRole
{
public:
    explicit ComponentWindow (juce::Component& window) noexcept : window (window) {}

    void repaint() override;
    void repaint (juce::Rectangle<int> area) override;
    void resized() override;
    void addChildComponent (juce::Component& child, int zOrder = -1) override;
    void addAndMakeVisible (juce::Component& child, int zOrder = -1) override;
    int getIndexOfChildComponent (const juce::Component* child) const noexcept override;
    juce::Rectangle<int> getLocalBounds() const noexcept override;
    int getWidth() const noexcept override;
    juce::Rectangle<int> getLocalArea (const juce::Component* source, juce::Rectangle<int> area) const override;
    juce::Point<int> getLocalPoint (const juce::Component* source, juce::Point<int> point) const override;
    juce::Rectangle<int> areaIn (const juce::Component& target, juce::Rectangle<int> area) const override;
    juce::Point<int> positionOf (const juce::MouseEvent& event) const override;
    float pixelScale() const override;
    bool isShowing() const override;
    void grabKeyboardFocus() override;
    bool isMouseOver (bool includeChildren = false) const override;
    juce::Point<int> getMouseXYRelative() const override;
    void addPressListeners (juce::MouseListener& mouse, juce::KeyListener& keys) override;
    void removePressListeners (juce::MouseListener& mouse, juce::KeyListener& keys) override;
    WindowWatch watch() override;

private:
    juce::Component& window;
};
} // namespace dusker::editor
