#pragma once
// Pack covers and take records shared by the take pack card and the take packs view: a take as its
// disc, a pack's picture cropped into a rounded square, and the cover drawn
// for a pack that came without one.
#include "core/PatternModel.h"
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
// A take as its disc (`paintTakeDisc`): a ring per lane, every hit an arc; no take, a blank record.
void paintTakeRecord (juce::Graphics&, juce::Point<float> centre, float radius, const PatternModel* pattern);
// The cover picture when valid, else the generated cover, clipped to a rounded square.
void paintPackCover (juce::Graphics&, juce::Rectangle<float> rect, const juce::Image& cover, const juce::String& name,
                     const PatternModel* pattern, float corner);
// A dark square with the first take's record and the pack name lettered bottom left.
void paintGeneratedCover (juce::Graphics&, juce::Rectangle<float> rect, const juce::String& name, const PatternModel* pattern);
} // namespace dusker
