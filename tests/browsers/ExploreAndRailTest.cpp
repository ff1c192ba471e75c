// The EXPLORE page's layout (sections, carousel pages, genres, trending, producers, full views)
// and the library rail's rows, counts and folds, over browser models built in memory.
#include <gtest/gtest.h>

#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/SoundBrowserRail.h"

using namespace dusker;
using namespace dusker::soundbrowser;
using Kit = SoundBrowserModel::Kit;
using Model = SoundBrowserModel;

namespace
{
// A kit the catalogue lists but the library does not have (availability 1). Pack id and key come
// from the name: "Kit 3" gives pack "kit-3" and key "kit-3:k", so kits of one test need different
// names.
Kit catalogueKit (const juce::String& name, const juce::String& date, juce::StringArray genres = {}, const juce::String& maker = {})
{
    Kit k;
    k.name = name;
    k.packId = name.toLowerCase().replaceCharacter (' ', '-');
    k.key = k.packId + ":k";
    k.inCatalogue = true;
    k.availability = 1;
    k.releaseDate = date;
    k.genres = genres;
    k.creator = maker;
    return k;
}

struct Catalogue
{
    Model model;
    void set (std::vector<Kit> kits)
    {
        // The layout is built in here, so anything it depends on, such as featuredPage, is set
        // before this call, and layout() may be used only after it.
        model.setLibrary (std::move (kits), {});
        model.openShelf (Model::exploreShelf);
    }
    const ExploreLayout& layout() const { return *model.explore; }
    juce::String headerTitles() const
    {
        juce::StringArray t;
        for (const auto& h : layout().headers)
            t.add (h.title);
        return t.joinIntoString (",");
    }
    juce::String namesOf (const std::vector<ExploreCard>& cards) const
    {
        juce::StringArray t;
        // A card holds an index into model.kits, so the name is looked up there.
        for (const auto& c : cards)
            t.add (model.kits[(size_t) c.kit].name);
        return t.joinIntoString (",");
    }
};

// The rail as one line in row order: each label, with =count where the item has one. A negative
// count means the row shows no number, which is not the same as a count of zero.
juce::String railLabels (const Model& m)
{
    juce::StringArray t;
    const auto rows = railRows (m);
    for (const auto& item : railItems (m, rows, false, 0, -1))
        t.add (item.label + (item.count >= 0 ? "=" + juce::String (item.count) : juce::String()));
    return t.joinIntoString (",");
}
} // namespace

TEST (ExploreLayout, featuredPairsAndTheirStandIns)
{
    struct Case { const char* name; std::vector<int> ranks; int page; juce::String shown; int pages; bool arrows; };
    // Kits A to E are dated January to May, so E is the newest. Rank 0 means not featured; ranks
    // 3, 1, 2 for A, B, C order them B, C, A, two to a page, which leaves A alone on page 1. Page
    // numbers wrap: 2 becomes 0 and -1 becomes 1.
    const Case cases[] = {
        { "no featured kit: the four newest stand in", { 0, 0, 0, 0, 0 }, 0, "E,D", 2, true },
        { "second page of the stand-ins", { 0, 0, 0, 0, 0 }, 1, "C,B", 2, true },
        { "one featured kit: one card, no arrows", { 0, 1, 0, 0, 0 }, 0, "B", 1, false },
        { "three featured: the second page has one card", { 3, 1, 2, 0, 0 }, 1, "A", 2, true },
        { "paging right from the last page returns to the first", { 3, 1, 2, 0, 0 }, 2, "B,C", 2, true },
        { "paging left from the first page goes to the last", { 3, 1, 2, 0, 0 }, -1, "A", 2, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Catalogue cat;
        std::vector<Kit> kits;
        const char* names[] = { "A", "B", "C", "D", "E" };
        for (int i = 0; i < 5; ++i)
        {
            kits.push_back (catalogueKit (names[i], "2026-0" + juce::String (i + 1) + "-01"));
            kits.back().featured = c.ranks[(size_t) i];
        }
        cat.model.featuredPage = c.page;
        cat.set (kits);
        EXPECT_EQ (cat.namesOf (cat.layout().featured), c.shown);
        EXPECT_EQ (cat.layout().featuredPages, c.pages);
        ASSERT_FALSE (cat.layout().headers.empty());
        EXPECT_EQ (cat.layout().headers[0].title, "FEATURED");
        EXPECT_EQ (cat.layout().headers[0].arrows, c.arrows);
        EXPECT_EQ (cat.layout().featured[0].bounds, juce::Rectangle<int> (222, 40, 415, 184));
    }
}

TEST (ExploreLayout, homeSectionsGenresAndProducers)
{
    Catalogue cat;
    auto a = catalogueKit ("Alpha", "2026-01-01", { "Jazz" }, "Hazel");
    a.trendWeek = 2;
    auto b = catalogueKit ("Bravo", "2026-02-01", { "trap" }, "Hazel");
    // Bravo outranks Alpha although it comes second in the list; Charlie has no week rank and
    // stays out of TRENDING.
    b.trendWeek = 1;
    b.collab = true;
    auto c = catalogueKit ("Charlie", "2026-03-01", { "Ambient" }, "Moss");
    Kit own = catalogueKit ("Mine", "2026-04-01");
    own.isUser = true; // own kits never show on EXPLORE
    cat.set ({ a, b, c, own });
    EXPECT_EQ (cat.headerTitles(), "FEATURED,TRENDING THIS WEEK,GENRES,NEW RELEASES,COLLABS,PRODUCERS");
    EXPECT_EQ (cat.namesOf (cat.layout().ranked), "Bravo,Alpha") << "trending by this week's rank, the top first";
    EXPECT_EQ (cat.layout().ranked[0].bounds, juce::Rectangle<int> (222, 290, 154, 174));
    // The known genres first, then every other tag in lower case; a tag one kit carries still makes a card.
    juce::StringArray genres;
    for (const auto& g : cat.layout().genres)
        genres.add (g.genre + "=" + juce::String (g.count));
    EXPECT_EQ (genres.joinIntoString (","), "jazz=1,trap=1,ambient=1");
    EXPECT_EQ (cat.layout().genres[1].kits[0], 1) << "a genre's first cover comes from the trending list";
    ASSERT_EQ (cat.layout().producers.size(), 2u);
    EXPECT_EQ (cat.layout().producers[0].name, "Hazel") << "most kits first";
    EXPECT_EQ (cat.layout().producers[0].kitCount, 2);
    EXPECT_EQ (cat.model.headTitle, "EXPLORE");
    // Four kits went in; the user's own one is not counted.
    EXPECT_EQ (cat.model.headSubtitle, "3 KITS");
    EXPECT_EQ (cat.model.contentHeight, cat.layout().height);

    // One genre only: no GENRES section.
    Catalogue one;
    one.set ({ catalogueKit ("Solo", "2026-01-01", { "jazz" }) });
    // There is no trend rank, collab or maker either, so those sections drop out too; the one kit
    // still fills FEATURED.
    EXPECT_EQ (one.headerTitles(), "FEATURED,NEW RELEASES");
    EXPECT_EQ (one.model.headSubtitle, "1 KIT");
}

TEST (ExploreLayout, fullViewsTitlesCountsAndChips)
{
    std::vector<Kit> kits;
    // Odd numbers are jazz (12 kits), even ones trap (13). Week ranks run from 1 to 25, so
    // TRENDING has more kits than it may show, and only Kit 0 names a maker.
    for (int i = 0; i < 25; ++i)
    {
        kits.push_back (catalogueKit ("Kit " + juce::String (i), "2026-01-" + juce::String (10 + i), { i % 2 ? "jazz" : "trap" },
                                      i == 0 ? "Solo Maker" : ""));
        kits.back().trendWeek = i + 1;
    }
    struct Case { const char* name; int view; juce::String argument; juce::String title, subtitle; int cards; int chipKind; };
    // The view numbers as these rows use them: 1 trending, 2 new, 5 producers, 6 one genre, 7 one
    // maker. The argument carries the genre or maker for 6 and 7. A genre that no kit carries
    // still opens, with its own label and no cards.
    const Case cases[] = {
        { "trending shows at most 20", 1, {}, "TRENDING", "TOP 20", 20, 0 },
        { "new lists every kit", 2, {}, "NEW", "25 KITS", 25, 2 },
        { "one genre", 6, "jazz", "JAZZ", "12 KITS", 12, 2 },
        { "one genre's label", 6, "lofi", "LO-FI", "0 KITS", 0, 2 },
        { "a maker with one kit is singular", 7, "Solo Maker", "SOLO MAKER", "1 KIT", 1, 2 },
        { "one maker on the producers page is singular", 5, {}, "PRODUCERS", "1 PRODUCER", 0, 3 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Catalogue cat;
        cat.set (kits);
        cat.model.openExploreSection (c.view, c.argument);
        EXPECT_EQ (cat.model.headTitle, c.title);
        EXPECT_EQ (cat.model.headSubtitle, c.subtitle);
        // The sum is compared because a view's cards may stand in the ranked list or in the grid.
        EXPECT_EQ ((int) (cat.layout().ranked.size() + cat.layout().grid.size()), c.cards);
        ASSERT_EQ (cat.model.filterChipKinds.size(), 1u);
        EXPECT_EQ (cat.model.filterChipKinds[0], c.chipKind);
    }
    // The grid of a full view: 5 columns of 162 at a step of 171, 216 high.
    Catalogue cat;
    cat.set (kits);
    cat.model.openExploreSection (2, {});
    // Card 6 is the second column of the second row (6 = 1 x 5 + 1), so it lies one step right and
    // one row down.
    EXPECT_EQ (cat.layout().grid[6].bounds, juce::Rectangle<int> (222 + 171, 4 + 216, 162, 216));
    EXPECT_EQ (cat.model.genreTabLabels.joinIntoString (","), "ALL,JAZZ,TRAP");
    // A genre chosen in one view that the next view's kits lack is cleared.
    cat.model.chooseGenreTab (1);
    EXPECT_EQ (cat.layout().grid.size(), 12u);
    // Solo Maker's one kit is trap, so a jazz filter carried over would leave this view empty.
    cat.model.openExploreSection (7, "Solo Maker");
    EXPECT_TRUE (cat.model.genreFilter.isEmpty());
}

TEST (LibraryRail, rowsCountsAndRollWithPick)
{
    Model m;
    auto a = catalogueKit ("Alpha", "2026-01-01", {}, "Hazel");
    auto b = catalogueKit ("Bravo", "2026-01-02");
    b.collab = true;
    Kit own;
    own.key = "own:k";
    own.name = "Own";
    own.isUser = true;
    m.setLibrary ({ a, b, own }, {});
    // The collection's one entry names no kit of this library; DUSTY still gets its row, without a
    // number.
    m.setCollections ({ { "c1", "Dusty", { "gone" } } }, {});
    struct Case { const char* name; std::function<void (Model&)> setUp; juce::String rows; };
    // LIBRARY counts all three kits and EXPLORE the two catalogue ones; PRODUCERS is 1 because
    // Bravo names no maker. A month rank on a single kit is enough for TRENDING.
    const Case cases[] = {
        { "a catalogue without trend numbers shows NEW but no TRENDING", [] (Model&) {},
          "LIBRARY=3,COLLECTIONS,STARRED,DUSTY,NEW COLLECTION,RECENT,EXPLORE=2,NEW,COLLABS=1,PRODUCERS=1" },
        { "trending once a kit has a rank", [] (Model& mm) { mm.kits[1].trendMonth = 3; },
          "LIBRARY=3,COLLECTIONS,STARRED,DUSTY,NEW COLLECTION,RECENT,EXPLORE=2,TRENDING,NEW,COLLABS=1,PRODUCERS=1" },
        { "an empty catalogue has no category rows", [] (Model& mm) { for (auto& k : mm.kits) k.inCatalogue = false; },
          "LIBRARY=3,COLLECTIONS,STARRED,DUSTY,NEW COLLECTION,RECENT,EXPLORE" },
        { "roll-with pick shows LIBRARY and RECENT only", [] (Model& mm) { mm.rollWithPick = true; }, "LIBRARY=3,RECENT" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a model of its own, as setUp changes kits in place. It runs after
        // setLibrary, so the rail has to read the kits when its rows are asked for, not when the
        // library was set.
        Model copy;
        copy.setLibrary (std::vector<Kit> (m.kits), {});
        copy.setCollections (m.collections, {});
        c.setUp (copy);
        EXPECT_EQ (railLabels (copy), c.rows);
    }
}

TEST (LibraryRail, layoutAndFolds)
{
    Model m;
    m.setLibrary ({ catalogueKit ("Alpha", "2026-01-01") }, {});
    m.setCollections ({ { "c1", "One", {} }, { "c2", "Two", {} } }, {});
    const auto rows = railRows (m);
    ASSERT_EQ (rows.size(), 9u); // LIBRARY, COLLECTIONS, STARRED, ONE, TWO, NEW COLLECTION, RECENT, EXPLORE, NEW
    struct Case { const char* name; float collections, explore; int scroll; int starredHeight, recentY, exploreY, contentHeight; };
    // Top-level rows step by 30 px from y = 57, so with all folded RECENT is third at 117 and
    // EXPLORE follows at 117 + 30 + 9 = 156. Opening COLLECTIONS inserts 118 px, or 59 half way;
    // opening EXPLORE adds 28 + 6 = 34 for its one row, taking the content from 304 to 338.
    // Scrolling by 20 moves the rows but leaves contentHeight alone.
    const Case cases[] = {
        { "both folded", 0.0f, 0.0f, 0, 0, 117, 156, 186 },
        { "collections open: (28 x 4 + 6) px", 1.0f, 0.0f, 0, 26, 235, 274, 304 },
        { "collections half way", 0.5f, 0.0f, 0, 26, 176, 215, 245 },
        { "scrolled, explore open too", 1.0f, 1.0f, 20, 26, 215, 254, 338 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto layout = layoutRail (rows, c.scroll, c.collections, c.explore);
        EXPECT_EQ (layout.full[0], juce::Rectangle<int> (21, 57 - c.scroll, 176, 28));
        // Half open leaves 59 px, enough for the first row to show its full 26; folded shut, it
        // has no visible height.
        EXPECT_EQ (layout.visible[2].getHeight(), c.collections > 0.0f ? c.starredHeight : 0);
        EXPECT_EQ (layout.full[6].getY(), c.recentY);
        EXPECT_EQ (layout.full[7].getY(), c.exploreY) << "9 px before EXPLORE";
        EXPECT_EQ (layout.contentHeight, c.contentHeight);
    }
    // Content that fits gives a limit of 0, not a negative one.
    EXPECT_EQ (railScrollLimit (304, false), 57);
    EXPECT_EQ (railScrollLimit (200, false), 0);
    // In roll-with pick mode the 9 px stand before RECENT, the last row.
    m.rollWithPick = true;
    const auto pick = layoutRail (railRows (m), 0, 1.0f, 1.0f);
    ASSERT_EQ (pick.full.size(), 2u);
    // Both groups are missing from the rows in this mode, so their open amounts of 1 add no
    // height.
    EXPECT_EQ (pick.full[1].getY(), 57 + 30 + 9);
}
