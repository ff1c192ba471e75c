/*
 * Both routines draw straight into the caller's Graphics and keep nothing between calls.
 */
#include "ui/takes/TakesPaint.h"
#include "ui/toolkit/CardGlyphs.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
namespace press
{
void paintCloseSeat (juce::Graphics& g, juce::Rectangle<int> area, float hover, bool onDark)
{
    const auto key = juce::Rectangle<int> (24, 24).withCentre (area.getCentre());
    // Hover switches the key rather than fading it: 0.5 is still unlit, 0.51 fully lit.
    paintIconButton (g, key, hover > 0.5f ? 1.0f : 0.0f, paintCrossGlyph, true, {}, 11.0f, onDark);
}
} // namespace press

void paintKitSquare (juce::Graphics& g, juce::Rectangle<float> square, float drop, const juce::Image& picture, int design,
                     const KitCoverSpec& spec)
{
    // Painted before the clip is set, which would cut off the shadow below the square.
    paintCardShadow (g, square, 4.0f, drop, 0.2f);
    const juce::Graphics::ScopedSaveState clip (g);
    juce::Path rounded;
    rounded.addRoundedRectangle (square, 4.0f);
    g.reduceClipRegion (rounded);
    if (picture.isValid())
    {
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // drawImage takes its opacity from the current colour, which the shadow left at alpha 0.2.
        g.setOpacity (1.0f);
        g.drawImage (picture, square, juce::RectanglePlacement::stretchToFit);
    }
    else
        covers::paintKitCover (g, square, design, spec);
}
} // namespace dusker
