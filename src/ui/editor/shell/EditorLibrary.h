#pragma once
// The editor's library job: the library shelf, the sound browser's model and the rows it is
// given, and the operations the browser calls (kit use and starring, downloads, imports, saved
// sounds and collections, the library menus), bound to the editor's caption, menu and name field.
#include "kitbuilder/BuiltKitScan.h"
#include "online/PhoneInbox.h"
#include "processor/LibraryShelf.h"
#include "ui/browsers/LibraryDownloads.h"
#include "ui/browsers/LibraryImports.h"
#include "ui/browsers/LibraryMenus.h"
#include "ui/browsers/LayerOrigin.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/browsers/PhoneActions.h"
#include "ui/browsers/SavedSoundActions.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/shell/CollectionOffer.h"
#include "ui/takes/ExportSheet.h"

namespace dusker
{
class EditorShell;
class DuskerProcessor;

class EditorLibrary
{
public:
    EditorLibrary (EditorShell& editor, DuskerProcessor& processor);

    // Rebuilds the rows from the library, the catalogue and the shelf and pushes them in.
    void refreshLibrary();
    void refreshSavedSounds();
    // Pushes what library sync reports and the library's storage figures.
    void refreshSyncState();
    // Once per editor tick: downloads, imports.
    void tick();

    // Phone sounds (EditorLibraryPhone.cpp), once per tick: the inbox watch while the phone link
    // is usable, the phone and built kits and the library when something landed, the arrival
    // captions, the page's phone badge and new-kit marks, and the seen and opened marks.
    void refreshPhoneInbox();
    bool canUsePhone() const;
    int phoneSoundCount() const;
    void refreshPhoneKitKeys();
    static constexpr juce::int64 markGapMs = 1000;
    // The send side: the export sheet's phone row, its send key (each refusal its own caption)
    // and the captions of the sender's progress, once per tick.
    ExportPhoneFace phoneSendState() const;
    void sendToPhone();
    void showSendStatus();
    std::uint64_t sendStatusReads() const noexcept { return phone.sendStatusReads; }
    // The newest phone sounds and their number for the settings overlay's phone section.
    void showPhoneSounds();

    // A layer playing a stand-in for a sound of a pack not installed (EditorLibraryLayers.cpp):
    // what it asked for and whether its pack can be fetched; fetching it for the selected lane.
    layerorigin::Origin layerOrigin (int lane, int layer) const;
    void fetchLayerPack (int layer);
    // The library's layer target: the empty layer of the selected lane that the next sound
    // row clicked goes into. Opening the library or closing the panel ends it, and so does
    // the placing.
    void pickForLayer (int lane, int layer) noexcept { layerPick = { lane, layer }; }
    void endLayerPick() noexcept { layerPick = {}; }
    int layerPickSlot() const noexcept { return layerPick.layer; }
    int layerPickLane() const noexcept { return layerPick.lane; }
    // Places the sound of a clicked browser row where the browser's hover says it goes: the
    // browser's target layer of the selected lane. False when the browser names no lane (the
    // click then auditions).
    bool placeBrowserPick (int soundIndex);

    // Shows the library page: mode 0 to browse everything (own kits editable), mode 1 for the
    // selected lane's sound, with the kit of its pack open.
    void openLibrary (int mode);

    // Puts a library kit on the lanes and marks it used (at most once per kit every 10 s).
    bool useKit (const juce::String& kitKey);
    void starKit (const juce::String& kitKey, bool star);
    // A sound of a kit that is not downloaded: heard from the library's copy when there is
    // one, and the caption says what using it takes.
    void previewLockedSound (const juce::String& packId, const juce::String& sampleId);
    void noteKitUsed (const juce::String& kitKey);
    // A library sound placed on the lanes: noted as recent, its kit as used.
    void notePlacedSound (const juce::String& packId, const juce::String& sampleId);

    SoundBrowserModel& browser() noexcept { return model; }
    LibraryShelf& libraryShelf() noexcept { return shelf; }
    const std::vector<SoundChoice>& soundChoices() const noexcept { return choices; }
    LibraryDownloads* downloads() noexcept { return syncOps.get(); }
    // Starts a pack's download through library sync; without it nothing happens.
    void fetchPack (const juce::String& packId);
    LibraryImports& imports() noexcept { return importOps; }
    SavedSoundActions& savedSounds() noexcept { return savedOps; }
    LibraryMenus& menus() noexcept { return menuOps; }
    // "Choose another folder...": asks for a folder, moves the synced kits there and says where
    // they live now. The chooser starts beside the current folder; tests answer in its place.
    // While the kits move the caption counts the share copied; the tick reports the end.
    void chooseLibraryFolder();
    void moveLibraryTo (const juce::File& folder);
    std::function<void (const juce::File& start, std::function<void (const juce::File&)> chosen)> pickFolder;
    editor::CollectionOffer& collectionOffer() noexcept { return offer; }

    // Tests step their own clock (ms since 1970).
    std::function<juce::int64()> nowMs = [] { return juce::Time::currentTimeMillis(); };

    static constexpr juce::int64 usedDebounceMs = 10000;
    // Opening the library asks for the catalogue again once it is older than this.
    static constexpr juce::int64 catalogueAgeMs = 5 * 60 * 1000;

private:
    void showMenu (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor, bool atPoint);
    void bindBrowser();
    void ensureDownloads();
    void showLibraryMove();
    void reportLibraryMove (const juce::Result& moved, const juce::File& folder);

    EditorShell& editor;
    DuskerProcessor& dusker;
    LibraryShelf shelf { libraryShelfFile() };
    SoundBrowserModel model;
    std::vector<SoundChoice> choices;
    std::unique_ptr<LibraryDownloads> syncOps;
    LibrarySync* syncOpsFor = nullptr;
    LibraryImports importOps;
    SavedSoundActions savedOps;
    LibraryMenus menuOps;
    editor::CollectionOffer offer;
    std::unique_ptr<juce::FileChooser> folderChooser; // closed with the editor, never answering
    bool shelfShownOnce = false;
    int movePercentShown = -1;
    struct LayerPick
    {
        int lane = -1, layer = -1;
    } layerPick;
    kit::BuiltKitScan builtScan; // kept between refreshes: an unchanged folder reads no kit again

    bool lookingAtPhoneSounds() const;
    struct PhoneState
    {
        std::unique_ptr<PhoneInbox::Watch> watch;
        juce::int64 changeSeen = -1;
        phone::ArrivalCaption caption;
        int unseen = 0, unopened = 0, badgeItems = -1, badgeKits = -1;
        juce::StringArray kitKeys;
        juce::int64 openedMarkAt = 0, seenMarkAt = 0;
        int ticks = 0;
        bool landed = false;
        // The sender as last seen, the poll count when "no phone" showed, the send caption.
        int sendRevision = -1, sendState = 0;
        std::uint64_t sendStatusReads = 0; // times the tick copied the sender's status
        juce::int64 refusedAt = -1;
        juce::String sendCaption;
        juce::int64 sendCaptionUntil = 0;
    } phone;
    phone::SendLink sendLink() const;
};
} // namespace dusker
