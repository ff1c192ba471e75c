/*
 * Replaces the two stock drawing steps of a text editor with rounded ones of the same corner size,
 * ink thinly laid over paper.
 */
#include "ui/toolkit/FieldLook.h"
#include "ui/toolkit/Palette.h"

namespace dusker
{
void FieldLook::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    const juce::Rectangle<float> r (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (palette::paper);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (palette::ink.withAlpha (0.07f));
    g.fillRoundedRectangle (r, 6.0f);
}

void FieldLook::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& e)
{
    g.setColour (palette::ink.withAlpha (e.hasKeyboardFocus (true) ? 0.55f : 0.25f));
    // Inset by half the 1.5 stroke so the ring isn't clipped; the floors keep tiny fields from
    // negative sizes.
    g.drawRoundedRectangle (0.75f, 0.75f, juce::jmax (0.0f, (float) width - 1.5f), juce::jmax (0.0f, (float) height - 1.5f), 6.0f, 1.5f);
}
} // namespace dusker
