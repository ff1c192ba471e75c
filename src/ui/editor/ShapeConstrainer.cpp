/*
 * Holds a resized rectangle to a fixed aspect ratio, leaving drags along one axis to JUCE and
 * shrinking corner drags to fit inside the dragged bounds.
 */
#include "ui/editor/ShapeConstrainer.h"

namespace dusker::editor
{
ShapeConstrainer::ShapeConstrainer (double aspect)
{
    setFixedAspectRatio (aspect);
}

void ShapeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                    const juce::Rectangle<int>& limits, bool stretchingTop, bool stretchingLeft,
                                    bool stretchingBottom, bool stretchingRight)
{
    // Equal flags mean a corner drag or no dragged edge at all; both are shaped below, without
    // applying the limits.
    const bool across = stretchingLeft || stretchingRight, down = stretchingTop || stretchingBottom;
    if (across != down)
    {
        juce::ComponentBoundsConstrainer::checkBounds (bounds, previous, limits, stretchingTop, stretchingLeft,
                                                       stretchingBottom, stretchingRight);
        return;
    }
    if (bounds.isEmpty())
        return;
    const double aspect = getFixedAspectRatio();
    int w = bounds.getWidth(), h = bounds.getHeight();
    // At an aspect of 2, 300 x 100 becomes 200 x 100 and 100 x 100 becomes 100 x 50.
    if (w > h * aspect)
        w = juce::roundToInt (h * aspect);
    else
        h = juce::roundToInt (w / aspect);
    // The edges not dragged stay where they were.
    auto shaped = bounds.withSize (w, h);
    if (stretchingLeft)
        shaped.setX (bounds.getRight() - w);
    if (stretchingTop)
        shaped.setY (bounds.getBottom() - h);
    bounds = shaped;
}
} // namespace dusker::editor
