#pragma once
// The pieces every display of the effect panel draws with: the dark screen, the log frequency
// axis with its grid, the live spectrum and a response curve across the whole graph.
#include "ui/shared/Spectrum.h"
#include <juce_graphics/juce_graphics.h>
#include <functional>

namespace dusker::graph
{
inline const juce::Colour screen { 0xff100c07 };

void paintScreen (juce::Graphics&, juce::Rectangle<float> body);
// x of hz on the 20 Hz .. 20 kHz log axis of r.
float xOfHz (juce::Rectangle<float> r, float hz);
void paintFrequencyGrid (juce::Graphics&, juce::Rectangle<float> r);
void paintSpectrum (juce::Graphics&, juce::Rectangle<float> r, const Spectrum::Bands& bands, juce::Colour c, float fill,
                    float line);
// db (hz) across the whole width of r, scaled so rangeDb reaches 0.44 of the height.
void strokeResponse (juce::Graphics&, juce::Rectangle<float> r, float rangeDb, juce::Colour c,
                     const std::function<float (float)>& db);
} // namespace dusker::graph
