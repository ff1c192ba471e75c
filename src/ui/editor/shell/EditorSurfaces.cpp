/*
 * Draws the scrim and the resize grip and answers two questions about a component: its pixel
 * density and whether its window shows it. The grip holds no scale of its own beyond the one noted
 * at mouse down; it reads the scale through getScale, sends each drag's wish through onScale and
 * reports the release through onScaleEnd.
 */
#include "ui/editor/shell/EditorSurfaces.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker::editor
{
float pixelScaleOf (const juce::Component& component)
{
    float scale = juce::Component::getApproximateScaleFactorForComponent (&component);
    // A component showing at scale 1.5 on a display of scale 2 gives 3; off screen, its own 1.5
    // stands.
    if (component.isShowing())
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (component.getScreenBounds()))
            scale *= (float) display->scale;
    return juce::jlimit (0.5f, 8.0f, scale);
}

bool isVisibleInWindow (const juce::Component& component) noexcept
{
    const auto* c = &component;
    for (; c->getParentComponent() != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return false;
    // The loop ends at the topmost component, whose own visibility is still unchecked; a tree
    // attached to no window fails here.
    return c->isVisible() && c->isOnDesktop();
}

OverlayScrim::OverlayScrim()
{
    setOpaque (false);
}

void OverlayScrim::paint (juce::Graphics& g)
{
    g.fillAll (palette::ink.withAlpha (dense ? 0.94f : 0.38f));
}

void OverlayScrim::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

ResizeGrip::ResizeGrip()
{
    setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
}

float ResizeGrip::dragScale (float start, int dx, int dy) noexcept
{
    // The two directions are averaged: 110 right and 110 down adds 0.2, 110 right alone adds 0.1,
    // and opposite moves cancel out.
    return (float) (dx + dy) * 0.5f / 550.0f + start;
}

juce::String ResizeGrip::labelFor (float scale)
{
    return juce::String (juce::roundToInt (scale * 100.0f)) + "%  RESIZE";
}

void ResizeGrip::mouseDown (const juce::MouseEvent&)
{
    // Kept for the whole drag, since mouseDrag measures travel from the press; adding that to a
    // live scale would count earlier movement again.
    startScale = getScale ? getScale() : 1.0f;
}

void ResizeGrip::mouseDrag (const juce::MouseEvent& e)
{
    if (! onScale)
        return;
    // Screen pixels, so the grip's own scaling does not feed back into the drag.
    const auto moved = e.getScreenPosition() - e.getMouseDownScreenPosition();
    onScale (dragScale (startScale, moved.x, moved.y));
}

void ResizeGrip::mouseUp (const juce::MouseEvent&)
{
    if (onScaleEnd)
        onScaleEnd();
}

void ResizeGrip::paint (juce::Graphics& g)
{
    const juce::Colour tone { 0xff8c7c5c };
    g.setColour (tone);
    auto area = getLocalBounds();
    if (showLabel && getScale)
    {
        g.setFont (fonts::untracked (12.0f, 700));
        // The 22 pixels kept free on the right hold the strokes, which reach 12 pixels in from the
        // edge.
        g.drawText (labelFor (getScale()), area.withTrimmedRight (22), juce::Justification::centredLeft, true);
    }
    const auto right = (float) area.getRight(), bottom = (float) area.getBottom();
    for (int i = 1; i <= 3; ++i)
        g.drawLine (right - 4.0f * (float) i, bottom - 2.0f, right - 2.0f, bottom - 4.0f * (float) i, 1.6f);
}
} // namespace dusker::editor
