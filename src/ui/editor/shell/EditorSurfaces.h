#pragma once
// Pieces of the editor's surface that are not controls of a page: the dimming scrim behind
// full-window overlays and the corner grip that scales the whole interface.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

namespace dusker::editor
{
// The component's pixels per logical pixel: its own scale, times its display's while it is on
// screen; 0.5..8.
float pixelScaleOf (const juce::Component& component);

// Whether the component and all its parents are visible in a window on the desktop: what
// isShowing says short of a minimised window, without the round trip to the window system
// isShowing makes on every call.
bool isVisibleInWindow (const juce::Component& component) noexcept;

class OverlayScrim final : public juce::Component
{
public:
    OverlayScrim();
    std::function<void()> onClick;
    bool dense = false;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
};

class ResizeGrip final : public juce::Component
{
public:
    ResizeGrip();
    std::function<float()> getScale;
    std::function<void (float)> onScale;
    std::function<void()> onScaleEnd;
    bool showLabel = false;
    float startScale = 1.0f;

    // The scale a drag of (dx, dy) screen pixels asks for: 550 px diagonally is a step of 1.0.
    static float dragScale (float start, int dx, int dy) noexcept;
    // The label shown beside the grip, "125%  RESIZE" at 1.25.
    static juce::String labelFor (float scale);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
};
} // namespace dusker::editor
