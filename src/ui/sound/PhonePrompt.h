#pragma once
// The "CONTINUE ON YOUR PHONE" prompt a recording view shows while the phone records for it:
// a ring with the phone glyph, lit while the phone app is open, beside the words.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
struct PhonePromptLayout
{
    juce::Rectangle<float> circle;
    juce::Rectangle<int> text;
};

PhonePromptLayout phonePromptLayout (juce::Rectangle<float> area, float radius);
// Returns the ring's rectangle.
juce::Rectangle<float> paintPhonePrompt (juce::Graphics& g, juce::Rectangle<float> area, float radius, bool active);
} // namespace dusker
