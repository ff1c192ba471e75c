#pragma once
// The cover fields of a kit tree, read leniently: nothing in them refuses a kit.
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
struct CoverFields
{
    juce::String coverDesign;  // trimmed, lower case; empty when absent
    float coverHue = -1.0f;    // -1 = none, else 0..1 (wrapped)
    int coverRoll = 0;         // never below 0
};

CoverFields readCoverFields (const juce::ValueTree& tree);
} // namespace dusker
