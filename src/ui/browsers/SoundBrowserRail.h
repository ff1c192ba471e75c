#pragma once
// The library rail at the left of the sound browser: its rows (LIBRARY, COLLECTIONS with STARRED,
// the collections and NEW COLLECTION, RECENT, EXPLORE with the catalogue's categories), their
// counts and marks, their place under the rail's scroll and fold animations, and their painting.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
using RailRow = SoundBrowserModel::RailRow;

// The rows in rail order; COLLECTIONS and EXPLORE with their sub-rows are left out while the
// kit pick of roll-with runs.
std::vector<RailRow> railRows (const SoundBrowserModel& model);

// Where the rows lie at a scroll, with the two sections' fold amounts (0 folded, 1 open): a
// sub-row's visible bounds are the part of it inside its folding block (empty when folded).
struct RailLayout
{
    std::vector<juce::Rectangle<int>> full, visible;
    int contentHeight = 0;
};
RailLayout layoutRail (const std::vector<RailRow>& rows, int scroll, float collectionsFold, float exploreFold);

// The rail's lowest row edge and how far it scrolls for a content height.
// The rail ends higher under the kit workbench, above the workbench's band.
int railBottom (bool expanded, bool workbench = false);
int railScrollLimit (int contentHeight, bool expanded, bool workbench = false);

// One painted row: what the shared sidebar painter shows for it.
struct RailItem
{
    juce::String label;
    int icon = 0;
    int count = -1; // -1 shows none
    // LIBRARY's mark: 0 none, 1 kits installing (with their progress 0..1), 2 new from the
    // phone, 3 a download failed.
    int status = 0;
    float statusProgress = -1.0f;
    bool selected = false, parentOfOpen = false, hovered = false, isAction = false, isChild = false,
         hasChildren = false, unfolded = false, caretHovered = false;
};
std::vector<RailItem> railItems (const SoundBrowserModel& model, const std::vector<RailRow>& rows, bool fileDragOver,
                                 int hoverRegion, int hoverIndex);

// True when a press at this point of a section row hits its fold caret rather than the row.
bool onFoldCaret (const std::vector<RailRow>& rows, const RailLayout& layout, int row, juce::Point<int> p, bool rollWithPick);

void paintRail (juce::Graphics&, const std::vector<RailItem>& items, const RailLayout& layout, int pageHeight);
} // namespace dusker::soundbrowser
