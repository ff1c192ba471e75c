#pragma once
// What an edit asks of the page afterwards: rows to refresh or flash, a new row list, a bar
// to show, the note selection, a caption. The edits never touch widgets themselves.
#include "ui/shared/NoteRef.h"
#include <optional>
#include <juce_core/juce_core.h>

namespace dusker
{
struct EditOutcome
{
    bool committed = false;          // an undo step was pushed (with or without a new snapshot)
    bool rebuildRows = false;        // the lane list changed: rows follow the pattern again
    bool allRows = false;            // refresh every row
    std::vector<int> refreshLanes;
    std::vector<int> flashLanes;
    int showBar = -1;
    bool animateBar = false;
    bool closeNoteEditor = false;
    std::optional<NoteRefs> selection; // the panel's new note selection
    juce::String caption;
};
} // namespace dusker
