#pragma once
// The dog-ear of a cover: the top-right corner cut off along a 45 degree fold and folded over
// onto the rest, as paths to fill and the fold line's ends.
#include <juce_graphics/juce_graphics.h>

namespace dusker::soundbrowser
{
struct DogEar
{
    juce::Path corner, body, flap;
    juce::Point<float> foldStart, foldEnd;
};

// The fold runs from size left of the top-right corner to size below it.
DogEar dogEarShape (juce::Rectangle<float> r, float size);
} // namespace dusker::soundbrowser
