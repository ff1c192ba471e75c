/*
 * Builds the page from top to bottom with one running y: each add function places its section at y
 * and moves y past it, so the order of calls is the order on screen. layoutExplore narrows the
 * kits to the explore list, then fills either the home sections or one full view chosen by
 * exploreCategory. The final y becomes the page height. Maker links come last, because they are
 * placed from the finished featured and grid cards.
 */
#include "ui/browsers/ExploreLayout.h"

#include "ui/browsers/CountedText.h"
#include "ui/browsers/KitCardPaint.h"
#include "ui/toolkit/Fonts.h"

namespace dusker::soundbrowser
{
namespace
{
constexpr int left = 222, width = 846, gap = 9;
const char* const knownGenres[] = { "dusker", "jazz", "lofi", "trap", "house" };

// step runs from one card's left edge to the next; cardHeight leaves 54 below a square as wide as
// the card.
struct Grid
{
    int columns = 1, cardWidth = 0, step = 0, cardHeight = 0;
};

// Of f and f + 1 columns, the one whose card width lies closer to 160 (f on a tie).
Grid gridFor()
{
    // Here f is 855 / 169 = 5. Five columns are 162 wide and six 133, so five win, with a step of
    // 171 and a height of 216.
    const int f = juce::jmax (1, (width + gap) / (160 + gap));
    const auto widthOf = [] (int columns) { return (width - gap * (columns - 1)) / columns; };
    Grid g;
    g.columns = std::abs (widthOf (f + 1) - 160) < std::abs (widthOf (f) - 160) ? f + 1 : f;
    g.cardWidth = widthOf (g.columns);
    g.step = g.cardWidth + gap;
    g.cardHeight = g.cardWidth + 54;
    return g;
}

void addHeader (ExploreLayout& layout, int& y, const juce::String& title, int target, bool arrows = false)
{
    layout.headers.push_back ({ title, y, target, arrows });
    y += 36;
}

// Ranks are places in the list passed in, so a filtered list counts from 1 again. Cards are 154 by
// 174, five to a row; seven kits take two rows and move y by 370.
void addRanked (ExploreLayout& layout, const KitList& list, size_t most, int& y)
{
    const int w = (width - 72) / 5, h = w + 20;
    const size_t n = juce::jmin (most, list.size());
    for (size_t i = 0; i < n; ++i)
        layout.ranked.push_back ({ list[i], (int) i + 1,
                                   { left + (w + 18) * (int) (i % 5), y + h * (int) (i / 5), w, h } });
    y += h * (int) ((n + 4) / 5) + 22;
}

// Lays out one row and leaves out kits beyond the column count. y moves by a full row even for an
// empty list, so callers check for that first.
void addGridRow (ExploreLayout& layout, const Grid& g, const KitList& list, int& y)
{
    for (size_t i = 0; i < list.size() && (int) i < g.columns; ++i)
        layout.grid.push_back ({ list[i], 0, { left + (int) i * g.step, y, g.cardWidth, g.cardHeight } });
    y += g.cardHeight + 22;
}

// Takes the cards by value because it writes their bounds. Adding 6 before dividing by 7 rounds
// the row count up, so eight cards make two rows.
void addProducers (ExploreLayout& layout, std::vector<ProducerCard> cards, size_t most, int& y)
{
    const int w = (width - 96) / 7;
    const size_t n = juce::jmin (most, cards.size());
    for (size_t i = 0; i < n; ++i)
    {
        cards[i].bounds = { left + (w + 16) * (int) (i % 7), y + (w + 50) * (int) (i / 7), w, w + 42 };
        layout.producers.push_back (cards[i]);
    }
    y += (w + 50) * (int) ((n + 6) / 7) + 6;
}

void addGenreCards (ExploreLayout& layout, const Kits& kits, const KitList& explore, const KitList& trending, int& y)
{
    juce::StringArray names;
    for (const auto* g : knownGenres)
        names.add (g);
    // Lower-casing the tags keeps "Jazz" from becoming a second entry beside "jazz". Genres
    // outside the fixed list follow it in the order found.
    for (int i : explore)
        for (const auto& tag : kits[(size_t) i].genres)
            names.addIfNotAlreadyThere (tag.toLowerCase());
    const auto newest = sortNewest (kits, explore);
    std::vector<GenreCard> cards;
    for (const auto& name : names)
    {
        GenreCard card;
        card.genre = name;
        card.count = (int) genreKits (kits, explore, name).size();
        if (card.count == 0)
            continue;
        // Fills up to three distinct kits, trending ones first. The search covers the slots filled
        // so far, so a kit in both lists is used once: trending 4 and newest 9, 4, 2 give 4, 9, 2.
        // Unfilled slots stay -1.
        int slot = 0;
        for (const auto* from : { &trending, &newest })
            for (int i : *from)
                if (slot < 3 && hasGenre (kits[(size_t) i], name) && std::find (card.kits, card.kits + slot, i) == card.kits + slot)
                    card.kits[slot++] = i;
        cards.push_back (card);
    }
    // With fewer than two genres the section adds neither a header nor height.
    if (cards.size() <= 1)
        return;
    addHeader (layout, y, "GENRES", 0);
    for (size_t i = 0; i < cards.size() && i < 5; ++i)
    {
        cards[i].bounds = { left + 172 * (int) i, y, 154, 162 };
        layout.genres.push_back (cards[i]);
    }
    y += 184;
}

void layoutHome (ExploreLayout& layout, const Kits& kits, const KitList& explore, int featuredPage, int& y)
{
    auto featured = featuredKits (kits, explore);
    // Without featured ranks, up to four of the newest kits stand in, which makes at most two
    // pages.
    if (featured.empty())
    {
        featured = sortNewest (kits, explore);
        featured.resize (juce::jmin ((size_t) 4, featured.size()));
    }
    if (! featured.empty())
    {
        const int pages = ((int) featured.size() + 1) / 2;
        layout.featuredPages = pages;
        // A remainder can be negative in C++, so pages is added before the second one: with 3
        // pages, -1 becomes 2, the last page, and 3 becomes 0.
        layout.featuredPage = (pages + featuredPage % pages) % pages;
        addHeader (layout, y, "FEATURED", 0, pages > 1);
        for (int side = 0; side < 2; ++side)
        {
            const size_t item = (size_t) (2 * layout.featuredPage + side);
            // An odd number of kits leaves the right half of the last page empty.
            if (item < featured.size())
                layout.featured.push_back ({ featured[item], 0, { side == 0 ? 222 : 653, y, 415, 184 } });
        }
        y += 214;
    }
    const auto trending = rankedKits (kits, explore, false);
    if (! trending.empty())
    {
        addHeader (layout, y, "TRENDING THIS WEEK", 1);
        addRanked (layout, trending, 5, y);
    }
    addGenreCards (layout, kits, explore, trending, y);
    const auto grid = gridFor();
    if (const auto newest = sortNewest (kits, explore); ! newest.empty())
    {
        addHeader (layout, y, "NEW RELEASES", 2);
        addGridRow (layout, grid, newest, y);
    }
    if (const auto collabs = sortNewest (kits, collabKits (kits, explore)); ! collabs.empty())
    {
        addHeader (layout, y, "COLLABS", 4);
        addGridRow (layout, grid, collabs, y);
    }
    if (auto makers = producerCards (kits, explore, ProducerPage::elsewhere, 0); ! makers.empty())
    {
        addHeader (layout, y, "PRODUCERS", 5);
        addProducers (layout, std::move (makers), 7, y);
    }
    layout.title = "EXPLORE";
    layout.subtitle = countedText ((int) explore.size(), "KIT");
}
} // namespace

juce::Rectangle<int> seeAllBounds (const ExploreHeader& header)
{
    // An empty rectangle contains no point, so a header without a target cannot be hit.
    return header.target != 0 ? juce::Rectangle<int> (976, header.top + 4, 92, 22) : juce::Rectangle<int>();
}

juce::Rectangle<int> arrowBounds (const ExploreHeader& header, int half)
{
    return header.arrows ? juce::Rectangle<int> (half == 0 ? 1030 : 1049, header.top + 2, 19, 24) : juce::Rectangle<int>();
}

juce::Rectangle<int> featuredButtonBounds (const ExploreCard& card)
{
    const auto& r = card.bounds;
    return { r.getX() + r.getHeight() + 2, r.getBottom() - 42, 120, 26 };
}

ExploreLayout layoutExplore (const SoundBrowserModel& model, int featuredPage, const GenreFilter& applyGenreFilter)
{
    ExploreLayout layout;
    const auto& kits = model.kits;
    const auto explore = exploreKits (kits);
    int y = 4;
    const int view = model.exploreCategory;
    if (view == 0)
        layoutHome (layout, kits, explore, featuredPage, y);
    else if (view == 1)
    {
        layout.chipKind = 0;
        // The filter runs before the cut to 20, so a chosen genre shows its own top 20.
        const auto list = applyGenreFilter (rankedKits (kits, explore, model.explorePeriod != 0));
        addRanked (layout, list, 20, y);
        layout.title = "TRENDING";
        layout.subtitle = "TOP " + juce::String (juce::jmin ((int) list.size(), 20));
    }
    else if (view == 5)
    {
        layout.chipKind = 3;
        auto makers = producerCards (kits, explore, ProducerPage::producersPage, model.exploreSort);
        // Counted before the move, since the list is handed over on the next line.
        const int count = (int) makers.size();
        addProducers (layout, std::move (makers), (size_t) count, y);
        layout.title = "PRODUCERS";
        layout.subtitle = countedText (count, "PRODUCER");
    }
    else
    {
        layout.chipKind = 2;
        auto list = view == 4 ? collabKits (kits, explore)
                  : view == 6 ? genreKits (kits, explore, model.exploreArgument)
                  : view == 7 ? producerKits (kits, explore, model.exploreArgument)
                              : explore;
        list = sortByListOrder (kits, std::move (list), model.exploreSort == 1 ? 1 : 0);
        if (view != 6)
            list = applyGenreFilter (list);
        const auto g = gridFor();
        for (size_t i = 0; i < list.size(); ++i)
            layout.grid.push_back ({ list[i], 0, { left + (int) (i % (size_t) g.columns) * g.step,
                                                   y + (int) (i / (size_t) g.columns) * g.cardHeight, g.cardWidth, g.cardHeight } });
        // Rounds up to whole rows: 11 kits in 5 columns take 3 rows, 648 in height.
        y += (int) ((list.size() + (size_t) g.columns - 1) / (size_t) g.columns) * g.cardHeight;
        layout.title = view == 2 ? juce::String ("NEW") : view == 4 ? juce::String ("COLLABS")
                     : view == 6 ? SoundBrowserModel::genreLabel (model.exploreArgument) : model.exploreArgument.toUpperCase();
        layout.subtitle = countedText ((int) list.size(), "KIT");
    }
    layout.height = y;
    // Where the featured and grid cards write their maker.
    for (const auto& card : layout.featured)
    {
        const auto& kit = kits[(size_t) card.kit];
        const auto& r = card.bounds;
        // The link starts right of a square as tall as the card. It is as wide as the credit text
        // plus 2, but at most 415 - 184 - 18 = 213. A name of only spaces gives no link.
        if (const auto maker = kit.creator.trim(); maker.isNotEmpty())
            layout.makers.push_back ({ maker, { r.getX() + r.getHeight() + 2, r.getY() + 92,
                                                juce::jmin (fonts::textWidth (fonts::boldCaption (10.0f), makerCredit (model, kit)) + 2,
                                                            r.getWidth() - r.getHeight() - 18), 14 } });
    }
    for (const auto& card : layout.grid)
    {
        const auto& kit = kits[(size_t) card.kit];
        const auto& r = card.bounds;
        if (const auto maker = kit.creator.trim(); maker.isNotEmpty() && ! kit.isBuilt)
            layout.makers.push_back ({ maker, { r.getX(), r.getY() + r.getWidth() + 22,
                                                juce::jmin (fonts::textWidth (fonts::tracked (10.0f, 700), maker.toUpperCase()), r.getWidth()), 16 } });
    }
    return layout;
}
} // namespace dusker::soundbrowser
