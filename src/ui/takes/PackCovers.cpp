// Pack covers and take records, shared by the take pack card and the take packs view.
#include "ui/takes/PackCovers.h"
#include "ui/shared/TakeDiscPaint.h"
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
    // Stands in when there is no take. Being const, it stays blank from one call to the next.
    static const PatternModel blank;
    const auto& shown = pattern != nullptr ? *pattern : blank;
    paintTakeDisc (g, c, radius, shown, 0.0f, false, false, 0.0f, 0.0f, 0, &shown.feel, false);
}

void paintPackCover (juce::Graphics& g, juce::Rectangle<float> rect, const juce::Image& cover, const juce::String& name,
                     const PatternModel* pattern, float corner)
{
    // Put back on return, so the rounded clip and the opacity don't reach what the caller paints
    // next.
    const juce::Graphics::ScopedSaveState state (g);
    juce::Path rounded;
    rounded.addRoundedRectangle (rect, corner);
    g.reduceClipRegion (rounded);
    if (cover.isValid())
    {
        g.setOpacity (1.0f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // Fills the rect and keeps the proportions: a 200 by 100 picture in a 50 square is drawn
        // 100 by 50, and the clip cuts 25 off each side.
        g.drawImage (cover, rect, juce::RectanglePlacement::centred | juce::RectanglePlacement::fillDestination);
    }
    else
        paintGeneratedCover (g, rect, name, pattern);
}

void paintGeneratedCover (juce::Graphics& g, juce::Rectangle<float> rect, const juce::String& name, const PatternModel* pattern)
{
    // Everything scales from the width; the height is used only for the ground.
    const float s = rect.getWidth();
    g.setColour (coverGround);
    g.fillRect (rect);
    if (pattern != nullptr)
    {
        // At width 100 the paper disc has radius 40 around (70, 36), so it passes the top and
        // right edges. paintPackCover's clip trims it; a direct caller has to clip.
        const juce::Point<float> centre (rect.getX() + 0.7f * s, rect.getY() + 0.36f * s);
        g.setColour (paperCard);
        g.fillEllipse (juce::Rectangle<float> (0.8f * s, 0.8f * s).withCentre (centre));
        paintTakeRecord (g, centre, 0.4f * s, pattern);
    }
    g.setColour (lightPaper);
    g.setFont (fonts::display (0.22f * s));
    const auto box = juce::Rectangle<float> (rect.getX() + 0.07f * s, rect.getY() + 0.5f * s, 0.86f * s, 0.44f * s)
                         .getSmallestIntegerContainer();
    // A scale of 1.0 forbids squeezing the letters to fit the two lines.
    g.drawFittedText (name.toUpperCase(), box, juce::Justification::bottomLeft, 2, 1.0f);
}
} // namespace dusker
