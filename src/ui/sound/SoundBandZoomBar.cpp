// The zoom bar under the wave: the visible window over the whole sound, its two ends dragged to
// zoom and its body dragged (or wheeled) to scroll; the trim's span sits on its track.
#include "ui/sound/SoundBand.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
constexpr float barLeft = 474.0f, barWidth = 268.0f, barY = 591.0f;
} // namespace

// The 14-pixel square is the grab area; paintZoomBar draws a smaller 6 by 11 handle on the same
// centre.
juce::Rectangle<float> SoundBand::zoomBarHandle (bool end) const
{
    const double at = end ? viewStart + viewWidth : viewStart;
    return juce::Rectangle<float> (14.0f, 14.0f).withCentre ({ barLeft + barWidth * (float) at, barY });
}

juce::Rectangle<float> SoundBand::zoomBarBounds()
{
    return { barLeft, 587.0f, barWidth, 8.0f };
}

// The ends are tested before the body because they lie over it. In a very narrow window the two
// squares overlap and the start wins. There is no hit on other tabs, without a wave or with a chop
// panel seated.
SoundBand::Hit SoundBand::zoomBarHit (juce::Point<float> p) const
{
    if (sectionTab != 0 || ! hasWave() || chopPanel != nullptr)
        return {};
    if (zoomBarHandle (false).contains (p))
        return { zoomStart, -1 };
    if (zoomBarHandle (true).contains (p))
        return { zoomEnd, -1 };
    if (zoomBarBounds().contains (p))
        return { zoomBar, -1 };
    return {};
}

// The window can shrink to 24 samples: 48000 samples give 0.0005. With 24 or fewer the result is
// 1, so no zoom is possible, and the floor of 1e-7 matters only for enormous sounds.
double SoundBand::minViewWidth() const
{
    const auto* s = (selectedLayer >= 0 && layerSamples[(size_t) selectedLayer] != nullptr ? layerSamples[(size_t) selectedLayer] : sample).get();
    const int n = s != nullptr ? s->buffer.getNumSamples() : 0;
    return n > 1 ? juce::jlimit (1.0e-7, 1.0, 24.0 / n) : 1.0;
}

void SoundBand::setMainViewStart (double start)
{
    // The inner max keeps the upper limit from going below zero if rounding leaves viewWidth
    // slightly above 1.
    start = juce::jlimit (0.0, std::max (0.0, 1.0 - viewWidth), start);
    if (juce::approximatelyEqual (start, viewStart))
        return;
    viewStart = start;
    repaintWave();
}

void SoundBand::dragZoomBar (const Hit& h, float x)
{
    if (h.zone == zoomBar)
    {
        // For the body, zoomGrab is read as the pointer's x at the grab and zoomAnchor as the
        // start it moves from; 26.8 pixels scroll by 0.1. For the ends below, zoomGrab is an
        // offset from the handle.
        setMainViewStart (zoomAnchor + (x - zoomGrab) / barWidth);
        return;
    }
    const double d = juce::jlimit (0.0, 1.0, (double) (x - zoomGrab - barLeft) / barWidth);
    const double least = minViewWidth();
    // The end that isn't dragged stays put. With a window of 0.25 to 0.5 and a least width of
    // 0.01, pulling the start to 0.6 stops it at 0.49.
    double start = viewStart, end = viewStart + viewWidth;
    if (h.zone == zoomStart)
        start = juce::jlimit (0.0, std::max (0.0, end - least), d);
    else
        end = std::max (std::min (d, 1.0), start + least);
    viewStart = start;
    // Keeping the least width can push the end past 1, so it is cut back here.
    viewWidth = std::min (end, 1.0) - start;
    repaintWave();
}

void SoundBand::paintZoomBar (juce::Graphics& g) const
{
    const auto light = palette::cream;
    g.setColour (light.withAlpha (0.14f));
    g.fillRoundedRectangle (barLeft, 590.0f, barWidth, 2.0f, 1.0f);
    // The trim's span over the whole sound.
    g.setColour (accent().withAlpha (0.8f));
    // At least 2 pixels wide, so a tiny trim can still be seen.
    g.fillRect (barLeft + barWidth * trimStart, 590.0f, std::max (2.0f, barWidth * (trimEnd - trimStart)), 2.0f);
    const bool barZone = hover.zone == zoomStart || hover.zone == zoomEnd || hover.zone == zoomBar;
    const bool dragging = pressed.zone == zoomStart || pressed.zone == zoomEnd || pressed.zone == zoomBar;
    // A drag that began on another control doesn't light the bar when it passes over it.
    const float h = dragging || (barZone && pressed.zone == none) ? hoverGlide.value : 0.0f;
    const bool zoomed = viewWidth < 0.999;
    // At full view only the track and trim are drawn, until hovering fades the rest in.
    if (! zoomed && h <= 0.02f)
        return;
    const float x0 = barLeft + barWidth * (float) viewStart;
    const float w = std::max (4.0f, barWidth * (float) viewWidth);
    g.setColour (light.withAlpha (zoomed ? (0.55f + 0.45f * h) * 0.45f : h * 0.45f));
    g.drawRoundedRectangle (x0, 589.5f, w, 3.0f, 1.0f, 1.0f);
    for (const bool end : { false, true })
    {
        const auto zone = end ? zoomEnd : zoomStart;
        const bool hot = pressed.zone == zone || (pressed.zone == none && hover.zone == zone);
        const auto handle = juce::Rectangle<float> (6.0f, 11.0f).withCentre (zoomBarHandle (end).getCentre());
        g.setColour (juce::Colour (0xff191309).withAlpha (0.45f));
        g.fillRoundedRectangle (handle.translated (0.0f, 1.0f), 1.5f);
        g.setColour (light.withAlpha (hot ? 1.0f : 0.78f));
        g.fillRoundedRectangle (handle, 1.5f);
        g.setColour (juce::Colour (0xff191309).withAlpha (0.5f));
        g.fillRect (juce::Rectangle<float> (1.0f, 5.0f).withCentre (handle.getCentre()));
    }
}
} // namespace dusker
