// The sound browser page's rail with its folds, the head's back key and genre tabs, and the
// file drops on the page.
#include "ui/browsers/SoundBrowserPage.h"
#include "ui/browsers/SoundBrowserLibraryStatus.h"

#include "ui/browsers/SoundBrowserPageState.h"
#include "ui/toolkit/Fonts.h"

namespace dusker
{
namespace
{
// Lays out and answers the rail, places the genre tabs beside or under the head, and sorts dropped
// files. The model's open flags go through syncFolds into two fold toggles, whose values
// layoutRail turns into row rectangles; railRegionAt and clickRail then use those rectangles and
// rows by the same index. Whatever changes a flag or a fold must therefore lay the rail out again
// before the next hit test. Drops run apart from this, through the dragOver flags and the two drop
// callbacks.
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 };
constexpr float foldInMs = 340.0f, foldOutMs = 300.0f;

juce::Font tabFont() { return fonts::tracked (10.0f, 800); }
} // namespace

void SoundBrowserPage::layoutRail()
{
    model.railRows = soundbrowser::railRows (model);
    const auto summary = soundbrowser::libraryStatus (model);
    model.summaryState = summary.kind;
    model.summaryFirstLine = summary.text;
    model.summarySecondLine = summary.storage;
    // The first layout, at scroll 0, serves only to learn the content height. The old scroll is
    // clamped to the limit that follows from it, and the second layout places the rows at the
    // clamped scroll. Without the clamp, folding a section could leave the rail scrolled past its
    // end.
    rail = soundbrowser::layoutRail (model.railRows, 0, collectionsFold.value, exploreFold.value);
    railScrollPx = juce::jlimit (0, soundbrowser::railScrollLimit (rail.contentHeight, model.expanded, workbenchMode), railScrollPx);
    rail = soundbrowser::layoutRail (model.railRows, railScrollPx, collectionsFold.value, exploreFold.value);
}

// Picking kits for a roll holds both folds shut without touching the model's open flags, so the
// sections come back as they were when it ends and this runs again.
void SoundBrowserPage::syncFolds()
{
    const bool collections = model.collectionsOpen && ! model.rollWithPick;
    const bool explore = model.exploreOpen && ! model.rollWithPick;
    if (! isVisible())
    {
        // Off screen the folds take their place at once.
        const auto settle = [] (libmotion::Toggle& fold, bool on) {
            fold.running = false;
            fold.target = on;
            fold.value = fold.progress = on ? 1.0f : 0.0f;
        };
        settle (collectionsFold, collections);
        settle (exploreFold, explore);
        return;
    }
    collectionsFold.set (collections);
    exploreFold.set (explore);
    // On screen only the targets change here; the values move as stepSectionFolds is called, so
    // the clock must be running.
    if ((collectionsFold.running || exploreFold.running) && ! clock.isRunning())
        clock.start();
}

void SoundBrowserPage::toggleSection (int shelf)
{
    // While picking, syncFolds keeps both folds shut, so a toggle would change a flag with nothing
    // to see. Other shelves have no fold.
    if (model.rollWithPick || (shelf != SoundBrowserModel::collectionsShelf && shelf != SoundBrowserModel::exploreShelf))
        return;
    // A reference, so the flip on the next line writes to the model itself.
    auto& open = shelf == SoundBrowserModel::collectionsShelf ? model.collectionsOpen : model.exploreOpen;
    open = ! open;
    // Goes before layoutRail: off screen it puts the fold values straight at their ends, and the
    // layout reads those values.
    syncFolds();
    layoutRail();
    repaint();
}

bool SoundBrowserPage::stepSectionFolds (float dtMs)
{
    if (! collectionsFold.running && ! exploreFold.running)
        return false;
    // Both folds are stepped into locals first. Written as one || expression, the second would
    // stand still while the first moved.
    const bool a = collectionsFold.step (dtMs, foldInMs, foldOutMs);
    const bool b = exploreFold.step (dtMs, foldInMs, foldOutMs);
    layoutRail();
    // Only the rail's strip changes during a fold, so the rest of the page is not repainted.
    repaint (14, 12, 190, juce::jmax (0, getHeight() - 24));
    return a || b;
}

// Takes points left of x 210 only. The index returned counts in rail.visible, and clickRail uses
// it for model.railRows too, so the two lists must keep the same order.
SoundBrowserPage::Hit SoundBrowserPage::railRegionAt (juce::Point<int> p) const
{
    // An open kit's facts stand where the rail is.
    if (p.x >= 210 || model.openKitKey.isNotEmpty())
        return {};
    for (int i = 0; i < (int) rail.visible.size(); ++i)
        if (rail.visible[(size_t) i].contains (p))
            return { soundbrowser::onFoldCaret (model.railRows, rail, i, p, model.rollWithPick) ? SoundBrowserModel::railFold
                                                                                                  : SoundBrowserModel::railRow,
                     i };
    return {};
}

void SoundBrowserPage::clickRail (Hit hit)
{
    if (! juce::isPositiveAndBelow (hit.index, (int) model.railRows.size()))
        return;
    // A copy, not a reference: toggleSection lays the rail out again, which replaces
    // model.railRows while the row is still in use.
    const auto row = model.railRows[(size_t) hit.index];
    if (hit.region == SoundBrowserModel::railFold)
    {
        toggleSection (row.shelf);
        return;
    }
    switch (row.kind)
    {
        case soundbrowser::RailRow::sectionRow: model.openShelf (row.shelf); break;
        case soundbrowser::RailRow::starredRow: model.openShelf (SoundBrowserModel::collectionsShelf); break;
        case soundbrowser::RailRow::collectionRow: model.openCollection (row.label); break;
        case soundbrowser::RailRow::newCollectionRow:
            // The row's rectangle goes along with the call, so the receiver knows where on the
            // page the click was.
            if (onNewCollection)
                onNewCollection (rail.visible[(size_t) hit.index]);
            break;
        case soundbrowser::RailRow::categoryRow: model.openExploreSection (row.category, {}); break;
    }
}

bool SoundBrowserPage::showsBackButton() const
{
    return model.openKitKey.isNotEmpty()
           || (model.explorePage() && (model.exploreCategory == 6 || model.exploreCategory == 7));
}

int SoundBrowserPage::headTitleWidth() const
{
    // The title gets its text width plus 4 px, at most 420, so a long name cannot push what
    // follows without bound.
    return juce::jmin (420, fonts::textWidth (fonts::display (28.0f), model.headTitle) + 4);
}

int SoundBrowserPage::headTextRight() const
{
    // The texts begin further right when a kit is open or the back key shows. With neither, a 200
    // px title and an 80 px second text end at 222 + 200 + 10 + 80 + 4 = 516, and the tabs on that
    // row begin 12 px later.
    const int x = model.openKitKey.isNotEmpty() ? 302 : showsBackButton() ? 260 : 222;
    const auto second = model.headByline.isNotEmpty() ? model.headByline : model.headSubtitle;
    return x + headTitleWidth() + 10 + fonts::textWidth (fonts::tracked (11.0f, 800), second) + 4;
}

// The genre tabs follow the head's texts on the library, and take a row of their own under the
// head on an EXPLORE view.
juce::Rectangle<int> SoundBrowserPage::genreTabBounds (int tab) const
{
    // One label alone offers no choice, so tabs need at least two.
    if (! juce::isPositiveAndBelow (tab, model.genreTabLabels.size()) || model.genreTabLabels.size() < 2)
        return {};
    const bool ownRow = model.explorePage() && model.exploreCategory != 0;
    int x = ownRow ? 222 : headTextRight() + 12;
    const int y = ownRow ? 54 : 14;
    // On the head's own row the tabs stop 8 px before the first filter chip; with no chips, or on
    // a row of their own, they may run to 1068.
    const int right = model.filterChipLabels.isEmpty() || ownRow ? 1068 : chipBounds (0).getX() - 8;
    // Walks every tab up to the one asked for, as each start depends on the widths before it. From
    // x 222, texts of 30 and 50 px give tabs at 222 to 272 and 278 to 348. The first tab that does
    // not fit ends the walk, so it and all after it are empty.
    for (int i = 0; i <= tab; ++i)
    {
        const int w = fonts::textWidth (tabFont(), model.genreTabLabels[i]) + 20;
        if (x + w > right)
            return {};
        if (i == tab)
            return { x, y, w, 24 };
        x += w + 6;
    }
    return {};
}

void SoundBrowserPage::paintGenreTabs (juce::Graphics& g)
{
    // Tabs are matched by their shown label, so the filter is turned into its label first; an
    // empty filter stands for ALL.
    const auto chosen = model.genreFilter.isEmpty() ? juce::String ("ALL") : SoundBrowserModel::genreLabel (model.genreFilter);
    g.setFont (tabFont());
    for (int i = 0; i < model.genreTabLabels.size(); ++i)
    {
        const auto r = genreTabBounds (i).toFloat();
        if (r.isEmpty())
            continue;
        const bool on = model.genreTabLabels[i] == chosen;
        const bool hot = hover.region == SoundBrowserModel::genreTab && hover.index == i;
        g.setColour (on ? ink : ink.withAlpha (hot ? 0.14f : 0.06f));
        g.fillRoundedRectangle (r, 12.0f);
        g.setColour (on ? paper : ink.withAlpha (hot ? 1.0f : 0.7f));
        g.drawText (model.genreTabLabels[i], r, juce::Justification::centred);
    }
}

bool SoundBrowserPage::isInterestedInFileDrag (const juce::StringArray& files)
{
    // One folder among the files is enough. The path is tested first because juce::File expects an
    // absolute one, and a drag may carry other text.
    for (const auto& f : files)
        if (juce::File::isAbsolutePath (f) && juce::File (f).isDirectory())
            return true;
    return onDropPacks != nullptr && soundbrowser::allPackFiles (files);
}

void SoundBrowserPage::fileDragEnter (const juce::StringArray& files, int, int)
{
    if (! isInterestedInFileDrag (files))
        return;
    dragOver = true;
    packDragOver = soundbrowser::allPackFiles (files);
    repaint();
}

void SoundBrowserPage::fileDragExit (const juce::StringArray&)
{
    if (! dragOver)
        return;
    dragOver = packDragOver = false;
    repaint();
}

void SoundBrowserPage::filesDropped (const juce::StringArray& files, int, int)
{
    // Cleared before the test below, so the drop picture goes away even when the drop is turned
    // down.
    dragOver = packDragOver = false;
    repaint();
    if (! isInterestedInFileDrag (files))
        return;
    // Kit files and folders dropped together each go their own way.
    juce::StringArray kits, folders;
    // Each path is tested alone, and whatever is not a pack file goes to the folders list.
    for (const auto& f : files)
        (soundbrowser::allPackFiles ({ f }) ? kits : folders).add (f);
    if (! kits.isEmpty() && onDropPacks)
        onDropPacks (kits);
    if (! folders.isEmpty() && onDropFolders)
        onDropFolders (folders);
}

void SoundBrowserPage::paintDropTarget (juce::Graphics& g)
{
    const int top = model.listTop;
    // At least 40 px tall, so the box keeps a shape on a page with little room under listTop.
    const int h = juce::jmax (getHeight() - top - 12, 40);
    g.setColour (paper);
    g.fillRect (214, top, getWidth() - 214, h + 8);
    const juce::Rectangle<float> box (223.0f, (float) top + 5.0f, (float) getWidth() - 246.0f, (float) h - 2.0f);
    g.setColour (ink.withAlpha (0.03f));
    g.fillRoundedRectangle (box, 10.0f);
    // Round dots spaced evenly on the outline whatever its size.
    juce::Path outline;
    outline.addRoundedRectangle (box, 10.0f);
    const float perimeter = outline.getLength();
    // Rounding to a whole number of dots lets them close evenly: a 1000 px outline gives 143 dots,
    // about 6.99 px apart.
    const int n = juce::jmax (1, juce::roundToInt (perimeter / 7.0f));
    // The dash is nearly without length, so the rounded caps of the 2 px stroke make it a round
    // dot. Dash and gap add up to exactly one share of the perimeter.
    const float dashes[] = { 0.001f, perimeter / (float) n - 0.001f };
    juce::Path dotted;
    // createDashedStroke yields the outlines of the dots as shapes, which is why they are filled
    // afterwards and not stroked.
    juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createDashedStroke (dotted, outline, dashes, 2);
    g.setColour (ink.withAlpha (0.55f));
    g.fillPath (dotted);
    g.setColour (ink.withAlpha (0.9f));
    g.setFont (fonts::bold (12.0f));
    g.drawText ("DROP YOUR KITS HERE", box, juce::Justification::centred);
}
} // namespace dusker
