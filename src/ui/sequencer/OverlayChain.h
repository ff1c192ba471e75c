#pragma once
// The editor's transient overlays in the order Escape closes them: each step says whether it
// has something open and closes it. One Escape closes exactly one thing, so repeated presses
// walk down the order; with nothing open the key goes on to the rest of the key handling.
#include <functional>
#include <vector>

namespace dusker
{
class OverlayChain
{
public:
    // Where a step stands in the order, so each owner adds its own overlays wherever it is
    // built: the menu first, then the inline name field, the popovers (the shelf, the note
    // editor, the export sheet, then the kit cards and the new-take popover), the menu's side
    // panels.
    enum Rank
    {
        menuRank = 10,
        nameFieldRank = 20,
        popoverRank = 30,
        noteEditorRank = 32,
        exportSheetRank = 34,
        cardRank = 36,
        panelPopoverRank = 50
    };

    struct Step
    {
        std::function<bool()> isOpen;
        std::function<void()> close;
        int rank = popoverRank;
    };

    // After every step of the same or a lower rank.
    void add (Step step);
    // Closes the first open step; whether one was open.
    bool closeTop() const;
    // Closes every open step but the one at the exception's index (-1 none).
    void closeAll (int except = -1) const;
    int size() const noexcept { return (int) steps.size(); }

private:
    std::vector<Step> steps;
};
} // namespace dusker
