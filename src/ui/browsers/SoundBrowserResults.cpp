// Turning the browser's data and view state into what the page shows: search, the open kit's
// columns, collections, starred, recent and the kit grid, with their head texts.
#include "ui/browsers/SoundBrowserModel.h"

#include "ui/browsers/CountedText.h"
#include "ui/browsers/ExploreLayout.h"
#include "ui/browsers/SoundBrowserGeometry.h"
#include "ui/browsers/SoundBrowserPageState.h"
#include "ui/toolkit/Fonts.h"

#include <map>
#include <numeric>

namespace dusker
{
namespace
{
// Group codes in the order the kind columns stand.
constexpr int shelfOrder[] = { 0, 1, 8, 2, 3, 6, 7, 5, 9, 4, 10, 11 };
constexpr int preferredGenresCount = 5;
// These genres lead the chips in this order when the listed kits have them; the ids are lower
// case, as filterByGenre compares them with lower-cased ones.
const char* const preferredGenres[preferredGenresCount] = { "dusker", "jazz", "lofi", "trap", "house" };

using soundbrowser::hasGenre;
} // namespace

// A search text of spaces alone does not count as a search; rebuild trims in the same way, so both
// agree.
bool SoundBrowserModel::isSearching() const { return searchText.trim().isNotEmpty(); }

bool SoundBrowserModel::collectionOpen() const
{
    // An open flag with an empty collection id fits neither this nor starredOpen, and rebuild then
    // falls through to the kit grid.
    return ! rollWithPick && ! isSearching() && shelf == collectionsShelf && collectionOpenFlag && openKitKey.isEmpty()
           && openCollectionId.isNotEmpty();
}

bool SoundBrowserModel::starredOpen() const
{
    return ! rollWithPick && ! isSearching() && shelf == collectionsShelf && ! collectionOpenFlag && openKitKey.isEmpty();
}

bool SoundBrowserModel::explorePage() const
{
    return ! rollWithPick && shelf == exploreShelf && ! isSearching() && openKitKey.isEmpty();
}

bool SoundBrowserModel::showsKitHead() const
{
    // An empty or unknown key gives null, so the kit must be checked before isBuilt is read.
    const auto* kit = findKit (openKitKey);
    return ! isSearching() && kit != nullptr && kit->isBuilt && ownKitEditing;
}

int SoundBrowserModel::headHeight() const
{
    soundbrowser::HeadState state;
    state.searching = isSearching();
    state.kitOpen = openKitKey.isNotEmpty();
    state.openCollection = collectionOpen();
    state.workbench = rollWithPick;
    state.shelf = shelf;
    state.exploreView = exploreCategory;
    // Reads the genre chips, so the result is right only after filterByGenre has filled them for
    // the current page.
    state.genreChips = genreTabLabels.size();
    return soundbrowser::listTop (state);
}

int SoundBrowserModel::viewBottom() const
{
    const int bottom = expanded ? 530 : 244;
    // More than seven columns is also the point where maxCategoryScroll rises above 0; the list
    // then gives up 18 px at the bottom.
    const bool columns = openKitKey.isNotEmpty() && ! aboutOpen && kindShelves.size() > 7;
    return columns ? bottom - 18 : bottom;
}

const SoundBrowserModel::Kit* SoundBrowserModel::findKitOfPack (const juce::String& packId) const
{
    // The pointer leads into kits, so it must not be kept across a change of that list. The same
    // holds for findKit.
    for (const auto& k : kits)
        if (k.packId == packId)
            return &k;
    return nullptr;
}

const SoundBrowserModel::Kit* SoundBrowserModel::findKit (const juce::String& key) const
{
    // An empty key stands for no open kit, so it must not match a kit whose own key is empty.
    if (key.isEmpty())
        return nullptr;
    for (const auto& k : kits)
        if (k.key == key)
            return &k;
    return nullptr;
}

int SoundBrowserModel::groupOfKind (int kind)
{
    // Folds the 14 kinds into 12 groups: closed and open hats share group 2, ride and crash group
    // 3. An unknown kind lands in group 0 with the kicks, so every sound gets a column.
    switch (kind)
    {
        case 1: return 1;
        case 2: case 3: return 2;
        case 4: return 5;
        case 5: return 7;
        case 6: return 8;
        case 7: return 9;
        case 8: case 9: return 3;
        case 10: return 4;
        case 11: return 6;
        case 12: return 10;
        case 13: return 11;
        default: return 0;
    }
}

juce::String SoundBrowserModel::groupWord (int group)
{
    static const char* const words[] = { "KICK", "SNARE", "HATS", "CYMBALS", "TOMS", "SHAKERS",
                                         "PERC", "RIM", "CLAP", "BELLS", "FX", "AMBIANCE" };
    return juce::isPositiveAndBelow (group, 12) ? juce::String (words[group]) : juce::String();
}

juce::String SoundBrowserModel::groupTitle (int group)
{
    switch (group)
    {
        // Only the groups whose word is singular need a plural here; the others already read as a
        // column title.
        case 0: return "KICKS";
        case 1: return "SNARES";
        case 6: return "PERCS";
        case 7: return "RIMS";
        case 8: return "CLAPS";
        default: return groupWord (group);
    }
}

juce::String SoundBrowserModel::kindLabel (int kind)
{
    static const char* const labels[] = { "KICK", "SNARE", "CL HAT", "OP HAT", "SHAKER", "RIM", "CLAP",
                                          "COWBELL", "RIDE", "CRASH", "TOM", "PERC", "FX", "AMBIANCE" };
    return juce::isPositiveAndBelow (kind, 14) ? juce::String (labels[kind]) : juce::String ("?");
}

juce::String SoundBrowserModel::genreLabel (const juce::String& genreId)
{
    // These two ids have a label that differs from their upper-case form. The chips show labels,
    // while the filter works with ids.
    if (genreId.equalsIgnoreCase ("dusker"))
        return "BOOM BAP";
    if (genreId.equalsIgnoreCase ("lofi"))
        return "LO-FI";
    return genreId.toUpperCase();
}

juce::StringArray SoundBrowserModel::queryWords (const juce::String& query)
{
    auto words = juce::StringArray::fromTokens (query.toLowerCase(), " ", "");
    // Runs of spaces leave empty tokens, which go here: "  lo  fi " gives the two words "lo" and
    // "fi".
    words.removeEmptyStrings();
    return words;
}

// Every word must occur somewhere in the text, in any order and also inside longer words. The
// words must already be lower case, as queryWords makes them; an empty list matches everything.
bool SoundBrowserModel::matchesWords (const juce::String& haystack, const juce::StringArray& words)
{
    const auto hay = haystack.toLowerCase();
    for (const auto& word : words)
        if (! hay.contains (word))
            return false;
    return true;
}

bool SoundBrowserModel::matchesSearch (const juce::String& haystack, const juce::String& query)
{
    return matchesWords (haystack, queryWords (query));
}

std::vector<int> SoundBrowserModel::matchingSounds (const Kit& kit, const juce::String& query) const
{
    // Offers every sound as a candidate; the overload below sorts out the kit's own.
    std::vector<int> all (sounds.size());
    std::iota (all.begin(), all.end(), 0);
    return matchingSounds (kit, query, all);
}

// The candidates are indices into sounds and must be in range. Passing only one pack's sounds
// saves a pass over the whole list, and the result keeps the candidates' order.
std::vector<int> SoundBrowserModel::matchingSounds (const Kit& kit, const juce::String& query, const std::vector<int>& candidates) const
{
    std::vector<int> found;
    const auto words = queryWords (query);
    for (int i : candidates)
    {
        const auto& s = sounds[(size_t) i];
        // The kind label and the group word are searched along with the name, so "hats" finds a
        // closed hat through its group although its own label is "CL HAT".
        if (s.packId == kit.packId
            && matchesWords (s.name + " " + kindLabel (s.kind) + " " + groupWord (groupOfKind (s.kind)), words))
            found.push_back (i);
    }
    return found;
}

std::vector<int> SoundBrowserModel::soundsWithIds (const juce::StringArray& ids) const
{
    // The result follows the order of the ids, not of the sounds, which keeps the order of the
    // saved and recent lists. An id without a sound is dropped, and an id listed twice comes out
    // twice.
    std::vector<int> found;
    for (const auto& id : ids)
        for (int i = 0; i < (int) sounds.size(); ++i)
            if (sounds[(size_t) i].id == id)
            {
                found.push_back (i);
                break;
            }
    return found;
}

std::vector<int> SoundBrowserModel::libraryKits() const
{
    std::vector<int> list;
    for (int i = 0; i < (int) kits.size(); ++i)
    {
        const auto& k = kits[(size_t) i];
        if (rollWithPick)
        {
            // The kit pick ignores the source filter: it takes kits with availability 0, and user
            // kits only with a library index of 0 or more.
            if (k.availability == 0 && (! k.isUser || k.libraryIndex >= 0))
                list.push_back (i);
            continue;
        }
        // Source 1 keeps kits that are not the user's, 2 the user's own, 3 the starred ones; any
        // other value keeps all.
        const bool keep = kitSource == 1 ? ! k.isUser : kitSource == 2 ? k.isUser : kitSource == 3 ? starredKits.contains (k.key) : true;
        if (keep)
            list.push_back (i);
    }
    const auto byName = [this] (int a, int b) { return kits[(size_t) a].name.compareNatural (kits[(size_t) b].name, false); };
    const auto timeOf = [this] (int i) {
        const auto& k = kits[(size_t) i];
        // Outside the recently-added order the later of the two times counts, so a kit that was
        // never used still ranks by when it was added.
        return order == recentlyAdded ? k.addedAt : juce::jmax (k.addedAt, k.usedAt);
    };
    std::stable_sort (list.begin(), list.end(), [&] (int a, int b) {
        // Newest first, with the name deciding equal times; A to Z goes by name alone. Names
        // compare naturally and without case, so "Kit 2" comes before "Kit 10". Kits that tie on
        // everything keep their order in kits.
        if (order != aToZ && timeOf (a) != timeOf (b))
            return timeOf (a) > timeOf (b);
        return byName (a, b) < 0;
    });
    return list;
}

std::vector<int> SoundBrowserModel::kitsOfShelf (int which) const
{
    std::vector<int> list;
    for (int i = 0; i < (int) kits.size(); ++i)
    {
        const auto& k = kits[(size_t) i];
        // The library shelf keeps every kit. A shelf not named here, such as RECENT, ends at the
        // last comparison and gives an empty list.
        const bool keep = which == deviceShelf ? k.availability == 0
                        : which == collectionsShelf ? starredKits.contains (k.key)
                        : which == exploreShelf ? (k.inCatalogue && ! k.isUser)
                        : which == libraryShelf;
        if (keep)
            list.push_back (i);
    }
    return list;
}

// Besides filtering, this appends the genre chips and may clear the stored genre filter, so it
// should run once per rebuild, after the chips were cleared. The callback maps an item to its kit,
// which lets the same code serve kits and sounds.
std::vector<int> SoundBrowserModel::filterByGenre (const std::vector<int>& items, const std::function<const Kit* (int)>& kitOf)
{
    juce::StringArray met;
    for (int i : items)
        if (const auto* k = kitOf (i))
            for (const auto& g : k->genres)
                met.addIfNotAlreadyThere (g.toLowerCase());
    // One genre or none offers no choice and gives no chips. Kits with trap, drill and jazz give
    // ALL, JAZZ, TRAP, DRILL: the preferred genres first, then the rest as met.
    if (met.size() > 1)
    {
        genreTabLabels.add ("ALL");
        for (const auto* g : preferredGenres)
            if (met.contains (g))
                genreTabLabels.addIfNotAlreadyThere (genreLabel (g));
        for (const auto& g : met)
            genreTabLabels.addIfNotAlreadyThere (genreLabel (g));
    }
    // A filter left from another page that matches no genre here is dropped; otherwise the page
    // would come up empty with no chip to explain it.
    if (genreFilter.isNotEmpty() && ! met.contains (genreFilter.toLowerCase()))
        genreFilter.clear();
    if (genreFilter.isEmpty())
        return items;
    std::vector<int> kept;
    // An item without a kit passes when no filter is set, but not through a filter, as its genres
    // are unknown.
    for (int i : items)
        if (const auto* k = kitOf (i); k != nullptr && hasGenre (*k, genreFilter))
            kept.push_back (i);
    return kept;
}

void SoundBrowserModel::layoutSoundRows (const std::vector<int>& indices, int showsKit, int& y)
{
    soundbrowser::ChipCells cells;
    soundbrowser::placeSoundChips (cells, indices, showsKit, cellWidth, y);
    for (size_t n = 0; n < cells.sounds.size(); ++n)
    {
        // Both lists grow together, so an index into one is valid for the other; layoutKindShelves
        // keeps to the same rule.
        soundCells.push_back ({ cells.sounds[n], cells.bounds[n] });
        cellShowsKit.push_back (showsKit);
    }
}

void SoundBrowserModel::scrollToKindShelf (int index)
{
    // settleColumns passes -1 when no column has the focused kind; that leaves the scroll alone.
    if (! juce::isPositiveAndBelow (index, (int) kindShelves.size()))
        return;
    const float limit = maxCategoryScroll();
    // Works from the target rather than the current scroll, so a call during a running animation
    // builds on where it will end.
    const int first = (int) std::round (columnScrollTarget / cellPitch);
    float target = columnScrollTarget;
    // Moves only as far as needed. With column 0 first, columns 0 to 6 are in view; asking for
    // column 8 sets the target to 2 pitches, which makes it the last of the seven.
    if (index < first)
        target = (float) index * cellPitch;
    else if (index > first + 6)
        target = (float) (index - 6) * cellPitch;
    columnScrollTarget = juce::jlimit (0.0f, limit, target);
}

float SoundBrowserModel::maxCategoryScroll() const
{
    // Seven columns fit, so ten columns scroll by up to 3 pitches and seven or fewer not at all.
    return (float) juce::jmax (0, (int) kindShelves.size() - 7) * cellPitch;
}

void SoundBrowserModel::setCategoryScroll (float x)
{
    x = juce::jlimit (0.0f, maxCategoryScroll(), x);
    // The shift is the difference of the two rounded positions, not the rounded difference, so
    // cells stay where layoutKindShelves would place them. From 10.4 to 10.6 the rounded position
    // goes from 10 to 11 and the cells move by -1.
    const int shift = (int) std::round (columnScroll) - (int) std::round (x);
    // Stored before the early return, so moves smaller than a pixel add up over several calls.
    columnScroll = x;
    if (shift == 0)
        return;
    for (auto& cell : soundCells)
        cell.bounds.translate (shift, 0);
}

// Needs the columns grouped and the scroll settled, as x is taken from columnScroll. y starts at 0
// for the top of the list, without listTop or the vertical scroll.
void SoundBrowserModel::layoutKindShelves (int showsKit)
{
    soundCells.clear();
    cellShowsKit.clear();
    size_t longest = 0;
    for (size_t i = 0; i < kindShelves.size(); ++i)
    {
        const auto& column = kindShelves[i];
        for (size_t n = 0; n < column.sounds.size(); ++n)
        {
            soundCells.push_back ({ column.sounds[n], { 225 - (int) std::round (columnScroll) + cellPitch * (int) i,
                                                        rowPitch * (int) n, 111, cellHeight } });
            cellShowsKit.push_back (showsKit);
        }
        longest = std::max (longest, column.sounds.size());
    }
    // The longest column sets the height; with no columns it is 0.
    contentHeight = rowPitch * (int) longest;
}

// Appends to kindShelves without clearing it, so the caller must start from an empty list. Sounds
// keep their given order inside a column, and groups without sounds get none.
void SoundBrowserModel::groupIntoShelves (const std::vector<int>& indices)
{
    for (int group : shelfOrder)
    {
        KindShelf column { group, groupTitle (group), {} };
        for (int i : indices)
            if (groupOfKind (sounds[(size_t) i].kind) == group)
                column.sounds.push_back (i);
        if (! column.sounds.empty())
            kindShelves.push_back (std::move (column));
    }
}

void SoundBrowserModel::settleColumns (bool resetScroll, bool targetToScroll)
{
    focusedShelf = -1;
    // The search stops at the first column of the focused kind; -1 remains when the page has none.
    for (size_t i = 0; i < kindShelves.size() && focusedShelf < 0; ++i)
        if (kindShelves[i].kind == focusKind)
            focusedShelf = (int) i;
    if (resetScroll)
    {
        // The scroll starts at the left while only the target goes to the focused column, so the
        // page opens there by animation.
        columnScroll = columnScrollTarget = 0.0f;
        scrollToKindShelf (focusedShelf);
    }
    const float limit = maxCategoryScroll();
    // The column count may have dropped since the last layout, so the old scroll is brought back
    // into range.
    columnScroll = juce::jlimit (0.0f, limit, columnScroll);
    // A running column animation ends where it is, unless the reset just aimed it at the focus.
    columnScrollTarget = targetToScroll && ! resetScroll ? columnScroll : juce::jlimit (0.0f, limit, columnScrollTarget);
    // Column pages start 26 px below the head. rebuild fills in listTop only while it is still
    // negative, so this value stays.
    listTop = headHeight() + 26;
}

// The order matters: the scroll limit comes from the number of columns, and the cells are placed
// by the settled scroll.
void SoundBrowserModel::buildKindShelves (const std::vector<int>& indices, bool resetScroll)
{
    kindShelves.clear();
    groupIntoShelves (indices);
    settleColumns (resetScroll, false);
    shelvesShown = true;
    layoutKindShelves (1);
}

void SoundBrowserModel::rebuildSearch (const juce::String& query)
{
    headTitle = "RESULTS";
    std::vector<int> matching;
    for (int i = 0; i < (int) kits.size(); ++i)
    {
        const auto& k = kits[(size_t) i];
        juce::String hay = k.name + " " + k.vibe;
        // Adds the shown label rather than the id, so "boom bap" finds kits whose genre id is
        // "dusker".
        for (const auto& g : k.genres)
            hay << " " << genreLabel (g.toLowerCase());
        if (matchesSearch (hay, query))
            matching.push_back (i);
    }
    const auto chipFont = fonts::display (20.0f);
    int x = firstX;
    for (int i : matching)
    {
        const int w = fonts::textWidth (chipFont, kits[(size_t) i].name) + 56;
        // The row ends at the first chip that would pass x 1078, even if a later, narrower one
        // would fit. The head still counts every matching kit.
        if (x + w > 1078)
            break;
        searchKitChips.push_back ({ i, { x, 48, w, 44 } });
        x += w + 6;
    }
    // The chips take up y 48 to 92, so the sections start at 100. Without chips listTop stays
    // negative and rebuild sets it.
    if (! searchKitChips.empty())
        listTop = 100;

    // Each kit's sounds are looked at once, not the whole list per kit.
    std::map<juce::String, std::vector<int>> soundsOfPack;
    for (int i = 0; i < (int) sounds.size(); ++i)
        soundsOfPack[sounds[(size_t) i].packId].push_back (i);
    // A shared empty list for packs without sounds, so both sides of the choice below are existing
    // lists and neither is copied.
    static const std::vector<int> noSounds;
    int y = 0, soundCount = 0;
    // Two passes over the kits put those with availability 0 before all others, each part in the
    // order of kits.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < (int) kits.size(); ++i)
        {
            const auto& k = kits[(size_t) i];
            if ((k.availability == 0) != (pass == 0))
                continue;
            const auto it = soundsOfPack.find (k.packId);
            const auto found = matchingSounds (k, query, it != soundsOfPack.end() ? it->second : noSounds);
            if (found.empty())
                continue;
            // The 6 px gap stands between sections, so the first one starts at 0.
            if (! sectionHeaders.empty())
                y += 6;
            sectionHeaders.push_back ({ i, { firstX, y, 846, 24 } });
            sectionCounts.push_back ((int) found.size());
            // The header is 24 px high with 4 px below it; layoutSoundRows then takes y by
            // reference so the next section can follow on.
            y += 28;
            layoutSoundRows (found, 0, y);
            soundCount += (int) found.size();
        }
    contentHeight = y;
    juce::StringArray parts;
    if (! matching.empty())
        parts.add (countedText ((int) matching.size(), "KIT"));
    if (soundCount > 0)
        parts.add (countedText (soundCount, "SOUND"));
    headSubtitle = parts.joinIntoString (" · ");
}

void SoundBrowserModel::rebuildOpenKit (const Kit& kit, bool reset)
{
    // Collects the kit's sounds and notes whether any has a section name: a single named one makes
    // the whole kit use sections instead of kinds.
    std::vector<int> own;
    bool named = false;
    for (int i = 0; i < (int) sounds.size(); ++i)
        if (sounds[(size_t) i].packId == kit.packId)
        {
            own.push_back (i);
            named = named || sounds[(size_t) i].section.isNotEmpty();
        }
    if (! named)
        groupIntoShelves (own);
    else
    {
        // Columns appear in the order in which their first sound comes up, so sorting the sounds
        // by their order also sorts the columns.
        std::stable_sort (own.begin(), own.end(), [this] (int a, int b) { return sounds[(size_t) a].order < sounds[(size_t) b].order; });
        for (int i : own)
        {
            const auto& s = sounds[(size_t) i];
            // A sound without a section falls back to its kind's title and joins a section of that
            // name: one named "Kicks" and the plain kick sounds share the column KICKS.
            const auto title = s.section.isNotEmpty() ? s.section.toUpperCase() : groupTitle (groupOfKind (s.kind));
            auto it = std::find_if (kindShelves.begin(), kindShelves.end(), [&] (const KindShelf& c) { return c.title == title; });
            // Inserting may move the vector's storage, so the iterator is taken anew from the
            // insert before it is used.
            if (it == kindShelves.end())
                it = kindShelves.insert (kindShelves.end(), { groupOfKind (s.kind), title, {} });
            it->sounds.push_back (i);
        }
    }
    // Done even when the about text is open, since it also sets listTop and the column scroll.
    settleColumns (reset, true);
    // With the about text open no cells are laid out and the content height stays 0, though the
    // columns themselves are known.
    if (! aboutOpen)
        layoutKindShelves (0);
    headTitle = kit.name.toUpperCase();
    // The user's artist name goes before the stored creator on a kit built here. With neither, the
    // byline stays empty.
    if (kit.isBuilt && userArtistName.isNotEmpty())
        headByline = "BY " + userArtistName.toUpperCase();
    else if (kit.creator.isNotEmpty())
        headByline = "BY " + kit.creator.toUpperCase();
}

void SoundBrowserModel::rebuildStarred (bool reset)
{
    const auto found = soundsWithIds (savedSoundIds);
    const auto kitOfSound = [this] (int i) { return findKitOfPack (sounds[(size_t) i].packId); };
    // The filter runs first, as an argument, so the genre chips are in place when settleColumns
    // asks for the head height.
    buildKindShelves (filterByGenre (found, kitOfSound), reset);
    headTitle = "STARRED";
    // Counts what is left after the genre filter, not all starred sounds.
    int shown = 0;
    for (const auto& c : kindShelves)
        shown += (int) c.sounds.size();
    headSubtitle = countedText (shown, "SOUND");
}

void SoundBrowserModel::rebuildKitGrid()
{
    const auto list = shelf == libraryShelf ? libraryKits() : kitsOfShelf (shelf);
    if (shelf == libraryShelf && ! rollWithPick)
    {
        // Labels and kinds are pushed in pairs, so a chip's index finds both its text and the
        // choice it opens.
        filterChipLabels.add (chipChoices (4)[kitSource]);
        filterChipKinds.push_back (4);
        filterChipLabels.add (chipChoices (5)[(int) order]);
        filterChipKinds.push_back (5);
    }
    const auto shown = filterByGenre (list, [this] (int i) { return &kits[(size_t) i]; });
    // Fills the grid row by row: the remainder gives the column, the quotient the row. Cells keep
    // the index into kits, not the place in the filtered list.
    for (size_t n = 0; n < shown.size(); ++n)
        kitCards.push_back ({ shown[n], { firstX + cardPitch * (int) (n % cardsAcross), 4 + cardHeight * (int) (n / cardsAcross),
                                          cardWidth, cardHeight } });
    // Adding cardsAcross - 1 rounds the row count up, so a last row that is only partly filled
    // still counts; no kits leaves the 4 px margin.
    contentHeight = 4 + cardHeight * (int) ((shown.size() + cardsAcross - 1) / cardsAcross);
    static const char* const titles[] = { "LIBRARY", "", "COLLECTIONS", "RECENT", "EXPLORE" };
    headTitle = juce::isPositiveAndBelow (shelf, 5) ? titles[shelf] : "";
    headSubtitle = countedText ((int) shown.size(), "KIT");
}

void SoundBrowserModel::rebuildExplore()
{
    // layoutExplore gets the genre filter as a callback, so the chips and the genre filter change
    // while the layout is being made, not before.
    auto layout = std::make_shared<soundbrowser::ExploreLayout> (soundbrowser::layoutExplore (
        *this, featuredPage, [this] (const soundbrowser::KitList& list) { return filterByGenre (list, [this] (int i) { return &kits[(size_t) i]; }); }));
    // The layout's page is stored back, so the next rebuild starts from the one that was really
    // laid out.
    featuredPage = layout->featuredPage;
    // A negative kind means the view has no filter chip; kind 0 shows the period, any other the
    // sort order.
    if (layout->chipKind >= 0)
    {
        const int selected = layout->chipKind == 0 ? explorePeriod : exploreSort;
        filterChipLabels.add (chipChoices (layout->chipKind)[selected]);
        filterChipKinds.push_back (layout->chipKind);
    }
    headTitle = layout->title;
    headSubtitle = layout->subtitle;
    contentHeight = layout->height;
    // The hover help reads what each tile and row shows.
    for (const auto* cards : { &layout->featured, &layout->ranked, &layout->grid })
        for (const auto& c : *cards)
            exploreTileKits.push_back (c.kit);
    for (const auto& g : layout->genres)
        exploreGenres.push_back (g.genre);
    for (const auto& p : layout->producers)
        exploreCreators.push_back (p.name);
    // Handed over last, because everything above still reads through the local pointer, which is
    // empty afterwards.
    explore = std::move (layout);
}

// Derives all that the page shows from the data and view state, starting from nothing each time.
// With reset the scroll goes back to the start; without it the position is kept as far as the new
// content allows.
void SoundBrowserModel::rebuild (bool reset)
{
    kitCards.clear();
    explore.reset();
    exploreTileKits.clear();
    exploreGenres.clear();
    exploreCreators.clear();
    soundCells.clear();
    sectionHeaders.clear();
    searchKitChips.clear();
    cellShowsKit.clear();
    sectionCounts.clear();
    kindShelves.clear();
    filterChipLabels.clear();
    filterChipKinds.clear();
    genreTabLabels.clear();
    headTitle.clear();
    headSubtitle.clear();
    headByline.clear();
    focusedShelf = -1;
    // The mark for not set yet: a builder that needs its own top writes it, and the others get
    // headHeight at the end.
    listTop = -1;
    contentHeight = 0;
    shelvesShown = false;

    const auto query = searchText.trim();
    // The order of the branches is the precedence: a search hides an open kit, and an open kit
    // hides the shelf behind it. A key that matches no kit ends up at a shelf page.
    const auto* open = findKit (openKitKey);
    if (query.isNotEmpty())
        rebuildSearch (query);
    else if (open != nullptr && open->isBuilt && ownKitEditing)
    {
        // Editing an own kit fills in only the head and the list's top here; no cells or columns
        // are made.
        listTop = headHeight() + 26;
        headTitle = open->name.toUpperCase();
        if (userArtistName.isNotEmpty())
            headByline = "BY " + userArtistName.toUpperCase();
        else if (open->creator.isNotEmpty())
            headByline = "BY " + open->creator.toUpperCase();
    }
    else if (open != nullptr)
        rebuildOpenKit (*open, reset);
    else if (collectionOpen())
    {
        const auto it = std::find_if (collections.begin(), collections.end(), [&] (const Collection& c) { return c.id == openCollectionId; });
        // If the open collection no longer exists, the page stays empty and without a title, but
        // the scroll and the callbacks below are still handled.
        if (it != collections.end())
        {
            const auto found = soundsWithIds (it->soundIds);
            buildKindShelves (found, reset);
            headTitle = it->name.toUpperCase();
            juce::StringArray packs;
            // Each pack is counted once, so five sounds from two packs count as two kits.
            for (int i : found)
                packs.addIfNotAlreadyThere (sounds[(size_t) i].packId);
            headByline = found.empty() ? juce::String ("NO SOUNDS YET")
                                       : countedText ((int) found.size(), "SOUND") + " · FROM " + countedText (packs.size(), "KIT");
        }
    }
    else if (starredOpen())
        rebuildStarred (reset);
    else if (shelf == recentShelf)
    {
        // Recent sounds keep the order of their ids and are not grouped into columns.
        const auto found = soundsWithIds (recentSoundIds);
        int y = 0;
        layoutSoundRows (found, 1, y);
        contentHeight = y;
        headTitle = "RECENT";
        headSubtitle = countedText ((int) found.size(), "SOUND");
    }
    else if (explorePage())
        rebuildExplore();
    else
        rebuildKitGrid();

    // Asked for only now, because the genre chips that decide the head's height were filled by the
    // builders above.
    if (listTop < 0)
        listTop = headHeight();
    if (reset)
        listScroll = 0;
    // Needs the final top and content height. With the list at 48, 700 px of content and an
    // expanded bottom of 530, the limit is 218; content that fits forces the scroll to 0.
    listScroll = juce::jlimit (0, juce::jmax (0, listTop + contentHeight - viewBottom()), listScroll);
    // Called once all page state is final, so a listener can read it at once.
    if (onRebuilt)
        onRebuilt();
    if (reset && onScrolled)
        onScrolled();
    if (openKitKey != lastReportedOpenKit)
    {
        // Stored before the call, so a listener that rebuilds again from inside it does not get
        // the same change reported twice.
        lastReportedOpenKit = openKitKey;
        if (onOpenKitChanged)
            onOpenKitChanged (openKitKey);
    }
}
} // namespace dusker
