#include "ui/toolkit/RoundedFill.h"

namespace dusker::roundedfill
{
juce::Path outline (const juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    // As JUCE limits it when it builds the rounded outline.
    const float c = juce::jmin (corner, r.getWidth() * 0.5f, r.getHeight() * 0.5f);
    // The clip in whole units, rounded outwards: every pixel it lets through lies inside it.
    const auto clip = g.getClipBounds().toFloat();
    const bool betweenCorners = clip.getX() >= r.getX() + c && clip.getRight() <= r.getRight() - c;
    const bool betweenCornersDown = clip.getY() >= r.getY() + c && clip.getBottom() <= r.getBottom() - c;
    if (betweenCorners || betweenCornersDown)
        p.addRectangle (r);
    else
        p.addRoundedRectangle (r, corner);
    return p;
}

void fill (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    g.fillPath (outline (g, r, corner));
}

void clipTo (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    g.reduceClipRegion (outline (g, r, corner));
}
} // namespace dusker::roundedfill
