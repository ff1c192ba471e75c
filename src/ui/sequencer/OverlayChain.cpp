/*
 * Keeps the steps sorted by rank as they are added, so closeTop can stop at the first open one; an
 * open step without a close callback still counts as closed and ends the search.
 */
#include "ui/sequencer/OverlayChain.h"
#include <algorithm>

namespace dusker
{
void OverlayChain::add (Step step)
{
    auto at = std::find_if (steps.begin(), steps.end(), [&step] (const Step& s) { return s.rank > step.rank; });
    steps.insert (at, std::move (step));
}

bool OverlayChain::closeTop() const
{
    for (const auto& s : steps)
        if (s.isOpen && s.isOpen())
        {
            if (s.close)
                s.close();
            return true;
        }
    return false;
}

// The exception is a position in the sorted list, so adding a step of lower rank shifts it.
void OverlayChain::closeAll (int except) const
{
    for (int i = 0; i < (int) steps.size(); ++i)
        if (i != except && steps[(size_t) i].isOpen && steps[(size_t) i].isOpen() && steps[(size_t) i].close)
            steps[(size_t) i].close();
}
} // namespace dusker
