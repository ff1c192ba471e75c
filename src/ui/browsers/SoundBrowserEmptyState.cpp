/*
 * Picks what the browser's body says when the model has nothing to list, and draws the two
 * illustrated looks. emptyState only reads the model and returns a look with its text; its tests
 * run in order and the first match wins, so moving one changes which message appears. A default
 * EmptyState, look none, means the body has content or a page of its own. The two painters take
 * the message and plain coordinates and share slot for their lined boxes, so neither needs the
 * model.
 */
#include "ui/browsers/SoundBrowserEmptyState.h"

#include "ui/browsers/ExploreLayout.h"
#include "ui/toolkit/Fonts.h"

namespace dusker::soundbrowser
{
namespace
{
const juce::Colour ink { 0xff191309 }, paper { 0xffece1c6 };

bool exploreEmpty (const SoundBrowserModel& m)
{
    // No explore results at all count as empty; otherwise one card in any of the five lists is
    // enough to count as content.
    const auto* e = m.explore.get();
    return e == nullptr
           || (e->featured.empty() && e->ranked.empty() && e->grid.empty() && e->genres.empty() && e->producers.empty());
}

// A lined slot: its fill, a darker line along the top and a light one along the bottom.
void slot (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour fill, float corner, float inset, float topAlpha,
           float bottomAlpha, float line = 1.0f)
{
    // The fill goes first so that both edge lines lie on top of it. inset shortens the lines at
    // each end: with corner 4 and inset 4 they stop where the rounding starts. line sets the top
    // edge's thickness alone, the bottom one stays 1 high.
    g.setColour (fill);
    g.fillRoundedRectangle (r, corner);
    g.setColour (ink.withAlpha (topAlpha));
    g.fillRect (r.getX() + inset, r.getY(), r.getWidth() - 2.0f * inset, line);
    g.setColour (juce::Colours::white.withAlpha (bottomAlpha));
    g.fillRect (r.getX() + inset, r.getBottom() - 1.0f, r.getWidth() - 2.0f * inset, 1.0f);
}
} // namespace

EmptyState emptyState (const SoundBrowserModel& m, bool fileDragOver)
{
    using Model = SoundBrowserModel;
    const bool searching = m.isSearching();
    const auto* open = m.findKit (m.openKitKey);
    // Tested before the search and the other lists, so an open collection without sounds gets its
    // columns even if kit cards are present.
    if ((m.starredOpen() || m.collectionOpen()) && m.soundCells.empty())
    {
        // An id that matches no collection is no error: the text then falls back to the one for
        // starred sounds.
        const auto it = std::find_if (m.collections.begin(), m.collections.end(),
                                      [&] (const Model::Collection& c) { return c.id == m.openCollectionId; });
        return { EmptyState::kindColumns, m.collectionOpen() && it != m.collections.end()
                                              ? "SAVE A SOUND TO " + it->name.toUpperCase()
                                              : juce::String ("STAR A SOUND AND IT WAITS HERE") };
    }
    if (! m.kitCards.empty() || ! m.soundCells.empty() || ! m.sectionHeaders.empty() || ! m.searchKitChips.empty())
        return {};
    const auto& dot = fonts::captionSeparator();
    // While a search runs, kits are picked for the roll or a file hangs over the browser, these
    // texts are passed over and the later tests decide.
    if (open == nullptr && m.shelf == Model::libraryShelf && ! m.rollWithPick && ! searching && ! fileDragOver)
    {
        if (m.kitSource == 2)
            return { EmptyState::kitGrid, "DROP YOUR SOUNDS HERE" + dot + "A FOLDER, OR A FEW" };
        if (m.kitSource == 3)
            return { EmptyState::kitGrid, "STAR A KIT AND IT WAITS HERE" };
    }
    // An own kit being edited, or its details, show their own body.
    if ((m.aboutOpen && open != nullptr) || (! searching && open != nullptr && open->isBuilt && m.ownKitEditing))
        return {};
    if (! exploreEmpty (m))
        return {};
    // Any sync message counts as the library being out of reach, but not on the recent shelf or in
    // a search; those go on to the plain line.
    if ((m.shelf == Model::libraryShelf || m.shelf == Model::exploreShelf) && ! searching && m.syncStatus.message.isNotEmpty())
        return { EmptyState::kitGrid, "CAN'T REACH THE LIBRARY" + dot + "CHECK YOUR CONNECTION" };
    return { EmptyState::line, searching ? "NOTHING BY THAT NAME"
                             : m.shelf == Model::recentShelf ? "THE SOUNDS YOU USE LAND HERE" : "NOTHING HERE YET" };
}

void paintKitGridPlaceholder (juce::Graphics& g, const juce::String& message, int listTop, int bottom)
{
    const float top = (float) listTop + 4.0f;
    // Captions need room for the message below them: 4 above the tiles, 204 down to the message
    // and its 20 height make 228. With less room the message moves up to just under the tiles.
    const bool captions = bottom >= listTop + 228;
    for (int k = 0; k < 5; ++k)
    {
        // Tiles of 164 with gaps of 9; the fifth ends at 222 + 692 + 164 = 1078, the right edge of
        // the message too.
        const float x = 222.0f + 173.0f * (float) k;
        slot (g, { x, top, 164.0f, 164.0f }, ink.withAlpha (0.05f), 4.0f, 4.0f, 0.15f, 0.5f);
        if (captions)
        {
            g.setColour (ink.withAlpha (0.06f));
            // The bars take 55, 65 and 75 percent of the tile's width in turn, so they look like
            // names of different lengths.
            g.fillRoundedRectangle (x, top + 173.0f, (0.55f + 0.1f * (float) (k % 3)) * 164.0f, 12.0f, 3.0f);
        }
    }
    g.setColour (ink.withAlpha (0.6f));
    g.setFont (fonts::bold (12.0f));
    g.drawText (message, juce::Rectangle<float> (222.0f, top + (captions ? 204.0f : 170.0f), 856.0f, 20.0f),
                juce::Justification::centredLeft);
}

void paintKindShelvesPlaceholder (juce::Graphics& g, const juce::String& message, int headHeight, int bottom)
{
    static const char* const titles[] = { "KICKS", "SNARES", "CLAPS" };
    const float top = (float) headHeight + 2.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float x = 222.0f + 121.0f * (float) i;
        // The column runs 3 past bottom, while the tiles inside it must end at bottom or above.
        slot (g, { x, top, 117.0f, (float) bottom + 3.0f - top }, ink.withAlpha (0.035f), 6.0f, 0.0f, 0.14f, 0.55f);
        g.setColour (ink.withAlpha (0.34f));
        g.setFont (fonts::bold (12.0f));
        g.drawText (titles[i], juce::Rectangle<float> (x + 22.0f, top, 95.0f, 24.0f), juce::Justification::centredLeft);
        g.setColour (ink.withAlpha (0.16f));
        g.fillEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre ({ x + 12.5f, top + 12.0f }));
        for (int k = 0; k < 2; ++k)
        {
            const juce::Rectangle<float> tile (x + 3.0f, (float) headHeight + 26.0f + 38.0f * (float) k, 111.0f, 34.0f);
            // A tile that would be cut off is left out whole. The two end at headHeight + 60 and +
            // 98, so with bottom at headHeight + 80 just the first is drawn.
            if (tile.getBottom() <= (float) bottom)
                slot (g, tile, paper.darker (0.048f), 3.0f, 0.0f, 0.096f, 0.4f, 1.5f);
        }
    }
    g.setColour (ink.withAlpha (0.45f));
    g.setFont (fonts::bold (12.0f));
    // Same top and height as the first tile row, which puts the text level with it, 16 right of
    // the last column's edge at 581.
    g.drawText (message, juce::Rectangle<float> (597.0f, (float) headHeight + 26.0f, 481.0f, 34.0f), juce::Justification::centredLeft);
}
} // namespace dusker::soundbrowser
