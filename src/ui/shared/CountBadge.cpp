/*
 * Paints back to front: a faint black disc 1.5 px low, the coloured disc that leaves just its
 * lower rim visible, then the number.
 */
#include "ui/shared/CountBadge.h"

#include "ui/toolkit/Fonts.h"

namespace dusker
{
void paintCountBadge (juce::Graphics& g, juce::Rectangle<float> r, int count, juce::Colour colour)
{
    g.setColour (juce::Colours::black.withAlpha (0.25f));
    g.fillEllipse (r.translated (0.0f, 1.5f));
    g.setColour (colour);
    g.fillEllipse (r);
    g.setColour (juce::Colour (0xffece1c6));
    g.setFont (fonts::tracked (12.0f, 800));
    // The final false turns off ellipsis, so a wide count never becomes dots.
    g.drawText (juce::String (count),
                juce::Rectangle<int> (juce::roundToInt (r.getX() + 0.5f), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()),
                                      juce::roundToInt (r.getHeight())),
                juce::Justification::centred, false);
}
} // namespace dusker
