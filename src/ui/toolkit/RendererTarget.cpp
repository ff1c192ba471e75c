/*
 * Reaches through a juce::Graphics to the software renderer's image, transform and clip, and
 * writes pixels there directly. rendererTarget() gathers the three, blitOrigin() turns a
 * user-space position into a target pixel, and copyOpaque() copies rows to it after
 * opaqueEverywhere() has shown the image to qualify. An empty optional from any step tells the
 * caller to draw through g instead.
 */
#include "ui/toolkit/RendererTarget.h"
#include <cstring>

namespace dusker
{
namespace
{
using SavedState = juce::RenderingHelpers::SoftwareRendererSavedState;
using RectangleClip = juce::RenderingHelpers::ClipRegions<SavedState>::RectangleListRegion;

// The software renderer keeps its state on a protected stack; a member pointer formed through
// a derived class reaches it without copying the renderer.
struct RendererState : juce::LowLevelGraphicsSoftwareRenderer
{
    // Refers to the renderer's current state, so take it afresh for each use: saving, restoring or
    // layering can replace that state.
    static SavedState& of (juce::LowLevelGraphicsSoftwareRenderer& renderer)
    {
        const auto stack = &RendererState::stack;
        return *(renderer.*stack).operator->();
    }
};

juce::LowLevelGraphicsSoftwareRenderer* softwareRenderer (juce::Graphics& g)
{
    return dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&g.getInternalContext());
}
} // namespace

std::optional<juce::AffineTransform> deviceTransform (juce::Graphics& g)
{
    if (auto* renderer = softwareRenderer (g))
        return RendererState::of (*renderer).transform.getTransform();
    return std::nullopt;
}

std::optional<RendererTarget> rendererTarget (juce::Graphics& g)
{
    auto* renderer = softwareRenderer (g);
    if (renderer == nullptr)
        return std::nullopt;
    const auto& state = RendererState::of (*renderer);
    const auto format = state.image.getFormat();
    if (format != juce::Image::ARGB && format != juce::Image::RGB)
        return std::nullopt;
    RendererTarget target { state.image, state.transform.getTransform(), {} };
    if (state.clip == nullptr) // nothing may be painted
        return target;
    const auto* rectangles = dynamic_cast<const RectangleClip*> (state.clip.get());
    // A clip that is not a plain rectangle list may cover pixels partly, which whole-pixel writes
    // cannot reproduce.
    if (rectangles == nullptr)
        return std::nullopt;
    target.clip = rectangles->clip;
    // Keeps every rectangle inside the image, because the later writes go through raw pointers
    // without a bounds check.
    target.clip.clipTo (state.image.getBounds());
    return target;
}

std::optional<juce::Point<int>> blitOrigin (const RendererTarget& target, int x, int y)
{
    // The renderer's own test and rounding for a blit (RenderingHelpers' renderImage).
    const auto t = juce::AffineTransform::translation ((float) x, (float) y).followedBy (target.transform);
    constexpr float tolerance = 0.002f;
    // Only a pure translation passes; a display scale of 2 makes mat00 2 and gives none.
    if (std::abs (t.mat01) >= tolerance || std::abs (t.mat10) >= tolerance || std::abs (t.mat00 - 1.0f) >= tolerance
        || std::abs (t.mat11 - 1.0f) >= tolerance)
        return std::nullopt;
    // Positions are held in 256ths of a pixel and rounded to the nearest: 10.6 becomes 2713, and
    // (2713 + 128) >> 8 is 11, while 10.4 becomes 2662 and gives 10.
    const int tx = (int) (t.getTranslationX() * 256.0f), ty = (int) (t.getTranslationY() * 256.0f);
    return juce::Point<int> ((tx + 128) >> 8, (ty + 128) >> 8);
}

void copyOpaque (const RendererTarget& target, const juce::Image& image, juce::Point<int> at)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    // Opened for reading as well as writing, since pixels outside the clip must keep their values.
    const juce::Image::BitmapData to (target.image, juce::Image::BitmapData::readWrite);
    const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
    const auto area = juce::Rectangle<int> (at.x, at.y, from.width, from.height);
    for (const auto& clipped : target.clip)
    {
        // A rectangle that misses the image gives an empty intersection, and the row loop does not
        // run.
        const auto r = clipped.getIntersection (area);
        for (int y = r.getY(); y < r.getBottom(); ++y)
        {
            auto* dst = to.getPixelPointer (r.getX(), y);
            // Steps back from target to image pixels: with at (10, 5) and r starting at (14, 7),
            // reading starts at image pixel (4, 2).
            const auto* src = from.getPixelPointer (r.getX() - at.x, y - at.y);
            if (to.pixelFormat == juce::Image::ARGB) // an opaque pixel blended onto another is its own
            {
                std::memcpy (dst, src, (size_t) r.getWidth() * 4);
                continue;
            }
            // Onto RGB it leaves its colour; a fourth byte of the target keeps what it held.
            for (int i = 0; i < r.getWidth(); ++i, dst += to.pixelStride, src += 4)
                reinterpret_cast<juce::PixelRGB*> (dst)->set (*reinterpret_cast<const juce::PixelARGB*> (src));
        }
    }
}

bool opaqueEverywhere (const juce::Image& image)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
    {
        const auto* row = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        // Stops at the first pixel that is not opaque, so only an opaque image costs a full scan.
        for (int x = 0; x < data.width; ++x)
            if (row[x].getAlpha() != 255)
                return false;
    }
    return true;
}
} // namespace dusker
