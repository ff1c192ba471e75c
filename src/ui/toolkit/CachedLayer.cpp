/*
 * The owner sets size and paint, adds logical areas to dirty, then calls render before blitting
 * image.
 */
#include "ui/toolkit/CachedLayer.h"

namespace dusker
{
void CachedLayer::setSize (int w, int h)
{
    if (w == width && h == height)
        return;
    width = w;
    height = h;
    image = {};
}

void CachedLayer::render (float renderScale)
{
    scale = renderScale;
    const int pw = juce::jmax (1, juce::roundToInt ((float) width * renderScale));
    const int ph = juce::jmax (1, juce::roundToInt ((float) height * renderScale));
    if (! image.isValid() || image.getWidth() != pw || image.getHeight() != ph)
    {
        image = juce::Image (juce::Image::ARGB, pw, ph, true);
        // A new image is blank, so the whole body replaces whatever was marked.
        dirty = juce::RectangleList<int> (juce::Rectangle<int> (0, 0, width, height));
    }
    if (dirty.isEmpty() || ! paint || width <= 0 || height <= 0)
        return;
    // Taken from the rounded pixel size, so the body fills the image exactly: width 101 at 1.25
    // gives 126 pixels and sx 1.2475.
    const float sx = (float) pw / (float) width, sy = (float) ph / (float) height;
    const juce::Rectangle<int> pixels (0, 0, pw, ph);
    for (const auto& r : dirty)
    {
        const auto area = r.toFloat().transformedBy (juce::AffineTransform::scale (sx, sy)).getSmallestIntegerContainer();
        // Painting blends onto an ARGB image, so old pixels must go first.
        image.clear (area.getIntersection (pixels));
    }
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (sx, sy));
    g.reduceClipRegion (dirty);
    paint (g);
    dirty.clear();
}
} // namespace dusker
