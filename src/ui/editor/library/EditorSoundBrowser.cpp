#include "ui/editor/library/EditorSoundBrowser.h"

#include "processor/DuskerProcessor.h"
#include "ui/editor/library/LibrarySection.h"
#include "ui/toolkit/InkMenu.h"
#include "ui/editor/shell/EditorLibrary.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/sequencer/DragDescriptions.h"
#include "core/GrooveStyle.h"

namespace dusker
{
EditorSoundBrowser::EditorSoundBrowser (DuskerProcessor& p, EditorLibrary& lib)
    : dusker (p), library (lib), browserPage (lib.browser()), instance (newDragInstance())
{
    auto& model = library.browser();
    browserPage.onSizeStep = [this] (bool moving) {
        follow();
        if (onLayout)
            onLayout (moving);
    };
    model.onRebuilt = [this] { browserPage.resultsChanged(); };
    browserPage.onUseKit = [this] (const juce::String& key) { library.useKit (key); };
    browserPage.onStarKit = [this] (const juce::String& key) {
        library.starKit (key, ! library.browser().starredKits.contains (key));
    };
    browserPage.onDownload = [this] (const juce::String& packId) {
        if (auto* downloads = library.downloads())
            downloads->startPackDownload (packId);
    };
    browserPage.onCancelDownload = [this] (const juce::String& packId) {
        if (auto* downloads = library.downloads())
            downloads->cancel (packId);
    };
    // The page's rectangles are its own; the menus open in the editor's coordinates.
    browserPage.onSoundMenu = [this] (int choice, juce::Rectangle<int> cell) {
        library.menus().showUserSoundMenu (library.soundChoices(), choice, cell + browserPage.getPosition());
    };
    browserPage.onNewCollection = [this] (juce::Rectangle<int> row) {
        library.savedSounds().newCollection (row + browserPage.getPosition(), {});
    };
    browserPage.onUseCollection = [this] (const juce::String& id) { library.savedSounds().useCollection (id); };
    browserPage.onCollectionMenu = [this] (const juce::String& id, juce::Rectangle<int> anchor) {
        library.savedSounds().showCollectionMenu (id, anchor + browserPage.getPosition());
    };
    browserPage.onSaveSound = [this] (const juce::String& id, bool save, juce::Rectangle<int> star) {
        library.savedSounds().setSoundSaved (id, save, star + browserPage.getPosition());
    };
    browserPage.onDropPacks = [this] (const juce::StringArray& files) { library.imports().importPacks (files); };
    browserPage.onDropFolders = [this] (const juce::StringArray& folders) { library.imports().importFolders (folders); };
    browserPage.onAudition = [this] (int soundIndex) {
        if (library.placeBrowserPick (soundIndex))
            return;
        const auto& sounds = library.browser().sounds;
        const auto& choices = library.soundChoices();
        if (! juce::isPositiveAndBelow (soundIndex, (int) sounds.size()))
            return;
        const int choice = sounds[(size_t) soundIndex].choice;
        // The rows and the choices are rebuilt apart; a stale index plays nothing.
        if (! juce::isPositiveAndBelow (choice, (int) choices.size()))
            return;
        const auto& picked = choices[(size_t) choice];
        // An installed pack plays from its file; a catalogue pack from its downloaded copy.
        const auto file = dusker.getLibrary().packFile (picked.packId);
        if (file.existsAsFile())
            dusker.getSamplePreview().request (file, picked.sampleId);
        else
            library.previewLockedSound (picked.packId, picked.sampleId);
    };
}

void EditorSoundBrowser::show (bool on)
{
    library.browser().setOpenTarget (on);
    // Opened or closed, the panel leaves its compact view.
    browserPage.setCompact (false);
    if (on)
    {
        library.refreshLibrary();
        library.browser().rebuild (false);
        browserPage.setHeights (normalArea().getHeight(), expandedArea().getHeight());
        follow();
        browserPage.toFront (false);
    }
    else if (library.browser().rollWithPick)
        library.browser().setRollWithPick (false, {}, 0);
    browserPage.setVisible (on);
    browserPage.slideOpen (on);
}

// As tall as the size clock has eased the panel between its normal, expanded and compact heights.
void EditorSoundBrowser::follow()
{
    browserPage.setBounds (normalArea().withHeight (browserPage.panelHeight()));
}

void EditorSoundBrowser::setWorkbench (bool on)
{
    if (browserPage.inWorkbench() == on)
        return;
    if (on)
        wasExpanded = library.browser().expanded;
    browserPage.setWorkbench (on);
    if (on || ! wasExpanded)
        browserPage.setExpanded (on);
}

void EditorSoundBrowser::stepAsideForDrag (bool on)
{
    if (on && ! browserPage.isCompact())
    {
        asideForDrag = true;
        browserPage.setCompact (true);
    }
    else if (! on && std::exchange (asideForDrag, false))
        browserPage.setCompact (false);
}

juce::String EditorSoundBrowser::dragDescription (int soundIndex) const
{
    const auto& sounds = library.browser().sounds;
    if (! juce::isPositiveAndBelow (soundIndex, (int) sounds.size()) || sounds[(size_t) soundIndex].choice < 0)
        return {};
    return soundDragDescription (sounds[(size_t) soundIndex].choice, instance);
}

int EditorSoundBrowser::soundChoiceCount() const { return (int) library.soundChoices().size(); }

void EditorSoundBrowser::setSoundTarget (const SoundBrowserModel::SoundTarget& target)
{
    library.browser().setSoundTarget (target);
    browserPage.soundTargetChanged();
}

bool EditorSoundBrowser::escape()
{
    if (! browserPage.isVisible() || library.browser().openKitKey.isEmpty())
        return false;
    library.browser().closeKit();
    return true;
}

// The page's sound rows drag inside the editor onto the lanes' cards and rows.
void editor::LibrarySection::wireSoundBrowserDrags()
{
    soundBrowser.page().onDragSound = [this] (int soundIndex, const juce::Image& picture, juce::Point<int> offset) {
        const auto description = soundBrowser.dragDescription (soundIndex);
        if (description.isEmpty())
            return;
        shell.pattern().setCardDrops (soundBrowser.dragInstance(), soundBrowser.soundChoiceCount(), 0);
        shell.dragContainer().startDragging (description, &soundBrowser.page(), juce::ScaledImage (picture, 2.0), false, &offset);
    };
}
} // namespace dusker

namespace dusker
{
// The page's keys: the bottom row's downloads, retry and IMPORT… menu, the about view's keys,
// and the dismiss tab (Escape in the search box too).
void editor::LibrarySection::wireSoundBrowserKeys()
{
    auto& page = soundBrowser.page();
    library.browser().onDismiss = [this] { shell.pages().setPanel (editor::Panel::none); };
    page.onShowInFolder = [this] (const juce::String& kitKey) {
        if (const auto* kit = library.browser().findKit (kitKey))
            library.menus().revealInside (dusker.getLibrary().packFile (kit->packId));
    };
    page.onRemoveKit = [this] (const juce::String& kitKey, juce::Rectangle<int> key) {
        if (const auto* kit = library.browser().findKit (kitKey))
            library.menus().confirmRemovePack (kit->packId, key + soundBrowser.page().getPosition());
    };
    page.onDownloadAll = [this] {
        auto* sync = dusker.getLibrarySync();
        if (auto* downloads = library.downloads(); downloads != nullptr && sync != nullptr)
            downloads->downloadAll (libraryview::packsToDownload (dusker.getLibrary(), *sync));
    };
    page.onUpdateAll = [this] {
        if (auto* downloads = library.downloads())
            downloads->updateAll();
    };
    page.onRetrySync = [this] {
        if (auto* sync = dusker.getLibrarySync())
            sync->refreshCatalogue();
        library.refreshSyncState();
    };
    // The own kit's name and artist in the head are edited on its card.
    page.onEditKitText = [this] (bool artist, juce::Rectangle<int> button) {
        shell.takes().showBuiltKitCard (artist, button + soundBrowser.page().getPosition(), false);
    };
    page.onImport = [this] (juce::Rectangle<int> button) {
        auto items = LibraryImports::importMenu ([this] (bool folders, bool kits) { library.imports().chooseImports (folders, kits); });
        shell.overlays().inkMenu().showBelow (std::move (items), button + soundBrowser.page().getPosition(), 220);
    };
    // A kit tile's menu press asks for the kit's card; NEW KIT starts a built kit on the workbench,
    // whose page follows the browser's layout.
    page.onKitMenu = [this] (const juce::String& key, juce::Rectangle<int> tile) { shell.takes().showCardKit (key, tile + soundBrowser.page().getPosition()); };
    page.onNewKit = [this] { shell.workbench().startBuiltKit(); };
    soundBrowser.onLayout = [this] (bool moving) { shell.workbench().browserLayoutChanged (moving); };
}

bool editor::LibrarySection::isSoundBrowserShown()
{
    return soundBrowser.page().isVisible() && ! soundBrowser.page().getBounds().isEmpty();
}

bool editor::LibrarySection::isBrowserLeavingWorkbench()
{
    const auto& browser = soundBrowser.page();
    return ! browser.sizeAnimation().open.target && browser.inWorkbench();
}

juce::Rectangle<int> editor::LibrarySection::browserNameFieldArea()
{
    const auto& browser = soundBrowser.page();
    return browser.nameFieldBounds() + browser.getPosition();
}

bool editor::LibrarySection::browserLeavesBandShowing()
{
    const auto& size = soundBrowser.page().sizeAnimation();
    return size.open.target && (size.compact.target || size.compact.running);
}

bool editor::LibrarySection::soundBrowserCovers (juce::Rectangle<int> area)
{
    auto& browser = soundBrowser.page();
    return browser.isVisible() && shell.window().getLocalArea (&browser, browser.getLocalBounds()).contains (area);
}

bool editor::LibrarySection::grooveBrowserHides (juce::Rectangle<int> area)
{
    return grooveView.isVisible() && grooveHiddenArea().contains (area);
}

juce::Rectangle<int> editor::LibrarySection::savedTakesArea()
{
    return shell.window().getLocalArea (&grooveView, savedTakes.getBounds());
}
} // namespace dusker

namespace dusker
{
namespace
{
// The colour of the roll's style tints the picked cards; styles 1 to 3 share style 0's.
juce::uint32 rollPickColour (const RollSettings& s)
{
    if (s.generationMode == rolllimit::percussionMode)
        return genreAccentColour();
    return grooveStyleColour (s.family >= 1 && s.family <= 3 ? 0 : s.family);
}
} // namespace

// The library page picking the kits the roll draws from: the roll's chosen kits, in order.
void editor::LibrarySection::pickRollKitsInBrowser()
{
    library.openLibrary (0);
    syncRollWithPick();
    library.browser().openShelf (SoundBrowserModel::libraryShelf);
}

void editor::LibrarySection::syncRollWithPick()
{
    juce::StringArray kits;
    for (const auto& key : shell.pattern().chosenRollKeys())
        if (! key.startsWith ("collection:"))
            kits.add (key);
    library.browser().setRollWithPick (true, kits, rollPickColour (dusker.getRollRecipe()));
}

// A card toggles its kit in the roll through the roll's own settings (one undo step each);
// DONE closes the page, which leaves the picking.
void editor::LibrarySection::wireSoundBrowserRollWith()
{
    auto& page = soundBrowser.page();
    page.onToggleRollWithKit = [this] (const juce::String& kitKey) {
        shell.pattern().toggleRollWith (kitKey);
        syncRollWithPick();
        soundBrowser.page().repaint();
    };
    page.onDone = [this] { shell.pages().setPanel (editor::Panel::none); };
}
} // namespace dusker
