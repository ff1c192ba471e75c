#include "ui/toolkit/FittingFont.h"

namespace dusker::fonts
{
juce::Font fitting (juce::Font font, const juce::String& text, float width)
{
    if (font.getStringWidthFloat (text) <= width || font.getExtraKerningFactor() <= 0.0f)
        return font;
    // The tracking that would just fit, never below none.
    const float plain = font.withExtraKerningFactor (0.0f).getStringWidthFloat (text);
    // Kerning is a fraction of the font height per letter: 20 letters at height 10, 94 wide
    // untracked in a box of 100, get 6 / 200 = 0.03.
    const float perLetter = font.getHeight() * (float) juce::jmax (1, text.length());
    font.setExtraKerningFactor (juce::jlimit (0.0f, font.getExtraKerningFactor(), (width - plain) / perLetter));
    return font;
}
} // namespace dusker::fonts
