/*
 * Holds a rectangle to one width-to-height ratio, which the JUCE base class stores: a single
 * dragged edge is left to that class, and other sizes are fitted here.
 */
#include "ui/editor/shell/ShapeConstrainer.h"
#include <cmath>

namespace dusker::editor
{
ShapeConstrainer::ShapeConstrainer (double aspect)
{
    setFixedAspectRatio (aspect);
}

void ShapeConstrainer::limitToScales (int baseWidth, int baseHeight, float lowest, float highest, float shown)
{
    // Negated so that NaN is turned away along with zero and negatives; the earlier limits then
    // stay.
    if (! (shown > 0.0f))
        return;
    // A hair inwards, so that a size exactly at a limit is not rounded past it.
    const auto inwards = [shown] (int base, float scale, bool up)
    {
        // A base of 1000 at scale 1.5, shown at 1.25, gives 1200.
        const double x = base * (double) scale / shown;
        return (int) (up ? std::ceil (x - 1.0e-6) : std::floor (x + 1.0e-6));
    };
    setSizeLimits (inwards (baseWidth, lowest, true), inwards (baseHeight, lowest, true), inwards (baseWidth, highest, false),
                   inwards (baseHeight, highest, false));
}

void ShapeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                                    const juce::Rectangle<int>& limits, bool stretchingTop, bool stretchingLeft,
                                    bool stretchingBottom, bool stretchingRight)
{
    const bool across = stretchingLeft || stretchingRight, down = stretchingTop || stretchingBottom;
    // Equal flags mean a corner drag or a size set with no edge held.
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
    // At aspect 1.5, 900x500 becomes 750x500 and 600x500 becomes 600x400, so neither side grows.
    if (w > h * aspect)
        w = juce::roundToInt (h * aspect);
    else
        h = juce::roundToInt (w / aspect);
    // The edges not dragged stay where they were.
    auto shaped = bounds.withSize (w, h);
    // withSize keeps the top-left corner, so a left drag must move x to hold the right edge.
    if (stretchingLeft)
        shaped.setX (bounds.getRight() - w);
    if (stretchingTop)
        shaped.setY (bounds.getBottom() - h);
    bounds = shaped;
}
} // namespace dusker::editor
