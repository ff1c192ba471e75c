#pragma once
// The editor's operations on saved sounds and collections: saving and unsaving a sound, the
// "SAVE TO" menu, making, renaming, deleting and using a collection. Every change goes through
// the shared saved-sounds store and ends in one line of the status caption; the menus, the
// inline name field and the lanes are reached through the hooks the editor binds.
#include "processor/SavedSounds.h"
#include "ui/toolkit/InkMenu.h"

#include <functional>

namespace dusker
{
class LibraryIndex;

class SavedSoundActions
{
public:
    struct Hooks
    {
        std::function<void (const juce::String&)> caption;
        // Hands the saved sounds and collections to the browser and the sound band.
        std::function<void()> refreshSavedSounds;
        std::function<void (const juce::String& soundId, juce::Rectangle<int> anchor)> offerCollection;
        std::function<void (const juce::String& title, int width, std::vector<InkMenu::Item> items,
                            juce::Rectangle<int> anchor, bool atPoint)> showMenu;
        // The inline name field at the anchor holding the text; calls back with the text confirmed.
        std::function<void (juce::Rectangle<int> anchor, const juce::String& text, std::function<void (const juce::String&)>)> askName;
        std::function<void (const juce::String& collectionId)> openCollection;
        std::function<void()> refreshRollWith;
        std::function<juce::StringArray (const juce::String& collectionId)> collectionSounds;
        std::function<int (const juce::String& name, const juce::StringArray& sounds)> useOnLanes;
        std::function<juce::String (const juce::String& soundId)> soundName;
    };

    SavedSoundActions (SavedSounds& store, Hooks hooks);

    void setSoundSaved (const juce::String& soundId, bool save, juce::Rectangle<int> anchor);
    void showSaveToMenu (const juce::String& soundId, juce::Rectangle<int> anchor, bool withRemove, bool atPoint);
    void newCollection (juce::Rectangle<int> anchor, const juce::String& soundId);
    void showCollectionMenu (const juce::String& collectionId, juce::Rectangle<int> anchor);
    void useCollection (const juce::String& collectionId);

    static constexpr juce::uint32 destructiveColour = 0xffe04a30;

private:
    // Shows a failure upper-cased; true on success.
    bool report (const juce::Result& r) const;
    void caption (const juce::String& text) const;
    juce::String nameOf (const juce::String& soundId) const;
    void unsave (const juce::String& soundId);
    void refresh() const;

    SavedSounds& store;
    Hooks hooks;
};

// The sample's name from the library in upper case, or "THE SOUND".
juce::String soundDisplayName (const LibraryIndex& index, const juce::String& soundId);
} // namespace dusker
