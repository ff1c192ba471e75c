#pragma once
// Letting a large state tree go in time linear in its size. A ValueTree that dies tells each
// child's whole subtree that its parent changed, so a deep tree costs its size times its
// depth to destroy; taking it apart from the leaves up tells each node once.
#include <juce_data_structures/juce_data_structures.h>

namespace dusker
{
// Empties the handle. When nothing else holds the tree it is taken apart leaves first; a
// subtree someone else also holds is left whole for them.
void releaseTree (juce::ValueTree& tree);
} // namespace dusker
