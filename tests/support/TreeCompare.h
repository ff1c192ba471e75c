#pragma once
// Strict tree comparison for readers that must give exactly what JUCE's give: isEquivalentTo
// lets a number equal its text and ignores property order, this does not.
#include <juce_data_structures/juce_data_structures.h>

namespace dusker::testsupport
{
// Fails the calling test where the trees differ in a type, a property name or its place, a
// value's kind (text, blob, other) or text, a blob's bytes or a child.
void expectSameTree (const juce::ValueTree& a, const juce::ValueTree& b);
} // namespace dusker::testsupport
