#include "ui/toolkit/Overlays.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/RendererTarget.h"

namespace dusker
{
HalftoneOverlay::HalftoneOverlay()
{
    setInterceptsMouseClicks (false, false);
    setOpaque (false);
}

void HalftoneOverlay::setScale (float newScale)
{
    if (juce::approximatelyEqual (scale, newScale))
        return;
    scale = newScale;
    tile = {};
    tileRow = {};
    sparse = {};
    repaint();
}

void HalftoneOverlay::buildTexture()
{
    const int size = juce::jmax (1, juce::roundToInt (scale * 96.0f));
    tileRow = {};
    sparse = {};
    tile = juce::Image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (tile);
    g.addTransform (juce::AffineTransform::scale ((float) size / 96.0f));
    // One seed: the same grain on every run and at every scale.
    juce::Random random (633321);
    const auto speck = [&] (float width, float shape, juce::Colour colour)
    {
        const float x = random.nextFloat() * 96.0f, y = random.nextFloat() * 96.0f;
        g.setColour (colour);
        g.fillEllipse (x, y, width, (shape + 0.5f) * width);
    };
    for (int i = 0; i < 737; ++i)
    {
        const float a = random.nextFloat(), s = random.nextFloat(), e = random.nextFloat();
        speck (0.3f + 0.5f * s, e, palette::ink.withAlpha (0.012f + 0.028f * a));
    }
    for (int i = 0; i < 24; ++i)
    {
        const float s = random.nextFloat(), e = random.nextFloat();
        speck (1.2f + 1.2f * s, e, palette::ink.withAlpha (0.008f));
    }
    for (int i = 0; i < 48; ++i)
    {
        const float s = random.nextFloat(), e = random.nextFloat();
        speck (0.3f + 0.4f * s, e, palette::paper.brighter (0.6f).withAlpha (0.03f));
    }
}

void HalftoneOverlay::paint (juce::Graphics& g)
{
    if (! tile.isValid())
        buildTexture();
    // The overlay lies over every repainted area. The tile holds device pixels: filled through
    // the window's scale it would be resampled pixel by pixel on each repaint, filled in device
    // space each repaint is a plain copy.
    const juce::Graphics::ScopedSaveState saved (g);
    const float physical = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (std::abs ((float) tile.getWidth() - physical * 96.0f) < 1.0f)
    {
        g.addTransform (juce::AffineTransform::scale (1.0f / physical));
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality); // a copy even off the pixel grid
        // A tiled fill looks its source pixel up with a division each; a row of tiles side by
        // side, blitted once per row of tiles the repaint touches, copies whole lines.
        const int side = tile.getWidth(), width = (juce::roundToInt ((float) getWidth() * physical) / side + 2) * side;
        g.setOpacity (1.0f);
        const auto clip = g.getClipBounds();
        const int firstRow = (int) std::floor ((float) clip.getY() / (float) side) * side;
        // Most of the tile is transparent: laid straight into the renderer's picture, only the
        // grain's own pixels are blended, where blitting the row would blend every one.
        if (const auto target = rendererTarget (g); target.has_value() && blitOrigin (*target, 0, firstRow).has_value())
        {
            if (sparse.getWidth() != side)
                sparse = SparseTile (tile);
            for (int y = firstRow; y < clip.getBottom(); y += side)
                sparse.blendRow (*target, *blitOrigin (*target, 0, y), width);
            return;
        }
        if (tileRow.getWidth() != width || tileRow.getHeight() != side)
        {
            tileRow = juce::Image (juce::Image::ARGB, width, side, true);
            juce::Graphics rg (tileRow);
            for (int x = 0; x < width; x += side)
                rg.drawImageAt (tile, x, 0);
        }
        for (int y = firstRow; y < clip.getBottom(); y += side)
            g.drawImageAt (tileRow, 0, y);
        return;
    }
    g.setTiledImageFill (tile, 0, 0, 1.0f);
    g.fillAll();
}

PageTransition::PageTransition() : clock (*this, [this] (float dt) { return tick (dt); })
{
    setOpaque (true);
    setAlwaysOnTop (true);
    setVisible (false);
}

void PageTransition::start (juce::Image from, juce::Image to, float dir)
{
    oldPage = std::move (from);
    newPage = std::move (to);
    direction = dir < 0.0f ? -1.0f : 1.0f;
    slide.value = 0.0f;
    slide.running = false;
    slide.set (true);
    setVisible (true);
    toFront (false);
    clock.start();
    repaint();
}

bool PageTransition::tick (float elapsedMs)
{
    if (slide.step (elapsedMs, 300.0f, 300.0f))
    {
        repaint();
        return true;
    }
    finish();
    return false;
}

void PageTransition::finish()
{
    clock.stop();
    slide = { 1.0f, true, false, 1.0f };
    setVisible (false);
    oldPage = {};
    newPage = {};
}

void PageTransition::paint (juce::Graphics& g)
{
    const int sw = oldPage.getWidth();
    if (sw == 0)
        return;
    const float W = (float) getWidth();
    const float offset = (float) juce::roundToInt ((float) sw * slide.value) * W / (float) sw * (-direction);
    g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
    const auto bounds = getLocalBounds().toFloat();
    g.drawImage (oldPage, bounds.translated (offset, 0.0f));
    if (newPage.isValid())
        g.drawImage (newPage, bounds.translated (offset + direction * W, 0.0f));
}

namespace libmotion
{
void SearchField::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusGained (cause);
    if (onFocusChange) onFocusChange();
}

void SearchField::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    if (onFocusChange) onFocusChange();
}
} // namespace libmotion
} // namespace dusker
