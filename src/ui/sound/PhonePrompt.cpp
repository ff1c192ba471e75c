/*
 * Works out one centred group, a ring, a gap and a line of text, then paints it. Painting goes
 * through the same layout function that callers can use on their own, so both get the same places.
 */
#include "ui/sound/PhonePrompt.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::String promptText = "CONTINUE ON YOUR PHONE";
const juce::Colour paper { 0xffefe6cf };
} // namespace

PhonePromptLayout phonePromptLayout (juce::Rectangle<float> area, float radius)
{
    // Measured in the font that paintPhonePrompt draws with; change one without the other and the
    // group is no longer centred.
    const float tw = fonts::tracked (12.0f, 700).getStringWidthFloat (promptText);
    // With a radius of 20, a text width of 180 and a centre at 400, the group is 234 wide and
    // starts at 283.
    const float x0 = std::round (area.getCentreX() - (2.0f * radius + 14.0f + tw) / 2.0f);
    PhonePromptLayout layout;
    layout.circle = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre ({ x0 + radius, area.getCentreY() });
    layout.text = juce::Rectangle<float> (x0 + 2.0f * radius + 14.0f, area.getCentreY() - 9.0f, tw + 4.0f, 18.0f).toNearestInt();
    return layout;
}

juce::Rectangle<float> paintPhonePrompt (juce::Graphics& g, juce::Rectangle<float> area, float radius, bool active)
{
    const auto layout = phonePromptLayout (area, radius);
    g.setColour (paper.withAlpha (active ? 0.9f : 0.14f));
    // Inset by half the stroke, so the ring stays inside the circle.
    g.drawEllipse (layout.circle.reduced (0.75f), 1.5f);
    paintPhoneGlyph (g, juce::Rectangle<float> (26.0f, 26.0f).withCentre (layout.circle.getCentre()),
                     paper.withAlpha (active ? 0.92f : 0.55f));
    g.setFont (fonts::tracked (12.0f, 700));
    g.setColour (paper.withAlpha (0.88f));
    g.drawText (promptText, layout.text.toFloat(), juce::Justification::centredLeft, false);
    return layout.circle;
}
} // namespace dusker
