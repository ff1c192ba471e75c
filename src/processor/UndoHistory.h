#pragma once
// The bounded history of whole machine states behind undo and redo: repeats are dropped,
// and an operation that commits several times can fold its pushes into one step.
#include "core/UndoSnapshot.h"
#include <juce_data_structures/juce_data_structures.h>
#include <deque>

namespace dusker
{
// Whether two snapshots describe the same state; labels do not count.
bool sameUndoState (const UndoSnapshot& a, const UndoSnapshot& b);

// The state tree sameUndoState compares: the session part of the snapshot and its master settings.
juce::ValueTree undoComparisonTree (const UndoSnapshot& s);

class UndoHistory
{
public:
    void push (UndoSnapshot s);
    void reset (UndoSnapshot base);
    void replaceTop (UndoSnapshot s);
    // Removes the newest step when it holds the same state as the one before; whether it did.
    bool dropRepeatedNewest();

    // Moves the newest step to the redo steps; false with only the base step left.
    bool stepBack();
    // Moves the newest redo step back; false when there is none.
    bool stepForward();

    const UndoSnapshot* newest() const noexcept { return undo.empty() ? nullptr : &undo.back(); }
    UndoSnapshot* newest() noexcept { return undo.empty() ? nullptr : &undo.back(); }
    int undoCount() const noexcept { return (int) undo.size(); }
    int redoCount() const noexcept { return (int) redo.size(); }

    std::uint64_t revision = 0; // pushes that added a step
    bool merge = false;         // pushes fold into one step while set
    bool openTop = false;       // the newest step belongs to the current merge group

private:
    std::deque<UndoSnapshot> undo; // oldest first; the newest is the state shown
    std::deque<UndoSnapshot> redo; // the newest undone state last
};
} // namespace dusker
