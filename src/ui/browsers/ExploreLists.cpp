/*
 * Filters and orders lists of kit indices, which other code chains: exploreKits makes the starting
 * list, the filters narrow it and the sorts arrange it. Filters keep the incoming order and the
 * sorts are stable, so kits that compare equal stay in the order they came in. The indices hold
 * only while the kit vector keeps its order.
 */
#include "ui/browsers/ExploreLists.h"

#include <algorithm>
#include <map>

namespace dusker::soundbrowser
{
namespace
{
// Natural order compares digit runs as numbers and ignores case here, so "Kit 2" comes before "kit
// 10".
int byName (const juce::String& a, const juce::String& b) { return a.compareNatural (b, false); }

template <typename Keep>
KitList keepIf (const KitList& list, Keep keep)
{
    KitList kept;
    for (int i : list)
        if (keep (i))
            kept.push_back (i);
    return kept;
}
} // namespace

bool hasGenre (const SoundBrowserModel::Kit& kit, const juce::String& genre)
{
    for (const auto& g : kit.genres)
        if (g.equalsIgnoreCase (genre))
            return true;
    return false;
}

juce::String newestDate (const SoundBrowserModel::Kit& kit)
{
    return kit.releaseDate.isNotEmpty() ? kit.releaseDate : kit.released;
}

KitList sortAToZ (const Kits& kits, KitList list)
{
    std::stable_sort (list.begin(), list.end(), [&] (int a, int b) {
        return byName (kits[(size_t) a].name, kits[(size_t) b].name) < 0;
    });
    return list;
}

KitList sortNewest (const Kits& kits, KitList list)
{
    std::stable_sort (list.begin(), list.end(), [&] (int a, int b) {
        // Dates are compared as text, so this order follows time only for dates written year first
        // with fixed-width parts. A kit with no date has an empty string and goes last; equal
        // dates fall back to the name.
        const auto da = newestDate (kits[(size_t) a]), db = newestDate (kits[(size_t) b]);
        if (da != db)
            return da.compare (db) > 0;
        return byName (kits[(size_t) a].name, kits[(size_t) b].name) < 0;
    });
    return list;
}

KitList sortByListOrder (const Kits& kits, KitList list, int listOrder)
{
    return listOrder == 1 ? sortAToZ (kits, std::move (list)) : sortNewest (kits, std::move (list));
}

KitList featuredKits (const Kits& kits, KitList list)
{
    // A featured value of 0 or less means the kit is not featured.
    list = keepIf (list, [&] (int i) { return kits[(size_t) i].featured > 0; });
    std::stable_sort (list.begin(), list.end(), [&] (int a, int b) {
        return kits[(size_t) a].featured < kits[(size_t) b].featured;
    });
    return list;
}

KitList rankedKits (const Kits& kits, KitList list, bool month)
{
    const auto rank = [&] (int i) { return month ? kits[(size_t) i].trendMonth : kits[(size_t) i].trendWeek; };
    list = keepIf (list, [&] (int i) { return rank (i) > 0; });
    std::stable_sort (list.begin(), list.end(), [&] (int a, int b) { return rank (a) < rank (b); });
    return list;
}

KitList exploreKits (const Kits& kits)
{
    KitList list;
    for (int i = 0; i < (int) kits.size(); ++i)
        if (kits[(size_t) i].inCatalogue && ! kits[(size_t) i].isUser)
            list.push_back (i);
    return list;
}

KitList collabKits (const Kits& kits, const KitList& candidates)
{
    return keepIf (candidates, [&] (int i) { return kits[(size_t) i].collab; });
}

KitList genreKits (const Kits& kits, const KitList& candidates, const juce::String& genre)
{
    return keepIf (candidates, [&] (int i) { return hasGenre (kits[(size_t) i], genre); });
}

KitList producerKits (const Kits& kits, const KitList& candidates, const juce::String& producer)
{
    return keepIf (candidates, [&] (int i) { return kits[(size_t) i].creator == producer; });
}

std::vector<ProducerCard> producerCards (const Kits& kits, const KitList& list, ProducerPage page, int listOrder)
{
    // std::map of juce::String orders by plain code points, which is the cards' first order.
    std::map<juce::String, ProducerCard> byMaker;
    // Walking the kits newest first makes the first kit met for a maker the newest one, which is
    // why firstKit is set once and then left alone.
    for (int i : sortNewest (kits, list))
    {
        const auto& maker = kits[(size_t) i].creator;
        if (maker.isEmpty())
            continue;
        auto& card = byMaker[maker];
        card.name = maker;
        if (card.firstKit < 0)
            card.firstKit = i;
        ++card.kitCount;
    }
    std::vector<ProducerCard> cards;
    for (auto& entry : byMaker)
        cards.push_back (std::move (entry.second));
    const auto aToZ = [] (const ProducerCard& a, const ProducerCard& b) { return byName (a.name, b.name) < 0; };
    const auto mostKits = [] (const ProducerCard& a, const ProducerCard& b) { return a.kitCount > b.kitCount; };
    if (page == ProducerPage::producersPage)
        std::stable_sort (cards.begin(), cards.end(), [&] (const auto& a, const auto& b) {
            // Makers with equal kit counts keep the map's code point order, because the sort is
            // stable.
            return listOrder == 1 ? aToZ (a, b) : mostKits (a, b);
        });
    else
    {
        // The second sort decides and the first only settles ties: A with 2 kits, B with 5 and C
        // with 2 come out as B, A, C. Swapping the two would leave the cards in name order.
        std::stable_sort (cards.begin(), cards.end(), aToZ);
        std::stable_sort (cards.begin(), cards.end(), mostKits);
    }
    return cards;
}
} // namespace dusker::soundbrowser
