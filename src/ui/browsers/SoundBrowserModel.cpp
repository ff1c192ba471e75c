/*
 * Takes in the browser's data and the user's navigation, updates the view state and calls rebuild
 * so that the results follow. Navigation passes true to rebuild when it lands on a new view; data
 * setters pass false because the current view stays. State has to be complete before rebuild runs,
 * which is why fields are set first. Opening a kit saves the list position and closing it restores
 * it, while EXPLORE keeps its own stack of places to return to.
 */
#include "ui/browsers/SoundBrowserModel.h"

namespace dusker
{
// Compares every field of SyncStatus; a field added there has to be added here too, or its changes
// go unseen by this comparison.
bool SoundBrowserModel::SyncStatus::operator== (const SyncStatus& o) const
{
    return connected == o.connected && syncing == o.syncing && message == o.message && lastSynced == o.lastSynced
           && updatesReady == o.updatesReady && downloadable == o.downloadable && previewsBeforeDownload == o.previewsBeforeDownload;
}

SoundBrowserModel::SoundBrowserModel() = default;
SoundBrowserModel::~SoundBrowserModel() = default;

void SoundBrowserModel::setLibrary (std::vector<Kit>&& newKits, std::vector<Sound>&& newSounds)
{
    kits = std::move (newKits);
    sounds = std::move (newSounds);
    // Clearing after the move leaves the caller's vectors definitely empty. Pointers into the
    // previous rows must not be kept across this call.
    newKits.clear();
    newSounds.clear();
    // An open kit survives a library update by its key, not its index; if the key is gone, the
    // view falls back to the list.
    if (openKitKey.isNotEmpty() && findKit (openKitKey) == nullptr)
    {
        openKitKey.clear();
        openedByClick = false;
    }
    rebuild (false);
}

void SoundBrowserModel::setCurrentKit (const juce::String& kitKey)
{
    if (kitKey == lanesKitKey)
        return;
    lanesKitKey = kitKey;
    rebuild (false);
}

void SoundBrowserModel::setStarredKits (const juce::StringArray& keys)
{
    if (keys == starredKits)
        return;
    starredKits = keys;
    rebuild (false);
}

void SoundBrowserModel::setCollections (std::vector<Collection> newCollections, const juce::StringArray& savedIds)
{
    // The sizes are compared first because std::equal takes only the start of the second range and
    // would otherwise read past a shorter list.
    const auto same = newCollections.size() == collections.size() && savedIds == savedSoundIds
                      && std::equal (collections.begin(), collections.end(), newCollections.begin(),
                                     [] (const Collection& a, const Collection& b) {
                                         return a.id == b.id && a.name == b.name && a.soundIds == b.soundIds;
                                     });
    if (same)
        return;
    collections = std::move (newCollections);
    savedSoundIds = savedIds;
    if (collectionOpenFlag
        && std::none_of (collections.begin(), collections.end(), [&] (const Collection& c) { return c.id == openCollectionId; }))
    {
        collectionOpenFlag = false;
        openCollectionId.clear();
    }
    rebuild (false);
}

void SoundBrowserModel::setRecentSounds (const juce::StringArray& ids)
{
    if (ids == recentSoundIds)
        return;
    recentSoundIds = ids;
    rebuild (false);
}

void SoundBrowserModel::setSoundTarget (const SoundTarget& target)
{
    soundTarget = target;
}

void SoundBrowserModel::setArtistName (const juce::String& name)
{
    // Trimmed before the comparison, so a change in surrounding spaces alone causes no rebuild.
    const auto trimmed = name.trim();
    if (trimmed == userArtistName)
        return;
    userArtistName = trimmed;
    rebuild (false);
}

void SoundBrowserModel::setSyncStatus (const SyncStatus& status)
{
    syncStatus = status;
}

void SoundBrowserModel::setStorage (juce::int64 bytes, juce::int64 free, const juce::String& folder)
{
    libraryBytes = bytes;
    freeBytes = free;
    libraryFolder = folder;
}

bool SoundBrowserModel::setKitProgress (const juce::String& packId, float progress, juce::int64 bytesDone)
{
    bool changed = false;
    // Every kit of the pack takes the progress. A step from 0.500 to 0.5005 with the same byte
    // count is ignored, which spares a repaint; any change in bytes counts. There is no rebuild,
    // so the caller acts on the returned flag.
    for (auto& k : kits)
        if (k.packId == packId && (std::abs (k.progress - progress) > 0.001f || k.bytesDone != bytesDone))
        {
            k.progress = progress;
            k.bytesDone = bytesDone;
            changed = true;
        }
    return changed;
}

void SoundBrowserModel::setPhoneCounts (int newItems, int newKits)
{
    // The item count is settled first because it is the upper limit for kits: 2 items and 5 kits
    // give 2 and 2, and a negative item count gives 0 and 0.
    phoneNewItems = juce::jmax (newItems, 0);
    phoneNewKits = juce::jlimit (0, phoneNewItems, newKits);
}

void SoundBrowserModel::setNewKits (const juce::StringArray& keys)
{
    newKitKeys = keys;
}

void SoundBrowserModel::setOrder (Order newOrder)
{
    if (newOrder == order)
        return;
    order = newOrder;
    rebuild (false);
}

void SoundBrowserModel::setOwnKitEditing (bool on)
{
    if (on == ownKitEditing)
        return;
    ownKitEditing = on;
    if (findKit (openKitKey) != nullptr)
        rebuild (false);
}

void SoundBrowserModel::setRollWithPick (bool on, const juce::StringArray& kitKeys, juce::uint32 colour)
{
    const bool entering = on && ! rollWithPick;
    // Switching off drops the list whatever was passed, so a repeated off call with the same
    // colour compares equal and returns.
    const auto keys = on ? kitKeys : juce::StringArray();
    if (on == rollWithPick && keys == rollWithKits && colour == rollWithColour)
        return;
    rollWithPick = on;
    rollWithKits = keys;
    rollWithColour = colour;
    // Only switching on closes the open kit and resets the view; a new kit list or colour while
    // already on keeps the place.
    if (entering)
    {
        openKitKey.clear();
        aboutOpen = false;
        openedByClick = false;
    }
    rebuild (entering);
}

void SoundBrowserModel::setSearchText (const juce::String& text)
{
    if (text == searchText)
        return;
    searchText = text;
    openedByClick = false;
    rebuild (true);
}

void SoundBrowserModel::closeOpenKitState()
{
    openKitKey.clear();
    openedByClick = false;
    aboutOpen = false;
}

void SoundBrowserModel::openShelf (int newShelf)
{
    // Forgets the list position, so a kit closed later cannot restore the scroll of another shelf.
    savedScroll = -1;
    if (newShelf == exploreShelf)
    {
        exploreOpen = true;
        exploreCategory = 0;
        exploreArgument.clear();
        exploreBackStack.clear();
    }
    else
    {
        if (newShelf == collectionsShelf)
            collectionsOpen = true;
        collectionOpenFlag = false;
        openCollectionId.clear();
    }
    shelf = newShelf;
    closeOpenKitState();
    genreFilter.clear();
    searchText.clear();
    rebuild (true);
}

void SoundBrowserModel::showLibrary (int source)
{
    // Set before openShelf, which rebuilds with it.
    kitSource = source;
    openShelf (libraryShelf);
}

void SoundBrowserModel::openCollection (const juce::String& collectionId)
{
    if (std::none_of (collections.begin(), collections.end(), [&] (const Collection& c) { return c.id == collectionId; }))
        return;
    shelf = collectionsShelf;
    collectionsOpen = true;
    collectionOpenFlag = true;
    openCollectionId = collectionId;
    closeOpenKitState();
    genreFilter.clear();
    searchText.clear();
    rebuild (true);
}

void SoundBrowserModel::openKit (const juce::String& kitKey, int kind, bool byClick)
{
    if (findKit (kitKey) == nullptr)
        return;
    if (! byClick)
        shelf = libraryShelf;
    // The position is saved only when coming from a list. Going from kit A straight to kit B keeps
    // the one saved before A, so closing B returns to that list. A value of -1 means there is
    // nothing to restore, as after a search or an opening not made by click.
    if (openKitKey.isEmpty())
    {
        savedScroll = byClick && ! isSearching() ? listScroll : -1;
        savedColumnScroll = columnScroll;
    }
    openKitKey = kitKey;
    openedByClick = byClick;
    focusKind = kind;
    aboutOpen = false;
    searchText.clear();
    rebuild (true);
}

void SoundBrowserModel::openKitAbout (const juce::String& kitKey)
{
    if (findKit (kitKey) == nullptr)
        return;
    const bool keepFlag = kitKey == openKitKey;
    // The kit already open keeps how it was opened; another kit counts as opened by click.
    const bool flag = keepFlag ? openedByClick : true;
    openKit (kitKey, -1, flag);
    // openKit clears this flag, so it is set afterwards and needs a second rebuild.
    aboutOpen = true;
    rebuild (true);
}

void SoundBrowserModel::closeKit()
{
    // Read before the state below is cleared, since that wipes openKitKey and the saved scroll.
    const int remembered = openKitKey.isNotEmpty() ? savedScroll : -1;
    const float rememberedColumns = savedColumnScroll;
    if (collectionOpen())
    {
        collectionOpenFlag = false;
        openCollectionId.clear();
    }
    closeOpenKitState();
    savedScroll = -1;
    if (remembered < 0)
    {
        rebuild (true);
        return;
    }
    listScroll = remembered;
    // Scroll and target are set together, so no distance remains between them to move through.
    columnScroll = columnScrollTarget = rememberedColumns;
    rebuild (false);
    if (onScrolled)
        onScrolled();
}

void SoundBrowserModel::openMaker (const juce::String& maker)
{
    if (maker.trim().isNotEmpty())
        openExploreSection (7, maker.trim());
}

void SoundBrowserModel::openExploreSection (int section, const juce::String& argument)
{
    // Sections 6 and 7 are entered from another view and remember it; any other section starts
    // with an empty history.
    if (section == 6 || section == 7)
    {
        const bool onExplore = shelf == exploreShelf;
        // Coming from outside EXPLORE, the way back leads to section 0. With a kit open,
        // listScroll belongs to that kit's view, so the saved list position is stored instead,
        // with -1 turned into 0.
        exploreBackStack.push_back ({ onExplore ? exploreCategory : 0, onExplore ? exploreArgument : juce::String(),
                                      openKitKey.isNotEmpty() ? juce::jmax (savedScroll, 0) : listScroll });
    }
    else
    {
        exploreBackStack.clear();
    }
    savedScroll = -1;
    shelf = exploreShelf;
    exploreOpen = true;
    exploreCategory = section;
    exploreArgument = argument;
    closeOpenKitState();
    genreFilter.clear();
    searchText.clear();
    rebuild (true);
}

void SoundBrowserModel::exploreBack()
{
    BackEntry entry;
    if (! exploreBackStack.empty())
    {
        entry = exploreBackStack.back();
        exploreBackStack.pop_back();
    }
    // openExploreSection pushes to or clears the stack, so the remaining entries are copied and
    // put back after it. With an empty stack the default entry leads to section 0 at the top.
    const auto kept = exploreBackStack;
    openExploreSection (entry.section, entry.argument);
    exploreBackStack = kept;
    listScroll = entry.scroll;
    // Limited after the rebuild, when the content height is current: with listTop 100, height 800
    // and viewBottom 600 the limit is 300, so a saved 450 becomes 300.
    listScroll = juce::jlimit (0, juce::jmax (0, listTop + contentHeight - viewBottom()), listScroll);
}

void SoundBrowserModel::chooseGenreTab (int index)
{
    if (index == 0)
        genreFilter.clear();
    else if (juce::isPositiveAndBelow (index, genreTabLabels.size()))
    {
        const auto label = genreTabLabels[index];
        // Two labels differ from their genre ids and are mapped by hand; the others are the id in
        // capitals.
        genreFilter = label == "BOOM BAP" ? juce::String ("dusker") : label == "LO-FI" ? juce::String ("lofi") : label.toLowerCase();
    }
    rebuild (true);
}

// Returns whether a target was open, even if no callback is set.
bool SoundBrowserModel::requestDismiss()
{
    if (! openTarget)
        return false;
    if (onDismiss)
        onDismiss();
    return true;
}

juce::StringArray SoundBrowserModel::chipChoices (int chipKind)
{
    // The position of an item is the value stored for it, so the items of kind 5 must keep the
    // sequence of the Order enum, and those of kind 4 the kitSource numbers.
    switch (chipKind)
    {
        case 0: return { "THIS WEEK", "THIS MONTH" };
        case 2: return { "NEWEST", "A TO Z" };
        case 3: return { "MOST KITS", "A TO Z" };
        case 4: return { "ALL KITS", "TOLVA KITS", "YOUR KITS", "STARRED KITS" };
        case 5: return { "RECENTLY USED", "RECENTLY ADDED", "A TO Z" };
        default: return {};
    }
}

void SoundBrowserModel::showChipMenu (int chipIndex, juce::Rectangle<int> anchor)
{
    if (! juce::isPositiveAndBelow (chipIndex, (int) filterChipKinds.size()) || ! onShowMenu)
        return;
    const int kind = filterChipKinds[(size_t) chipIndex];
    const int selected = kind == 0 ? (explorePeriod != 0 ? 1 : 0) : kind == 4 ? kitSource : kind == 5 ? (int) order : exploreSort;
    // The choice may arrive after the model is destroyed, so the callback holds a weak reference
    // instead of this.
    juce::WeakReference<SoundBrowserModel> self (this);
    onShowMenu (chipChoices (kind), selected, anchor, [self, chipIndex, kind] (int choice) {
        if (auto* model = self.get())
            model->applyChipChoice (chipIndex, kind, choice);
    });
}

void SoundBrowserModel::applyChipChoice (int chipIndex, int kind, int choice)
{
    // A rebuild while the menu was up can have replaced the chips; the choice counts only if the
    // same index still holds the same kind.
    if (! juce::isPositiveAndBelow (chipIndex, (int) filterChipKinds.size()) || filterChipKinds[(size_t) chipIndex] != kind)
        return;
    choice = juce::jmax (0, choice);
    if (kind == 0)
        explorePeriod = choice == 1 ? 1 : 0;
    else if (kind == 4)
        kitSource = juce::jlimit (0, 3, choice);
    else if (kind == 5)
    {
        order = (Order) juce::jlimit (0, 2, choice);
        // Reported for a choice from the menu only; setOrder changes the order without calling
        // back.
        if (onOrderChanged)
            onOrderChanged (order);
    }
    else
        exploreSort = juce::jlimit (0, 1, choice);
    rebuild (true);
}

std::array<int, 12> SoundBrowserModel::soundCountsOf (const juce::String& kitKey) const
{
    // Counters: kick, snare, hats, cymbals, tom, shaker, perc, rim, clap, cowbell, fx, ambiance.
    std::array<int, 12> counts {};
    const auto* kit = findKit (kitKey);
    if (kit == nullptr)
        return counts;
    // Sounds are matched by pack, so kits sharing a pack get equal counts, and an unknown key
    // gives zeros. The array index is unchecked: groupOfKind has to stay within 0 to 11.
    for (const auto& s : sounds)
        if (s.packId == kit->packId)
            ++counts[(size_t) groupOfKind (s.kind)]; // the counters follow the group codes
    return counts;
}
} // namespace dusker
