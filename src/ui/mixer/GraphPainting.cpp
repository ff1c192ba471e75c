/*
 * Draws the shared parts of the displays into the caller's rectangle and keeps no state between
 * calls. xOfHz places the grid and the spectrum, and strokeResponse runs the same mapping
 * backwards, so a frequency falls at the same x in all three. That holds only while they get the
 * same rectangle and both formulas keep the 20 Hz start and the factor of 1000.
 */
#include "ui/mixer/GraphPainting.h"
#include "ui/toolkit/Palette.h"
#include <algorithm>
#include <cmath>

namespace dusker::graph
{
void paintScreen (juce::Graphics& g, juce::Rectangle<float> body)
{
    g.setColour (screen);
    g.fillRoundedRectangle (body, 4.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillRect (body.withHeight (1.0f));
    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.fillRect (body.withY (body.getBottom() - 1.0f).withHeight (1.0f));
}

// Equal ratios take equal widths: 200 Hz is log 10 / log 1000, a third of the way across. The
// clamp puts outside values on the nearer edge and keeps zero out of the logarithm.
float xOfHz (juce::Rectangle<float> r, float hz)
{
    return r.getX() + r.getWidth() * std::log (std::clamp (hz, 20.0f, 20000.0f) / 20.0f) / std::log (1000.0f);
}

void paintFrequencyGrid (juce::Graphics& g, juce::Rectangle<float> r)
{
    g.setColour (palette::paper.withAlpha (0.07f));
    for (float hz : { 100.0f, 1000.0f, 10000.0f })
        g.fillRect (juce::Rectangle<float> (xOfHz (r, hz), r.getY() + 4.0f, 1.0f, r.getHeight() - 8.0f));
    g.setColour (palette::paper.withAlpha (0.1f));
    g.fillRect (juce::Rectangle<float> (r.getX() + 4.0f, r.getCentreY(), r.getWidth() - 8.0f, 1.0f));
}

namespace
{
// The line through the 96 bands' levels, from the bottom of r up.
juce::Path bandLine (juce::Rectangle<float> r, const Spectrum::Bands& bands)
{
    juce::Path line;
    for (int i = 0; i < Spectrum::bandCount; ++i)
    {
        const juce::Point<float> p (xOfHz (r, Spectrum::bandHz (i)), r.getBottom() - r.getHeight() * bands[(size_t) i]);
        if (i == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
    }
    return line;
}
} // namespace

void paintSpectrum (juce::Graphics& g, juce::Rectangle<float> r, const Spectrum::Bands& bands, juce::Colour c, float fill,
                    float line)
{
    // With every band at or under 0.004 nothing is drawn, so silence leaves no flat line along the
    // bottom.
    if (*std::max_element (bands.begin(), bands.end()) <= 0.004f)
        return;
    const juce::Path curve = bandLine (r, bands);
    if (fill > 0.0f)
    {
        juce::Path area (curve);
        // The open curve becomes an area by dropping to the bottom edge at 16 kHz and running back
        // under band 0.
        area.lineTo (xOfHz (r, 16000.0f), r.getBottom());
        area.lineTo (xOfHz (r, Spectrum::bandHz (0)), r.getBottom());
        area.closeSubPath();
        g.setColour (c.withAlpha (fill));
        g.fillPath (area);
    }
    if (line > 0.0f)
    {
        g.setColour (c.withAlpha (line));
        g.strokePath (curve, juce::PathStrokeType (1.0f));
    }
}

void strokeResponse (juce::Graphics& g, juce::Rectangle<float> r, float rangeDb, juce::Colour c,
                     const std::function<float (float)>& db)
{
    const int segments = std::max ((int) r.getWidth(), 48);
    juce::Path curve;
    for (int k = 0; k <= segments; ++k)
    {
        const float x = r.getX() + (float) k * r.getWidth() / (float) segments;
        const float f = 20.0f * std::pow (1000.0f, (x - r.getX()) / std::max (r.getWidth(), 1.0f));
        // With a rangeDb of 12, +6 dB lies 0.22 of the height above the centre. rangeDb must be
        // above zero, as it is both divisor and clamp bound.
        const float y = r.getCentreY() - std::clamp (db (f), -rangeDb, rangeDb) / rangeDb * r.getHeight() * 0.44f;
        if (k == 0)
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }
    g.setColour (c);
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace dusker::graph
