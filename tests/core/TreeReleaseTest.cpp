#include <gtest/gtest.h>
#include "core/TreeRelease.h"

using namespace dusker;

namespace
{
juce::ValueTree branch (const juce::String& name, int depth)
{
    juce::ValueTree node (name);
    node.setProperty ("depth", depth, nullptr);
    if (depth > 0)
        for (int i = 0; i < 2; ++i)
            node.appendChild (branch (name + juce::String (i), depth - 1), nullptr);
    return node;
}
} // namespace

TEST (TreeRelease, TakesApartOnlyWhatNothingElseHolds)
{
    auto tree = branch ("R", 4);
    auto held = tree.getChild (1).getChild (0);
    const auto heldBefore = held.createCopy();
    const juce::ValueTree heldParent = held.getParent();
    releaseTree (tree);
    EXPECT_FALSE (tree.isValid());
    // The held subtree and the branch above it are as their holders saw them.
    EXPECT_TRUE (held.isEquivalentTo (heldBefore));
    EXPECT_EQ (held.getNumChildren(), 2);
    EXPECT_EQ (held.getParent(), heldParent);
    EXPECT_EQ (heldParent.getNumChildren(), 2);

    // A tree with another handle on its root is left whole.
    auto shared = branch ("S", 3);
    const auto other = shared;
    releaseTree (shared);
    EXPECT_FALSE (shared.isValid());
    EXPECT_TRUE (other.isEquivalentTo (branch ("S", 3)));

    juce::ValueTree none;
    releaseTree (none);
    EXPECT_FALSE (none.isValid());
}
