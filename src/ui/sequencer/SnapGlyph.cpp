/*
 * Strokes a magnet body and fills its two pole tips, with every coordinate scaled from a 16-unit
 * square.
 */
#include "ui/sequencer/SnapGlyph.h"

namespace dusker
{
void paintMagnetGlyph (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour body, bool on, juce::Colour poles)
{
    // The shorter side sets the unit, so an area of 32 by 20 gives 1.25 and the glyph keeps its
    // proportions at the area's top left.
    const float u = std::min (area.getWidth(), area.getHeight()) / 16.0f;
    const float x = area.getX(), y = area.getY();
    juce::Path magnet;
    magnet.startNewSubPath (x + 3.5f * u, y + 5.0f * u);
    magnet.lineTo (x + 3.5f * u, y + 8.5f * u);
    magnet.addCentredArc (x + 8.0f * u, y + 8.5f * u, 4.5f * u, 4.5f * u, 0.0f, -juce::MathConstants<float>::halfPi,
                          juce::MathConstants<float>::halfPi);
    magnet.lineTo (x + 12.5f * u, y + 5.0f * u);
    g.setColour (body);
    // Below a unit of about 0.7 the line stays 1.8 thick.
    g.strokePath (magnet, juce::PathStrokeType (std::max (1.8f, u * 2.6f)));
    g.setColour (on ? poles : body);
    g.fillEllipse (x + 1.5f * u, y + 2.0f * u, 4.0f * u, 3.2f * u);
    g.fillEllipse (x + 10.5f * u, y + 2.0f * u, 4.0f * u, 3.2f * u);
}
} // namespace dusker
