/*
 * Paints the chip from back to front, an optional rounded fill, then the dot, then the label, with
 * the fill deciding the colours of the other two.
 */
#include "ui/browsers/SectionChip.h"

#include "ui/toolkit/Fonts.h"

#include <cmath>

namespace dusker::soundbrowser
{
void paintSectionChip (juce::Graphics& g, juce::Rectangle<float> r, const juce::String& label, juce::Colour colour, bool filled,
                       bool strong)
{
    const juce::Colour ink (0xff191309), paper (0xffece1c6);
    // strong matters only for an unfilled chip, because the fill replaces the text colour below.
    juce::Colour dot = colour, text = ink.withAlpha (strong ? 1.0f : 0.84f);
    if (filled)
    {
        g.setColour (colour);
        g.fillRoundedRectangle (r.getX() + 2.0f, r.getY() + 2.0f, juce::jmax (r.getWidth() - 4.0f, 0.0f),
                                juce::jmax (r.getHeight() - 4.0f, 0.0f), 4.0f);
        // Perceived brightness: pale fills take ink, dark ones the light text.
        const float rr = colour.getFloatRed(), gg = colour.getFloatGreen(), bb = colour.getFloatBlue();
        // Pure yellow gives the root of 0.932, about 0.97, and takes ink; pure blue gives about
        // 0.26 and takes the light text.
        const bool pale = std::sqrt (0.241f * rr * rr + 0.691f * gg * gg + 0.068f * bb * bb) > 0.62f;
        dot = text = pale ? ink : juce::Colour (0xfffbf5e6);
    }
    const auto centre = juce::Point<float> (r.getX() + 12.5f, r.getCentreY());
    g.setColour (dot);
    g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (centre));
    // A pale centre turns the dot into a ring.
    if (! filled)
    {
        g.setColour (paper.interpolatedWith (juce::Colours::white, 0.3f));
        g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (centre));
    }
    g.setColour (text);
    g.setFont (fonts::bold (12.0f));
    // The label starts 22 px in and keeps 6 px free on the right; below 28 px the width stops at 0
    // instead of going negative.
    g.drawText (label.toUpperCase(),
                juce::Rectangle<int> (juce::roundToInt (r.getX() + 22.0f), juce::roundToInt (r.getY()),
                                      juce::roundToInt (juce::jmax (r.getWidth() - 22.0f - 6.0f, 0.0f)), juce::roundToInt (r.getHeight())),
                juce::Justification::centredLeft, true);
}
} // namespace dusker::soundbrowser
