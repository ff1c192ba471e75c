#pragma once
// The interface's two embedded typefaces, created once per process and shared by every editor,
// and the font factories all painting and measuring code goes through, so what is laid out and
// what is drawn use the same fonts and the same letter-spacing rule.
#include <juce_graphics/juce_graphics.h>

namespace dusker::fonts
{
juce::Typeface::Ptr displayTypeface();
// The body face for a CSS-style weight: <600 Medium, 600..699 SemiBold, 700..799 Bold, 800+ ExtraBold.
juce::Typeface::Ptr typefaceForWeight (int weight);

juce::Font display (float height);
juce::Font tracked (float height, int weight);
juce::Font untracked (float height, int weight);
juce::Font bold (float height);
juce::Font boldCaption (float height);

// Small text is tracked wide, large text barely.
float trackingFor (float height) noexcept;

// Width of a text in a font, rounded up to whole pixels: the one measure layout code uses.
int textWidth (const juce::Font& font, const juce::String& text);

// Drops all five typefaces; fonts already handed out stay valid.
void releaseTypefaces();

// " · " joins two parts of a caption; " — " is the long separator.
const juce::String& captionSeparator();
const juce::String& longSeparator();
} // namespace dusker::fonts
