/*
 * Splits a rectangle along a diagonal by clipping its outline once for each side, then mirrors the
 * clipped corner to get the flap.
 */
#include "ui/browsers/DogEar.h"

#include "ui/browsers/SoundBrowserGeometry.h"

namespace dusker::soundbrowser
{
DogEar dogEarShape (juce::Rectangle<float> r, float size)
{
    // The fold line is y = x + k.
    const float k = r.getY() + size - r.getRight();
    const Polygon outline { r.getTopLeft(), r.getTopRight(), r.getBottomRight(), r.getBottomLeft() };
    const auto corner = clipPolygonToDiagonal (outline, k, true);
    Polygon flap;
    // For a 100 by 100 square at the origin and size 20, k is -80 and the corner point (100, 0)
    // lands on (80, 20).
    for (const auto p : corner)
        flap.push_back ({ p.y - k, p.x + k }); // mirrored across the fold
    DogEar ear;
    ear.corner = polygonPath (corner);
    ear.body = polygonPath (clipPolygonToDiagonal (outline, k, false));
    ear.flap = polygonPath (flap);
    ear.foldStart = { r.getRight() - size, r.getY() };
    ear.foldEnd = { r.getRight(), r.getY() + size };
    return ear;
}
} // namespace dusker::soundbrowser
