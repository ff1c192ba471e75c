#pragma once
// A folder's path as a person reads it in a row or a menu: the home folder at the start becomes
// "~"; a path too wide for the width (in the body face of that size) loses its middle parts to
// "…", keeping its first part and at least two others. The case of every letter is kept.
#include <juce_graphics/juce_graphics.h>

namespace dusker
{
juce::String elidePath (const juce::String& path, float fontSize, float width,
                        const juce::String& home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName());
} // namespace dusker
