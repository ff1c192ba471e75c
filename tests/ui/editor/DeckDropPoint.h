#pragma once
// Where a test drops on the lane deck: a point on a lane's row, or the add-lane bar once it takes drops.
#include "MessageLoop.h"
#include "ui/sequencer/LaneDeck.h"
#include <optional>

namespace dusker::test
{
// A point on the row of the lane, in the deck's coordinates; the add-lane bar for -1.
inline std::optional<juce::Point<int>> dropPoint (LaneDeck& deck, int lane)
{
    if (lane < 0)
    {
        if (! testsupport::runMessageLoopUntil ([&] { return deck.addBarTakes(); }, 3000))
            return std::nullopt;
        return deck.addBar().getCentre();
    }
    for (int y = 0; y < deck.getHeight(); ++y)
        if (deck.rowAt (y) == lane)
            return juce::Point<int> { deck.getWidth() / 2, y + 2 };
    return std::nullopt;
}
} // namespace dusker::test
