#pragma once
// The table of 54 icons (0..53; 54 = no icon) and their painter. An icon is a short list of
// primitives in a 16-unit box, each filled or stroked at its own alpha, all in one colour.
#include <juce_graphics/juce_graphics.h>
#include <vector>

namespace dusker
{
constexpr int iconCount = 54;
constexpr int noIcon = 54;

struct IconPrimitive
{
    char kind = 'p';            // 'p' path, 'c' circle, 'r' rounded rectangle
    juce::String pathText;      // SVG path data ('p')
    float a = 0, b = 0, c = 0, d = 0; // 'c': cx, cy, r; 'r': x, y, w, h
    float corner = 0;
    bool stroke = false;
    bool evenOdd = false;
    float alpha = 1.0f;
    float width = 0.0f;         // stroke width in units; 0 = default
};

struct IconPath
{
    juce::Path path;
    bool stroke = false;
    float alpha = 1.0f;
    float width = 0.0f;
};

// The primitives of an icon; an empty list outside 0..53.
const std::vector<IconPrimitive>& iconTable (int index);
// The icon's primitives as paths in 16-unit coordinates, converted once for the process.
const std::vector<IconPath>& iconPaths (int index);
void paintIcon (juce::Graphics&, int index, juce::Rectangle<float>, juce::Colour);
} // namespace dusker
