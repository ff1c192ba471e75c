/*
 * Registers three overlays as pairs of an is-open test and a close action, and checks that
 * closeTop closes the first open one in order of adding.
 */
#include <gtest/gtest.h>
#include "ui/sequencer/OverlayChain.h"

using namespace dusker;

TEST (OverlayChain, EscapeClosesOneOverlayAtATimeInOrder)
{
    std::vector<bool> open { true, false, true };
    std::vector<int> closed;
    OverlayChain chain;
    for (int i = 0; i < 3; ++i)
        chain.add ({ [&open, i] { return (bool) open[(size_t) i]; },
                     [&open, &closed, i]
                     {
                         open[(size_t) i] = false;
                         closed.push_back (i);
                     } });
    EXPECT_TRUE (chain.closeTop());
    EXPECT_TRUE (chain.closeTop());
    EXPECT_FALSE (chain.closeTop()); // nothing open: the key goes on
    EXPECT_EQ (closed, (std::vector<int> { 0, 2 }));

    open = { true, true, true };
    closed.clear();
    // The argument is the index of the overlay to spare, so overlay 1 stays open.
    chain.closeAll (1);
    EXPECT_EQ (closed, (std::vector<int> { 0, 2 }));
    EXPECT_TRUE (open[1]);
}
