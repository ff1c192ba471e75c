#include "ui/browsers/LaneBadge.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
void paintLayerBadge (juce::Graphics& g, juce::Point<float> centre, int slot, juce::Colour colour, bool current)
{
    const auto disc = juce::Rectangle<float> (14.0f, 14.0f).withCentre (centre);
    g.setColour (palette::ink.withAlpha (0.18f));
    g.fillEllipse (disc.translated (0.0f, 1.0f));
    g.setColour (colour);
    g.fillEllipse (disc);
    if (current)
    {
        g.setColour (palette::ink.withAlpha (0.85f));
        g.drawEllipse (juce::Rectangle<float> (19.2f, 19.2f).withCentre (centre), 1.4f);
    }
    // The letter reads in ink on a light layer colour and in paper on a dark one.
    g.setColour (colour.getPerceivedBrightness() > 0.62f ? palette::ink : palette::paper);
    g.setFont (fonts::tracked (10.0f, 800));
    const char letter[2] = { (char) ('A' + juce::jlimit (0, 2, slot)), 0 };
    g.drawText (letter, disc.toNearestInt(), juce::Justification::centred, false);
}
} // namespace dusker
