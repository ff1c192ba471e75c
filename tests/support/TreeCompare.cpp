/*
 * Walks two trees in step through googletest assertions: the node itself, then its properties by
 * position, then its children by recursion. A failed ASSERT leaves only the call it is in, so the
 * siblings of a differing child are still compared, and a failed EXPECT lets the same node go on.
 */
#include "TreeCompare.h"
#include <gtest/gtest.h>
#include <cstring>

namespace dusker::testsupport
{
void expectSameTree (const juce::ValueTree& a, const juce::ValueTree& b)
{
    ASSERT_EQ (a.isValid(), b.isValid());
    if (! a.isValid())
        return;
    ASSERT_EQ (a.getType(), b.getType());
    ASSERT_EQ (a.getNumProperties(), b.getNumProperties()) << a.getType().toString();
    for (int i = 0; i < a.getNumProperties(); ++i)
    {
        const auto name = a.getPropertyName (i);
        ASSERT_EQ (name, b.getPropertyName (i));
        const auto& x = a.getProperty (name);
        const auto& y = b.getProperty (name);
        // The kinds are compared before the text, since the number 1 and the text "1" give the
        // same toString().
        EXPECT_EQ (x.isString(), y.isString()) << name.toString();
        EXPECT_EQ (x.isBinaryData(), y.isBinaryData()) << name.toString();
        if (x.isBinaryData() && y.isBinaryData())
        {
            // Compared by hand: JUCE's operator== hands an empty block's null data to memcmp.
            const auto& p = *x.getBinaryData();
            const auto& q = *y.getBinaryData();
            // Must stop on unequal sizes: memcmp below reads p's size from both blocks.
            ASSERT_EQ (p.getSize(), q.getSize()) << name.toString();
            EXPECT_TRUE (p.getSize() == 0 || std::memcmp (p.getData(), q.getData(), p.getSize()) == 0) << name.toString();
        }
        else
            EXPECT_EQ (x.toString(), y.toString()) << name.toString();
    }
    ASSERT_EQ (a.getNumChildren(), b.getNumChildren()) << a.getType().toString();
    for (int i = 0; i < a.getNumChildren(); ++i)
        expectSameTree (a.getChild (i), b.getChild (i));
}
} // namespace dusker::testsupport
