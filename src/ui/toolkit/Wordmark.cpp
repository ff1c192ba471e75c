/*
 * Draws a name as one filled shape followed by the tail string in the display face, and measures
 * the same layout. Painter and wordmarkWidth both derive the shape size (0.72 of the height), the
 * gap (0.085) and the tail font from one height, so a changed factor has to change in both.
 */
#include "ui/toolkit/Wordmark.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
constexpr float initialAspect = 0.8559524f;
const char* const tail = "OLVA";

juce::Font tailFont (float h)
{
    auto f = fonts::display (h);
    f.setExtraKerningFactor (0.05f);
    return f;
}
} // namespace

void paintWordmarkInitial (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, bool flag)
{
    // A T with a slightly flared bar; the flag cuts a notch into the bar's right end.
    const float w = r.getWidth(), h = r.getHeight();
    const float bar = 0.2f * h, stem = 0.3f * w;
    juce::Path p;
    p.startNewSubPath (r.getX(), r.getY());
    p.lineTo (r.getRight(), r.getY());
    if (flag)
    {
        p.lineTo (r.getRight(), r.getY() + bar * 0.45f);
        p.lineTo (r.getRight() - 0.08f * w, r.getY() + bar * 0.45f);
    }
    p.lineTo (r.getRight() - 0.04f * w, r.getY() + bar);
    p.lineTo (r.getCentreX() + stem * 0.5f, r.getY() + bar);
    p.lineTo (r.getCentreX() + stem * 0.5f, r.getBottom());
    p.lineTo (r.getCentreX() - stem * 0.5f, r.getBottom());
    p.lineTo (r.getCentreX() - stem * 0.5f, r.getY() + bar);
    p.lineTo (r.getX() + 0.04f * w, r.getY() + bar);
    p.closeSubPath();
    g.setColour (colour);
    g.fillPath (p);
}

void paintWordmark (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, bool flag)
{
    const float h = r.getHeight(), f = 0.72f * h;
    // Centres the shape vertically in r and uses its foot as the text's baseline: at height 100 it
    // is 72 tall, and the baseline lies 36 below the centre.
    const float baseline = r.getCentreY() + f * 0.5f;
    paintWordmarkInitial (g, { r.getX(), baseline - f, initialAspect * f, f }, colour, flag);
    g.setColour (colour);
    g.setFont (tailFont (h));
    g.drawSingleLineText (tail, juce::roundToInt (r.getX() + initialAspect * f + 0.085f * h), juce::roundToInt (baseline));
}

float wordmarkWidth (float h)
{
    // At h = 100 the shape adds about 61.6 and the gap 8.5 to the text's width.
    return tailFont (h).getStringWidthFloat (tail) + 0.72f * initialAspect * h + 0.085f * h;
}
} // namespace dusker
