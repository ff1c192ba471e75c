#pragma once
// The kit lists of the explore pages: which catalogue kits each page holds, the fixed orders
// (A to Z, newest, featured, trending) and the producer cards. Every routine takes indices into
// the browser's kit list and returns indices; no kit is copied.
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker::soundbrowser
{
using Kits = std::vector<SoundBrowserModel::Kit>;
using KitList = std::vector<int>;

// The kit's genres hold this one, in any case.
bool hasGenre (const SoundBrowserModel::Kit& kit, const juce::String& genre);

// The date that ranks a kit by newness (the catalogue's release date, else the pack's).
juce::String newestDate (const SoundBrowserModel::Kit& kit);

KitList sortAToZ (const Kits& kits, KitList list);
KitList sortNewest (const Kits& kits, KitList list);
// listOrder 1 is A to Z, anything else newest.
KitList sortByListOrder (const Kits& kits, KitList list, int listOrder);
// The kits with a featured rank, rank 1 first.
KitList featuredKits (const Kits& kits, KitList list);
// The kits ranked for the week (or the month), in rank order.
KitList rankedKits (const Kits& kits, KitList list, bool month);

// Catalogue kits that are not the user's own, in list order.
KitList exploreKits (const Kits& kits);
KitList collabKits (const Kits& kits, const KitList& candidates);
KitList genreKits (const Kits& kits, const KitList& candidates, const juce::String& genre);
KitList producerKits (const Kits& kits, const KitList& candidates, const juce::String& producer);

struct ProducerCard
{
    juce::String name;
    int kitCount = 0;
    int firstKit = -1; // the producer's newest kit, whose cover the card shows
    juce::Rectangle<int> bounds;
};

enum class ProducerPage { elsewhere, producersPage };
// One card per maker (exact spelling) of the given kits; on the producers page listOrder 0 is
// most kits first and 1 A to Z, elsewhere A to Z then most kits.
std::vector<ProducerCard> producerCards (const Kits& kits, const KitList& list, ProducerPage page, int listOrder);
} // namespace dusker::soundbrowser
