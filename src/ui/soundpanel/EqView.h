#pragma once
// The sound panel's EQ view without paint: its plot inside the EQ rectangle, the log frequency
// and gain axes, the four handles (low cut, bell 1, bell 2, high cut), their readouts, and what
// a drag, a wheel step or a double-click on a handle does to the lane's EQ.
#include "core/LaneEQ.h"
#include "core/LaneEqFrequencies.h"
#include <juce_graphics/juce_graphics.h>

namespace dusker::eqview
{
enum Handle
{
    none = 0,
    lowCut = 47,
    bell1 = 48,
    bell2 = 49,
    highCut = 50
};

juce::Rectangle<float> plotIn (juce::Rectangle<float> eqArea) noexcept;
// 30 Hz .. 16 kHz across the plot, +13 dB at the top to -13 dB at the bottom. A plot without
// width or height puts everything at its left or top edge.
float xOf (juce::Rectangle<float> plot, float hz) noexcept;
float hzAt (juce::Rectangle<float> plot, float x) noexcept;
float yOf (juce::Rectangle<float> plot, float db) noexcept;
float dbAt (juce::Rectangle<float> plot, float y) noexcept;

using laneeq::bellHz;
using laneeq::highCutHz;
using laneeq::lowCutHz;

juce::Point<float> handleCentre (const LaneEQ& eq, juce::Rectangle<float> plot, Handle h) noexcept;
// The nearest handle within 18 px, the earlier one on a tie; none otherwise.
Handle handleAt (const LaneEQ& eq, juce::Rectangle<float> plot, juce::Point<float> p) noexcept;
bool isActive (const LaneEQ& eq, Handle h) noexcept;

juce::String frequencyReadout (float hz); // "120 Hz", "1.2 kHz"
juce::String readout (const LaneEQ& eq, Handle h);

void drag (LaneEQ& eq, juce::Rectangle<float> plot, Handle h, juce::Point<float> p) noexcept;
void wheel (LaneEQ& eq, Handle h, float deltaY) noexcept;
void reset (LaneEQ& eq, Handle h) noexcept;
} // namespace dusker::eqview
