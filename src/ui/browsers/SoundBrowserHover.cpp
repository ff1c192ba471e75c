// The sound browser's hover help: one upper-case line for every region that reacts to the mouse.
#include "ui/browsers/ExploreLayout.h"

namespace dusker
{
namespace
{
juce::String kitOptionsText (const SoundBrowserModel& m, const SoundBrowserModel::Kit* kit)
{
    // Tested before the kit, which may be null while a collection is open.
    if (m.collectionOpen())
        return "COLLECTION OPTIONS";
    return kit != nullptr && kit->isUser ? "EDIT THIS KIT" : "KIT OPTIONS";
}

juce::String phoneText (int items, int kitsAmong)
{
    // kitsAmong is how many of the items are kits: none gives the sound text, some the mixed one,
    // all the kit text. So 3 items with 1 kit read NEW FROM YOUR PHONE, and 3 with 3 read 3 NEW
    // KITS FROM YOUR PHONE.
    if (kitsAmong == 0)
        return items == 1 ? juce::String ("A NEW SOUND FROM YOUR PHONE") : juce::String (items) + " NEW SOUNDS FROM YOUR PHONE";
    if (kitsAmong < items)
        return "NEW FROM YOUR PHONE";
    return items == 1 ? juce::String ("A NEW KIT FROM YOUR PHONE") : juce::String (items) + " NEW KITS FROM YOUR PHONE";
}

juce::String seeKitsOf (const juce::String& name)
{
    return "SEE " + name.trim().toUpperCase() + "'S KITS";
}
} // namespace

juce::String SoundBrowserModel::kitHintText() const
{
    const auto* open = findKit (openKitKey);
    // An open kit that is not on this device comes before any lane text, since its sounds cannot
    // be placed yet. During a search the open kit's state does not count.
    if (! isSearching() && open != nullptr && open->availability != 0)
        return syncStatus.previewsBeforeDownload ? juce::String::fromUTF8 ("HEAR ANY OF THEM · DOWNLOAD TO USE THEM")
                                                 : juce::String ("DOWNLOAD THE KIT TO HEAR AND USE ITS SOUNDS");
    if (soundTarget.noLane || soundTarget.laneName.isEmpty())
        return "PREVIEW / DRAG TO PLACE";
    // The layer is held to 0 to 2, so the letter is A, B or C even for a number outside that
    // range; the trailing 0 ends the text. Adding to layer 1 of a lane named Kick reads ADD TO
    // KICK / B.
    const char letter[2] = { (char) ('A' + juce::jlimit (0, 2, soundTarget.layer)), 0 };
    return juce::String (soundTarget.addsLayer ? "ADD TO " : "REPLACE ") + soundTarget.laneName.toUpperCase() + " / " + letter;
}

juce::String SoundBrowserModel::hoverHelp (Region region, int index) const
{
    // Null when no kit is open, so each case that reads it has to test it first.
    const auto* open = findKit (openKitKey);
    // Goes from the hovered cell to its kit in two steps, each with its own range check, and gives
    // null if either fails. The callers turn that null into an empty line.
    const auto cellKit = [&] (const std::vector<Cell>& cells) -> const Kit* {
        if (! juce::isPositiveAndBelow (index, (int) cells.size()))
            return nullptr;
        const int k = cells[(size_t) index].index;
        return juce::isPositiveAndBelow (k, (int) kits.size()) ? &kits[(size_t) k] : nullptr;
    };
    // The same value that makes a click on an explore tile's button stop the download.
    const auto installing = [] (const Kit& k) { return k.availability == 3; };

    switch (region)
    {
        case railRow:
        {
            if (! juce::isPositiveAndBelow (index, (int) railRows.size()))
                return {};
            const auto& row = railRows[(size_t) index];
            switch (row.kind)
            {
                case RailRow::starredRow: return "THE SOUNDS YOU STARRED";
                case RailRow::newCollectionRow: return "MAKE A NEW COLLECTION";
                case RailRow::collectionRow: return "OPEN COLLECTION";
                case RailRow::categoryRow:
                    switch (row.category)
                    {
                        case 1: return "MOST DOWNLOADED NOW";
                        case 2: return "NEWEST FIRST";
                        case 4: return "MADE WITH PRODUCERS";
                        case 5: return "EVERYONE WHO MAKES KITS";
                        default: return {};
                    }
                case RailRow::sectionRow:
                    switch (row.shelf)
                    {
                        case libraryShelf:
                            // The first of these that applies wins: news from the phone, the
                            // summary's first line, then its second line if the summary's state is
                            // not 0. The general text is left for when there is no news at all.
                            if (phoneNewItems > 0)
                                return phoneText (phoneNewItems, phoneNewKits);
                            if (summaryFirstLine.isNotEmpty())
                                return summaryFirstLine;
                            if (summaryState != 0 && summarySecondLine.isNotEmpty())
                                return summarySecondLine;
                            return "EVERY KIT YOU HAVE";
                        case collectionsShelf: return "YOUR STARS AND COLLECTIONS";
                        case exploreShelf: return "EVERY KIT TOLVA OFFERS";
                        case recentShelf: return "CHOOSE LIBRARY SECTION";
                        default: return {};
                    }
            }
            return {};
        }
        case clearSearch: return "CLEAR SEARCH";
        case genreTab: return "FILTER BY GENRE";
        case headBack:
            // An open collection decides before the shelf does, because back then leads to the
            // starred sounds and not to the shelf's own page.
            if (collectionOpen())
                return "BACK TO STARRED";
            return shelf == libraryShelf ? "BACK TO LIBRARY" : shelf == exploreShelf ? "BACK TO EXPLORE" : "BACK TO KITS";
        // The key stars or unstars the open kit; it saves nothing.
        case headStar:
            return open == nullptr ? juce::String()
                 : starredKits.contains (open->key) ? "TAKE IT OUT OF STARRED KITS" : "STAR THIS KIT";
        case headAction:
            // Answered before the test for an open kit, since a collection can be open without
            // one.
            if (collectionOpen())
                return "PUT IT ON YOUR LANES";
            if (open == nullptr)
                return {};
            // The running download has to be tested first: its availability is not 0 either, so it
            // would otherwise read DOWNLOAD KIT.
            return installing (*open) ? "STOP DOWNLOAD" : open->availability == 0 ? "LOAD KIT" : "DOWNLOAD KIT";
        case importButton: return "ADD FOLDERS OR KIT FILES";
        case kitCard:
        case cardAction:
        {
            const auto* kit = cellKit (kitCards);
            if (kit == nullptr)
                return {};
            // The card and its action key share these lines. The roll texts apply just while kits
            // are being picked for it, and then a kit that is not on this device asks for its
            // download before it can be put in or taken out.
            if (! rollWithPick)
                return "OPEN KIT";
            if (kit->availability != 0)
                return "DOWNLOAD IT TO ROLL WITH IT";
            return rollWithKits.contains (kit->key) ? "TAKE OUT OF THE ROLL" : "ROLL WITH THIS KIT";
        }
        case cardMenu:
        {
            const auto* kit = cellKit (kitCards);
            return kit == nullptr ? juce::String() : kitOptionsText (*this, kit);
        }
        case cardStar:
        {
            const auto* kit = cellKit (kitCards);
            if (kit == nullptr)
                return {};
            return starredKits.contains (kit->key) ? "TAKE IT OUT OF STARRED KITS" : "STAR THIS KIT";
        }
        case soundCell:
        {
            if (! juce::isPositiveAndBelow (index, (int) soundCells.size()))
                return {};
            // The cell's position was checked above, but the sound index stored in it is used as
            // it is, so soundCells has to be rebuilt together with sounds.
            const auto& s = sounds[(size_t) soundCells[(size_t) index].index];
            // A negative choice marks a sound that cannot be used yet, so the lane text from
            // kitHintText would promise too much.
            return s.choice >= 0 ? kitHintText() : juce::String ("DOWNLOAD KIT TO USE SOUND");
        }
        case searchHeader: return juce::isPositiveAndBelow (index, (int) sectionHeaders.size()) ? "OPEN SOUND GROUP" : "";
        case searchKitChip: return juce::isPositiveAndBelow (index, (int) searchKitChips.size()) ? "OPEN KIT" : "";
        case listScrollbar: return "SCROLL LIBRARY";
        case dismissTab: return "CLOSE THE LIBRARY / ESC";
        case viewToggle: return expanded ? "BACK TO THE COMPACT VIEW" : "SEE MORE AT ONCE";
        case aboutKey: return "KIT DETAILS";
        case aboutButton:
        {
            if (! juce::isPositiveAndBelow (index, (int) aboutActions.size()))
                return {};
            static const char* const texts[] = { "DOWNLOAD KIT", "STOP DOWNLOAD", "RETRY DOWNLOAD", "UPDATE KIT",
                                                 "LOAD KIT ON ALL LANES", "SHOW KIT FILES" };
            const int action = aboutActions[(size_t) index];
            // Action 6 has two texts, depending on where the kit came from, so it is answered
            // outside the table. The table covers 0 to 5 by position: action 3 reads UPDATE KIT
            // and 5 SHOW KIT FILES, in line with the numbers in DetailKey. Reordering the texts
            // would mislabel the keys.
            if (action == 6)
                return open != nullptr && open->isImportedPack ? "REMOVE THIS KIT" : "REMOVE DOWNLOADED KIT";
            return juce::isPositiveAndBelow (action, 6) ? texts[action] : "";
        }
        case retrySync: return "RETRY LIBRARY CONNECTION";
        case updatePacks: return "UPDATE INSTALLED PACKS";
        case columnScrollbar:
            // Index 2 is the bar itself, 1 the key towards the earlier categories; other values
            // read as the later one.
            if (index == 2)
                return "DRAG ACROSS " + juce::String ((int) kindShelves.size()) + " CATEGORIES";
            return index == 1 ? "SHOW EARLIER CATEGORIES" : "SHOW LATER CATEGORIES";
        // With a collection open the kit may be null, which kitOptionsText allows for by testing
        // the collection first.
        case headCover: return open == nullptr && ! collectionOpen() ? juce::String() : kitOptionsText (*this, open);
        case done: return "BACK TO THE CONSOLE";
        case kitNameButton: return "NAME AND ARTWORK";
        case artistButton: return headByline.isNotEmpty() ? "YOUR ARTIST NAME" : "YOUR NAME ON EVERY KIT YOU MAKE";
        case soundSave:
        {
            if (! juce::isPositiveAndBelow (index, (int) soundCells.size()))
                return {};
            const auto& id = sounds[(size_t) soundCells[(size_t) index].index].id;
            if (! savedSoundIds.contains (id))
                return "SAVE THIS SOUND";
            // Pointers are kept and not just a count, because a single match is shown by its name.
            // They point into collections and are used within this call alone.
            std::vector<const Collection*> in;
            for (const auto& c : collections)
                if (c.soundIds.contains (id))
                    in.push_back (&c);
            // The sound is saved but belongs to no collection, so the line tells what a click does
            // instead of where it is.
            if (in.empty())
                return "TAKE IT OUT OF SAVED";
            return in.size() == 1 ? "SAVED IN " + in[0]->name.toUpperCase() : "SAVED IN " + juce::String ((int) in.size()) + " COLLECTIONS";
        }
        case newKit: return "START A KIT OF YOUR OWN";
        case exploreMore: return "SEE THEM ALL";
        case exploreArrow: return "MORE FEATURED KITS";
        case exploreTile:
        case exploreRow: return "OPEN KIT";
        case exploreTileAction:
        {
            // Two checks, for the tile and for the kit it names, since either list may have
            // changed under the mouse.
            if (! juce::isPositiveAndBelow (index, (int) exploreTileKits.size())
                || ! juce::isPositiveAndBelow (exploreTileKits[(size_t) index], (int) kits.size()))
                return {};
            const auto& kit = kits[(size_t) exploreTileKits[(size_t) index]];
            // Follows the order of tests in clickExplore, stopping a download before anything
            // else, so that the line matches the click. A kit already on the lanes is told as a
            // state, because a click there loads nothing.
            if (installing (kit) || kit.progress >= 0.0f)
                return "STOP DOWNLOAD";
            if (kit.availability == 0)
                return kit.key == lanesKitKey ? "ON YOUR LANES" : "LOAD KIT";
            return "DOWNLOAD KIT";
        }
        case exploreGenre:
            return juce::isPositiveAndBelow (index, (int) exploreGenres.size())
                       ? "SEE EVERY " + genreLabel (exploreGenres[(size_t) index]) + " KIT" : juce::String();
        case exploreCreator:
            // The makers are read from the explore results themselves, which may be absent, so the
            // pointer is tested before the index.
            return explore != nullptr && juce::isPositiveAndBelow (index, (int) explore->makers.size())
                       ? seeKitsOf (explore->makers[(size_t) index].maker) : juce::String();
        case exploreProducer:
            return juce::isPositiveAndBelow (index, (int) exploreCreators.size()) ? seeKitsOf (exploreCreators[(size_t) index]) : juce::String();
        case filterChip:
        {
            if (! juce::isPositiveAndBelow (index, (int) filterChipKinds.size()))
                return {};
            const int kind = filterChipKinds[(size_t) index];
            return kind == 0 ? "THIS WEEK OR THIS MONTH" : kind == 4 ? "WHICH KITS TO SHOW" : "CHOOSE THE ORDER";
        }
        case creatorLink: return open == nullptr ? juce::String() : seeKitsOf (open->creator);
        case railFold:
        {
            // Rows other than section rows do not fold, so they get no line here even when the
            // index is valid.
            if (! juce::isPositiveAndBelow (index, (int) railRows.size()) || railRows[(size_t) index].kind != RailRow::sectionRow)
                return {};
            const auto& row = railRows[(size_t) index];
            // While kits are picked for the roll, both shelves read as folded whatever their
            // stored state. Shelves other than collections and explore have no open state and read
            // UNFOLD too.
            const bool unfolded = ! rollWithPick
                                  && ((row.shelf == collectionsShelf && collectionsOpen) || (row.shelf == exploreShelf && exploreOpen));
            return (unfolded ? "FOLD " : "UNFOLD ") + row.label;
        }
        case none:
        default: return {};
    }
}
} // namespace dusker
