/*
 * Keeps a window, viewStart and viewWidth, over a sample whose length counts as 1 and whose
 * pre-roll lies below 0. The changing methods hold the window within -preRoll to 1, and the two
 * mapping methods read it to convert between x and fractions.
 */
#include "ui/soundpanel/WaveView.h"
#include <algorithm>
#include <cmath>

namespace dusker
{
float WaveView::nudgeFraction (float nudgeMs, double durationSeconds, int count) noexcept
{
    if (count < 1 || ! std::isfinite (nudgeMs) || ! std::isfinite (durationSeconds))
        return 0.0f;
    // 50 ms of a 2 s sample gives 50 / 2000 = 0.025. The lower bound keeps the divisor above zero.
    return (float) (std::clamp ((double) nudgeMs, 0.0, 100.0) / std::max (durationSeconds * 1000.0, 0.001));
}

float WaveView::minimumWidth() const noexcept
{
    // 1000 samples give 0.008; eight or fewer give the whole sample.
    return std::min (1.0f, 8.0f / (float) (sampleCount < 2 ? 1 : sampleCount));
}

bool WaveView::isFitted() const noexcept
{
    return std::abs (viewStart + preRoll) < 1e-5f && std::abs (viewWidth - (preRoll + 1.0f)) < 1e-5f;
}

void WaveView::fit() noexcept
{
    viewStart = -preRoll;
    viewWidth = preRoll + 1.0f;
}

void WaveView::zoom (float factor, float anchor) noexcept
{
    if (sampleCount < 1 || ! std::isfinite (factor) || factor <= 0.0f || ! std::isfinite (anchor))
        return;
    // Where the anchor lies across the view. Keeping this share holds the anchor in place: from
    // view 0..1, factor 2 about 0.25 gives width 0.5 and start 0.125, with 0.25 still a quarter
    // across.
    const float g = std::clamp ((anchor - viewStart) / viewWidth, 0.0f, 1.0f);
    const float wanted = viewWidth / factor;
    const float width = minimumWidth() > wanted ? minimumWidth() : std::min (preRoll + 1.0f, wanted);
    viewWidth = width;
    // The inner max keeps the upper bound from rounding below the lower one, which std::clamp does
    // not allow.
    viewStart = std::clamp (anchor - width * g, -preRoll, std::max (-preRoll, 1.0f - width));
}

void WaveView::scroll (float start) noexcept
{
    if (! std::isfinite (start))
        return;
    viewStart = start < -preRoll ? -preRoll : std::min (1.0f - viewWidth, start);
}

void WaveView::setPreRoll (float p) noexcept
{
    const float next = std::isfinite (p) ? std::max (p, 0.0f) : 0.0f;
    if (std::abs (next - preRoll) <= 1e-6f)
        return;
    // Must be read before preRoll changes, as isFitted compares the view with it.
    const bool fitted = isFitted();
    preRoll = next;
    if (fitted)
    {
        fit();
        return;
    }
    viewWidth = std::min (preRoll + 1.0f, viewWidth);
    viewStart = viewStart < -preRoll ? -preRoll : std::min (1.0f - viewWidth, viewStart);
}

float WaveView::xToFraction (juce::Rectangle<float> area, float x) const noexcept
{
    const float u = area.getWidth() > 0.0f && std::isfinite (x) ? (x - area.getX()) / area.getWidth() : 0.0f;
    return std::clamp (u * viewWidth + viewStart, -preRoll, 1.0f);
}

float WaveView::fractionToX (juce::Rectangle<float> area, float t) const noexcept
{
    if (! (viewWidth > 0.0f) || ! std::isfinite (t))
        return area.getX();
    // Not clamped, so a fraction outside the view gives an x outside the area.
    return (t - viewStart) / viewWidth * area.getWidth() + area.getX();
}
} // namespace dusker
