#pragma once
// What the regression tests check after a reader met a hostile input: that it wrote nothing
// and that the processor still works.
#include <juce_core/juce_core.h>

namespace dusker
{
class DuskerProcessor;
namespace fuzz
{
// Files and folders in the folder.
int entriesIn (const juce::File& folder);

// The processor renders a block and saves a state after what it was given.
void expectPlaysAndSaves (DuskerProcessor& p);
} // namespace fuzz
} // namespace dusker
