#pragma once
// The rotary dial: a wedge over tick marks, a shaded knob body, a cap and a pointer, sweeping
// from -140 to +140 degrees (clockwise from straight up); its small form is a plain arc.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
void paintDial (juce::Graphics&, juce::Rectangle<float>, float value, juce::Colour colour, bool onDark,
                float hover, float press, bool off, bool bipolar);
void paintDialArc (juce::Graphics&, juce::Rectangle<float>, float value, juce::Colour colour, bool onDark,
                   float hover, bool bipolar);
juce::Path dialNeedlePath (juce::Point<float> centre, float radius, float fromDegrees, float toDegrees);
// The knob body disc of radius 0.36 x size; shading 0 rest, 1 hovered, 2 pressed.
void paintKnobBody (juce::Graphics&, juce::Point<float> centre, float size, bool onDark, int shading);
// The dark centre cap, lowered by 0.01 x size x press.
void paintDialCap (juce::Graphics&, juce::Point<float> centre, float size, float press, juce::Colour colour);
} // namespace dusker
