/*
 * Fills a rounded box and draws its text centred over it; lit changes only the fill's opacity,
 * while the text stays at 0.9.
 */
#include "ui/sound/PillButton.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
void paintPillButton (juce::Graphics& g, juce::Rectangle<int> box, const juce::String& text, bool lit)
{
    g.setColour (palette::cream.withAlpha (lit ? 0.22f : 0.13f));
    g.fillRoundedRectangle (box.toFloat(), 3.0f);
    g.setColour (palette::cream.withAlpha (0.9f));
    g.setFont (fonts::tracked (10.0f, 800));
    g.drawText (text, box, juce::Justification::centred, false);
}
} // namespace dusker
