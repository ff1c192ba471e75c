/*
 * Builds the rail in steps that share one row index: railRows lists the rows from the model,
 * layoutRail gives each its bounds, railItems works out what each shows, and paintRail draws items
 * and bounds together. The layout and the items must therefore come from the same row list, and a
 * model change that alters the rows calls for both again. Sub-rows stand directly after their
 * section row, and the fold blocks, the carets and the press test all rely on that order. Nothing
 * is kept between calls; scroll, fold amounts and hover come in as arguments.
 */
#include "ui/browsers/SoundBrowserRail.h"

#include "ui/browsers/SoundBrowserLibraryStatus.h"

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Icons.h"

#include <set>

namespace dusker::soundbrowser
{
namespace
{
using Model = SoundBrowserModel;
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 }, red { 0xffe04a30 }, gold { 0xffd2a951 };

bool isSubRow (const RailRow& row) { return row.kind != RailRow::sectionRow; }

RailRow section (int shelf, const char* label)
{
    RailRow row;
    row.shelf = shelf;
    row.label = label;
    return row;
}

// The mark follows the library summary: its state, else low disk space; new things from the
// phone win over both.
void markLibrary (const SoundBrowserModel& model, RailItem& item)
{
    const auto summary = libraryStatus (model);
    // The first match wins: with new phone items the status is 2 even while the summary has a kind
    // of its own. The progress is copied regardless, so the bar can show along with the dot.
    item.status = model.phoneNewItems > 0 ? 2 : summary.kind != 0 ? summary.kind : summary.lowSpace ? 1 : 0;
    item.statusProgress = summary.progress;
}

// The LIBRARY row's mark: a red ring when the library needs attention, a red dot for updates
// or what came from the phone, a gold ring while it checks, a thin bar while a kit downloads.
void paintMark (juce::Graphics& g, const RailItem& item, juce::Rectangle<float> row, juce::Rectangle<float> text)
{
    // The count is drawn right-aligned in the same text area, so the mark moves 24 px in from the
    // right edge when there is a count and 6 px when there is none.
    const float dotX = text.getRight() - (item.count >= 0 ? 24.0f : 6.0f);
    if (item.status >= 1 && item.status <= 3)
    {
        const juce::Rectangle<float> dot (dotX - 3.0f, row.getCentreY() - 3.0f, 6.0f, 6.0f);
        g.setColour (item.status == 3 ? gold : red);
        if (item.status == 2)
            g.fillEllipse (dot);
        else
            g.drawEllipse (dot.reduced (0.5f), 1.2f);
    }
    // A negative progress, the default, means no bar; 0 draws the empty track.
    if (item.statusProgress >= 0.0f)
    {
        const juce::Rectangle<float> track (text.getX(), row.getBottom() - 5.0f, text.getWidth(), 2.0f);
        // The track takes the tone that contrasts with the row: paper on a selected row's ink
        // fill, ink otherwise.
        g.setColour ((item.selected ? paper : ink).withAlpha (0.15f));
        g.fillRoundedRectangle (track, 1.0f);
        g.setColour (gold);
        g.fillRoundedRectangle (track.withWidth (track.getWidth() * juce::jlimit (0.0f, 1.0f, item.statusProgress)), 1.0f);
    }
}
} // namespace

std::vector<RailRow> railRows (const SoundBrowserModel& model)
{
    // Each section is pushed just before its sub-rows, and RECENT, which has none, separates the
    // two foldable blocks. layoutRail needs that, as it takes an unbroken run of sub-rows as one
    // block with one fold amount.
    std::vector<RailRow> rows;
    rows.push_back (section (Model::libraryShelf, "LIBRARY"));
    if (! model.rollWithPick)
    {
        rows.push_back (section (Model::collectionsShelf, "COLLECTIONS"));
        RailRow starred;
        starred.kind = RailRow::starredRow;
        starred.shelf = Model::collectionsShelf;
        rows.push_back (starred);
        for (const auto& c : model.collections)
        {
            RailRow row;
            row.kind = RailRow::collectionRow;
            row.shelf = Model::collectionsShelf;
            // Holds the collection's id, not its name: railItems finds the collection by it, so
            // two collections with the same name stay apart.
            row.label = c.id;
            rows.push_back (row);
        }
        RailRow add;
        add.kind = RailRow::newCollectionRow;
        add.shelf = Model::collectionsShelf;
        rows.push_back (add);
    }
    rows.push_back (section (Model::recentShelf, "RECENT"));
    if (model.rollWithPick)
        return rows;
    rows.push_back (section (Model::exploreShelf, "EXPLORE"));
    const auto listed = model.kitsOfShelf (Model::exploreShelf);
    // Without catalogue kits EXPLORE stays a lone section row, which also leaves it without a
    // caret.
    if (listed.empty())
        return rows;
    // The list holds indices into model.kits, so each test is run on the kit behind the index.
    const auto any = [&] (auto test) {
        return std::any_of (listed.begin(), listed.end(), [&] (int i) { return test (model.kits[(size_t) i]); });
    };
    const auto category = [&] (int id, const char* label) {
        RailRow row;
        row.kind = RailRow::categoryRow;
        row.shelf = Model::exploreShelf;
        row.category = id;
        row.label = label;
        rows.push_back (row);
    };
    // A category with nothing to show is left out; NEW has no test and stands whenever the
    // catalogue has a kit. The ids are the values exploreCategory is compared with in railItems.
    if (any ([] (const Model::Kit& k) { return k.trendWeek > 0 || k.trendMonth > 0; }))
        category (1, "TRENDING");
    category (2, "NEW");
    if (any ([] (const Model::Kit& k) { return k.collab; }))
        category (4, "COLLABS");
    if (any ([] (const Model::Kit& k) { return k.creator.isNotEmpty(); }))
        category (5, "PRODUCERS");
    return rows;
}

RailLayout layoutRail (const std::vector<RailRow>& rows, int scroll, float collectionsFold, float exploreFold)
{
    RailLayout layout;
    layout.full.resize (rows.size());
    layout.visible.resize (rows.size());
    int exploreRow = -1;
    // The loop keeps the index of the EXPLORE row, which gets the extra space above it; -1 means
    // the list has none, as during the kit pick.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kind == RailRow::sectionRow && rows[i].shelf == Model::exploreShelf)
            exploreRow = (int) i;
    // The divider above EXPLORE (above the last row without it) takes 9 px.
    if (exploreRow < 0)
        exploreRow = (int) rows.size() - 1;
    // y runs in content coordinates from the top of the unscrolled rail. The scroll is taken off
    // only when a rectangle is made, so the content height at the end does not depend on it.
    int y = 57;
    for (size_t i = 0; i < rows.size();)
    {
        if ((int) i == exploreRow)
            y += 9;
        if (! isSubRow (rows[i]))
        {
            layout.full[i] = layout.visible[i] = { 21, y - scroll, 176, 28 };
            y += 30;
            ++i;
            continue;
        }
        // Finds the end of the run of sub-rows, so that the whole run folds as one block.
        size_t end = i;
        while (end < rows.size() && isSubRow (rows[end]))
            ++end;
        const int n = (int) (end - i);
        const float fold = juce::jlimit (0.0f, 1.0f, rows[i].shelf == Model::exploreShelf ? exploreFold : collectionsFold);
        // A sub-row takes 28 px and the block ends with a 6 px gap. Two rows give 62 px when open;
        // at fold 0.5 the block is 31 px, so the first row (0 to 26) shows whole and the second
        // (from 28) only its top 3 px.
        const int block = juce::roundToInt ((float) (28 * n + 6) * fold);
        const juce::Rectangle<int> blockArea (21, y - scroll, 176, block);
        for (int j = 0; j < n; ++j)
        {
            // The full bounds ignore the fold: rows stay in place while the block's lower edge
            // cuts them off.
            layout.full[i + (size_t) j] = { 21, y - scroll + 28 * j, 176, 26 };
            const auto inside = layout.full[i + (size_t) j].getIntersection (blockArea);
            // A row wholly outside the block keeps its position and width but gets height 0, which
            // paintRail skips.
            layout.visible[i + (size_t) j] = inside.isEmpty() ? layout.full[i + (size_t) j].withHeight (0) : inside;
        }
        // Only the folded height is added, so the sections below slide along with the animation.
        y += block;
        i = end;
    }
    layout.contentHeight = y;
    return layout;
}

// The workbench decides before expanded does, so its edge holds in both page sizes.
int railBottom (bool expanded, bool workbench) { return workbench ? 387 : expanded ? 531 : 245; }

int railScrollLimit (int contentHeight, bool expanded, bool workbench)
{
    // The limits lie 4 px below the edges of railBottom. An expanded rail with 600 px of content
    // scrolls by 600 + 2 - 535 = 67 px; content that fits gives 0, never a negative scroll.
    return juce::jmax (0, contentHeight + 2 - (workbench ? 391 : expanded ? 535 : 249));
}

std::vector<RailItem> railItems (const SoundBrowserModel& model, const std::vector<RailRow>& rows, bool fileDragOver,
                                 int hoverRegion, int hoverIndex)
{
    // A search or a file drag takes the highlight off the rows; the drag then lights LIBRARY
    // alone, in the section case below.
    const bool active = ! fileDragOver && ! model.isSearching();
    const bool kitOpen = model.openKitKey.isNotEmpty();
    // Fetched once, as the EXPLORE count and the category counts all read it.
    const auto explore = model.kitsOfShelf (Model::exploreShelf);
    std::vector<RailItem> items;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        RailItem item;
        item.hovered = hoverRegion == Model::railRow && hoverIndex == (int) i;
        item.caretHovered = hoverRegion == Model::railFold && hoverIndex == (int) i;
        item.isChild = isSubRow (row);
        const bool onShelf = model.shelf == row.shelf;
        switch (row.kind)
        {
            case RailRow::sectionRow:
            {
                item.label = row.label;
                const bool exploreRow = row.shelf == Model::exploreShelf;
                item.icon = row.shelf == Model::libraryShelf ? 6 : row.shelf == Model::collectionsShelf ? 5
                          : row.shelf == Model::recentShelf ? 4 : 12;
                // COLLECTIONS gets -1 and so shows no count. LIBRARY counts the whole shelf,
                // whatever source filter its grid has.
                item.count = row.shelf == Model::libraryShelf ? (int) model.kitsOfShelf (Model::libraryShelf).size()
                           : row.shelf == Model::recentShelf ? model.recentSoundIds.size()
                           : exploreRow ? (int) explore.size() : -1;
                if (fileDragOver)
                    item.selected = row.shelf == Model::libraryShelf;
                else
                    item.selected = active && ! kitOpen && onShelf && row.shelf != Model::collectionsShelf
                                    && (! exploreRow || model.exploreCategory == 0);
                item.parentOfOpen = active && ((onShelf && kitOpen) || row.shelf == Model::collectionsShelf
                                               || (exploreRow && onShelf && model.exploreCategory != 0));
                if (row.shelf == Model::libraryShelf)
                    markLibrary (model, item);
                // The caret depends on the next row being a sub-row, so an EXPLORE section without
                // categories has none.
                item.hasChildren = ! model.rollWithPick && i + 1 < rows.size() && isSubRow (rows[i + 1]);
                item.unfolded = ! model.rollWithPick
                                && (row.shelf == Model::collectionsShelf ? model.collectionsOpen
                                    : exploreRow && model.exploreOpen);
                break;
            }
            case RailRow::starredRow:
                item.label = "STARRED";
                item.icon = 2;
                item.count = (int) model.soundsWithIds (model.savedSoundIds).size();
                item.selected = active && onShelf && ! model.collectionOpenFlag && ! kitOpen;
                break;
            case RailRow::collectionRow:
            {
                // The row carries only the id. If no collection has it any more, the label stays
                // empty and the count of 0 is hidden below.
                const auto it = std::find_if (model.collections.begin(), model.collections.end(),
                                              [&] (const Model::Collection& c) { return c.id == row.label; });
                item.icon = 5;
                item.count = 0;
                if (it != model.collections.end())
                {
                    item.label = it->name.toUpperCase();
                    // Counts the sounds found in the model, not the stored ids, so ids without a
                    // sound add nothing.
                    item.count = (int) model.soundsWithIds (it->soundIds).size();
                }
                item.selected = active && onShelf && model.collectionOpenFlag && model.openCollectionId == row.label && ! kitOpen;
                break;
            }
            case RailRow::newCollectionRow:
                item.label = "NEW COLLECTION";
                item.icon = noIcon;
                item.isAction = true;
                break;
            case RailRow::categoryRow:
            {
                item.label = row.label;
                item.icon = row.category == 1 ? 13 : row.category == 2 ? 14 : row.category == 4 ? 15 : 3;
                if (row.category == 5)
                {
                    // The set counts each maker once: three kits by two creators give 2. TRENDING
                    // and NEW fall through both branches and keep the default of no count.
                    std::set<juce::String> makers;
                    for (int k : explore)
                        if (model.kits[(size_t) k].creator.isNotEmpty())
                            makers.insert (model.kits[(size_t) k].creator);
                    item.count = (int) makers.size();
                }
                else if (row.category == 4)
                    item.count = (int) std::count_if (explore.begin(), explore.end(),
                                                      [&] (int k) { return model.kits[(size_t) k].collab; });
                // With a kit open from the category, the row changes from the filled highlight to
                // the thin bar of parentOfOpen.
                const bool same = onShelf && model.exploreCategory == row.category;
                item.selected = active && same && ! kitOpen;
                item.parentOfOpen = active && same && kitOpen;
                break;
            }
        }
        // Zero is shown as no number at all, for every kind of row.
        if (item.count == 0)
            item.count = -1;
        items.push_back (item);
    }
    return items;
}

bool onFoldCaret (const std::vector<RailRow>& rows, const RailLayout& layout, int row, juce::Point<int> p, bool rollWithPick)
{
    // The range test comes first, so a negative row never reaches the cast to size_t. The last row
    // is refused because it can have no sub-row after it.
    if (rollWithPick || ! juce::isPositiveAndBelow (row, (int) rows.size()) || (size_t) row + 1 >= rows.size())
        return false;
    const auto& r = rows[(size_t) row];
    const bool folding = r.kind == RailRow::sectionRow && (r.shelf == Model::collectionsShelf || r.shelf == Model::exploreShelf);
    // Only x is compared: the caller must already know that the point lies in this row. The 18 px
    // end where paintRail starts the icon, so the whole space around the caret counts as a hit.
    return folding && isSubRow (rows[(size_t) row + 1]) && p.x < layout.visible[(size_t) row].getX() + 18;
}

void paintRail (juce::Graphics& g, const std::vector<RailItem>& items, const RailLayout& layout, int pageHeight)
{
    juce::Graphics::ScopedSaveState s (g);
    // Keeps scrolled rows out of the 54 px above the rail and the 24 px below it. The jmax stops a
    // very short page from giving a negative height.
    g.reduceClipRegion (14, 54, 190, juce::jmax (0, pageHeight - 54 - 24));
    for (size_t i = 0; i < items.size() && i < layout.visible.size(); ++i)
    {
        const auto& item = items[i];
        const auto r = layout.visible[i];
        if (r.getHeight() <= 0)
            continue;
        // The saved state ends with each pass of the loop; otherwise one row's clip would stay on
        // and cut away the rows after it.
        juce::Graphics::ScopedSaveState rowClip (g);
        g.reduceClipRegion (r);
        // Everything is placed by the full bounds and clipped to the visible ones, so a folding
        // row is cut off rather than squashed.
        const auto full = layout.full[i].toFloat();
        if (item.selected || item.hovered)
        {
            g.setColour (item.selected ? ink : ink.withAlpha (0.07f));
            g.fillRoundedRectangle (full, 6.0f);
        }
        const auto tone = item.selected ? paper : item.isAction ? ink.withAlpha (0.6f) : ink;
        const float indent = item.isChild ? 14.0f : 0.0f;
        if (item.hasChildren)
            paintCaret (g, { full.getX() + 4.0f, full.getCentreY() - 4.0f, 8.0f, 8.0f },
                        tone.withAlpha (item.caretHovered ? 1.0f : 0.55f), ! item.unfolded);
        const juce::Rectangle<float> iconBox { full.getX() + 18.0f + indent, full.getCentreY() - 7.0f, 14.0f, 14.0f };
        // A row that makes something carries the plus every add key of the window carries.
        if (item.isAction)
            paintPlusGlyph (g, iconBox, tone);
        else
            paintIcon (g, item.icon, iconBox, tone);
        g.setColour (tone);
        g.setFont (item.isChild ? fonts::tracked (10.0f, 800) : fonts::tracked (11.0f, 800));
        // The text starts 6 px after the icon, which ends at 18 + 14 = 32; both move in by the
        // same indent on a sub-row.
        const auto text = full.withTrimmedLeft (38.0f + indent).withTrimmedRight (8.0f);
        g.drawText (item.label, text, juce::Justification::centredLeft);
        if (item.count >= 0)
        {
            g.setColour (tone.withAlpha (item.selected ? 0.8f : 0.5f));
            g.setFont (fonts::tracked (10.0f, 700));
            g.drawText (juce::String (item.count), text, juce::Justification::centredRight);
        }
        paintMark (g, item, full, text);
        // The selected fill already marks the row, so the bar is left out there.
        if (item.parentOfOpen && ! item.selected)
        {
            g.setColour (ink.withAlpha (0.4f));
            g.fillRect (full.getX(), full.getY() + 6.0f, 2.0f, full.getHeight() - 12.0f);
        }
    }
}
} // namespace dusker::soundbrowser
