#pragma once
// One edit of the model, carrying the name of its undo step, the way an undo manager's perform
// carries its action's name: the name is given with the commit, so an edit that gives up on the
// way leaves no name behind for the next step.
#include <juce_core/juce_core.h>

namespace dusker
{
class DuskerProcessor;

class [[nodiscard]] EditScope
{
public:
    EditScope (DuskerProcessor& processor, juce::String label) : p (processor), name (std::move (label)) {}

    // The new state for the audio thread, then one undo step under the name.
    void commit();
    // One undo step under the name, for a change the engine's snapshot does not hold.
    void record();

private:
    DuskerProcessor& p;
    juce::String name;
};
} // namespace dusker
