// The saved-takes browser's drawing: the sidebar of places, the sort tabs, the send key and the
// grid of take discs with the save tile first.
#include "ui/takes/SavedTakesBrowser.h"
#include "ui/shared/TakeDiscPaint.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/Surfaces.h"

namespace dusker
{
using namespace palette;
// The cache key is the take's position in entries plus the picture's size in pixels, so a cached
// disc is right only while entries keeps its order and contents. The entry must be a valid index,
// as it is used unchecked below.
juce::Image SavedTakesBrowser::discFor (int entry, int size)
{
    const auto key = std::make_pair (entry, size);
    if (auto found = discCache.find (key); found != discCache.end())
        return found->second;
    // The whole cache is dropped once it holds 48 pictures, so a 49th size or take starts it
    // afresh and it never grows past 48 here. Dropped discs are simply painted again when next
    // asked for.
    if (discCache.size() > 47)
        discCache.clear();
    // The image starts fully transparent, so the corners outside the round disc let the browser's
    // background show through.
    juce::Image picture (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (picture);
        g.setColour (lightPaper);
        g.fillEllipse (0.0f, 0.0f, (float) size, (float) size);
        const auto& pattern = entries[(size_t) entry].pattern;
        paintTakeDisc (g, { size * 0.5f, size * 0.5f }, size * 0.5f, pattern, 0.0f, false, false, 0.0f, 0.0f, 0, &pattern.feel, false);
    }
    // A juce::Image is a shared handle, so storing it and returning it copies no pixels.
    discCache[key] = picture;
    return picture;
}

void SavedTakesBrowser::paint (juce::Graphics& g)
{
    g.fillAll (lightPaper);
    g.setColour (ink.withAlpha (0.15f));
    g.fillRect (210, 0, 1, getHeight());
    // The search well only: the rows below are the browser's own, with their two separators.
    paintSidePanel (g, getHeight(), {}, searchField.hasKeyboardFocus (true), searchField.getText().isNotEmpty(),
                    juce::Rectangle<int> (173, 25, 18, 18).contains (hoverPos), true, 0, getHeight(), -1, nullptr, 0);
    paintSidebar (g);
    // In the packs place the adopted page fills the rest of the browser, so the tabs, the send key
    // and the grid are left out.
    if (mode == packs)
        return;

    if (sortTabsShown())
        for (int i = 0; i < (int) tabRects.size(); ++i)
        {
            const auto r = tabRects[(size_t) i].toFloat();
            const bool hovered = tabRects[(size_t) i].contains (hoverPos);
            // A tab's index is also its value of order: 0 is newest and 1 is by name, so the lit
            // tab is the one equal to order.
            g.setColour (order == i ? ink : ink.withAlpha (hovered ? 0.17f : 0.09f));
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (order == i ? cream : ink.withAlpha (hovered ? 1.0f : 0.58f));
            g.setFont (fonts::bold (12.0f));
            // The dash is spelled as UTF-8 bytes and needs the explicit pointer type, as a plain
            // char string is read as ASCII. The escape ends at Z because Z is no hex digit.
            g.drawText (i == 0 ? juce::String ("NEWEST") : juce::String (juce::CharPointer_UTF8 ("A\xe2\x80\x93Z")), r,
                        juce::Justification::centred);
        }
    // An empty rectangle from sendButton() means that the key does not apply now.
    if (const auto send = sendButton(); ! send.isEmpty())
    {
        const int n = (int) shown.size();
        paintPressButton (g, send.toFloat().withHeight ((float) send.getHeight() - 2.0f), 4,
                          "SEND " + juce::String (n) + (n == 1 ? " TAKE" : " TAKES"), send.contains (hoverPos) ? 1.0f : 0.0f,
                          [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintSendGlyph (gg, r, c); },
                          true, false, 0.0f, true);
    }
    paintGrid (g);
}

void SavedTakesBrowser::paintSidebar (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    // Rows scroll, so they are clipped to the list area or they would run over the search well.
    // The saved state lifts this clip again before the grid is painted.
    g.reduceClipRegion (listArea);
    const bool searching = searchText().isNotEmpty();
    for (int i = 0; i < rowCount(); ++i)
    {
        const auto r = sidebarRow (i);
        if (! r.intersects (listArea))
            continue;
        // The separators sit 5 pixels above rows 1 and 3, below the packs and below my takes. With
        // no crates, row 3 is NEW CRATE, so the second line still has a row under it.
        if (i == 1 || i == 3)
        {
            g.setColour (ink.withAlpha (0.12f));
            g.fillRect (30, r.getY() - 5, 158, 1);
        }
        ListRow row;
        row.hovered = r.contains (hoverPos);
        if (i == 0)
        {
            // Each branch replaces the whole row, so the hover flag is read from the old value and
            // passed back in. This highlight ignores the search text, while the take places lose
            // theirs during a search.
            row = { "TAKE PACKS", 9, packCount, mode == packs, row.hovered, false, newPackWaiting ? 2 : 0 };
        }
        else if (i == 1)
            row = { "ALL TAKES", 6, (int) entries.size(), ! searching && mode == allTakes, row.hovered };
        else if (i == 2)
            row = { "MY TAKES", 3, myTakesCount, ! searching && mode == myTakes, row.hovered };
        else if (i == rowCount() - 1)
            row = { "NEW CRATE", 7, -1, false, row.hovered, true };
        else
        {
            // Crates begin at row 3, and crateCounts must run parallel to crates. With two crates
            // there are six rows: 3 and 4 are crates and 5 is NEW CRATE, which has to be tested
            // first to keep this index in range.
            const auto& name = crates[(size_t) i - 3];
            row = { name, 5, crateCounts[(size_t) i - 3], ! searching && mode == crate && selectedCrate.equalsIgnoreCase (name), row.hovered };
        }
        paintListRow (g, r, row);
    }
}

void SavedTakesBrowser::paintGrid (juce::Graphics& g)
{
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (gridArea);
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The save tile takes slot 0 and pushes each take one slot on, so position p is drawn in slot
    // p + extra.
    const int extra = saveTileShown() ? 1 : 0;
    const int tw = tileWidth();
    if (extra == 1)
    {
        const auto t = tileBounds (0);
        const bool hovered = t.contains (hoverPos) && gridArea.contains (hoverPos);
        const juce::Rectangle<float> well ((float) t.getX() + 3.0f, (float) t.getY() + 3.0f, (float) tw - 6.0f, (float) tw - 6.0f);
        paintInsetField (g, well, hovered ? 1.6f : 1.0f, well.getWidth() * 0.5f);
        paintPlusGlyph (g, juce::Rectangle<float> (22.0f, 22.0f).withCentre (well.getCentre()), ink.withAlpha (hovered ? 0.85f : 0.55f));
        g.setColour (ink);
        g.setFont (fonts::display (20.0f));
        g.drawText (saveText(), t.getX() - 4, t.getY() + tw + 6, tw + 8, 18, juce::Justification::centred, true);
    }
    const int cols = columns(), pitch = rowPitch();
    // Only rows that touch the visible area are drawn. With 4 columns, a pitch of 150, a scroll of
    // 320, a height of 400 and the save tile, first is 4 * 2 - 1 = 7 and last is 4 * 5 - 1 = 19,
    // so positions 7 to 18 are painted. Unscrolled, first is -1, hence the clamp to 0.
    const int first = cols * (gridScroll / pitch) - extra;
    const int last = cols * ((gridScroll + gridArea.getHeight()) / pitch + 1) - extra;
    for (int position = juce::jmax (0, first); position < juce::jmin ((int) shown.size(), last); ++position)
    {
        const int entry = shown[(size_t) position];
        const auto t = tileBounds (position + extra);
        // A tile half scrolled away still contains points outside the grid, so the pointer must be
        // inside both.
        const bool hovered = t.contains (hoverPos) && gridArea.contains (hoverPos);
        const int inner = tw - 6;
        const int scaled = juce::roundToInt ((float) inner * scale);
        // The disc is rendered in physical pixels to stay sharp, from 1 to 4 times its logical
        // size: 100 becomes 150 at a scale of 1.5, stays 100 at 0.5 and stops at 400 at 5.
        const int size = scaled < inner ? inner : juce::jmin (4 * inner, scaled);
        if (inner > 0)
            g.drawImage (discFor (entry, size), juce::Rectangle<float> ((float) t.getX() + 3.0f, (float) t.getY() + 3.0f, (float) inner, (float) inner),
                         juce::RectanglePlacement::stretchToFit);
        const juce::Rectangle<float> ring ((float) t.getX() + 1.0f, (float) t.getY() + 1.0f, (float) tw - 2.0f, (float) tw - 2.0f);
        // The selection is matched by file, not by index, so it holds when filtering or sorting
        // moves the tile.
        if (entries[(size_t) entry].file == selectedFile)
        {
            g.setColour (gold);
            g.drawEllipse (ring, 2.0f);
        }
        else if (hovered)
        {
            g.setColour (ink.withAlpha (0.35f));
            g.drawEllipse (ring, 1.25f);
        }
        g.setColour (ink);
        g.setFont (fonts::display (20.0f));
        g.drawText (entries[(size_t) entry].name.toUpperCase(), t.getX() - 4, t.getY() + tw + 6, tw + 8, 18, juce::Justification::centred, true);
        g.setColour (ink.withAlpha (0.55f));
        g.setFont (fonts::boldCaption (10.0f));
        g.drawText (juce::String (juce::roundToInt (entries[(size_t) entry].bpm)) + " BPM", t.getX() - 4, t.getY() + tw + 24, tw + 8, 14,
                    juce::Justification::centred, true);
        if (hovered)
        {
            const auto more = moreButton (position + extra);
            paintMoreButton (g, more.toFloat(), more.contains (hoverPos));
        }
    }
    // With the save tile present the grid is not blank, so the message is left out.
    if (shown.empty() && extra == 0)
    {
        g.setColour (ink.withAlpha (0.45f));
        g.setFont (fonts::bold (12.0f));
        g.drawText (searchText().isNotEmpty() ? "NO TAKES BY THAT NAME" : "NO SAVED TAKES YET", gridArea.getX(), gridArea.getY() + 40,
                    gridArea.getWidth(), 24, juce::Justification::centred);
    }
}
} // namespace dusker
