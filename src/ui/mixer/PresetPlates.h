#pragma once
// The preset artwork as the card and the bar draw it: each picture rendered once per frame and
// size into a process-wide cache of images, then drawn stretched into its plate.
#include <juce_graphics/juce_graphics.h>

namespace dusker::presetart
{
constexpr int platesHeldAtMost = 900; // a cache over this is emptied whole before the next picture
constexpr int plateFrames = 24;       // frames of one turn; frame 0 is the still picture

// 0 for phase 0, else 1 + floor(phase x 24) mod 24.
int frameOfPhase (float phase) noexcept;

// A built-in preset's plate; detail asks for the label band (drawn on plates of 56 px or more).
void paintPresetPlate (juce::Graphics& g, juce::Rectangle<float> area, int character, bool detail, int frame,
                       float opacity = 1.0f);
// An own preset's plate, cached under "yours:", its name and its colour.
void paintUserPresetArt (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name, int colour, float phase,
                         float opacity = 1.0f);

// How many pictures each cache holds now: built-in, own.
std::pair<size_t, size_t> cachedPlates();
} // namespace dusker::presetart
