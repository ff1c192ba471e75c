// The play step's frame of the open groove browser repaints the head's turning record: the
// panel's pixels under the record (its paper, the body and the disc's face) are laid down from a
// picture drawn at the device's pixels, bit for bit what drawing them gives, and the rest of the
// frame draws the panel around it. Whatever changes there goes through the body's dirty areas
// or moves the panel, and either draws the picture again.
#include "ui/browsers/GrooveBrowser.h"
#include "ui/toolkit/RendererTarget.h"
#include <cmath>

namespace dusker
{
bool GrooveBrowser::layRecordGround (juce::Graphics& g)
{
    const auto area = recordRepaintBounds().expanded (1);
    if (! area.intersects (g.getClipBounds()) || ! isStill() || anchor.on || expandMotion.running || ! paintPlayingDisc
        || headPattern.lanes.empty() || dropSlot != -2 || discDropHover || ! bandPictureArea().isEmpty())
        return false;
    for (auto* child : getChildren())
        if (child->isVisible() && child->getBounds().intersects (area))
            return false;
    const auto device = deviceTransform (g);
    if (! device.has_value() || device->mat01 != 0.0f || device->mat10 != 0.0f || ! (device->mat00 > 0.0f)
        || device->mat11 != device->mat00)
        return false;
    const auto& t = *device;
    const float s = t.mat00;
    // Whole device pixels around the area, placed from the panel's device origin; that origin's
    // fraction of a pixel stays while the window does not move.
    const int x0 = (int) std::floor (t.mat02 + s * (float) area.getX()), y0 = (int) std::floor (t.mat12 + s * (float) area.getY());
    const int x1 = (int) std::ceil (t.mat02 + s * (float) area.getRight()), y1 = (int) std::ceil (t.mat12 + s * (float) area.getBottom());
    const juce::Point<float> origin ((float) x0 - t.mat02, (float) y0 - t.mat12);
    auto& ground = recordGround;
    if (ground.stale || ! body.image.isValid() || ! body.dirty.isEmpty() || ground.area != area || ground.scale != s || ground.origin != origin
        || ground.image.getWidth() != x1 - x0 || ground.image.getHeight() != y1 - y0)
    {
        ++recordGroundDraws;
        // The renderer leaves a path's last pixel column a shade short of whole where the path
        // runs on past the picture's right edge: drawn a column wider, the picture is opaque to
        // its edge, as the window's own paint is there.
        juce::Image wider (juce::Image::ARGB, x1 - x0 + 1, y1 - y0, true);
        displayScale = juce::jmax (1.0f, s); // as the frame's paintOverChildren sets it
        {
            juce::Graphics gg (wider);
            gg.addTransform (t.translated ((float) -x0, (float) -y0));
            paintPanel (gg);
            paintPanelTop (gg);
            paintDiscFace (gg);
        }
        ground.image = wider.getClippedImage ({ x1 - x0, y1 - y0 });
        ground.area = area;
        ground.scale = s;
        ground.origin = origin;
        ground.stale = false;
        // The paper covers the record's place, so the picture hides everything under the panel.
        ground.opaque = opaqueEverywhere (ground.image);
    }
    if (! ground.opaque)
        return false;
    juce::Graphics::ScopedSaveState save (g);
    g.addTransform (t.inverted());
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setOpacity (1.0f);
    ++recordGroundLays;
    if (const auto target = rendererTarget (g); target.has_value())
        if (const auto at = blitOrigin (*target, x0, y0))
        {
            copyOpaque (*target, ground.image, *at);
            return true;
        }
    g.drawImageAt (ground.image, x0, y0);
    return true;
}
} // namespace dusker
