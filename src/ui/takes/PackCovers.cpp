// Pack covers and take records, shared by the take pack card and the take packs view.
#include "ui/takes/PackCovers.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
namespace
{
const juce::Colour paperCard { 0xffece1c6 };
const juce::Colour lightPaper { 0xffefe6cf };
const juce::Colour coverGround { 0xff15100a };
} // namespace

void paintTakeRecord (juce::Graphics& g, juce::Point<float> c, float radius, const PatternModel* pattern)
{
    g.setColour (palette::ink);
    g.fillEllipse (c.x - radius, c.y - radius, radius * 2, radius * 2);
    g.setColour (paperCard);
    g.fillEllipse (c.x - 2.5f, c.y - 2.5f, 5.0f, 5.0f);
    if (pattern == nullptr || pattern->lanes.empty())
        return;
    const int lanes = juce::jmin (4, (int) pattern->lanes.size());
    for (int l = 0; l < lanes; ++l)
    {
        const auto& lane = pattern->lanes[(size_t) l];
        const float r = radius * (0.85f - 0.15f * (float) l);
        const int steps = juce::jmax (1, (int) lane.steps.size());
        g.setColour (juce::Colour (lane.colour).withAlpha (1.0f));
        for (int s = 0; s < steps; ++s)
            if (! lane.steps[(size_t) s].empty())
            {
                const float a = juce::MathConstants<float>::twoPi * (float) s / (float) steps;
                g.fillEllipse (c.x + r * std::sin (a) - 1.5f, c.y - r * std::cos (a) - 1.5f, 3.0f, 3.0f);
            }
    }
}

void paintPackCover (juce::Graphics& g, juce::Rectangle<float> rect, const juce::Image& cover, const juce::String& name,
                     const PatternModel* pattern, float corner)
{
    const juce::Graphics::ScopedSaveState state (g);
    juce::Path rounded;
    rounded.addRoundedRectangle (rect, corner);
    g.reduceClipRegion (rounded);
    if (cover.isValid())
    {
        g.setOpacity (1.0f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (cover, rect, juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    }
    else
        paintGeneratedCover (g, rect, name, pattern);
}

void paintGeneratedCover (juce::Graphics& g, juce::Rectangle<float> rect, const juce::String& name, const PatternModel* pattern)
{
    const float s = rect.getWidth();
    g.setColour (coverGround);
    g.fillRect (rect);
    if (pattern != nullptr)
    {
        const juce::Point<float> centre (rect.getX() + 0.7f * s, rect.getY() + 0.36f * s);
        g.setColour (paperCard);
        g.fillEllipse (juce::Rectangle<float> (0.8f * s, 0.8f * s).withCentre (centre));
        paintTakeRecord (g, centre, 0.4f * s, pattern);
    }
    g.setColour (lightPaper);
    g.setFont (fonts::display (0.22f * s));
    const auto box = juce::Rectangle<float> (rect.getX() + 0.07f * s, rect.getY() + 0.5f * s, 0.86f * s, 0.44f * s)
                         .getSmallestIntegerContainer();
    g.drawFittedText (name.toUpperCase(), box, juce::Justification::bottomLeft, 2, 1.0f);
}
} // namespace dusker
