/*
 * Lays out, paints and hit-tests the roll-with popover, and reports clicks through callbacks
 * without changing the choice itself. One tile index ties it together: 0 is "ANY KIT", collections
 * follow, then kits. tileBounds turns an index into a place, tileAt goes the other way, and itemAt
 * finds the data behind it. setContent fills the lists that these and the size functions read, so
 * it should run before openBelow, which takes the shelf's size from them.
 */
#include "ui/generator/RollWithShelf.h"
#include "ui/shared/CountBadge.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/Glyphs.h"
#include "ui/toolkit/Surfaces.h"
#include <cmath>

namespace dusker
{
namespace
{
const juce::Colour ink (0xff191309), paper (0xffece1c6);

// Chosen items lead in the order they were chosen, then the rest in candidate order, until the cap
// is reached. With candidates A, B, C, chosen C and a cap of 2, the result is C, A. A chosen id
// with no candidate is skipped.
std::vector<RollWithItem> chosenFirst (const std::vector<RollWithItem>& candidates, const juce::StringArray& chosen,
                                       size_t cap)
{
    std::vector<RollWithItem> out;
    for (const auto& id : chosen)
        for (const auto& c : candidates)
            if (c.id == id && out.size() < cap)
                out.push_back (c);
    for (const auto& c : candidates)
        if (! chosen.contains (c.id) && out.size() < cap)
            out.push_back (c);
    return out;
}

// Rounds up for a of zero or more and b above zero: 8 tiles in rows of 7 need (8 + 6) / 7 = 2
// rows, and 0 tiles need 0.
int ceilDiv (int a, int b)
{
    return (a + b - 1) / b;
}
} // namespace

void RollWithShelf::setContent (const std::vector<Item>& kitCandidates, const juce::StringArray& chosenIds,
                                juce::Colour accentColour, const juce::String& anyKitHoverLine,
                                const std::vector<Item>& collectionCandidates)
{
    chosen = chosenIds;
    collections = chosenFirst (collectionCandidates, chosen, 5);
    // Collections are filled first because the kit cap depends on them. Without any, "ANY KIT"
    // shares the kit grid, so 13 kits plus that tile fill two rows of seven; with some, it moves
    // to the collections' row and leaves 14 places.
    kits = chosenFirst (kitCandidates, chosen, collections.empty() ? 13 : 14);
    accent = accentColour;
    anyKitHover = anyKitHoverLine;
    // A hidden shelf needs no resizing, since openBelow measures it again. An open one keeps its
    // corner and only changes size.
    if (isVisible())
    {
        slab.setSize (shelfWidth(), shelfHeight());
        repaint();
    }
}

int RollWithShelf::shelfWidth() const
{
    const int c = (int) collections.size(), k = (int) kits.size();
    // Tiles are 76 wide on a 90 pitch with 16 at each side, so n columns need 90n + 18. Two kits
    // and "ANY KIT" give 288, which the minimum raises to 300.
    if (c == 0)
        return std::max (300, 90 * std::min (7, k + 1) + 18);
    // The collection row is wider by the divider gap: its last tile ends at 90c + 108, and 16 of
    // margin makes 90c + 124.
    return std::max ({ 300, 90 * c + 124, 90 * juce::jlimit (1, 7, k) + 18 });
}

int RollWithShelf::shelfHeight() const
{
    const int c = (int) collections.size(), k = (int) kits.size();
    if (c == 0)
        return ceilDiv (k + 1, 7) * 108 + 50;
    // One kit row is kept even when there are no kits, so the height never falls below 302 here.
    return std::max (1, ceilDiv (k, 7)) * 108 + 194;
}

// Must agree with shelfWidth and shelfHeight, which reserve room for these positions. Painting and
// hit testing both read it, so a moved tile stays clickable where it is drawn.
juce::Rectangle<int> RollWithShelf::tileBounds (int t) const
{
    const int sx = slab.getX(), sy = slab.getY(), c = (int) collections.size();
    if (c == 0)
        return { sx + 16 + (t % 7) * 90, sy + 46 + (t / 7) * 108, 76, 76 };
    if (t == 0)
        return { sx + 16, sy + 64, 76, 76 };
    // The first collection starts at 122 while "ANY KIT" ends at 92, which leaves a 30 pixel gap
    // for the divider.
    if (t <= c)
        return { sx + 32 + 90 * t, sy + 64, 76, 76 };
    // The kit grid starts again at column 0 below the collections, so j counts kits alone.
    const int j = t - c - 1;
    return { sx + 16 + (j % 7) * 90, sy + 190 + (j / 7) * 108, 76, 76 };
}

// Anchored to the slab's right edge with a margin of 16, and as wide as its text in the current
// font needs.
juce::Rectangle<int> RollWithShelf::allKitsBounds() const
{
    const int w = (int) std::ceil ((float) fonts::textWidth (fonts::bold (12.0f), "ALL KITS") + 43.0f);
    return { slab.getX() + slab.getWidth() - 16 - w, slab.getY() + 12, w, 24 };
}

int RollWithShelf::tileAt (juce::Point<int> p) const
{
    if (allKitsBounds().expanded (2).contains (p))
        return -1;
    const int count = 1 + (int) collections.size() + (int) kits.size();
    // The hit area is 96 high against the tile's 76, so most of the caption under it can be
    // clicked too.
    for (int t = 0; t < count; ++t)
        if (tileBounds (t).withHeight (96).contains (p))
            return t;
    return -2;
}

// Gives nullptr for "ANY KIT", "ALL KITS" and empty space. The pointer leads into the shelf's own
// lists and holds only until setContent replaces them.
const RollWithItem* RollWithShelf::itemAt (int t) const
{
    const int c = (int) collections.size();
    if (t >= 1 && t <= c)
        return &collections[(size_t) (t - 1)];
    if (t > c && t - c - 1 < (int) kits.size())
        return &kits[(size_t) (t - c - 1)];
    return nullptr;
}

void RollWithShelf::openBelow (juce::Rectangle<int> anchor)
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;
    const int w = shelfWidth(), h = shelfHeight();
    // Near the left edge the shelf sits at 10; otherwise it starts 20 left of the anchor but stays
    // 10 inside the right edge. In a parent 800 wide, a 648 wide shelf for an anchor at 400 starts
    // at 142.
    const int x = anchor.getX() < 30 ? 10 : std::min (std::max (parent->getWidth() - w - 10, 10), anchor.getX() - 20);
    // The arrow points at the anchor's centre but stays 20 away from the shelf's ends.
    const int arrow = juce::jlimit (x + 20, x + w - 20, anchor.getCentreX());
    // Cleared before opening, so no tile shows the highlight left from the last time.
    hoveredTile = -2;
    open ({ x, anchor.getBottom() + 14, w, h }, arrowTop, arrow);
}

void RollWithShelf::panelMouseMove (const juce::MouseEvent& e)
{
    const int t = tileAt (e.getPosition());
    // Callbacks and repaints run only when the pointer reaches another tile.
    if (t == hoveredTile)
        return;
    hoveredTile = t;
    setMouseCursor (t == -2 ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
    if (onHover)
    {
        // Over empty space the text stays empty, which tells the listener to clear its line.
        juce::String text;
        if (t == -1)
            text = "PICK FROM EVERY KIT";
        else if (t == 0)
            text = anyKitHover;
        else if (const auto* item = itemAt (t))
            text = chosen.contains (item->id) ? juce::String ("TAKE OUT OF THE ROLL")
                   : item->isCollection       ? "ROLL WITH " + item->name.toUpperCase()
                                              : juce::String ("ROLL WITH THIS KIT");
        onHover (text);
    }
    repaint (slab);
}

void RollWithShelf::panelMouseExit()
{
    if (hoveredTile == -2)
        return;
    hoveredTile = -2;
    if (onHover)
        onHover ({});
    repaint (slab);
}

void RollWithShelf::panelMouseDown (const juce::MouseEvent& e)
{
    // The press is located afresh, so a click works even if no move came before it.
    const int t = tileAt (e.getPosition());
    if (t == -1)
    {
        if (onAllKits) onAllKits();
    }
    else if (t == 0)
    {
        if (onAnyKit) onAnyKit();
    }
    else if (const auto* item = itemAt (t))
    {
        if (onToggle) onToggle (item->id);
    }
}

// Painted from back to front: the shadow is the same outline moved down by 3, then the paper, its
// edge and the contents.
void RollWithShelf::paintPanel (juce::Graphics& g)
{
    const auto path = slabPath();
    g.setColour (ink.withAlpha (0.16f));
    g.fillPath (path, juce::AffineTransform::translation (0.0f, 3.0f));
    g.setColour (paper);
    g.fillPath (path);
    g.setColour (ink.withAlpha (0.22f));
    g.strokePath (path, juce::PathStrokeType (1.0f));
    paintSlab (g);
}

void RollWithShelf::paintTile (juce::Graphics& g, int t) const
{
    // Only r rises by 2 on hover; the caption is placed from home and stays still.
    const auto home = tileBounds (t);
    const bool hovered = hoveredTile == t;
    const auto r = home.toFloat().translated (0.0f, hovered ? -2.0f : 0.0f);
    const auto* item = itemAt (t);
    const bool isChosen = item != nullptr && chosen.contains (item->id);
    if (t == 0)
    {
        g.setColour (chosen.isEmpty() ? accent : ink.withAlpha (hovered ? 0.17f : 0.09f));
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (chosen.isEmpty() ? paper : ink.withAlpha (0.55f));
        g.drawRoundedRectangle (juce::Rectangle<float> (r.getX() + 25.0f, r.getY() + 25.0f, 26.0f, 26.0f), 5.0f, 2.0f);
        g.fillEllipse (r.getCentreX() - 2.5f, r.getCentreY() - 2.5f, 5.0f, 5.0f);
    }
    else if (item != nullptr)
    {
        {
            // The saved state ends with this block, so the clip is gone before the chosen ring is
            // drawn. The ring lies 2.5 outside the tile and would be cut off otherwise.
            juce::Graphics::ScopedSaveState save (g);
            juce::Path clip;
            clip.addRoundedRectangle (r, 4.0f);
            g.reduceClipRegion (clip);
            g.setColour (item->isCollection ? ink.withAlpha (0.06f) : juce::Colour (item->colour));
            g.fillRect (r);
            // Bars of the sound counts stand in for the cover design.
            for (int i = 0; i < rollWithCountSlots; ++i)
                if (item->counts[(size_t) i] > 0)
                {
                    g.setColour (paper.withAlpha (0.55f));
                    // A bar grows 6 pixels a sound and stops at 8 sounds: 3 sounds give 18, and 20
                    // give 48. The twelfth bar ends at 70.5, inside the 76 wide tile.
                    g.fillRect (r.getX() + 6.0f + 5.5f * (float) i, r.getBottom() - 8.0f - 6.0f * (float) std::min (item->counts[(size_t) i], 8),
                                4.0f, 6.0f * (float) std::min (item->counts[(size_t) i], 8));
                }
        }
        g.setColour (ink.withAlpha (0.2f));
        g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, 75.0f, 75.0f, 4.0f, 1.0f);
        if (isChosen)
        {
            g.setColour (accent);
            g.drawRoundedRectangle (r.getX() - 2.5f, r.getY() - 2.5f, 81.0f, 81.0f, 6.0f, 2.5f);
            // The badge shows the place in the order of choosing, starting at 1.
            paintCountBadge (g, { r.getX() + 5.0f, r.getY() + 5.0f, 20.0f, 20.0f }, chosen.indexOf (item->id) + 1, accent);
        }
    }
    const auto caption = t == 0 ? juce::String ("ANY KIT") : item != nullptr ? item->name.toUpperCase() : juce::String();
    const float alpha = t == 0 ? (chosen.isEmpty() ? 0.95f : 0.55f) : (isChosen ? 0.95f : 0.62f);
    g.setColour (ink.withAlpha (alpha));
    g.setFont (fonts::display (15.0f));
    g.drawText (caption, juce::Rectangle<int> (home.getX(), home.getY() + 81, 88, 18), juce::Justification::centredLeft, true);
}

void RollWithShelf::paintSlab (juce::Graphics& g)
{
    const int sx = slab.getX(), sy = slab.getY();
    g.setColour (ink.withAlpha (0.9f));
    g.setFont (fonts::display (20.0f));
    g.drawText ("ROLL WITH", juce::Rectangle<int> (sx + 16, sy + 12, 200, 24), juce::Justification::centredLeft, false);
    paintPressButton (g, allKitsBounds().toFloat(), 4, "ALL KITS", hoveredTile == -1 ? 1.0f : 0.0f,
                      [] (juce::Graphics& gg, juce::Rectangle<float> r, juce::Colour c) { paintCaret (gg, r, c, false); });
    const int count = 1 + (int) collections.size() + (int) kits.size();
    if (! collections.empty())
    {
        const auto first = tileBounds (1);
        g.setColour (ink.withAlpha (0.12f));
        g.fillRect (first.getX() - 15, first.getY() - 16, 1, 112);
        g.setColour (ink.withAlpha (0.55f));
        g.setFont (fonts::bold (10.0f));
        g.drawText ("YOUR COLLECTIONS", juce::Rectangle<int> (first.getX(), first.getY() - 18, 320, 14),
                    juce::Justification::centredLeft, false);
        if (! kits.empty())
        {
            // The index just past the last collection is the first kit. The heading reuses the
            // colour and font set above.
            const auto k = tileBounds (1 + (int) collections.size());
            g.drawText ("KITS", juce::Rectangle<int> (k.getX(), k.getY() - 18, 320, 14), juce::Justification::centredLeft, false);
        }
    }
    for (int t = 0; t < count; ++t)
        paintTile (g, t);
}
} // namespace dusker
