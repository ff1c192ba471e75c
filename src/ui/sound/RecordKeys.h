#pragma once
// The round record key and the STOP key of the band's recording views (the ambiance well and the
// chop panel): one look wherever a take is started or ended.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// The key's ring is lit by the input level (0..1), so a silent input shows before recording;
// lit is the hover glow (0..1).
void paintRecordKey (juce::Graphics& g, juce::Rectangle<float> key, float level, float lit);
void paintStopKey (juce::Graphics& g, juce::Rectangle<float> key, bool hot);
} // namespace dusker
