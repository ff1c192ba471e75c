#include "core/TreeRelease.h"

namespace dusker
{
namespace
{
// One reference for the parent's list of children, one for the handle looking at it.
constexpr int heldOnlyByParent = 2;

void releaseChildren (juce::ValueTree& node)
{
    for (int i = node.getNumChildren(); --i >= 0;)
    {
        auto child = node.getChild (i);
        if (child.getReferenceCount() > heldOnlyByParent)
            continue;
        releaseChildren (child);
        node.removeChild (i, nullptr);
    }
}
} // namespace

void releaseTree (juce::ValueTree& tree)
{
    if (tree.isValid() && tree.getReferenceCount() == 1)
        releaseChildren (tree);
    tree = {};
}
} // namespace dusker
