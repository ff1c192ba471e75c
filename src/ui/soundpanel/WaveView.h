#pragma once
// The lane editor's waveform view without paint: the part of the sample it shows (fractions of
// the sample's length, beginning before its start by the nudge's pre-roll), fitting, zooming
// about a point, scrolling, and the mapping between sample fractions and x in the waveform area.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
struct WaveView
{
    float viewStart = 0.0f, viewWidth = 1.0f, preRoll = 0.0f;
    int sampleCount = 0;

    // The nudge as a fraction of the sample: nudgeMs (0..100) / (duration in ms); 0 without a sound.
    static float nudgeFraction (float nudgeMs, double durationSeconds, int sampleCount) noexcept;
    // Never fewer than eight samples across the view.
    float minimumWidth() const noexcept;
    bool isFitted() const noexcept;

    void fit() noexcept;
    void zoom (float factor, float anchor) noexcept;
    void scroll (float start) noexcept;
    // A new pre-roll: a fitted view stays fitted, another keeps its place within the new bounds.
    void setPreRoll (float p) noexcept;

    // An area without width maps every x to the view's start and every fraction to the area's left.
    float xToFraction (juce::Rectangle<float> area, float x) const noexcept;
    float fractionToX (juce::Rectangle<float> area, float t) const noexcept;
};
} // namespace dusker
