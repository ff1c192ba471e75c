#include "ui/toolkit/Overlays.h"
#include "ui/toolkit/Palette.h"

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
    repaint();
}

void HalftoneOverlay::buildTile()
{
    const int size = juce::jmax (1, juce::roundToInt (scale * 96.0f));
    tile = juce::Image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (tile);
    g.addTransform (juce::AffineTransform::scale ((float) size / 96.0f));
    juce::Random random (633321);
    auto dots = [&] (int count, float minD, float maxD, juce::Colour colour, float minA, float maxA)
    {
        for (int i = 0; i < count; ++i)
        {
            const float x = random.nextFloat() * 96.0f, y = random.nextFloat() * 96.0f;
            const float d = minD + (maxD - minD) * random.nextFloat();
            g.setColour (colour.withAlpha (minA + (maxA - minA) * random.nextFloat()));
            g.fillEllipse (x - d * 0.5f, y - d * 0.5f, d, d);
        }
    };
    dots (737, 0.5f, 1.0f, palette::ink, 0.03f, 0.07f);
    dots (24, 1.6f, 2.6f, palette::ink, 0.02f, 0.04f);
    dots (48, 0.6f, 1.2f, palette::paper, 0.05f, 0.1f);
}

void HalftoneOverlay::paint (juce::Graphics& g)
{
    if (! tile.isValid())
        buildTile();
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
