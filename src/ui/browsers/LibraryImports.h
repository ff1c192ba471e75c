#pragma once
// The editor's side of bringing sounds in: folders of sound files go to the kit importer (its own
// thread), ".pack" files are copied into the Packs folder at once; the outcome of either ends in
// one line of the status caption, the importer's polled from the editor's tick.
#include "kitbuilder/KitImport.h"
#include "ui/toolkit/InkMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace dusker
{
class DuskerProcessor;

class LibraryImports
{
public:
    struct Hooks
    {
        std::function<void (const juce::String&)> caption;
        std::function<void()> refreshLibrary;
        // Shows the library page when it is not showing (openLibrary 0).
        std::function<void()> openLibrary;
        std::function<bool()> libraryShown;
        std::function<int()> kitSource;
        std::function<void (int kitSource)> showLibrary;
        std::function<void (const juce::String& kitKey)> openKit;
        std::function<void()> refreshSavedTakes;
        // A counter that moves whenever the library changed; optional.
        std::function<juce::int64()> libraryChanges;
        std::function<double()> nowMs;
    };

    LibraryImports (DuskerProcessor& processor, Hooks hooks);

    void importFolders (const juce::StringArray& paths);
    void importPacks (const juce::StringArray& files);
    // The chooser behind the "IMPORT…" menu's items; what it returns is imported as a drop is.
    void chooseImports (bool folders, bool kits);
    // Asks for files with this title, pattern and juce::FileBrowserComponent flags and hands the
    // chosen ones on; a native chooser when unset (tests answer in its place).
    std::function<void (const juce::String& title, const juce::String& patterns, int flags,
                        std::function<void (const juce::Array<juce::File>&)> chosen)> chooseFiles;
    // Once per editor tick: throttled refreshes, and the caption when a folder batch finished.
    void showImportStatus();

    static juce::String importStatusText (const KitImport::Progress& progress);
    // The "IMPORT…" button's menu: folders of sounds, or kits made for the program.
    static std::vector<InkMenu::Item> importMenu (std::function<void (bool folders, bool kits)> choose);
    static juce::String chooserTitle (bool folders, bool kits);
    // What a chooser returned: existing folders, and files ending ".pack" (anything else dropped).
    static void splitChosen (const juce::Array<juce::File>& chosen, juce::StringArray& folders, juce::StringArray& packs);

    static constexpr double refreshGapMs = 250.0;

private:
    void caption (const juce::String& text) const;
    void openKitOfPack (const juce::String& packId, const juce::String& kitId) const;

    // What every tick reads, side by side.
    DuskerProcessor& processor;
    std::int64_t seenSequence = -1;
    int seenCounter = -1;
    bool wasBusy = false;
    bool watchesLibrary = false; // a library change counter was handed in
    juce::int64 seenLibraryChanges = 0;
    Hooks hooks;
    double lastRefreshMs = -1.0e12;
    // Owned here so a chooser still open when the editor goes is closed with it, never answering.
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace dusker
