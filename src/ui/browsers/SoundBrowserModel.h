#pragma once
// The sound browser's data and view state apart from its widgets: the kit and sound rows the
// editor pushes in, the shelf, open kit, collection, search and filters, and the results that
// every change rebuilds (cards, cells, search sections, kind columns, head texts). The browser
// component paints and hit-tests these results; user intentions leave through the callbacks.
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace dusker
{
namespace soundbrowser
{
struct ExploreLayout;
}

class SoundBrowserModel
{
public:
    struct Kit
    {
        juce::String key, packId;
        int libraryIndex = -1;
        juce::String name, vibe;
        juce::StringArray genres;
        bool isUser = false, isBuilt = false, isBreak = false, isPhone = false, datesFollowFile = false;
        juce::int64 addedAt = 0, usedAt = 0;
        int soundsPending = 0;
        int availability = 0; // 0 on this device, 1 in the catalogue, 3 being installed
        float progress = -1.0f;
        int soundsTotal = 0;
        juce::String creator, publisher, packName, version, latestVersion, released, license, description;
        juce::int64 bytes = 0, bytesDone = 0;
        bool cameWithApp = false, isSynced = false, isImportedPack = false, inCatalogue = false, updateReady = false,
             waiting = false, checking = false;
        juce::String installError, installedAt, sourcePath;
        juce::String from; // the user's own kits: where they came from, as stored
        bool collab = false;
        int featured = 0, trendWeek = 0, trendMonth = 0;
        juce::String releaseDate;
    };

    struct Sound
    {
        int choice = -1;
        juce::String id, packId, name;
        int kind = 0;
        bool kindUncertain = false, loop = false, busy = false;
        float seconds = 0.0f, decayMs = 0.0f;
        juce::String section;
        int order = 0;
    };

    enum Order { recentlyUsed = 0, recentlyAdded = 1, aToZ = 2 };
    enum Shelf { libraryShelf = 0, deviceShelf = 1, collectionsShelf = 2, recentShelf = 3, exploreShelf = 4 };

    struct Collection
    {
        juce::String id, name;
        juce::StringArray soundIds;
    };

    struct SoundTarget
    {
        juce::String laneName;
        juce::uint32 laneColour = 0xff8f7f5e;
        int layer = 0;
        bool noLane = true, addsLayer = false;
        juce::String layerSounds[3];
    };

    struct SyncStatus
    {
        bool connected = false, syncing = false;
        juce::String message, lastSynced;
        int updatesReady = 0, downloadable = 0;
        bool previewsBeforeDownload = false;
        bool operator== (const SyncStatus& o) const;
    };

    struct KindShelf
    {
        int kind = 0;
        juce::String title;
        std::vector<int> sounds;
    };

    // One laid-out card, cell, header or chip: the row it shows and where (panel coordinates,
    // y from the top of the list area).
    struct Cell
    {
        int index = -1;
        juce::Rectangle<int> bounds;
    };

    // The hover regions, numbered as the browser's hit testing numbers them.
    enum Region
    {
        none = 0, railRow = 1, clearSearch = 2, genreTab = 3, headBack = 4, headStar = 5, headAction = 6,
        importButton = 7, kitCard = 8, cardAction = 9, cardMenu = 10, cardStar = 11, soundCell = 12,
        searchHeader = 13, searchKitChip = 14, listScrollbar = 15, dismissTab = 16, viewToggle = 17,
        aboutKey = 18, aboutButton = 19, retrySync = 20, updatePacks = 21, downloadAll = 22, columnScrollbar = 24,
        headCover = 25, done = 26, kitNameButton = 27, artistButton = 28, soundSave = 29, newKit = 30,
        exploreMore = 31, exploreArrow = 32, exploreTile = 33, exploreTileAction = 34, exploreRow = 35,
        exploreGenre = 36, exploreCreator = 37, filterChip = 38, exploreProducer = 39, creatorLink = 40,
        railFold = 41
    };

    // What a rail row is, for its hover line (the rail's layout makes the rows).
    struct RailRow
    {
        enum Kind { sectionRow, starredRow, newCollectionRow, collectionRow, categoryRow } kind = sectionRow;
        int shelf = 0;        // section rows: the shelf they open
        int category = 0;     // category rows: 1 trending, 2 new, 4 collabs, 5 producers
        juce::String label;   // section rows: their label
    };

    SoundBrowserModel();
    ~SoundBrowserModel();

    // Setters: each compares first where it says so and rebuilds the results.
    void setLibrary (std::vector<Kit>&& kits, std::vector<Sound>&& sounds);
    void setCurrentKit (const juce::String& kitKey);
    void setStarredKits (const juce::StringArray& keys);
    void setCollections (std::vector<Collection> collections, const juce::StringArray& savedSoundIds);
    void setRecentSounds (const juce::StringArray& ids);
    void setSoundTarget (const SoundTarget& target);
    void setArtistName (const juce::String& name);
    void setSyncStatus (const SyncStatus& status);
    void setStorage (juce::int64 libraryBytes, juce::int64 freeBytes, const juce::String& folder);
    // True when some kit of the pack changed (its areas want a repaint).
    bool setKitProgress (const juce::String& packId, float progress, juce::int64 bytesDone);
    void setPhoneCounts (int newItems, int newKits);
    void setNewKits (const juce::StringArray& keys);
    void setOrder (Order order);
    void setOwnKitEditing (bool on);
    void setRollWithPick (bool on, const juce::StringArray& kitKeys, juce::uint32 colour);
    void setSearchText (const juce::String& text);
    void setOpenTarget (bool open) { openTarget = open; }

    // Navigation.
    void openShelf (int shelf);
    void showLibrary (int kitSource);
    void openCollection (const juce::String& collectionId);
    void openKit (const juce::String& kitKey, int focusKind, bool byClick);
    void openKitAbout (const juce::String& kitKey);
    void closeKit();
    void openExploreSection (int section, const juce::String& argument);
    void exploreBack();
    // The EXPLORE view of every kit of that maker (nothing for an empty name).
    void openMaker (const juce::String& maker);
    void chooseGenreTab (int index);
    bool requestDismiss();

    // The filter and order chips: the menu's items and selection, and the callback that applies a
    // choice later (it does nothing once the model is gone or the chip no longer exists).
    void showChipMenu (int chipIndex, juce::Rectangle<int> anchor);
    static juce::StringArray chipChoices (int chipKind);

    void rebuild (bool reset);
    void buildKindShelves (const std::vector<int>& soundIndices, bool resetScroll);
    // Moves the kind columns sideways to x (clamped to the columns there are), the cells with them.
    void setCategoryScroll (float x);
    float maxCategoryScroll() const;

    // Predicates.
    bool isSearching() const;
    bool collectionOpen() const;
    bool starredOpen() const;
    bool explorePage() const;
    bool showsKitHead() const;
    int headHeight() const;
    int viewBottom() const;
    const Kit* findKit (const juce::String& key) const;
    const Kit* findKitOfPack (const juce::String& packId) const;
    std::vector<int> libraryKits() const;
    std::vector<int> kitsOfShelf (int shelf) const;
    std::vector<int> soundsWithIds (const juce::StringArray& ids) const;
    std::vector<int> matchingSounds (const Kit& kit, const juce::String& query) const;
    // The same over the given sound indices only.
    std::vector<int> matchingSounds (const Kit& kit, const juce::String& query, const std::vector<int>& candidates) const;
    std::array<int, 12> soundCountsOf (const juce::String& kitKey) const;

    juce::String kitHintText() const;
    juce::String hoverHelp (Region region, int index) const;

    // Inputs.
    std::vector<Kit> kits;
    std::vector<Sound> sounds;
    juce::String lanesKitKey;
    juce::StringArray starredKits, recentSoundIds, savedSoundIds;
    std::vector<Collection> collections;
    bool collectionOpenFlag = false;
    juce::String openCollectionId;
    SoundTarget soundTarget;
    juce::String userArtistName;
    SyncStatus syncStatus;
    juce::int64 libraryBytes = 0, freeBytes = 0;
    juce::String libraryFolder;
    int phoneNewItems = 0, phoneNewKits = 0;
    juce::StringArray newKitKeys;
    // The rail's rows and the library summary lines, laid out by the page; read by the hover help.
    std::vector<RailRow> railRows;
    int summaryState = 0;
    juce::String summaryFirstLine, summarySecondLine;
    bool expanded = false;
    // Laid-out rows of the about view and the EXPLORE page, for the hover help.
    std::vector<int> aboutActions;
    std::vector<juce::String> exploreGenres, exploreCreators;
    std::vector<int> exploreTileKits;
    // The EXPLORE page as the last rebuild laid it out (null off that page), and its carousel page.
    std::shared_ptr<const soundbrowser::ExploreLayout> explore;
    int featuredPage = 0;

    // View state.
    int shelf = deviceShelf;
    juce::String openKitKey;
    bool openedByClick = false;
    int focusKind = -1;
    bool aboutOpen = false;
    juce::String genreFilter;
    int kitSource = 0;
    Order order = recentlyUsed;
    int exploreCategory = 0;
    juce::String exploreArgument;
    int explorePeriod = 0, exploreSort = 0;
    struct BackEntry
    {
        int section = 0;
        juce::String argument;
        int scroll = 0;
    };
    std::vector<BackEntry> exploreBackStack;
    int savedScroll = -1;
    float savedColumnScroll = 0.0f;
    bool collectionsOpen = false, exploreOpen = false;
    bool rollWithPick = false;
    juce::StringArray rollWithKits;
    juce::uint32 rollWithColour = 0xffc43b22;
    bool ownKitEditing = true;
    bool openTarget = false;
    juce::String searchText;

    // Results of the last rebuild.
    std::vector<Cell> kitCards, soundCells, sectionHeaders, searchKitChips;
    std::vector<int> cellShowsKit, sectionCounts;
    std::vector<KindShelf> kindShelves;
    int focusedShelf = -1;
    juce::StringArray filterChipLabels;
    std::vector<int> filterChipKinds;
    juce::StringArray genreTabLabels;
    juce::String headTitle, headSubtitle, headByline;
    int listTop = -1, contentHeight = 0, listScroll = 0;
    float columnScroll = 0.0f, columnScrollTarget = 0.0f;
    bool shelvesShown = false;

    // Callbacks, each called only when set.
    std::function<void (const juce::String&)> onOpenKitChanged;
    std::function<void()> onScrolled;
    std::function<void (Order)> onOrderChanged;
    std::function<void (const juce::StringArray&, int, juce::Rectangle<int>, std::function<void (int)>)> onShowMenu;
    std::function<void()> onDismiss;
    // After each rebuild, for the component to lay out its buttons and repaint.
    std::function<void()> onRebuilt;

    static juce::String groupWord (int group);
    static juce::String groupTitle (int group);
    static juce::String genreLabel (const juce::String& genreId);
    static juce::String kindLabel (int kind);
    static int groupOfKind (int kind);
    static bool matchesSearch (const juce::String& haystack, const juce::String& query);
    // The query's non-empty words in lower case, and whether a haystack holds every one.
    static juce::StringArray queryWords (const juce::String& query);
    static bool matchesWords (const juce::String& haystack, const juce::StringArray& words);

    static constexpr int cellWidth = 117, cellHeight = 34, cellPitch = 121, rowPitch = 38, firstX = 222;
    static constexpr int cardsAcross = 5, cardWidth = 162, cardHeight = 216, cardPitch = 171;

private:
    void closeOpenKitState();
    void applyChipChoice (int chipIndex, int chipKind, int choice);
    void scrollToKindShelf (int index);
    void groupIntoShelves (const std::vector<int>& indices);
    void settleColumns (bool resetScroll, bool targetToScroll);
    void layoutKindShelves (int showsKit);
    void layoutSoundRows (const std::vector<int>& indices, int showsKit, int& y);
    void rebuildSearch (const juce::String& query);
    void rebuildOpenKit (const Kit& kit, bool reset);
    void rebuildStarred (bool reset);
    void rebuildKitGrid();
    void rebuildExplore();
    std::vector<int> filterByGenre (const std::vector<int>& kitIndices, const std::function<const Kit* (int)>& kitOf);
    juce::String lastReportedOpenKit;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SoundBrowserModel)
};
} // namespace dusker
