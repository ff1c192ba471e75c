#pragma once
// The picture behind a juce::Graphics that paints through JUCE's software renderer: its pixels,
// the transform to them and the clip as whole rectangles, so that a paint that knows its pixels
// can write them itself, bit for bit as the renderer would, instead of going through a general
// per-pixel path. Any other context, or a clip with soft or shaped edges, gives none: the caller
// then draws through the Graphics.
#include <juce_graphics/juce_graphics.h>
#include <optional>

namespace dusker
{
struct RendererTarget
{
    juce::Image image;                // ARGB or RGB
    juce::AffineTransform transform;  // g's user space to image pixels
    juce::RectangleList<int> clip;    // the image pixels g may touch; empty when none
};

// The transform from g's user space to the device pixels it paints, when g paints through
// JUCE's software renderer; none for any other context.
std::optional<juce::AffineTransform> deviceTransform (juce::Graphics& g);

// g's target, when g paints through the software renderer into an ARGB or RGB picture with a
// clip of whole rectangles.
std::optional<RendererTarget> rendererTarget (juce::Graphics& g);

// Where g.drawImageAt (image, x, y) at low resampling quality puts the image's top-left pixel
// in the target, as the renderer rounds it, when that draw is an unresampled blit; none when
// the renderer would resample.
std::optional<juce::Point<int>> blitOrigin (const RendererTarget& target, int x, int y);

// What g.drawImageAt (image, at) at full opacity leaves in the target's clip, for an ARGB image
// opaque at every pixel: its rows copied, not blended.
void copyOpaque (const RendererTarget& target, const juce::Image& image, juce::Point<int> at);

// Whether every pixel of an ARGB image is opaque.
bool opaqueEverywhere (const juce::Image& image);
} // namespace dusker
