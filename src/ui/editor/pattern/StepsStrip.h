#pragma once
// The steps face's tool strip, in the row of the steps/pads switch: the repeat rate with its
// magnet, the MIDI OUT key and, while the MIDI OUT mode is on, the gold "DRAG A LANE INTO YOUR
// DAW" sheet with its DONE key. Layout and painting; the editor owns the strip and its clicks.
#include <juce_gui_basics/juce_gui_basics.h>

namespace dusker::stepsstrip
{
struct Rects
{
    juce::Rectangle<int> strip, repeatArea, midiOutKey, sheet, doneKey;
};
// faceRight: the right edge of the steps/pads switch.
Rects layout (juce::Rectangle<int> strip, int faceRight);

// The rate label: a repeat rate of the record options within 0.001, else "1/16".
juce::String rateLabel (float steps);

struct Look
{
    bool midiOut = false;
    float repeatRate = 1.0f;
    bool repeatHovered = false;
    float midiOutHover = 0.0f, doneHover = 0.0f;
};
// Everything but the face switch, which is a component of its own.
void paint (juce::Graphics&, const Rects&, const Look&);
} // namespace dusker::stepsstrip
