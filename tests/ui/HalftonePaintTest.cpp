// The grain overlay at a window's scale: its tile, built for that scale, lands on the device
// pixels one for one (a plain copy on each repaint), not resampled through the scale.
#include "ui/toolkit/Overlays.h"
#include <gtest/gtest.h>

using namespace dusker;

TEST (HalftonePaint, AtTheWindowsScaleTheTileIsCopiedPixelForPixel)
{
    struct Case
    {
        float scale;
        juce::Point<int> origin; // the overlay's place in the window, in logical pixels
    };
    const Case cases[] = { { 1.5f, { 0, 0 } }, { 1.5f, { 3, 5 } }, { 2.0f, { 1, 0 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " at " + c.origin.toString());
        HalftoneOverlay overlay;
        overlay.setBounds (0, 0, 200, 150);
        overlay.setScale (c.scale);
        overlay.buildTexture();
        const auto tile = overlay.getTile();
        const int w = juce::roundToInt (200 * c.scale), h = juce::roundToInt (150 * c.scale);
        juce::Image device (juce::Image::ARGB, w + 40, h + 40, true);
        {
            juce::Graphics g (device);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            g.setOrigin (c.origin);
            g.reduceClipRegion (overlay.getLocalBounds());
            overlay.paintEntireComponent (g, false);
        }
        // An origin between device pixels lands on one of its neighbours.
        const float fx = (float) c.origin.x * c.scale, fy = (float) c.origin.y * c.scale;
        int fewest = w * h;
        for (int ox : { (int) std::floor (fx), (int) std::ceil (fx) })
            for (int oy : { (int) std::floor (fy), (int) std::ceil (fy) })
            {
                int differing = 0;
                for (int y = 3; y < h - 3; y += 3)
                    for (int x = 3; x < w - 3; x += 3)
                        differing += device.getPixelAt (ox + x, oy + y) != tile.getPixelAt (x % tile.getWidth(), y % tile.getHeight()) ? 1 : 0;
                fewest = std::min (fewest, differing);
            }
        EXPECT_EQ (fewest, 0);
    }
}
