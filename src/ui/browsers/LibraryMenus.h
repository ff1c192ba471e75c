#pragma once
// The menus the editor opens for the library page, built from the current state: a library
// kit's menu, the question before a downloaded pack leaves this device, and the library folder's
// menu, and what one sound of the open kit is. Revealing a file is allowed only inside the
// program's data and library folders.
#include "core/SoundKind.h"
#include "ui/browsers/LibraryViewModel.h"
#include "ui/toolkit/InkMenu.h"

#include <functional>

namespace dusker
{
class DuskerProcessor;
class LibraryShelf;

class LibraryMenus
{
public:
    struct Hooks
    {
        std::function<void (const juce::String&)> caption;
        std::function<void (const juce::String& title, int width, std::vector<InkMenu::Item> items, juce::Rectangle<int> anchor)> showMenu;
        std::function<void (const juce::String& kitKey)> openKitAbout, useKit;
        std::function<void (const juce::String& kitKey, bool star)> starKit;
        std::function<void (const juce::String& packId)> startPackDownload;
        std::function<void()> chooseLibraryFolder, refreshLibrary, refreshSavedTakes;
        // Opens the system's file manager at the file; the real one goes through an argument list.
        std::function<bool (const juce::File&)> reveal;
        // The sound menu: the inline name field at the anchor, what a sound is, and the redraw
        // after lanes took a sound's new name.
        std::function<void (juce::Rectangle<int>, const juce::String&, std::function<void (const juce::String&)>)> askName;
        std::function<void (const juce::String& packId, const juce::String& sampleId, SoundKind kind)> setLaneKind;
        std::function<void()> refreshAfterEdit;
    };

    LibraryMenus (DuskerProcessor& processor, LibraryShelf& shelf, Hooks hooks);

    void showLibraryKitMenu (const juce::String& kitKey, juce::Rectangle<int> anchor);
    void confirmRemovePack (const juce::String& packId, juce::Rectangle<int> anchor);
    void showLibraryFolderMenu (juce::Rectangle<int> anchor);
    // "WHAT IT IS" for the sound choice; nothing opens for an index outside the list.
    void showUserSoundMenu (const std::vector<SoundChoice>& choices, int choice, juce::Rectangle<int> anchor);

    // Reveals the file only when it lies inside the data root or the synced library folder;
    // false otherwise, or when no file manager started.
    bool revealInside (const juce::File& file) const;

    static constexpr juce::uint32 destructiveColour = 0xffe04a30;

private:
    DuskerProcessor& processor;
    LibraryShelf& shelf;
    Hooks hooks;
};
} // namespace dusker
