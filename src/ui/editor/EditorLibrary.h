#pragma once
// The editor's library job: the library shelf, the sound browser's model and the rows it is
// given, and the operations the browser calls (kit use and starring, downloads, imports, saved
// sounds and collections, the library menus), bound to the editor's caption, menu and name field.
#include "processor/LibraryShelf.h"
#include "ui/browsers/LibraryDownloads.h"
#include "ui/browsers/LibraryImports.h"
#include "ui/browsers/LibraryMenus.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/browsers/SavedSoundActions.h"
#include "ui/browsers/SoundBrowserModel.h"
#include "ui/editor/CollectionOffer.h"

namespace dusker
{
class DuskerEditor;
class DuskerProcessor;

class EditorLibrary
{
public:
    EditorLibrary (DuskerEditor& editor, DuskerProcessor& processor);

    // Rebuilds the rows from the library, the catalogue and the shelf and pushes them in.
    void refreshLibrary();
    void refreshSavedSounds();
    // Once per editor tick: downloads, imports.
    void tick();

    // Puts a library kit on the lanes and marks it used (at most once per kit every 10 s).
    bool useKit (const juce::String& kitKey);
    void starKit (const juce::String& kitKey, bool star);
    void noteKitUsed (const juce::String& kitKey);

    SoundBrowserModel& browser() noexcept { return model; }
    LibraryShelf& libraryShelf() noexcept { return shelf; }
    const std::vector<SoundChoice>& soundChoices() const noexcept { return choices; }
    LibraryDownloads* downloads() noexcept { return syncOps.get(); }
    LibraryImports& imports() noexcept { return importOps; }
    SavedSoundActions& savedSounds() noexcept { return savedOps; }
    LibraryMenus& menus() noexcept { return menuOps; }
    editor::CollectionOffer& collectionOffer() noexcept { return offer; }

    // Tests step their own clock (ms since 1970).
    std::function<juce::int64()> nowMs = [] { return juce::Time::currentTimeMillis(); };

    static constexpr juce::int64 usedDebounceMs = 10000;

private:
    void showMenu (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor, bool atPoint);
    void bindBrowser();
    void ensureDownloads();

    DuskerEditor& editor;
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
};
} // namespace dusker
